#!/bin/bash
# Builds the fuzzers (the fuzz preset) into build/fuzz and runs each for a bounded
# time (FUZZ_SECONDS, default 60) from its committed seeds: highways_fuzz
# (the solver's reader and checks) and pairlist_fuzz (the validator's
# check).  Exits non-zero on a finding, which libFuzzer leaves in
# build/fuzz as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
cd "$root"
# --fresh: a folder configured by an earlier layout of this build is redone.
cmake --preset fuzz --fresh > /dev/null
cmake --build --preset fuzz
# New inputs grow in the build folder; the committed seeds stay as they are.
mkdir -p "$build/corpus" "$build/pairlist_corpus"
"$build/fuzz/highways_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -max_len=4096 \
    -dict="$root/fuzz/highways.dict" -artifact_prefix="$build/" -print_final_stats=1 \
    "$build/corpus" "$root/fuzz/corpus"
"$build/fuzz/pairlist_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -max_len=4096 \
    -dict="$root/fuzz/pairlist.dict" -artifact_prefix="$build/" -print_final_stats=1 \
    "$build/pairlist_corpus" "$root/fuzz/pairlist_corpus"
