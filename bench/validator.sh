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
# Each of the two is checked without options and with every one; so are
# the N = 3000 test in the family's other layouts, each against the test
# as it is: with LF line ends (--eol lf), with one weight row (--weight-rows
# 1), and a test of its kind with 180000 pair lines of a pair weight up to
# 10^6 each (--pair-weight), the instructions per byte of each against the
# same test's (the LF one has the same lines, a byte each shorter).  Then
# a tree of N = 200000 (M = 199999, about 4 MB) without options and with
# --connected, --tree and the words of a graph's shape (--max-degree,
# --bipartite, --acyclic: the pairs as the tree's edges one way or the
# other at random, --components), against itself without.  Then,
# with --summary, the pairs' counting at its worst: N = 262144 with 262144
# distinct pairs whose keys a * 2^32 + b a multiplicative (Fibonacci) hash
# crowds into one end of one bucket (what made a counting by hash buckets
# quadratic), the same shape drawn at random, 10 million lines of `1 2`
# with N = 5000 (every line a repeat), and 5 million random lines with N =
# 1000000.  Each row has the validator's instructions per byte (callgrind)
# and its greatest resident memory (/usr/bin/time); the last line names the
# worst row against `cat FILE | reader`.  Then the N = 200000 test against
# the N = 3000 one, the crowded keys against the random ones, and the
# memory of the large tests for each pair line.
# The files are in memory where there is a folder for it.
#   bench/validator.sh [BUILD_DIR] [RUNS]     (default build/release, 200)
source "$(dirname "$0")/start.sh" 200 validator/pairlist_validate -- "$@"
validator=$build/validator/pairlist_validate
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
tr -d '\r' < "$work/n3000" > "$work/n3000_lf"
awk 'NR != 3' "$work/n3000" > "$work/n3000_one_row"
distinct_pairs_test 3000 180000 1000000000 7 |
    awk 'BEGIN { srand(3) } NR > 3 { sub(/\r$/, ""); printf "%s %d\r\n", $0, 1 + int(rand() * 1000000); next } { print }' \
    > "$work/n3000_pw"
# A random tree of N = 200000: each index from 2 on, in a shuffled order,
# joined to a lesser one, the pair either way round.
awk -v n=200000 'BEGIN {
    srand(11)
    printf "%d %d\r\n", n, n - 1
    for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", 1 + int(rand() * 1000), k < n ? " " : "\r\n"
    for (k = 2; k <= n; k++) order[k] = k
    for (k = n; k > 2; k--) { x = 2 + int(rand() * (k - 1)); t = order[k]; order[k] = order[x]; order[x] = t }
    for (k = 2; k <= n; k++) {
        c = order[k]; p = 1 + int(rand() * (c - 1))
        if (rand() < 0.5) printf "%d %d\r\n", c, p; else printf "%d %d\r\n", p, c
    }
}' > "$work/tree"
# N M: a test of N weights of 1 a row; its pair lines come after it.
head_of_test() {
    awk -v n="$1" -v m="$2" 'BEGIN {
        printf "%d %d\r\n", n, m
        for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%s", k < n ? "1 " : "1\r\n"
    }'
}
# N M: M distinct pairs of 1 .. N whose keys a * 2^32 + b the hash
# (key * 0x9E3779B97F4A7C15 mod 2^64) puts into one window of 2^53: the
# same top 11 bits for all.  For each a, the b whose part of the hash (b *
# the multiplier) falls into the window once a's part is added, found among
# the b sorted by their part.
crowded_pairs() {
    python3 - "$1" "$2" <<'PYTHON'
import bisect, sys
n, m = int(sys.argv[1]), int(sys.argv[2])
golden, whole, window = 0x9E3779B97F4A7C15, 1 << 64, 1 << 53
a_part = (golden << 32) % whole
parts = sorted((b * golden % whole, b) for b in range(1, n + 1))
values = [v for v, _ in parts]
lines = []
for a in range(1, n + 1):
    low = -a * a_part % whole  # b's part must take the hash from here into [0, window)
    for start, end in ((low, min(low + window, whole)), (0, max(low + window - whole, 0))):
        k = bisect.bisect_left(values, start)
        while k < len(values) and values[k] < end and len(lines) < m:
            lines.append("%d %d\r\n" % (a, parts[k][1]))
            k += 1
    if len(lines) == m:
        break
sys.stdout.write("".join(lines))
PYTHON
}
# N M SEED: M pairs of 1 .. N drawn at random, distinct where DISTINCT is 1.
random_pairs() {
    awk -v n="$1" -v m="$2" -v seed="$3" -v distinct="$4" 'BEGIN {
        srand(seed)
        for (p = 1; p <= m; p++) {
            do { i = 1 + int(rand() * n); j = 1 + int(rand() * n) } while (distinct && (i " " j) in seen)
            if (distinct) seen[i " " j] = 1
            printf "%d %d\r\n", i, j
        }
    }'
}
{ head_of_test 262144 262144; crowded_pairs 262144 262144; } > "$work/crowded"
{ head_of_test 262144 262144; random_pairs 262144 262144 7 1; } > "$work/random"
{ head_of_test 5000 10000000; awk 'BEGIN { for (k = 0; k < 10000000; k++) printf "1 2\r\n" }'; } > "$work/repeats"
{ head_of_test 1000000 5000000; random_pairs 1000000 5000000 7 0; } > "$work/wide"
every="--n 1..1000000 --m 0..1000000 --weight 1..1000000000 --no-self-pairs --no-repeated-pairs --unordered"
echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-14s %-8s %9s %13s %8s %7s %13s %8s %7s %16s %9s\n' file options bytes "validator us" "cat us" ratio \
    "validator us" "cat us" ratio "instr. per byte" "max KiB"
