#!/bin/bash
# Times pairlist_validate as a whole process against `cat FILE` on the same
# file, the two in turn in one run, and prints the medians and the median
# of the ratios, against two floors: cat's output thrown away by the
# system (`cat FILE > /dev/null`, the bare cost of reading the file), and
# cat's output read to its end through a pipe, as a reader of it would
# (`cat FILE | reader`: what `cat FILE` costs where its output goes
# somewhere); the validator's standard output goes where cat's does.  On
# the largest test of the set, where starting the process is most of the
# time, and on two valid tests of about 3 MB that meet every constraint
# the options can ask for (no pair with i = j, no pair twice, in either
# order): one with N = 3000 (300000 pair lines, weights up to 10^9), where
# the pairs are counted a bit each, and one with N = 200000 (weights up to
# 1000, 105000 pair lines), where they are counted after the reading.
# Each of the two is checked without options and with every one.  Then
# counts, with callgrind, the validator's instructions per byte of each,
# and times the N = 200000 test against the N = 3000 one.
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
# N M WEIGHT_TOP SEED: a valid test with no pair twice in either order and
# none with i = j, drawn by rejection.
distinct_pairs_test() {
    awk -v n="$1" -v m="$2" -v top="$3" -v seed="$4" 'BEGIN {
        srand(seed)
        printf "%d %d\r\n", n, m
        for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", 1 + int(rand() * top), k < n ? " " : "\r\n"
        for (p = 1; p <= m; p++) {
            do { i = 1 + int(rand() * n); j = 1 + int(rand() * n) } while (i == j || (i < j ? i " " j : j " " i) in seen)
            seen[i < j ? i " " j : j " " i] = 1
            printf "%d %d\r\n", i, j
        }
    }'
}
distinct_pairs_test 3000 300000 1000000000 7 > "$work/n3000"
distinct_pairs_test 200000 105000 1000 7 > "$work/n200000"
every="--n 1..1000000 --m 0..1000000 --weight 1..1000000000 --no-self-pairs --no-repeated-pairs --unordered"
echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-14s %-8s %8s %13s %8s %7s %13s %8s %7s %16s\n' file options bytes "validator us" "cat us" ratio \
    "validator us" "cat us" ratio "instr. per byte"
printf '%-14s %-8s %8s %30s %30s\n' "" "" "" "---- cat FILE > /dev/null ---" "------ cat FILE | reader -----"
measure() {  # FILE OPTIONS...
    local file=$1
    shift
    "$validator" "$@" "$file"  # valid, or the run stops here
    local bytes mine theirs ratio piped_mine piped_theirs piped_ratio instructions
    bytes=$(wc -c < "$file")
    read -r mine theirs ratio < <("$work/versus" "$runs" "$validator" "$@" "$file" -- cat "$file")
    read -r piped_mine piped_theirs piped_ratio < <("$work/versus" "$runs" -p "$validator" "$@" "$file" -- -p cat "$file")
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$validator" "$@" "$file" 2> /dev/null
    instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out")
    printf '%-14s %-8s %8d %13d %8d %7s %13d %8d %7s %16.2f\n' "$(basename "$file" .txt)" \
        "$([ $# -gt 0 ] && echo every || echo none)" "$bytes" "$mine" "$theirs" "$ratio" \
        "$piped_mine" "$piped_theirs" "$piped_ratio" "$(awk -v i="$instructions" -v b="$bytes" 'BEGIN { print i / b }')"
}
measure "$work/$(basename "$largest")"
for file in "$work/n3000" "$work/n200000"; do
    measure "$file"
    read -ra options <<< "$every"
    measure "$file" "${options[@]}"
done
read -r big small ratio < <("$work/versus" "$runs" "$validator" "$work/n200000" -- "$validator" "$work/n3000")
echo "N = 200000 against N = 3000, no options: $big us against $small us, ratio $ratio"
read -ra options <<< "$every"
read -r big small ratio < <("$work/versus" "$runs" "$validator" "${options[@]}" "$work/n200000" -- \
    "$validator" "${options[@]}" "$work/n3000")
echo "N = 200000 against N = 3000, every option: $big us against $small us, ratio $ratio"
