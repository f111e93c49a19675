#!/bin/bash
# Times pairlist_picture as a whole process, its picture written to a
# file, against two floors in the same run: `cat FILE` into a file, and
# pairlist_validate, the check alone, on the same test; prints the
# medians, the median of the ratios, the picture's size and the greatest
# resident memory (/usr/bin/time).  The tests: the largest of the set; the
# validator's test of about 4 MB (N = 100, 600000 pair lines); and one of
# about 3 MB with N = 5000 and pairs spread at random, binned 512 x 512,
# whose picture has the most boxes: the worst case.
# The files are in memory where there is a folder for it.
#   bench/picture.sh [BUILD_DIR] [RUNS]     (default build/release, 100)
source "$(dirname "$0")/start.sh" 100 validator/pairlist_picture validator/pairlist_validate -- "$@"
picture=$build/validator/pairlist_picture
validator=$build/validator/pairlist_validate
largest=$(ls -S "$build"/testset/* | grep -v -e SHA256SUMS -e SUMMARY.tsv -e overview.html | head -1)
cp "$largest" "$work/$(basename "$largest")"
awk -f "$root/tests/validator/large_test.awk" > "$work/large"
awk 'BEGIN {
    n = 5000; m = 300000; seed = 3  # the draws exact in a double: 48271 * 2^31 < 2^53
    printf "%d %d\r\n", n, m
    for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", 1 + (k * 7919 * r) % 1000000, k < n ? " " : "\r\n"
    for (k = 1; k <= m; k++) {
        seed = (seed * 48271) % 2147483647; i = 1 + seed % n
        seed = (seed * 48271) % 2147483647; j = 1 + seed % n
        printf "%d %d\r\n", i, j
    }
}' > "$work/spread"
echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-16s %8s %9s %11s %7s %13s %7s %10s %8s\n' file bytes "picture" "picture us" "cat us" "ratio to cat" \
    "check us" "ratio to check" "max KiB"
for file in "$work/$(basename "$largest")" "$work/large" "$work/spread"; do
    "$picture" "$file" > "$work/out.svg"  # valid, or the run stops here
    bytes=$(wc -c < "$file")
    svg=$(wc -c < "$work/out.svg")
    read -r mine cat_us cat_ratio < <("$work/versus" "$runs" -o "$work/out.svg" "$picture" "$file" -- \
        -o "$work/copy" cat "$file")
    read -r _ check_us check_ratio < <("$work/versus" "$runs" -o "$work/out.svg" "$picture" "$file" -- \
        "$validator" "$file")
    memory=$(/usr/bin/time -f %M "$picture" "$file" 2>&1 > /dev/null)
    printf '%-16s %8d %9d %11d %7d %13s %7d %10s %8d\n' "$(basename "$file")" "$bytes" "$svg" "$mine" \
        "$cat_us" "$cat_ratio" "$check_us" "$check_ratio" "$memory"
done
