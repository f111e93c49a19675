#!/bin/bash
# Times pairlist_generate as a whole process, in one run, against floors
# on the same machine, and weighs its memory:
# - a large sparse request, N = 1000000 and M = 10000000 distinct unordered
#   pairs without self pairs, against its floor: a static C program on the
#   same C library that holds the same test's bytes and writes them in
#   blocks of the generator's own size (1 MiB), as writing them from memory
#   takes at least;
# - a dense request, N = 5000 with M = N(N-1)/2 - 10 such pairs, against
#   the same M at N = 1000000: a draw that slows as M nears the most there
#   is shows here;
# - each switch of method in the drawing of distinct pairs, the request on
#   one side against the same one pair line off on the other: the time a
#   pair line of the slower over the faster (a cliff at a switch shows as
#   more than 1), and the peak memory a pair line of each side.  The
#   switches: from buckets of mixed keys to a grid of a bit an (i, j) at
#   M = N * N / 64 (unsorted, ordered and unordered, and sorted, where the
#   buckets are by place), from the pairs marked in the grid to those left
#   out at half the pairs, and from 2^b to 2^(b+1) buckets; and across the
#   two sides of --shape bipartite, from buckets to a grid of a bit a pair,
#   with the half of a grid's pairs against as many in buckets;
# - each draw of the values, at 10^7 values (a row of weights, and the
#   pair weights of 10^7 lines; the skew at K = 5), the time a byte of it
#   against random pairs of 10^7 lines, and against the plain draw of the
#   same request, with its peak memory a value; and near the switches of
#   the drawing of distinct values;
# - each shape of --shape at 10^7 lines against random pairs of as many,
#   the time a byte, and its peak memory a pair line;
# - a file of 10^5 tests of N about 20 against one test of the same sums
#   of N and M, the time a byte of each;
# - the peak memory of the sparse run, in bytes a pair line.
# Each output is a file created for the run, as `> FILE` makes it, in
# memory where there is a folder for it.  The last line names the worst
# ratio.  ROWS picks the rows: all of them, or the draws of the values
# alone (values), the pairs' rows alone (pairs).
#   bench/generate.sh [BUILD_DIR] [RUNS] [all|values|pairs]  (default build/release, 11, all)
rows_asked=${3:-all}
case $rows_asked in
all | values | pairs) ;;
*) echo "$0: rows are all, values or pairs, not $rows_asked" >&2; exit 2 ;;
esac
source "$(dirname "$0")/start.sh" 11 generate/pairlist_generate -- "${@:1:2}"
program=$build/generate/pairlist_generate

# peak COMMAND...: its peak resident memory in bytes, its output thrown away.
cat > peak.c << 'EOF'
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
int main(int argc, char **argv) {
    (void)argc;
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open("/dev/null", O_WRONLY);
        dup2(fd, 1);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    printf("%ld\n", usage.ru_maxrss * 1024L);
    return 0;
}
EOF
cc -O2 -o peak peak.c

constraints=(--no-self-pairs --no-repeated-pairs --unordered)
sparse=(--n 1000000 --m 10000000 "${constraints[@]}" --seed 1)
dense_m=$((5000 * 4999 / 2 - 10))
dense=(--n 5000 --m "$dense_m" "${constraints[@]}" --seed 1)
same_m=(--n 1000000 --m "$dense_m" "${constraints[@]}" --seed 1)

if [ "$rows_asked" != values ]; then
# The floor: the test's bytes in the program's read-only data, by the
# assembler's .incbin, written in blocks of 1 MiB.
"$program" "${sparse[@]}" > sparse.txt
cat > floor.c << EOF
#include <unistd.h>
extern const unsigned char test_start[], test_end[];
__asm__(".section .rodata\n.global test_start\ntest_start:\n.incbin \"$work/sparse.txt\"\n"
        ".global test_end\ntest_end:\n.previous\n");
int main(void) {
    unsigned long size = test_end - test_start;
    for (unsigned long at = 0; at < size; at += 1048576) {
        unsigned long block = size - at < 1048576 ? size - at : 1048576;
        if (write(1, test_start + at, block) != (long)block) return 1;
    }
    return 0;
}
EOF
cc -O2 -static-pie -o floor floor.c
./floor | cmp -s - sparse.txt || { echo "the floor writes other bytes" >&2; exit 1; }

