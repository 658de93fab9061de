#!/bin/sh
# Windows tree: builds the program and its tests with mingw-w64 and runs the
# tests under Wine, on a private Xvfb display and in a fresh prefix inside the
# build tree. Everything it starts, it ends.
set -e
cd "$(dirname "$0")/.."
. scripts/wine-env.sh

cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
cmake --build build/win

XVFB_PID=""
WINEPREFIX=""
trap wine_cleanup EXIT
trap 'exit 1' INT TERM HUP
wine_start_xvfb

wine_environment "$PWD/build/win/wineprefix"
rm -rf "$WINEPREFIX" build/win/drives
wine_make_prefix
wineserver -p
# Start Wine's background services now, detached from ctest's output pipes:
# a test that started them would leave them holding its pipe, and ctest
# would wait for them until the timeout.
timeout 60 "$WINE64" cmd /c exit </dev/null >/dev/null 2>&1

# Each test has its own timeout as well (set in its CMakeLists), so a stuck
# dialog can never hold up CI.
ctest --test-dir build/win --output-on-failure --timeout 300 -j "$(nproc)"
