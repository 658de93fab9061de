#!/bin/sh
# Native tree: portable libraries and their tests, built with the host
# compiler; then the same tests under AddressSanitizer/UBSan, the storage
# fuzz target for a bounded time, and the benchmarks with few iterations
# (they report, they do not fail the run for speed).
set -e
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/native
ctest --test-dir build/native --output-on-failure -j "$JOBS"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF
cmake --build build/asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$JOBS"

# Fuzzing: libFuzzer with ASan/UBSan, seeded with the fixtures. A finding
# fails the run and is left in build/fuzz/findings; add it to
# tests/storage/fuzz-cases/ as a regression test once fixed.
# CI fuzzes for a minute; a local run, for a few seconds.
if [ "$CI" = true ]; then FUZZ_SECONDS=${FUZZ_SECONDS:-60}; else FUZZ_SECONDS=${FUZZ_SECONDS:-15}; fi
SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVANE_FUZZ=ON -DKORVANE_BENCH=OFF -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN"
cmake --build build/fuzz --target storage_fuzz csv10_fuzz
mkdir -p build/fuzz/corpus build/fuzz/findings
for f in tests/fixtures/metakit/*.mk tests/storage/fuzz-cases/*; do
  case "$f" in *perf-*|*'*') ;; *) cp "$f" build/fuzz/corpus/ ;; esac
done
(cd build/fuzz && ./fuzz/storage_fuzz -max_total_time="$FUZZ_SECONDS" -max_len=16384 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=findings/ corpus)

# The CSV10 reader the same way, seeded with its own cases; findings go to
# tests/data_management/fuzz-cases/ once fixed.
mkdir -p build/fuzz/csv10-corpus
cp tests/data_management/fuzz-cases/* build/fuzz/csv10-corpus/
(cd build/fuzz && ./fuzz/csv10_fuzz -max_total_time="$FUZZ_SECONDS" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=findings/csv10- csv10-corpus)

# Benchmarks: one pass each, for the record. Their figures never fail the
# run; a crash, or a history that does not match its model, does.
(cd build/native && ./bench/storage_bench --benchmark_min_time=0.01)
(cd build/native && ./bench/storage_history_bench --rows 2000 --seeds 1)
