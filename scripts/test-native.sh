#!/bin/sh
# Native tree: portable libraries and their tests, built with the host compiler.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/native
ctest --test-dir build/native --output-on-failure
