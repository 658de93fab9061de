# Included by the Windows test folders.
include_guard(GLOBAL)

# korvane_add_win_test(name sources... [LIBS libs...]): a test executable with
# the program's resources, run by CTest under wine64 with a timeout.
function(korvane_add_win_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  # uidriver also holds main().
  target_link_libraries(${name} PRIVATE ${T_LIBS} uidriver framework gtest korvane_resources)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 240)
endfunction()
