#!/bin/bash
# Builds the fuzzers with clang into build/fuzz and runs each for a bounded
# time (FUZZ_SECONDS, default 60) from its committed seeds: highways_fuzz
# (the solver's reader and checks) and pairlist_fuzz (the validator's
# check).  Exits non-zero on a finding, which libFuzzer leaves in
# build/fuzz as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j"$(nproc)"
# New inputs grow in the build folder; the committed seeds stay as they are.
mkdir -p "$build/corpus" "$build/pairlist_corpus"
"$build/highways_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -max_len=4096 \
    -dict="$root/fuzz/highways.dict" -artifact_prefix="$build/" -print_final_stats=1 \
    "$build/corpus" "$root/fuzz/corpus"
"$build/pairlist_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -max_len=4096 \
    -dict="$root/fuzz/pairlist.dict" -artifact_prefix="$build/" -print_final_stats=1 \
    "$build/pairlist_corpus" "$root/fuzz/pairlist_corpus"
