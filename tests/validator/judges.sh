#!/bin/bash
# pairlist_validate as the judges of the ICPC problem-package format run
# it: --icpc's exit statuses, and the --constraints_file BAPCtools passes,
# line by line and written anew.
#   judges.sh --build DIR [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/start.sh" "$@"
write_tests ""
program=$validator program_name=$(basename "$validator")

# ---- --icpc: 42 valid, 43 invalid, 2 for what is neither ------------------
section_icpc() {
perl -0777 -pe 's/^3 6/0 6/' sample > invalid
mkdir folder
error_of "file is a folder"
folder_line=${message//%p/$program_name}
# icpc CASE STATUS FIRST_LINE_OF_STANDARD_ERROR ARG...: the validator with
# those arguments in the work folder, its standard input the caller's.
icpc() {
    local name=$1 want_status=$2 want_err=$3
    shift 3
    launch "$validator" "$@" > out 2> err
    same "--icpc $name: status" "$?" "$want_status"
    same "--icpc $name: standard error" "$(sed -n 1p err)" "$want_err"
}
icpc valid 42 "" --icpc sample random_n3
icpc "valid on standard input" 42 "" --icpc - < sample
icpc invalid 43 "invalid:1:1: expected N from 1 to 2147483647, found 0" --icpc sample invalid
icpc "a constraint broken" 43 "sample:1:1: expected N from 1 to 2 (--n), found 3" --icpc --n 1..2 sample
icpc unreadable 2 "$folder_line" --icpc sample folder
icpc "unreadable and invalid" 2 "invalid:1:1: expected N from 1 to 2147483647, found 0" --icpc invalid folder
icpc usage 2 "$program_name: --bogus is no option (--help lists them)" --icpc --bogus sample
icpc "a range that is none" 2 \
    "$program_name: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not \"2..1\"" --icpc --n 2..1 sample
# Standard output that fails is 2, never 42 or 43.
error_of "full device"
launch "$validator" --icpc --summary sample > /dev/full 2> err
same "--icpc with standard output failing: status" "$?" 2
same "--icpc with standard output failing: the reason" "$(cat err)" \
    "$program_name: cannot write standard output: $message"
}

# ---- --constraints_file: the extremes seen and the bounds -----------------
section_constraints_file() {
# sample: N 3, M 6, row 1 from 1 to 3, row 2 from 1 to 4; random_n3: N 3,
# M 5, the weights of the rows as the summary has them.
run --summary random_n3
w=$(sed -n 2p out | cut -f 4-7)
read -r w1_min w1_max w2_min w2_max <<< "$w"
run --constraints_file limits --n 3..10 --weight 1..4 sample
same "sample: status" "$status" 0
same "sample: the lines, one for each quantity a word bounds" "$(cat limits)" "pairlist:N N 1 0 3 3 3 10
pairlist:w1 w1 1 0 1 3 1 4
pairlist:w2 w2 1 1 1 4 1 4"
# Written anew: an old constraints file goes, however long.
printf 'pairlist:N N 0 0 1 1 1 1 and more than the new lines hold\n%.0s' {1..50} > limits
run --constraints-file=limits --m 5..6 sample random_n3
same "two files: status" "$status" 0
same "two files: the extremes over both" "$(cat limits)" "pairlist:M M 1 1 5 6 5 6"
run --constraints_file limits --weight 1..1000000000 --n 1..1000 sample random_n3
same "two files, the weights: the extremes over both" "$(cat limits)" "pairlist:N N 0 0 3 3 1 1000
pairlist:w1 w1 $([ "$w1_min" -le 1 ] && echo 1 || echo 0) 0 1 $((w1_max > 3 ? w1_max : 3)) 1 1000000000
pairlist:w2 w2 $([ "$w2_min" -le 1 ] && echo 1 || echo 0) 0 1 $((w2_max > 4 ? w2_max : 4)) 1 1000000000"
same "no part left beside it" "$(ls -A | grep -c '^limits\..*\.tmp$')" 0
# The format's own bounds where an option gives none below them.
run --constraints_file limits --n 0..3 --weight 0..9 sample
same "bounds within the format's: N and the weights from 1" "$(cut -d' ' -f 7-8 limits | tr '\n' ' ')" \
    "1 3 1 9 1 9 "
# Of two spellings, the later counts; an invalid file is left out, and
# with none valid the file stays as it was.
perl -0777 -pe 's/^3 6/0 6/' sample > invalid
run --constraints_file one --constraints-file two --m 0..9 invalid random_n3
same "the later spelling: status" "$status" 1
[ ! -e one ] && [ -f two ] && ok || bad "the later spelling: not the file written"
same "an invalid file left out: M" "$(cat two)" "pairlist:M M 0 0 5 5 0 9"
echo pairlist:kept > two
run --constraints_file two --icpc invalid
same "no valid file: status" "$status" 43
same "no valid file: the file as it was" "$(cat two)" pairlist:kept
# The file standard output writes into takes the lines after the summary,
# never in its place.
launch "$validator" --summary --n 1..5 --constraints_file both sample > both
same "standard output's own file: status" "$?" 0
same "standard output's own file: the summary, then the lines" "$(cut -c1-10 both)" "name	N	M	w
sample	3	6
pairlist:N"
# The format's quantities: a line for each weight row there is, and for
# the pair weight.
printf '3 2\r\n5 6 7\r\n1 2 9\r\n2 3 4\r\n' > weighted
run --constraints_file limits --weight-rows 1 --pair-weight 4..9 weighted
same "one row and pair weights: status" "$status" 0
same "one row and pair weights: the lines" "$(cat limits)" "pairlist:pw pw 1 1 4 9 4 9"
run --constraints_file limits --weight-rows 1 --pair-weight 0..2147483647 --weight 5..10 weighted
same "pair weights of the format's range: no line of theirs" "$(cat limits)" "pairlist:w1 w1 1 0 5 7 5 10"
printf '2 1\r\n1 2\r\n' > bare
run --constraints_file limits --weight-rows 0 --n 1..5 --m 0..5 --weight 1..3 bare
same "no weight row: status" "$status" 0
same "no weight row: no weight's line" "$(cut -d' ' -f2 limits | paste -sd' ')" "N M"
# Under --tree, M is N - 1: no line of its own, whatever --m says.
printf '3 2\r\n1 1 1\r\n1 1 1\r\n1 2\r\n3 2\r\n' > tree
run --constraints_file limits --tree --n 2..10 --m 0..100 tree
same "a tree: status" "$status" 0
same "a tree: N's line, none for M" "$(cat limits)" "pairlist:N N 0 0 3 3 2 10"
# A file that cannot be written is status 2, with --icpc too.
error_of "folder missing"
run --icpc --constraints_file missing/limits sample
same "an unwritable constraints file: status" "$status" 2
same "an unwritable constraints file: the reason" "$(grep -c "cannot create missing/limits" err)" 1
}

run_section
summary
