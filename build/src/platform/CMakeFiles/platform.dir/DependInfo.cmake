
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/platform/Engine.cpp" "src/platform/CMakeFiles/platform.dir/Engine.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Engine.cpp.o.d"
  "/work/main/src/platform/Handle.cpp" "src/platform/CMakeFiles/platform.dir/Handle.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Handle.cpp.o.d"
  "/work/main/src/platform/Harness.cpp" "src/platform/CMakeFiles/platform.dir/Harness.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Harness.cpp.o.d"
  "/work/main/src/platform/Input.cpp" "src/platform/CMakeFiles/platform.dir/Input.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Input.cpp.o.d"
  "/work/main/src/platform/Log.cpp" "src/platform/CMakeFiles/platform.dir/Log.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Log.cpp.o.d"
  "/work/main/src/platform/Node.cpp" "src/platform/CMakeFiles/platform.dir/Node.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Node.cpp.o.d"
  "/work/main/src/platform/Random.cpp" "src/platform/CMakeFiles/platform.dir/Random.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Random.cpp.o.d"
  "/work/main/src/platform/Routine.cpp" "src/platform/CMakeFiles/platform.dir/Routine.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Routine.cpp.o.d"
  "/work/main/src/platform/Scene.cpp" "src/platform/CMakeFiles/platform.dir/Scene.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Scene.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
