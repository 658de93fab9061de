#!/bin/sh
# Sets up, builds and runs every test: the native tree first, then the
# Windows tree under Wine. Exit status is non-zero if anything failed.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/test-native.sh
scripts/test-win.sh
echo "all tests passed"
