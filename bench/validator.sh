#!/bin/bash
# Times pairlist_validate as a whole process against `cat FILE > /dev/null`
# on the same file, the two in turn in one run, and prints the medians and
# the median of the ratios: on the largest test of the set, where starting
# the process is most of the time, and on the valid test of about 4 MB of
# the validator's tests (N = 100, 600000 pair lines), where the cost of each
# byte shows.  Then counts, with callgrind, the validator's instructions per
# byte of each.
# The files are in memory where there is a folder for it.
#   bench/validator.sh [BUILD_DIR] [RUNS]     (default build/release, 200)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")
runs=${2:-200}
bash "$root/scripts/install-packages.sh" bench
[ -d "$build/testset" ] && [ -x "$build/validator/pairlist_validate" ] ||
    (cd "$root" && cmake --workflow --preset testset > /dev/null)
validator=$build/validator/pairlist_validate

work=$(mktemp -d -p /dev/shm 2> /dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/versus" "$root/bench/versus.c"
largest=$(ls -S "$build"/testset/*.txt | head -1)
cp "$largest" "$work/$(basename "$largest")"
awk -f "$root/tests/validator/large_test.awk" > "$work/large"
echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-22s %8s %13s %8s %7s %16s\n' file bytes "validator us" "cat us" ratio "instr. per byte"
for file in "$work/$(basename "$largest")" "$work/large"; do
    "$validator" "$file"  # valid, or the run stops here
    bytes=$(wc -c < "$file")
    read -r mine theirs ratio < <("$work/versus" "$runs" "$validator" "$file" -- cat "$file")
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$validator" "$file" 2> /dev/null
    instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out")
    printf '%-22s %8d %13d %8d %7s %16.2f\n' "$(basename "$file")" "$bytes" "$mine" "$theirs" "$ratio" \
        "$(awk -v i="$instructions" -v b="$bytes" 'BEGIN { print i / b }')"
done
