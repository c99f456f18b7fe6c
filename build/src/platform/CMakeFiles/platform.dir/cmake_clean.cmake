file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/Engine.cpp.o"
  "CMakeFiles/platform.dir/Engine.cpp.o.d"
  "CMakeFiles/platform.dir/Handle.cpp.o"
  "CMakeFiles/platform.dir/Handle.cpp.o.d"
  "CMakeFiles/platform.dir/Harness.cpp.o"
  "CMakeFiles/platform.dir/Harness.cpp.o.d"
  "CMakeFiles/platform.dir/Input.cpp.o"
  "CMakeFiles/platform.dir/Input.cpp.o.d"
  "CMakeFiles/platform.dir/Log.cpp.o"
  "CMakeFiles/platform.dir/Log.cpp.o.d"
  "CMakeFiles/platform.dir/Node.cpp.o"
  "CMakeFiles/platform.dir/Node.cpp.o.d"
  "CMakeFiles/platform.dir/Random.cpp.o"
  "CMakeFiles/platform.dir/Random.cpp.o.d"
  "CMakeFiles/platform.dir/Routine.cpp.o"
  "CMakeFiles/platform.dir/Routine.cpp.o.d"
  "CMakeFiles/platform.dir/Scene.cpp.o"
  "CMakeFiles/platform.dir/Scene.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