fi

echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-44s %10s %10s %10s %7s\n' case bytes "median ms" "floor ms" ratio
ratios=()
row() {  # NAME BYTES MINE THEIRS RATIO
    printf '%-44s %10d %10.0f %10.0f %7s\n' "$1" "$2" "$(($3 / 1000))" "$(($4 / 1000))" "$5"
    ratios+=("$5 $1")
}
if [ "$rows_asked" != values ]; then
read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "${sparse[@]}" -- -o out ./floor)
row "N 10^6, M 10^7 against writing it" "$(wc -c < sparse.txt)" "$mine" "$theirs" "$ratio"
"$program" "${dense[@]}" > dense.txt
read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "${dense[@]}" -- -o out "$program" "${same_m[@]}")
row "N 5000, M $dense_m against N 10^6" "$(wc -c < dense.txt)" "$mine" "$theirs" "$ratio"

# A file of 10^5 tests of N about 20 against one test of the same sums of
# N and M: the time a byte of the file over the time a byte of the one test
# (the goal: 1.5 at most).
cases=(--cases 100000 --n 15..25 --m 20..40 --no-self-pairs --seed 1)
one=(--n 2000000 --m 3000000 --no-self-pairs --seed 1)
"$program" "${cases[@]}" > cases.txt
"$program" "${one[@]}" > one.txt
read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "${cases[@]}" -- -o out "$program" "${one[@]}")
row "10^5 tests of N 20, a byte against one test's" "$(wc -c < cases.txt)" "$mine" "$theirs" \
    "$(awk -v r="$ratio" -v a="$(wc -c < cases.txt)" -v b="$(wc -c < one.txt)" 'BEGIN { printf "%.3f", r * b / a }')"


# switch NAME M_A M_B WORDS...: the request WORDS with --m M_A against
# --m M_B; the row's ratio the time a pair line of the slower side over the
# faster's.
switch() {
    local name=$1 a=$2 b=$3
    shift 3
    read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "$@" --m "$a" -- -o out "$program" "$@" --m "$b")
    local slower
    slower=$(awk -v r="$ratio" -v a="$a" -v b="$b" 'BEGIN { x = r * b / a; if (x < 1) x = 1 / x; printf "%.3f", x }')
    row "$name" "$(wc -c < out)" "$mine" "$theirs" "$slower"
    printf '%-44s %s and %s bytes a pair line\n' "  peak memory" \
        "$(awk -v p="$(./peak "$program" "$@" --m "$a")" -v m="$a" 'BEGIN { printf "%.2f", p / m }')" \
        "$(awk -v p="$(./peak "$program" "$@" --m "$b")" -v m="$b" 'BEGIN { printf "%.2f", p / m }')"
}
distinct=(--no-repeated-pairs --weight-rows 0 --seed 1)
grid_m=$((40000 * 40000 / 64))
switch "grid at N 40000, M $grid_m, against buckets" "$grid_m" $((grid_m - 1)) --n 40000 "${distinct[@]}"
switch "  the same, unordered, no self pairs" "$grid_m" $((grid_m - 1)) --n 40000 "${distinct[@]}" \
    --no-self-pairs --unordered
switch "  the same, sorted" "$grid_m" $((grid_m - 1)) --n 40000 "${distinct[@]}" --sorted
switch "  the same, sorted, unordered" "$grid_m" $((grid_m - 1)) --n 40000 "${distinct[@]}" --sorted --unordered
half=$((10000 * 9999 / 4))
switch "left out at N 10000, M $((half + 1)), against kept" $((half + 1)) "$half" --n 10000 "${distinct[@]}" \
    --no-self-pairs --unordered
switch "2^11 buckets at N 10^6, M 2^24 + 1, against 2^10" $(((1 << 24) + 1)) $((1 << 24)) --n 1000000 \
    "${distinct[@]}" --no-self-pairs --unordered
