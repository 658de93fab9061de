#!/bin/sh
# CTest runs each Windows test through this: wine64 and the test's command
# line follow. The test writes to a file, which is printed once it ends: a
# Wine service that a test happens to start outlives the test, and had it
# inherited CTest's output pipe, CTest would wait on that pipe until the
# test's timeout although the test had long passed.
wine="$1"
shift
log=$(mktemp "${TMPDIR:-/tmp}/korvane-test.XXXXXX") || exit 1
"$wine" "$@" >"$log" 2>&1 </dev/null
rc=$?
cat "$log"
rm -f "$log"
exit "$rc"
