file(REMOVE_RECURSE
  "CMakeFiles/kelvo.dir/DemoScene.cpp.o"
  "CMakeFiles/kelvo.dir/DemoScene.cpp.o.d"
  "CMakeFiles/kelvo.dir/main.cpp.o"
  "CMakeFiles/kelvo.dir/main.cpp.o.d"
  "kelvo"
  "kelvo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kelvo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
