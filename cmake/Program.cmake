# The program itself: the entry in Source/Program (layer vq_program) with the built-in data it
# reads, placed beside the image resources it registers at start.

# Written only when its text changes: a file rewritten at every configure would have the program
# compiled and linked again at every start of run.sh, which configures first.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Generated/Program/ProgramEntry.cpp
  CONTENT "// The program entry comes from the library vq_program.\n")
add_executable(VelzaQuornVantor ${PROJECT_BINARY_DIR}/Generated/Program/ProgramEntry.cpp)
target_link_libraries(VelzaQuornVantor PRIVATE vq_program)
foreach(data vq_setup_data vq_templates)
  if(TARGET ${data})
    target_link_libraries(VelzaQuornVantor PRIVATE ${data})
  endif()
endforeach()
vq_target_defaults(VelzaQuornVantor)
add_dependencies(VelzaQuornVantor vq_icons)

# The start-up benchmark: times the program from its start to the first paint of its main
# window (not part of the test run).
find_package(benchmark QUIET)
if(benchmark_FOUND AND VQ_BUILD_TESTS)
  add_executable(vq_startup_benchmark ${PROJECT_SOURCE_DIR}/Tests/Benchmarks/StartupBenchmark.cpp)
  target_link_libraries(vq_startup_benchmark PRIVATE vq_core benchmark::benchmark Qt6::Core)
  target_compile_definitions(vq_startup_benchmark PRIVATE VQ_PROGRAM_PATH="$<TARGET_FILE:VelzaQuornVantor>")
  set_target_properties(vq_startup_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/Tests)
  vq_target_defaults(vq_startup_benchmark)
  add_dependencies(vq_startup_benchmark VelzaQuornVantor)
endif()

# The exit test starts the built program as a user does and closes its main window through a
# test plug-in that Qt itself loads into it (QT_QPA_GENERIC_PLUGINS), so the program carries
# no switch or hook for tests.
if(TARGET vq_ui_tests)
  add_library(vq_window_closer MODULE ${PROJECT_SOURCE_DIR}/Tests/Support/WindowCloser/WindowCloserPlugin.cpp)
  target_link_libraries(vq_window_closer PRIVATE Qt6::Widgets)
  set_target_properties(vq_window_closer PROPERTIES AUTOMOC ON
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/Tests/plugins/generic)
  vq_target_defaults(vq_window_closer)
  add_dependencies(vq_ui_tests VelzaQuornVantor vq_window_closer)
  # The paths sit in a header only their users include (see TestsDir.h).
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/Generated/Tests/ProgramPaths.h
       CONTENT "#pragma once\n#define VQ_PROGRAM_PATH \"$<TARGET_FILE:VelzaQuornVantor>\"\n#define VQ_TEST_PLUGIN_DIR \"${PROJECT_BINARY_DIR}/Tests/plugins\"\n")
endif()
