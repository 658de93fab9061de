# Included by the test folders that have native tests.
include_guard(GLOBAL)

# korvane_add_native_test(name sources... LIBS libs...): a GoogleTest
# executable of the native tree, each of its cases a CTest test (and so also
# run under the sanitizers in build/asan).
function(korvane_add_native_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  # Here, not once at the top: the module leaves the path of its discovery
  # script in the scope it is included in.
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
