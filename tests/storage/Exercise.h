// Drives a storage opened on arbitrary bytes through reads, changes and a
// commit; shared by the fuzz target and the regression tests of its
// findings. Returns false when what was committed does not read back.
#ifndef KORVANE_TESTS_STORAGE_EXERCISE_H
#define KORVANE_TESTS_STORAGE_EXERCISE_H

#include <cstddef>
#include <cstdint>
#include <string>

bool ExerciseStorageBytes(const uint8_t* data, size_t size, const std::string& path);

#endif