# Distinct pairs across two sides: from buckets by place to a grid of a
# bit a pair (6.25 * 10^6 words, larger than the cache: marked by blocks)
# at M = left * right / 64, unordered and ordered; and the densest
# marking there is, half of a grid's pairs, against the same M in buckets.
across=(--n 40000 --shape bipartite --left 20000 "${distinct[@]}")
switch "bipartite grid at N 40000, left 20000, M 6250000, against buckets" 6250000 6249999 "${across[@]}" --unordered
switch "  the same, ordered, M 12500000" 12500000 12499999 "${across[@]}"
half_across=(--shape bipartite --m 10000000 --no-repeated-pairs --unordered --seed 1)
"$program" --n 9000 --left 4000 "${half_across[@]}" > dense.txt
read -r mine theirs ratio < <(./versus "$runs" -o out "$program" --n 9000 --left 4000 "${half_across[@]}" -- \
    -o out "$program" --n 1000000 --left 400000 "${half_across[@]}")
row "bipartite N 9000, left 4000, M 10^7 (half), against N 10^6" "$(wc -c < dense.txt)" "$mine" "$theirs" "$ratio"
fi

# values NAME COUNT PLAIN... -- DRAW...: the request PLAIN with the draw's words
# DRAW against --shape random of 10^7 pair lines (N = 10^6), the row's
# ratio the time a byte of the draw's over random pairs' (at most 1.5);
# then the same against PLAIN alone, the cost of the draw over the plain
# values, and the peak memory a value (a weight, or a pair line) of the
# draw.
random_pairs=(--n 1000000 --m 10000000 --seed 1)
values() {
    local name=$1 count=$2 plain=() draw=()
    shift 2
    while [ "$1" != -- ]; do plain+=("$1"); shift; done
    shift
    draw=("$@")
    read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "${plain[@]}" "${draw[@]}" -- -o random "$program" "${random_pairs[@]}")
    row "$name" "$(wc -c < out)" "$mine" "$theirs" \
        "$(awk -v r="$ratio" -v a="$(wc -c < out)" -v b="$(wc -c < random)" 'BEGIN { printf "%.3f", r * b / a }')"
    read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "${plain[@]}" "${draw[@]}" -- -o plain "$program" "${plain[@]}")
    printf '%-44s %s a byte\n' "  against the plain draw" \
        "$(awk -v r="$ratio" -v a="$(wc -c < out)" -v b="$(wc -c < plain)" 'BEGIN { printf "%.3f", r * b / a }')"
    printf '%-44s %s bytes a value\n' "  peak memory" \
        "$(awk -v p="$(./peak "$program" "${plain[@]}" "${draw[@]}")" -v c="$count" 'BEGIN { printf "%.2f", p / c }')"
}
# value_switch NAME COUNT PLAIN... -- DRAW...: a side of a switch of the
# drawing of distinct values, against PLAIN alone, the row's ratio the time
# a byte of the draw's over the plain one's (the two sides' ratios are
# compared), with the peak memory a value.
value_switch() {
    local name=$1 count=$2 plain=() draw=()
    shift 2
    while [ "$1" != -- ]; do plain+=("$1"); shift; done
    shift
    draw=("$@")
    read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "${plain[@]}" "${draw[@]}" -- -o plain "$program" "${plain[@]}")
    row "$name" "$(wc -c < out)" "$mine" "$theirs" \
        "$(awk -v r="$ratio" -v a="$(wc -c < out)" -v b="$(wc -c < plain)" 'BEGIN { printf "%.3f", r * b / a }')"
    printf '%-44s %s bytes a value\n' "  peak memory" \
        "$(awk -v p="$(./peak "$program" "${plain[@]}" "${draw[@]}")" -v c="$count" 'BEGIN { printf "%.2f", p / c }')"
}
if [ "$rows_asked" != pairs ]; then
rows=(--n 10000000 --m 0 --weight-rows 1 --seed 1)  # a row of 10^7 weights
values "a row ascending" 10000000 "${rows[@]}" -- --weight-order ascending
values "  descending" 10000000 "${rows[@]}" -- --weight-order descending
values "  distinct" 10000000 "${rows[@]}" -- --distinct-weights
values "  skewed, K = 5" 10000000 "${rows[@]}" -- --weight-skew 5
values "  all equal" 10000000 "${rows[@]}" -- --equal-weights
lines=(--n 1000000 --m 10000000 --weight-rows 0 --pair-weight 1..1000000000 --seed 1)  # 10^7 pair weights
values "pair weights ascending" 10000000 "${lines[@]}" -- --pair-weight-order ascending
values "  descending" 10000000 "${lines[@]}" -- --pair-weight-order descending
values "  distinct" 10000000 "${lines[@]}" -- --distinct-pair-weights
values "  skewed, K = 5" 10000000 "${lines[@]}" -- --pair-weight-skew 5
values "  all equal" 10000000 "${lines[@]}" -- --equal-pair-weights
# The switches of the drawing of distinct values: a bit a value of the
# range against the table at 6 bytes a value (width 48 * 10^6 + 64), and
# the values kept against those left out at half the range.
value_switch "distinct weights in bits, against the table" 1000000 --n 1000000 --m 0 --weight-rows 1 --weight 1..48000000 \
    --seed 1 -- --distinct-weights
