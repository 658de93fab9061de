#!/bin/sh
# Sets up, builds and starts the program under Wine. Uses the current display
# when there is one, otherwise a private Xvfb (look at it with
# `import -display $DISPLAY -window root shot.png`).
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
cmake --build build/win --target korvane
. scripts/wine-env.sh

XVFB_PID=""
WINEPREFIX=""
trap wine_cleanup EXIT
trap 'exit 1' INT TERM HUP
if [ -z "$DISPLAY" ]; then
  wine_start_xvfb
  echo "no display: the program runs on Xvfb $DISPLAY"
fi

# A prefix of its own, kept between runs so that the profile survives.
wine_environment "$PWD/build/win/runprefix"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine_make_prefix
fi
"$WINE64" build/win/program/korvane.exe
