#!/bin/bash
# Builds the fuzzers (the fuzz preset) into build/fuzz and runs them side
# by side, each on a core of its own, for a bounded time (FUZZ_SECONDS,
# default 120) from its committed seeds: highways_fuzz (the solver's
# reader and checks) and pairlist_fuzz (the validator's check).  Each one's
# output goes to build/fuzz/NAME.log and is shown when both are done.
# Exits non-zero on a finding, which libFuzzer leaves in build/fuzz as
# crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
cd "$root"
# --fresh: a folder configured by an earlier layout of this build is redone.
cmake --preset fuzz --fresh > /dev/null
cmake --build --preset fuzz
seconds=${FUZZ_SECONDS:-120}
fuzz() {  # NAME DICTIONARY SEEDS: new inputs grow in build/fuzz/NAME.corpus
    mkdir -p "$build/$1.corpus"
    "$build/fuzz/$1" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
        -dict="$root/fuzz/$2" -artifact_prefix="$build/" -print_final_stats=1 \
        "$build/$1.corpus" "$root/fuzz/$3" > "$build/$1.log" 2>&1
}
fuzz highways_fuzz highways.dict corpus & highways=$!
fuzz pairlist_fuzz pairlist.dict pairlist_corpus & pairlist=$!
status=0
wait "$highways" || status=1
wait "$pairlist" || status=1
cat "$build/highways_fuzz.log" "$build/pairlist_fuzz.log"
exit "$status"
