#pragma once
// The temporary folder class is the tests' shared one.
#include "tests/support/TempFolder.h"
