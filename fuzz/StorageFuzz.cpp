// Opens arbitrary bytes as a storage file, reads everything, changes it and
// commits: nothing may crash, hang or corrupt what gets written.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/storage/Exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = std::string(TEST_TMP_DIR) + "/fuzz-" + std::to_string(getpid()) + ".mk";
  if (!ExerciseStorageBytes(data, size, path)) std::abort();
  return 0;
}
