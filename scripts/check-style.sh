#!/bin/sh
# Checks that the sources follow the project's style: clang-format with
# .clang-format, and the include rules of scripts/check-includes.py with
# rooted names. The storage side (storage/, its tests, fuzz target and
# benchmarks) keeps storage's own style and is checked with
# storage/.clang-format.
#   scripts/check-style.sh          check; non-zero exit status and the places on a violation
#   scripts/check-style.sh --fix    rewrite the sources in place
set -e
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}

storage_side() {
  case "$1" in
    storage/*|tests/storage/*|fuzz/StorageFuzz.cpp|bench/StorageBench.cpp|bench/Workloads.*|bench/WorkloadMain.cpp) return 0 ;;
    *) return 1 ;;
  esac
}

files=$(find casefile dialogs workspace data_management platform program updater regression reports tests bench fuzz storage \
  \( -name '*.cpp' -o -name '*.h' \) -type f 2>/dev/null | sort)

project=""
storage=""
for f in $files; do
  if storage_side "$f"; then
    storage="$storage $f"
  else
    project="$project $f"
  fi
done

status=0
format() {
  style=$1
  shift
  [ $# -gt 0 ] || return 0
  if [ "$fix" = yes ]; then
    "$CLANG_FORMAT" --style="$style" -i "$@"
  else
    bad=$("$CLANG_FORMAT" --style="$style" --dry-run -Werror "$@" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
    for b in $bad; do
      echo "$b: not formatted; run: $CLANG_FORMAT --style=$style -i $b"
      status=1
    done
  fi
}
fix=no
[ "$1" = --fix ] && fix=yes
# shellcheck disable=SC2086
format file:.clang-format $project
# shellcheck disable=SC2086
format file:storage/.clang-format $storage

if [ "$1" = --fix ]; then
  python3 scripts/check-includes.py --fix
else
  python3 scripts/check-includes.py || status=1
fi
exit $status
