// Inputs the fuzz target once found trouble with.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <vector>

#include "tests/storage/Dump.h"
#include "tests/storage/Exercise.h"

namespace {

// Every file in FUZZ_CASE_DIR goes through ExerciseStorageBytes, whose false result means the
// committed file did not read back as it was in memory.
TEST(FuzzCases, EachOpensOrIsRefusedCleanly) {
  std::string dir = std::string(FUZZ_CASE_DIR);
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  // Sorted because readdir returns entries in no set order, so failures are reported in the same
  // order on each run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string bytes = ReadFileBytes(dir + "/" + name);
    EXPECT_TRUE(
        ExerciseStorageBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), TempPath("fuzz-case.mk")))
        << name;
  }
}

}  // namespace