printf '%-14s %-8s %9s %30s %30s\n' "" "" "" "---- cat FILE > /dev/null ---" "------ cat FILE | reader -----"
worst_ratio=0 worst_row=""
declare -A per_byte  # "NAME KIND": the instructions per byte of the row
measure() {  # RUNS FILE KIND OPTIONS...
    local runs=$1 file=$2 kind=$3
    shift 3
    "$validator" "$@" "$file" > /dev/null  # valid, or the run stops here
    local bytes mine theirs ratio piped_mine piped_theirs piped_ratio instructions memory name
    bytes=$(wc -c < "$file")
    read -r mine theirs ratio < <("$work/versus" "$runs" "$validator" "$@" "$file" -- cat "$file")
    read -r piped_mine piped_theirs piped_ratio < <("$work/versus" "$runs" -p "$validator" "$@" "$file" -- -p cat "$file")
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$validator" "$@" "$file" > /dev/null 2>&1
    instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out")
    memory=$(/usr/bin/time -f %M "$validator" "$@" "$file" 2>&1 > /dev/null)
    name=$(basename "$file" .txt)
    per_byte[$name $kind]=$(awk -v i="$instructions" -v b="$bytes" 'BEGIN { print i / b }')
    printf '%-14s %-8s %9d %13d %8d %7s %13d %8d %7s %16.2f %9d\n' "$name" "$kind" "$bytes" "$mine" "$theirs" \
        "$ratio" "$piped_mine" "$piped_theirs" "$piped_ratio" \
        "$(awk -v i="$instructions" -v b="$bytes" 'BEGIN { print i / b }')" "$memory"
    if awk -v a="$piped_ratio" -v b="$worst_ratio" 'BEGIN { exit !(a > b) }'; then
        worst_ratio=$piped_ratio worst_row="$name $kind"
    fi
}
read -ra options <<< "$every"
measure "$runs" "$work/$(basename "$largest")" none
for file in "$work/n3000" "$work/n200000"; do
    measure "$runs" "$file" none
    measure "$runs" "$file" every "${options[@]}"
done
# The family's layouts: FILE and the words of its layout.
for layout in "n3000_lf --eol lf" "n3000_one_row --weight-rows 1" "n3000_pw --pair-weight 1..1000000"; do
    read -ra words <<< "$layout"
    measure "$runs" "$work/${words[0]}" none "${words[@]:1}"
    measure "$runs" "$work/${words[0]}" every "${words[@]:1}" "${options[@]}"
