# The stand-in flashing program the combined-chip writer runs in these tests.
if(NOT TARGET standin_tool)
  add_executable(standin_tool ${CMAKE_SOURCE_DIR}/tests/fixtures/standin/StandInTool.cpp)
  target_link_options(standin_tool PRIVATE -municode)
endif()
add_dependencies(${target} standin_tool)
target_compile_definitions(${target} PRIVATE TORVIK_STANDIN_TOOL="$<TARGET_FILE:standin_tool>")
# The code page follows the run's locale (TORVIK_LANG): outside the Western
# ones the test of its text skips, as it says.
set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT
  "TORVIK_TEST_ALLOWED_SKIPS=ConsoleToolTest.TextInTheCodePageIsConvertedByItsLength")
