#!/bin/sh
# Runs clang-tidy with the project's .clang-tidy over the Windows tree's
# sources (build/win/compile_commands.json), with the mingw-w64 headers the
# compiler uses (its C++ library and the Windows headers; clang keeps its own
# intrinsics). Non-zero exit status on a finding.
#   scripts/check-tidy.sh [files...]    (no files: every project source of the tree)
set -e
cd "$(dirname "$0")/.."
CXX=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
[ -f build/win/compile_commands.json ] || { echo "build/win first (scripts/test-win.sh)"; exit 2; }

extra="--extra-arg=--target=x86_64-w64-mingw32"
for dir in $(echo | "$CXX" -E -x c++ - -v 2>&1 | sed -n '/<...> search starts here:/,/End of search/p' | grep '^ /' | grep -v -e '/include$' -e '/include-fixed$'); do
  extra="$extra --extra-arg=-isystem$dir"
done

if [ $# -eq 0 ]; then
  set -- $(python3 -c 'import json; print("\n".join(sorted({e["file"] for e in json.load(open("build/win/compile_commands.json"))})))' \
    | grep -v -e '/build/' -e '/usr/' -e '\.rc$')
fi
status=0
for f in "$@"; do
  # shellcheck disable=SC2086
  clang-tidy -p build/win --quiet $extra "$f" 2>/dev/null || status=1
done
exit $status