value_switch "  in the table" 1000000 --n 1000000 --m 0 --weight-rows 1 --weight 1..48000064 --seed 1 -- --distinct-weights
value_switch "  kept at half of the range" 1000000 --n 1000000 --m 0 --weight-rows 1 --weight 1..2000000 --seed 1 -- --distinct-weights
value_switch "  left out past half of it" 1000000 --n 1000000 --m 0 --weight-rows 1 --weight 1..1999999 --seed 1 -- --distinct-weights
fi

if [ "$rows_asked" != values ]; then
# shape NAME WORDS...: a shape of 10^7 pair lines (N = 10^7 for a tree)
# against --shape random of as many, N = 10^6, M = 10^7: the row's ratio
# the time a byte of the shape over that of random pairs (at most 1.5),
# and the peak memory a pair line (at most 16 bytes).
"$program" --n 1000000 --m 10000000 --seed 1 > random.txt
base=(--n 1000000 --m 10000000 --seed 1)
shape() {
    local name=$1
    shift
    "$program" "$@" --seed 1 > shape.txt
    read -r mine theirs ratio < <(./versus "$runs" -o out "$program" "$@" --seed 1 -- -o out "$program" "${base[@]}")
    local lines
    lines=$(head -n 1 shape.txt | cut -d ' ' -f 2 | tr -d '\r')
    row "$name" "$(wc -c < shape.txt)" "$mine" "$theirs" \
        "$(awk -v r="$ratio" -v a="$(wc -c < shape.txt)" -v b="$(wc -c < random.txt)" 'BEGIN { printf "%.3f", r * b / a }')"
    printf '%-44s %s bytes a pair line\n' "  peak memory" \
        "$(awk -v p="$(./peak "$program" "$@" --seed 1)" -v m="$lines" 'BEGIN { printf "%.2f", p / m }')"
}
shape "caterpillar, N 10^7, spine 10^6" --n 10000000 --shape caterpillar --spine 1000000
shape "binary, N 10^7" --n 10000000 --shape binary
shape "kary, N 10^7, arity 7" --n 10000000 --shape kary --arity 7
shape "broom, N 10^7, spine 5000000" --n 10000000 --shape broom --spine 5000000
shape "random-tree, N 10^7, elongation 0.5" --n 10000000 --shape random-tree --elongation 0.5
shape "bipartite, N 10^6, left 400000, M 10^7" --n 1000000 --m 10000000 --shape bipartite --left 400000
shape "  the same, distinct, unordered" --n 1000000 --m 10000000 --shape bipartite --left 400000 \
    --no-repeated-pairs --unordered
shape "dag, N 10^6, M 10^7, distinct" --n 1000000 --m 10000000 --shape dag --no-repeated-pairs
shape "grid, N 5000000, rows 1000" --n 5000000 --shape grid --rows 1000
shape "forest, N 10^7, 1000 components" --n 10000000 --shape forest --components 1000
fi

if [ "$rows_asked" != values ]; then
    bytes=$(./peak "$program" "${sparse[@]}")
    echo "peak memory of N 10^6, M 10^7: $bytes bytes, $(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 10000000 }') a pair line"
fi
printf '%s\n' "${ratios[@]}" | sort -rn | awk 'NR == 1 { r = $1; $1 = ""; printf "worst ratio: %s (%s)\n", r, substr($0, 2) }'
