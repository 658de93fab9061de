# Included by the Windows test folders.
include_guard(GLOBAL)

# korvane_add_win_test(name sources... [TYPES_KEYS] [PRINTS] [LIBS libs...]):
# a test executable with the program's resources and the shared main()
# (tests/ui), run by CTest under wine64 with a timeout. TYPES_KEYS: the test
# types keys, which go to the window with the keyboard focus; such tests run
# alone, as a window that any other test opens takes the focus. PRINTS: the
# test prints on a test printer; such tests take turns on another lock, as
# Wine's spooler fails a program's first document now and then while another
# program installs or uses its printer.
function(korvane_add_win_test name)
  cmake_parse_arguments(T "TYPES_KEYS;PRINTS" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  # uidriver also holds main().
  target_link_libraries(${name} PRIVATE ${T_LIBS} uidriver framework gtest resources)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 240)
  set(locks "")
  if(T_TYPES_KEYS)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(T_PRINTS)
    list(APPEND locks korvane_printer)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()
