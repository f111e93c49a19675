#!/bin/bash
# Times highways as a whole process on the largest valid input against
# `cat highways.in > /dev/null` on the same file, the two in turn in one
# run, in a folder in memory where there is one, and counts with callgrind
# its instructions per input byte, of the whole run with its start-up and of
# the reading and checking alone.  The same 50000 numbers are written in
# every layout a person may write them in; each layout is a line of the
# table, and the last line is the worst of each column, the figure that
# counts.
#   bench/solver.sh [BUILD_DIR] [RUNS]     (default build/release, 300)
source "$(dirname "$0")/start.sh" 300 solver/highways -- "$@"
program=$build/solver/highways

# The numbers: N = 50000, then points spread over 0 .. 1000000000, each
# moved down by up to 9999 from its even spot, the last exactly at the top.
awk 'BEGIN {
    n = 50000; print n; seed = 1
    for (p = 2; p <= n; p++) {
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = int(1000000000 * (p - 1) / (n - 1))
        if (p < n) x -= seed % 10000
        print x
    }
}' > numbers

# name | numbers a line (0: all on one) | between numbers | before each line | line end, after the last line too
layouts='one a line, CR LF|1|||\r\n
one a line, LF|1|||\n
one line, a blank between|0| ||\n
one line, a tab between|0|\t||\n
one line, three blanks between|0|   ||\n
ten a line, blanks, CR LF|10| ||\r\n
ten a line, tabs, LF|10|\t||\n
a blank before each CR LF|1||| \r\n
indented by two blanks, LF|1||  |\n
a blank line between, CR LF|1|||\r\n\r\n'

echo "files in $work ($(stat -f -c %T "$work")); $runs runs of each against cat"
printf '%-32s %8s %12s %8s %7s %15s %15s\n' layout bytes "highways us" "cat us" ratio "instr./byte" "of it checking"
worst_ratio=0 worst_all=0 worst_check=0 answer=""
while IFS='|' read -r name per_line between indent line_end; do
    awk -v per="$per_line" -v between="$between" -v indent="$indent" -v end="$line_end" '
        BEGIN { between = sprintf(between); end = sprintf(end) }
        {
            if (NR == 1) printf "%s", indent
            else if (per > 0 && (NR - 1) % per == 0) printf "%s%s", end, indent
            else printf "%s", between
            printf "%s", $0
        }
        END { printf "%s", end }' numbers > highways.in
    bytes=$(wc -c < highways.in)
    "$program"
    # Every layout holds the same numbers, so every answer is the same.
    [ -z "$answer" ] && answer=$(cat highways.out)
    [ "$(cat highways.out)" = "$answer" ] || { echo "$name: answer $(cat highways.out), not $answer" >&2; exit 1; }
    read -r mine theirs ratio < <("$work/versus" "$runs" "$program" -- cat highways.in)
    valgrind --tool=callgrind --callgrind-out-file="$work/all.out" "$program" 2> /dev/null
    valgrind --tool=callgrind --callgrind-out-file="$work/check.out" \
        --toggle-collect='*check_instance*' "$program" 2> /dev/null
    all=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/all.out")
    check=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/check.out")
    read -r per_byte checking < <(awk -v a="$all" -v c="$check" -v b="$bytes" \
        'BEGIN { printf "%.2f %.2f\n", a / b, c / b }')
    printf '%-32s %8d %12d %8d %7s %15s %15s\n' "$name" "$bytes" "$mine" "$theirs" "$ratio" "$per_byte" "$checking"
    worst_ratio=$(awk -v a="$worst_ratio" -v b="$ratio" 'BEGIN { print (b > a ? b : a) }')
    worst_all=$(awk -v a="$worst_all" -v b="$per_byte" 'BEGIN { print (b > a ? b : a) }')
    worst_check=$(awk -v a="$worst_check" -v b="$checking" 'BEGIN { print (b > a ? b : a) }')
done <<< "$layouts"
printf '%-32s %8s %12s %8s %7s %15s %15s\n' "the worst layout" "" "" "" "$worst_ratio" "$worst_all" "$worst_check"
echo "answer: $(tr '\r\n' ' ' <<< "$answer")"
