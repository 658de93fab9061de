#!/bin/sh
# Installs the Debian packages the build and the tests need. Safe to run again.
set -e
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev \
  libgtest-dev libbenchmark-dev libeigen3-dev \
  g++-mingw-w64-x86-64 wine64 wine fonts-wine fonts-liberation \
  xvfb x11-apps x11-utils imagemagick ghostscript poppler-utils \
  python3 clang-format clang-tidy"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