done
measure "$runs" "$work/tree" none
measure "$runs" "$work/tree" connected --connected
measure "$runs" "$work/tree" tree --tree
measure "$runs" "$work/tree" degree --max-degree 1000
measure "$runs" "$work/tree" bipartite --bipartite
measure "$runs" "$work/tree" acyclic --acyclic
measure "$runs" "$work/tree" components --components 1
# A file of several tests (--cases): 10^5 tests of N = 20 and M = 20,
# against one test of the same weights and pair lines (N = M = 2000000,
# the indices 1 .. 20 all the same), the instructions per byte of each.
# Both in one pass: the file, and the single test's first line, rows and
# pair lines apart, joined after.
awk -v t=100000 -v dir="$work" 'BEGIN {
    srand(17)
    printf "%d\r\n", t > (dir "/cases")
    printf "%d %d\r\n", 20 * t, 20 * t > (dir "/one_head")
    for (c = 1; c <= t; c++) {
        printf "20 20\r\n" > (dir "/cases")
        for (r = 1; r <= 2; r++) for (k = 1; k <= 20; k++) {
            w = 1 + int(rand() * 1000000)
            printf "%d%s", w, k < 20 ? " " : "\r\n" > (dir "/cases")
            printf "%d%s", w, k < 20 || c < t ? " " : "\r\n" > (dir "/one_row" r)
        }
        for (p = 1; p <= 20; p++) {
            line = (1 + int(rand() * 20)) " " (1 + int(rand() * 20))
            printf "%s\r\n", line > (dir "/cases")
            printf "%s\r\n", line > (dir "/one_pairs")
        }
    }
}'
cat "$work/one_head" "$work/one_row1" "$work/one_row2" "$work/one_pairs" > "$work/one_of_cases"
rm "$work/one_head" "$work/one_row1" "$work/one_row2" "$work/one_pairs"
measure "$((runs / 10 > 3 ? runs / 10 : 3))" "$work/cases" cases --cases 100000 --n 20 --m 20
measure "$((runs / 10 > 3 ? runs / 10 : 3))" "$work/one_of_cases" none
few=$((runs / 10 > 3 ? runs / 10 : 3))  # the large tests take a while each
for file in "$work/crowded" "$work/random"; do measure "$runs" "$file" summary --summary; done
for file in "$work/repeats" "$work/wide"; do measure "$few" "$file" summary --summary; done
echo "the worst row against cat FILE | reader: $worst_row, ratio $worst_ratio"
# Instructions per byte of a layout against the same test as it is (the
# goal: at most 1.1), and of the joins against none (at most 1.5).
for kind in none every; do
    for name in n3000_lf n3000_one_row n3000_pw; do
        echo "$name against n3000, $kind, instructions per byte: $(awk -v a="${per_byte[$name $kind]}" \
            -v b="${per_byte[n3000 $kind]}" 'BEGIN { printf "%.3f", a / b }')"
    done
done
# A file of several tests against one of the same lines (the goal: at
# most 1.2).
echo "10^5 tests of N = 20 against one test of their lines, instructions per byte: $(awk \
    -v a="${per_byte[cases cases]}" -v b="${per_byte[one_of_cases none]}" 'BEGIN { printf "%.3f", a / b }')"
# The words of a graph's shape (the goal: at most 1.3).
for kind in connected tree degree bipartite acyclic components; do
    echo "tree, $kind against no option, instructions per byte: $(awk -v a="${per_byte[tree $kind]}" \
        -v b="${per_byte[tree none]}" 'BEGIN { printf "%.3f", a / b }')"
done
read -r big small ratio < <("$work/versus" "$runs" "$validator" "$work/n200000" -- "$validator" "$work/n3000")
echo "N = 200000 against N = 3000, no options: $big us against $small us, ratio $ratio"
read -r big small ratio < <("$work/versus" "$runs" "$validator" "${options[@]}" "$work/n200000" -- \
    "$validator" "${options[@]}" "$work/n3000")
echo "N = 200000 against N = 3000, every option: $big us against $small us, ratio $ratio"
read -r crowded random ratio < <("$work/versus" "$runs" "$validator" --summary "$work/crowded" -- \
    "$validator" --summary "$work/random")
echo "crowded keys against random ones, --summary: $crowded us against $random us, ratio $ratio"
# The memory a pair line takes: the greatest resident memory over that of
# the same test with no pair lines counted.
for file in "$work/repeats" "$work/wide"; do
    lines=$(($(wc -l < "$file") - 3))
    counted=$(/usr/bin/time -f %M "$validator" --summary "$file" 2>&1 > /dev/null)
    plain=$(/usr/bin/time -f %M "$validator" "$file" 2>&1 > /dev/null)
    echo "$(basename "$file"), --summary: $counted KiB at most, $plain KiB without it:" \
        "$(awk -v c="$counted" -v p="$plain" -v l="$lines" 'BEGIN { printf "%.2f", (c - p) * 1024 / l }') bytes a pair line"
done
