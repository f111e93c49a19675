#!/bin/bash
# sums_agree.sh on fixtures: the committed sums and the build's programs
# agree; a fixture pair where they do not names both kinds of fault; a
# line of another form, a line twice and a wrong command line.
#   sums_agree_test.sh SUMS_AGREE FIXTURES   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
check=${operands[0]} fixtures=${operands[1]}
program=(bash "$check")  # for run: a script of this system, no program of a build

sums=$fixtures/disagreeing.SHA256SUMS
run "$sums" band17_cycle17 sample
same "two programs, three lines: status" "$status" 1
same "two programs, three lines: the fault" "$err" "$sums: line 2: band4_random.txt is the test of no program"
run "$sums" band17_cycle17 band4_random band9_random sample
same "four programs, three lines: status" "$status" 1
same "four programs, three lines: the fault" "$err" "$sums: no line for band9_random.txt, the test of the program band9_random"
run "$sums" band17_cycle17 band9_random sample
same "both faults: status" "$status" 1
same "both faults: one line each" "$err" "$sums: line 2: band4_random.txt is the test of no program
$sums: no line for band9_random.txt, the test of the program band9_random"
same "both faults: standard output" "$out" ""
run "$sums" band17_cycle17 band4_random sample
same "agreeing: status" "$status" 0
same "agreeing: standard error" "$err" ""
same "agreeing: the count" "$out" "3 programs, each with its line in $sums"

# A line twice, a test without its .txt, and a line of another form.
{ cat "$sums"; sed -n 1p "$sums"; sed -n 3p "$sums" | sed 's/\.txt$//'; echo "band4_random.txt"; } > "$work/sums"
run "$work/sums" band17_cycle17 band4_random sample
same "malformed lines: status" "$status" 1
same "malformed lines: one line each" "$err" "$work/sums: line 4: a second line for band17_cycle17.txt (the first is line 1)
$work/sums: line 5 is not \`DIGEST  NAME.txt\`: $(sed -n 3p "$sums" | sed 's/\.txt$//')
$work/sums: line 6 is not \`DIGEST  NAME.txt\`: band4_random.txt"

run
same "no arguments: status" "$status" 2
run "$work/missing" sample
same "a missing file: status" "$status" 2
same "a missing file: usage" "$err" "usage: sums_agree.sh SHA256SUMS PROGRAM..."
summary
