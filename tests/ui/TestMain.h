#pragma once
// The main() of every Windows test executable (UiTestMain.cpp) can also run
// the executable as a helper process of its own tests: a test file registers
// the role's first argument and its entry point at static initialisation,
//
//   const bool kRegistered = RegisterTestProcessRole("--hold-open", &HoldOpenMain);
//
// and main() hands "test.exe --hold-open ..." to HoldOpenMain(argc, argv).
using TestProcessRole = int (*)(int argc, char** argv);
bool RegisterTestProcessRole(const char* argument, TestProcessRole role);
