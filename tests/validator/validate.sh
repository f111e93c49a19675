#!/bin/bash
# pairlist_validate as a setter runs it: the real program on the real
# tests and on real files made from them, standard error and output
# redirected to files, every byte of both and the exit status.  The
# validator and the generators are the ones the build's test set command
# runs (DIR/generators.cmake).
#   validate.sh --build DIR [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/start.sh" "$@"
source "$here/../e2e/written_files.sh"
write_tests ""
program=$validator program_name=$(basename "$validator")

# check_cases TABLE: each row `OPTIONS|TEST|MUTATION|WANT` (OPTIONS or
# MUTATION - for none; MUTATION a perl substitution on the whole TEST;
# WANT valid, or the fault after the file's name), run on a file and
# through a pipe: the status, the fault, and no standard output but a
# summary asked for.
check_cases() {
    local options test mutation want args case
    while IFS='|' read -r options test mutation want; do
        read -ra args <<< "$options"
        [ "$options" = - ] && args=()
        if [ "$mutation" = - ]; then cp "$test" subject; else perl -0777 -pe "$mutation" "$test" > subject; fi
        [ "$mutation" = - ] || ! cmp -s subject "$test" || bad "$options $test $mutation: the mutation changed nothing"
        case=$options\ $test\ $mutation
        run "${args[@]}" subject
        if [ "$want" = valid ]; then
            same "$case: status" "$status" 0
            same "$case: standard error" "$err" ""
        else
            same "$case: status" "$status" 1
            same "$case: the fault" "$err" "subject:$want"
        fi
        [[ $want = valid && " $options " = *" --summary "* ]] || same "$case: standard output" "$out" ""
        launch "$validator" "${args[@]}" < subject > "$work/out" 2> "$work/err"
        same "$case through a pipe: status" "$?" "$([ "$want" = valid ] && echo 0 || echo 1)"
        same "$case through a pipe: the fault" "$(cat "$work/err")" "$([ "$want" = valid ] || echo "<stdin>:$want")"
    done <<< "$1"
}

# ---- every real test is valid, and its summary is what the test shows ----
section_every_test() {
run "${names[@]}"
same "every test: status" "$status" 0
same "every test: standard error" "$err" ""
same "every test: no summary unasked" "$out" ""
}

# The summary worked out again from the text: awk over the lines.
tab=$'\t'
expected_summary() {  # FILE...
    echo "name${tab}N${tab}M${tab}w1_min${tab}w1_max${tab}w2_min${tab}w2_max${tab}distinct${tab}repeated${tab}i_eq_j${tab}bytes"
    for file in "$@"; do
        tr -d '\r' < "$file" | awk -v name="$file" -v bytes="$(wc -c < "$file")" '
            NR == 1 { n = $1; m = $2 }
            NR == 2 || NR == 3 {
                lo = $1; hi = $1
                for (k = 1; k <= NF; k++) { if ($k + 0 < lo + 0) lo = $k; if ($k + 0 > hi + 0) hi = $k }
                range[NR] = lo "\t" hi
            }
            NR > 3 { if (seen[$1 " " $2]++) repeated++; else distinct++; if ($1 == $2) same++ }
            END { printf "%s\t%d\t%d\t%s\t%s\t%d\t%d\t%d\t%d\n", name, n, m, range[2], range[3],
                         distinct, repeated, same, bytes }'
    done
}
section_summary() {
run --summary "${names[@]}"
same "summary: status" "$status" 0
same "summary: standard error" "$err" ""
same "summary: every test" "$out" "$(expected_summary "${names[@]}")"
# What one sees in the tests themselves: sample lists 1 2 twice and 1 1
# once; stair100_ones has every weight 1 and 2600 distinct pairs.
same "summary: sample" "$(grep '^sample' "$work/out")" \
    "sample${tab}3${tab}6${tab}1${tab}3${tab}1${tab}4${tab}5${tab}1${tab}1${tab}49"
same "summary: stair100_ones" "$(grep '^stair100_ones' "$work/out" | cut -f 2-10)" \
    "100${tab}2600${tab}1${tab}1${tab}1${tab}1${tab}2600${tab}0${tab}50"

# Standard input: with no file named, and as "-".
launch "$validator" --summary < sample > "$work/out" 2> "$work/err"
same "standard input: status" "$?" 0
same "standard input: named <stdin>" "$(sed -n 2p "$work/out" | cut -f 1-3)" "<stdin>${tab}3${tab}6"
cat sample | launch "$validator" --summary random_n3 - > "$work/out" 2> "$work/err"
same "a pipe as -: status" "$?" 0
same "a pipe as -: the lines in order" "$(cut -f 1 "$work/out" | tr '\n' ' ')" "name random_n3 <stdin> "

# A name with a tab, a line end or a backslash keeps its row and its
# columns: each is written as its escape (names that only a POSIX file
# system holds).
if [ "$system" = linux ]; then
    odd=$'odd\tname\\with\nline\rend'
    cp sample "$odd"
    run --summary "$odd" sample
    same "an odd name: status" "$status" 0
    same "an odd name: its row, escaped" "$(sed -n 2p "$work/out" | cut -f 1-3)" 'odd\tname\\with\nline\rend'"${tab}3${tab}6"
    same "an odd name: one row a file" "$(wc -l < "$work/out") $(cut -f 1 "$work/out" | tail -n 1)" "3 sample"
fi
}

# ---- mutations of real tests, each rejected where it stands ---------------
section_mutations() {
# sample is, line by line: 3 6 | 1 2 3 | 4 2 1 | 1 2 | 1 1 | 3 2 | 1 2 | 3 1 | 2 3
# test | mutation (perl, over the whole file) | LINE:COLUMN: message
mutations='sample|s/\r//|1:4: expected CR LF after M, found LF
sample|s/\r\n\z//|9:4: expected CR LF after the second index, found the end of the file
sample|s/\n\z//|9:5: expected LF after CR, found the end of the file
sample|s/\z/7/|10:1: expected the end of the file after the M = 6 pair lines, found '\''7'\''
sample|s/\z/\r\n/|10:1: expected the end of the file after the M = 6 pair lines, found CR
sample|s/ /  /|1:3: expected M, found a blank
sample|s/^/ /|1:1: expected N, found a blank
sample|s/\r/ \r/|1:4: expected CR LF after M, found a blank
sample|s/^1 2 3/1 02 3/m|2:3: expected weight 2 of row 1, found a leading zero
sample|s/^3 6/03 6/|1:1: expected N, found a leading zero
sample|s/^4 2/+4 2/m|3:1: expected weight 1 of row 2, found '\''+'\''
sample|s/^4 2/-4 2/m|3:1: expected weight 1 of row 2, found '\''-'\''
sample|s/^4 2 1/4 0 1/m|3:3: expected weight 2 of row 2 from 1 to 2147483647, found 0
sample|s/^3 6/0 6/|1:1: expected N from 1 to 2147483647, found 0
sample|s/^3 1\r/4 1\r/m|8:1: expected the first index from 1 to 3, found 4
sample|s/^2 3\r/2 4\r/m|9:3: expected the second index from 1 to 3, found 4
sample|s/^1 1\r/1 0\r/m|5:3: expected the second index from 1 to 3, found 0
sample|s/^1 2 3\r/1 2\r/m|2:4: expected a blank after weight 2 of row 1, found the end of the line after 2 of 3 weights
sample|s/^4 2 1\r/4 2 1 5\r/m|3:6: expected CR LF after weight 3 of row 2, found a blank
sample|s/2 3\r\n\z//|9:1: expected the first index, found the end of the file after 5 of 6 pair lines
sample|s/^3 2\r\n[\d\D]*//m|6:1: expected the first index, found the end of the file after 2 of 6 pair lines
sample|s/^/\xef\xbb\xbf/|1:1: expected N, found a UTF-8 byte-order mark
sample|s/^/\xef\xbb/|1:1: expected N, found byte 239
sample|s/\z/1 1\r\n/|10:1: expected the end of the file after the M = 6 pair lines, found '\''1'\''
sample|s/^3 6/3 2147483648/|1:3: expected M from 0 to 2147483647, found a number above 2147483647
sample|s/^4 2/2147483648 2/m|3:1: expected weight 1 of row 2 from 1 to 2147483647, found a number above 2147483647
sample|s/^4 2/99999999999999999999 2/m|3:1: expected weight 1 of row 2 from 1 to 2147483647, found a number above 2147483647
sample|s/^1 1\r/1\t1\r/m|5:2: expected a blank after the first index, found byte 9
sample|s/^3 2\r/3\x002\r/m|6:2: expected a blank after the first index, found byte 0
sample|s/^3 2\r/3 \xe92\r/m|6:3: expected the second index, found byte 233
sample|s/^4 2 1\r\n//m|3:4: expected a blank after weight 2 of row 2, found the end of the line after 2 of 3 weights
sample|s/^1 2 3\r\n/1 2\n/m|2:4: expected a blank after weight 2 of row 1, found the end of the line after 2 of 3 weights
sample|s/^1 2 3\r\n/1\r\n/m|2:2: expected a blank after weight 1 of row 1, found the end of the line after 1 of 3 weights
sample|s/\r\n(?=1 1)/\r\n\r\n/|5:1: expected the first index, found CR
random_n3|s/^3 5/3 5 /|1:4: expected CR LF after M, found a blank
random_n3|s/\r\n\z/\n/|8:4: expected CR LF after the second index, found LF
random_n3|s/^(\S+ \S+ \S+)\r/$1 1\r/m|2:6: expected CR LF after weight 3 of row 1, found a blank
stair100_ones|s/^100 50\r\n\z/100 101\r\n/m|2603:5: expected the second index from 1 to 100, found 101
stair100_ones|s/\r\n\z/\r\r\n/|2603:8: expected LF after CR, found CR
stair100_ones|s/^(1 ){50}/$&1 /m|2:200: expected CR LF after weight 100 of row 1, found a blank
stair100_ones|s/^20 48\r/20 048\r/m|1001:4: expected the second index, found a leading zero'
while IFS='|' read -r test mutation want; do
    perl -0777 -pe "$mutation" "$test" > mutant
    if cmp -s mutant "$test"; then bad "$test $mutation: the mutation changed nothing"; continue; fi
    run mutant
    same "$test $mutation: status" "$status" 1
    same "$test $mutation: the fault" "$err" "mutant:$want"
    same "$test $mutation: standard output" "$out" ""
    # The same bytes through a pipe, read in whatever pieces it gives.
    perl -0777 -pe "$mutation" "$test" | launch "$validator" > "$work/out" 2> "$work/err"
    same "$test $mutation through a pipe: status" "$?" 1
    same "$test $mutation through a pipe: the fault" "$(cat "$work/err")" "<stdin>:$want"
done <<< "$mutations"
}

# ---- files that cannot be read: status 2, and the others still checked ----
section_unreadable() {
mkdir folder
perl -0777 -pe 's/^3 1\r/4 1\r/m' sample > mutant
run --summary sample missing folder mutant random_n3
same "unreadable files: status" "$status" 2
error_of "file missing"
missing_line="$program_name: cannot open missing: $message"
error_of "file is a folder"
folder_line=${message//%p/$program_name}
same "unreadable files: one line each, in order" "$err" "$missing_line
$folder_line
mutant:8:1: expected the first index from 1 to 3, found 4"
same "unreadable files: the valid ones summed up" "$(cut -f 1 "$work/out" | tr '\n' ' ')" "name sample random_n3 "
run mutant sample
same "an invalid file among valid ones: status" "$status" 1
run folder
same "a folder alone: status" "$status" 2
same "a folder alone: the reason" "$err" "$folder_line"
error_of "stdin closed by shell"
launch "$validator" <&- 2> "$work/err"
same "closed standard input: status" "$?" 2
same "closed standard input: the reason" "$(cat "$work/err")" \
    "$program_name: cannot read <stdin>: $message"
}

# ---- the command line and standard output --------------------------------
section_command_line() {
run -x sample
same "an unknown option: status" "$status" 2
same "an unknown option: one line naming it" "$err" "$program_name: -x is no option (--help lists them)"
run -- -x
same "-- ends the options: status" "$status" 2
error_of "file missing"
same "-- ends the options: -x is a file" "$err" "$program_name: cannot open -x: $message"
# No standard output, made as this edition makes it: the shell closes it,
# or the start tool starts the program without one (the tool takes the
# Windows path; Wine's Z: is /).  Where that is not the shell's way, the
# shell's closed descriptor is a case of its own.
run_without_stdout() {  # situation program [arg...]: sets status
    case $1 in
    "no stdout") without_stdout "${@:2}" ;;
    "stdout closed by shell") launch "${@:2}" >&- ;;
    esac
    status=$?
}
ways="no stdout"
[ "$no_stdout" = closed ] || ways+="|stdout closed by shell"
IFS='|' read -ra situations <<< "$ways"
for how in "${situations[@]}"; do
    error_of "$how"
    run_without_stdout "$how" "$validator" sample 2> "$work/err"
    same "$how: no summary asked, no standard output needed" "$status" 0
    same "$how: no summary asked: standard error" "$(cat "$work/err")" ""
    run_without_stdout "$how" "$validator" --summary sample 2> "$work/err"
    same "$how: summary: status" "$status" 2
    same "$how: summary: the reason" "$(cat "$work/err")" \
        "$program_name: cannot write standard output: $message"
done
error_of "full device"
launch "$validator" --summary "${names[@]}" "${names[@]}" "${names[@]}" "${names[@]}" > /dev/full 2> "$work/err"
same "summary, full device: status" "$?" 2
same "summary, full device: the reason" "$(cat "$work/err")" \
    "$program_name: cannot write standard output: $message"
}

# ---- a test of megabytes: faults on both sides of the block boundaries ----
section_big() {
# Line 1 is 12 bytes, each row 401, then pair lines of 7 bytes from byte 814.
awk -f "$here/large_test.awk" > big
same "big: its size" "$(wc -c < big)" $((814 + 7 * 600000))
run --summary big
same "big: status" "$status" 0
same "big: summary" "$out" "$(expected_summary big)"
# Standard input a non-blocking pipe, as some process managers hand it
# over, whose writer starts late: the validator waits for the bytes.
if [ "$late_pipe" != none ]; then
    "$late_pipe" in 300 big "$validator" --summary > "$work/out" 2> "$work/err"
    same "big, late non-blocking standard input: status" "$?" 0
    same "big, late non-blocking standard input: standard error" "$(cat "$work/err")" ""
    same "big, late non-blocking standard input: summary" "$(sed -n 2p "$work/out" | cut -f 2-)" \
        "$(expected_summary big | sed -n 2p | cut -f 2-)"
fi
# Any byte of a pair line made an x: the fault by its column in the line.
fault_at_column=("" "expected the first index, found 'x'" "expected a blank after the first index, found 'x'"
    "expected a blank after the first index, found 'x'" "expected the second index, found 'x'"
    "expected CR LF after the second index, found 'x'" "expected CR LF after the second index, found 'x'"
    "expected LF after CR, found 'x'")
for at in $(seq 131060 131085) $(seq 262105 262150) $((814 + 7 * 600000 - 1)); do
    perl -0777 -pe "substr(\$_, $at, 1) = 'x'" big > mutant
    line=$((4 + (at - 814) / 7))
    column=$((1 + (at - 814) % 7))
    want="$line:$column: ${fault_at_column[$column]}"
    run mutant
    same "big, x at byte $at: status" "$status" 1
    same "big, x at byte $at: the fault" "$err" "mutant:$want"
    launch "$validator" < mutant 2> "$work/err"
    same "big, x at byte $at through a pipe of the file: the fault" "$(cat "$work/err")" "<stdin>:$want"
done
head -c 131075 big | launch "$validator" 2> "$work/err"
same "big, cut inside the second block: the fault" "$(cat "$work/err")" \
    "<stdin>:18612:6: expected CR LF after the second index, found the end of the file"
}

# ---- N above the bound of the bit per pair: counted exactly all the same ---
section_wide() {
awk 'BEGIN {
    printf "5000 3\r\n"
    for (r = 1; r <= 2; r++) for (k = 1; k <= 5000; k++) printf "%d%s", k, k < 5000 ? " " : "\r\n"
    printf "5000 5000\r\n1 5000\r\n5000 5000\r\n"
}' > wide
run --summary wide
same "N above 4096: status" "$status" 0
same "N above 4096: summary" "$(sed -n 2p "$work/out")" \
    "wide${tab}5000${tab}3${tab}1${tab}5000${tab}1${tab}5000${tab}2${tab}1${tab}2${tab}$(wc -c < wide)"
same "N above 4096: nothing on standard error" "$err" ""
}

# ---- the task's constraints -----------------------------------------------
# A test of N = 4097, just above the bit per pair, and one of N = 200000,
# far above it; their pair lines follow line 3 as given, "|" for CR LF.
make_test() {  # N PAIRS
    awk -v n="$1" -v pairs="$2" 'BEGIN {
        m = split(pairs, lines, "|")
        printf "%d %d\r\n", n, m
        for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", 1 + k % 7, k < n ? " " : "\r\n"
        for (p = 1; p <= m; p++) printf "%s\r\n", lines[p]
    }'
}
section_constraints() {
make_test 4097 "4097 1|1 4097|4097 4097|1 4097" > above
make_test 200000 "7 200000|200000 7|123456 123456|7 200000|1 2" > far
make_test 200000 "7 9|7 9|1 x" > far_repeat_first
make_test 200000 "7 9|7 x|7 9" > far_format_first
make_test 200000 "7 9|7 9|5 5" > far_repeat_then_self
make_test 200000 "7 9|5 5|7 9" > far_self_then_repeat
make_test 4097 "7 9|7 9x" > above_same_line
# Pair lines of 17 bytes, the longest read whole: line feed 16 bytes in.
make_test 1000000 "1000000 1000000|999999 1000000|1000000 999999|1000000 1000000" > longest
# sample is, line by line: 3 6 | 1 2 3 | 4 2 1 | 1 2 | 1 1 | 3 2 | 1 2 | 3 1 | 2 3
# options | test | mutation (perl over the whole file, or -) | LINE:COLUMN: message, or valid
constraints='--n 1..3|sample|-|valid
--n 2..2 --m 20..20 --weight 1..1|random_n2|-|valid
--n 4..10|sample|-|1:1: expected N from 4 to 10 (--n), found 3
--n=1..2|sample|-|1:1: expected N from 1 to 2 (--n), found 3
--n 0..3|sample|s/^3 6/0 6/|1:1: expected N from 1 to 2147483647, found 0
--m 6..6|sample|-|valid
--m 0..5|sample|-|1:3: expected M from 0 to 5 (--m), found 6
--m=7..2147483647|sample|-|1:3: expected M from 7 to 2147483647 (--m), found 6
--weight 1..4|sample|-|valid
--weight 2..4|sample|-|2:1: expected weight 1 of row 1 from 2 to 4 (--weight), found 1
--weight 1..3|sample|-|3:1: expected weight 1 of row 2 from 1 to 3 (--weight), found 4
--weight 0..3|sample|-|3:1: expected weight 1 of row 2 from 1 to 3 (--weight), found 4
--weight 0..4|sample|s/^4 2 1/4 0 1/m|3:3: expected weight 2 of row 2 from 1 to 4 (--weight), found 0
--weight 1..4|sample|s/^4 2 1/4 2 5/m|3:5: expected weight 3 of row 2 from 1 to 4 (--weight), found 5
--weight 1..4|sample|s/^4 2 1/4 2 2147483648/m|3:5: expected weight 3 of row 2 from 1 to 4 (--weight), found a number above 2147483647
--no-self-pairs|sample|-|5:1: the pair 1 1 has i = j (--no-self-pairs)
--no-self-pairs|sample|s/^1 1\r/1 3\r/m|valid
--no-self-pairs|sample|s/^1 2\r/2 2\r/m|4:1: the pair 2 2 has i = j (--no-self-pairs)
--no-self-pairs|sample|s/^1 1\r/1 3\r/m; s/^2 3\r/3 3\r/m|9:1: the pair 3 3 has i = j (--no-self-pairs)
--no-repeated-pairs|sample|-|7:1: the pair 1 2 came before at line 4 (--no-repeated-pairs)
--no-repeated-pairs --unordered|sample|-|7:1: the pair 1 2 came before at line 4 (--no-repeated-pairs, --unordered)
--no-repeated-pairs|sample|s/^3 6/3 5/; s/^1 2\r\n(?=3 1)//m|valid
--no-repeated-pairs --unordered|sample|s/^3 6/3 5/; s/^1 2\r\n(?=3 1)//m|8:1: the pair 2 3 came before at line 6 (--no-repeated-pairs, --unordered)
--unordered|sample|s/^3 6/3 5/; s/^1 2\r\n(?=3 1)//m|valid
--no-repeated-pairs|sample|s/^1 2\r\n(?=3 1)/2 1\r\n/m|valid
--no-repeated-pairs --unordered|sample|s/^1 2\r\n(?=3 1)/2 1\r\n/m|7:1: the pair 2 1 came before at line 4 (--no-repeated-pairs, --unordered)
--no-self-pairs|sample|s/^3 1\r/3 x\r/m|5:1: the pair 1 1 has i = j (--no-self-pairs)
--no-repeated-pairs|sample|s/^1 1\r/1 x\r/m|5:3: expected the second index, found '\''x'\''
--no-repeated-pairs|sample|s/^1 2\r\n(?=3 1)/1 2x\r\n/m|7:1: the pair 1 2 came before at line 4 (--no-repeated-pairs)
--no-repeated-pairs|sample|s/^3 6/3 7/|7:1: the pair 1 2 came before at line 4 (--no-repeated-pairs)
--no-self-pairs|sample|s/^3 6/3 7/|5:1: the pair 1 1 has i = j (--no-self-pairs)
--n 1..3|sample|s/^3 6/3 7/|10:1: expected the first index, found the end of the file after 6 of 7 pair lines
--n 1..100 --weight 1..1|stair100_ones|-|valid
--no-self-pairs|stair100_ones|-|4:1: the pair 1 1 has i = j (--no-self-pairs)
--no-self-pairs --no-repeated-pairs --unordered --n 100..100 --m 1700..1700 --weight 1..1000000|band17_random|-|valid
--no-self-pairs --no-repeated-pairs --unordered|above|-|5:1: the pair 1 4097 came before at line 4 (--no-repeated-pairs, --unordered)
--no-repeated-pairs|above|-|7:1: the pair 1 4097 came before at line 5 (--no-repeated-pairs)
--no-self-pairs|above|-|6:1: the pair 4097 4097 has i = j (--no-self-pairs)
--no-repeated-pairs|above_same_line|-|5:1: the pair 7 9 came before at line 4 (--no-repeated-pairs)
--n 1..4096|above|-|1:1: expected N from 1 to 4096 (--n), found 4097
--no-repeated-pairs|far|-|7:1: the pair 7 200000 came before at line 4 (--no-repeated-pairs)
--no-repeated-pairs --unordered|far|-|5:1: the pair 200000 7 came before at line 4 (--no-repeated-pairs, --unordered)
--no-self-pairs|far|-|6:1: the pair 123456 123456 has i = j (--no-self-pairs)
--n 1..199999|far|-|1:1: expected N from 1 to 199999 (--n), found 200000
--no-repeated-pairs|far_repeat_first|-|5:1: the pair 7 9 came before at line 4 (--no-repeated-pairs)
-|far_repeat_first|-|6:3: expected the second index, found '\''x'\''
--no-repeated-pairs|far_format_first|-|5:3: expected the second index, found '\''x'\''
--no-repeated-pairs --no-self-pairs|far_repeat_then_self|-|5:1: the pair 7 9 came before at line 4 (--no-repeated-pairs)
--no-repeated-pairs --no-self-pairs|far_self_then_repeat|-|5:1: the pair 5 5 has i = j (--no-self-pairs)
--no-repeated-pairs|far_self_then_repeat|-|6:1: the pair 7 9 came before at line 4 (--no-repeated-pairs)
--no-repeated-pairs|longest|-|7:1: the pair 1000000 1000000 came before at line 4 (--no-repeated-pairs)
--no-repeated-pairs --unordered|longest|-|6:1: the pair 1000000 999999 came before at line 5 (--no-repeated-pairs, --unordered)
--no-self-pairs|longest|-|4:1: the pair 1000000 1000000 has i = j (--no-self-pairs)
--eol lf --no-repeated-pairs|longest|s/\r//g|7:1: the pair 1000000 1000000 came before at line 4 (--no-repeated-pairs)
--eol lf|longest|s/\r//g; s/^999999 1000000$/999999 10000000/m|5:8: expected the second index from 1 to 1000000, found 10000000
--eol lf|longest|s/\r//g; s/^999999 1000000$/999999 100000x/m|5:14: expected LF after the second index, found '\''x'\''
--eol lf|longest|s/\r//g; s/^999999 1000000$/999999 0100000/m|5:8: expected the second index, found a leading zero
--pair-weight 0..2147483647 --no-repeated-pairs|longest|s/^(\d{6,} \d{6,})\r$/$1 2147483647\r/mg|7:1: the pair 1000000 1000000 came before at line 4 (--no-repeated-pairs)
--pair-weight 0..2147483647 --eol lf --no-repeated-pairs|longest|s/\r//g; s/^(\d{6,} \d{6,})$/$1 2147483647/mg|7:1: the pair 1000000 1000000 came before at line 4 (--no-repeated-pairs)
--pair-weight 0..2147483647|longest|s/^(\d{6,} \d{6,})\r$/$1 2147483647\r/mg; s/^999999 1000000 \d+/999999 1000000 21474836470/m|5:16: expected the pair weight from 0 to 2147483647, found a number above 2147483647
--pair-weight 0..2147483647|longest|s/^(\d{6,} \d{6,})\r$/$1 2147483647\r/mg; s/^999999 1000000 \d+/999999 1000000 214748364x/m|5:25: expected CR LF after the pair weight, found '\''x'\''
--pair-weight 1..2147483647|longest|s/^(\d{6,} \d{6,})\r$/$1 2147483647\r/mg; s/^999999 1000000 \d+/999999 1000000 0/m|5:16: expected the pair weight from 1 to 2147483647 (--pair-weight), found 0
--pair-weight 0..2147483647|longest|s/^(\d{6,} \d{6,})\r$/$1 2147483647\r/mg; s/^999999 1000000 \d+/999999 1000000 1234567 /m|5:23: expected CR LF after the pair weight, found a blank'
check_cases "$constraints"

# The summary counts unordered pairs as one under --unordered, whatever N;
# the constraints keep a summary line only for the files that meet them.
run --summary --unordered sample above far longest
same "unordered summary: status" "$status" 0
same "unordered summary: distinct and repeated" "$(sed 1d "$work/out" | cut -f 1,8-10 | tr '\t\n' ' |')" \
    "sample 4 2 1|above 2 2 1|far 3 2 1|longest 2 2 2|"
run --summary sample above far longest
same "ordered summary: distinct and repeated" "$(sed 1d "$work/out" | cut -f 1,8-10 | tr '\t\n' ' |')" \
    "sample 5 1 1|above 3 1 1|far 4 1 1|longest 3 1 2|"
run --summary --no-repeated-pairs sample band3_random far_format_first band17_random
same "constraints and summary: status" "$status" 1
same "constraints and summary: a line for each file that meets them" "$(cut -f 1 "$work/out" | tr '\n' ' ')" \
    "name band3_random band17_random "
same "constraints and summary: the faults in order" "$(cut -d : -f 1,2 "$work/err" | tr '\n' ' ')" \
    "sample:7 far_format_first:5 "
}

# Tests with many pair lines, one counted a bit each (N = 3000) and one far
# above that (N = 200000): every count and the first repeated line as
# worked out again from the text.
many_pairs() {  # N RANGE: 60000 pair lines, indices from 1 to RANGE
    awk -v n="$1" -v range="$2" 'BEGIN {
        m = 60000; seed = 11
        printf "%d %d\r\n", n, m
        for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", 1 + k % 1000, k < n ? " " : "\r\n"
        for (p = 1; p <= m; p++) {
            seed = (seed * 1103515245 + 12345) % 2147483648
            i = 1 + int(seed / 64) % range
            seed = (seed * 1103515245 + 12345) % 2147483648
            printf "%d %d\r\n", i, 1 + int(seed / 64) % range
        }
    }'
}
section_many_pairs() {
many_pairs 3000 3000 > dense
many_pairs 200000 40000 > many
for test in dense many; do
    run --summary "$test"
    same "$test: status" "$status" 0
    same "$test: summary" "$out" "$(expected_summary "$test")"
    # "LINE: I J came before at line EARLIER": the first line whose pair came before.
    first_repeat=$(tail -n +4 "$test" | tr -d '\r' |
        awk '{ if ($0 in seen) { print NR + 3 ": " $0 " came before at line " seen[$0] + 3; exit } seen[$0] = NR }')
    run --no-repeated-pairs "$test"
    same "$test: the first repeated pair line" "$err" \
        "$test:${first_repeat%%:*}:1: the pair ${first_repeat#*: } (--no-repeated-pairs)"
    first_repeat=$(tail -n +4 "$test" | tr -d '\r' |
        awk '{ k = $1 < $2 ? $1 " " $2 : $2 " " $1
               if (k in seen) { print NR + 3 ": " $0 " came before at line " seen[k] + 3; exit } seen[k] = NR }')
    run --no-repeated-pairs --unordered "$test"
    same "$test, unordered: the first repeated pair line" "$err" \
        "$test:${first_repeat%%:*}:1: the pair ${first_repeat#*: } (--no-repeated-pairs, --unordered)"
done
}

# ---- the family's layouts and the whole-input constraints -----------------
# The sample in each layout: LF line ends, one weight row, none, and a
# pair weight on each pair line (0 .. 5, line by line); a tree of five
# indices; and a path of 5000, above the bit per pair.
family_fixtures() {
    tr -d '\r' < sample > lf
    perl -0777 -pe 's/^4 2 1\r\n//m' sample > onerow
    perl -0777 -pe 's/^1 2 3\r\n4 2 1\r\n//m' sample > norow
    perl -pe 's/^(\d+ \d+)\r$/"$1 " . ($. - 4) . "\r"/e if $. > 3' sample > pw
    printf '5 4\r\n1 1 1 1 1\r\n1 1 1 1 1\r\n1 2\r\n2 3\r\n4 5\r\n3 4\r\n' > tree5
    printf '1 0\r\n' > one
    printf '2 0\r\n' > two
    awk 'BEGIN { n = 5000; printf "%d %d\r\n", n, n - 1
        for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", k, k < n ? " " : "\r\n"
        for (k = 1; k < n; k++) printf "%d %d\r\n", k + 1, k }' > path
}
section_formats() {
family_fixtures
# options | test | mutation (perl over the whole file, or -) | LINE:COLUMN: message, or valid
formats='--eol lf|lf|-|valid
--eol=lf|lf|-|valid
--eol crlf|sample|-|valid
--eol lf|sample|-|1:4: expected LF after M, found CR
-|lf|-|1:4: expected CR LF after M, found LF
--eol lf|lf|s/^1 1\n/1 1\r\n/m|5:4: expected LF after the second index, found CR
--eol lf|lf|s/^1 2 3\n/1 2\r3\n/m|2:4: expected a blank after weight 2 of row 1, found CR
--eol lf|lf|s/^1 2 3\n/1 2\n/m|2:4: expected a blank after weight 2 of row 1, found the end of the line after 2 of 3 weights
--eol lf|lf|s/^4 2 1\n/4 2 1\r\n/m|3:6: expected LF after weight 3 of row 2, found CR
--eol lf|lf|s/\n\z//|9:4: expected LF after the second index, found the end of the file
--eol lf|lf|s/\z/\n/|10:1: expected the end of the file after the M = 6 pair lines, found LF
--eol lf|lf|s/\n(?=2 3)/\n\n/|9:1: expected the first index, found LF
--eol lf|lf|s/2 3\n\z//|9:1: expected the first index, found the end of the file after 5 of 6 pair lines
--eol lf --no-repeated-pairs|lf|-|7:1: the pair 1 2 came before at line 4 (--no-repeated-pairs)
--eol lf|lf|s/^1 1\n/1 01\n/m|5:3: expected the second index, found a leading zero
--eol lf|lf|s/^1 1\n/1 \n/m|5:3: expected the second index, found LF
--eol lf|lf|s/^1 1\n/1 0\n/m|5:3: expected the second index from 1 to 3, found 0
--eol lf|lf|s/^1 1\n/1 1x1\n/m|5:4: expected LF after the second index, found '\''x'\''
--eol lf|lf|s/^1 1\n/1 11111111111111111111\n/m|5:3: expected the second index from 1 to 3, found a number above 2147483647
--eol lf|lf|s/^1 1\n/1 1                   \n/m|5:4: expected LF after the second index, found a blank
--eol lf|lf|s/^1 1\n/1\n1\n/m|5:2: expected a blank after the first index, found LF
--weight-rows 1|onerow|-|valid
--weight-rows=1 --weight 1..3|onerow|-|valid
--weight-rows 1 --weight 2..3|onerow|-|2:1: expected weight 1 of row 1 from 2 to 3 (--weight), found 1
--weight-rows 1|sample|-|3:1: expected the first index from 1 to 3, found 4
--weight-rows 2|onerow|-|3:4: expected a blank after weight 2 of row 2, found the end of the line after 2 of 3 weights
--weight-rows 1|onerow|s/^1 2 3\r/1 2 3 1\r/m|2:6: expected CR LF after weight 3 of row 1, found a blank
--weight-rows 1 --eol lf|onerow|s/\r//g|valid
--weight-rows 1 --no-repeated-pairs|onerow|-|6:1: the pair 1 2 came before at line 3 (--no-repeated-pairs)
--weight-rows 0|norow|-|valid
--weight-rows 0 --weight 5..5|norow|-|valid
--weight-rows 0|sample|-|2:4: expected CR LF after the second index, found a blank
--weight-rows 0|norow|s/^3 6/3 7/|8:1: expected the first index, found the end of the file after 6 of 7 pair lines
--weight-rows 0 --no-self-pairs|norow|-|3:1: the pair 1 1 has i = j (--no-self-pairs)
--weight-rows 0 --no-repeated-pairs --unordered|norow|-|5:1: the pair 1 2 came before at line 2 (--no-repeated-pairs, --unordered)
--pair-weight 0..5|pw|-|valid
--pair-weight=0..5 --eol lf|pw|s/\r//g|valid
--pair-weight 0..5 --eol lf --weight-rows 0|pw|s/\r//g; s/^1 2 3\n4 2 1\n//m|valid
--pair-weight 1..5|pw|-|4:5: expected the pair weight from 1 to 5 (--pair-weight), found 0
--pair-weight 0..4|pw|-|9:5: expected the pair weight from 0 to 4 (--pair-weight), found 5
--pair-weight 0..5|sample|-|4:4: expected a blank after the second index, found CR
-|pw|-|4:4: expected CR LF after the second index, found a blank
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 01\r/m|5:5: expected the pair weight, found a leading zero
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 0\r/m|valid
--pair-weight 0..5 --eol lf|pw|s/\r//g; s/^1 1 1\n/1 1 0\n/m|valid
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 00\r/m|5:5: expected the pair weight, found a leading zero
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 0x\r/m|5:6: expected CR LF after the pair weight, found '\''x'\''
--pair-weight 0..5 --eol lf|pw|s/\r//g; s/^1 1 1\n/1 1 \n/m|5:5: expected the pair weight, found LF
--pair-weight 0..2000000000|pw|s/^1 1 1\r/1 1 2000000001\r/m|5:5: expected the pair weight from 0 to 2000000000 (--pair-weight), found 2000000001
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 1 1\r/m|5:6: expected CR LF after the pair weight, found a blank
--pair-weight 0..5 --eol lf|pw|s/\r//g; s/^1 1 1\n/1 1 1\r\n/m|5:6: expected LF after the pair weight, found CR
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 \r/m|5:5: expected the pair weight, found CR
--pair-weight 0..5|pw|s/^1 1 1\r/1 1  1\r/m|5:5: expected the pair weight, found a blank
--pair-weight 0..5|pw|s/^1 1 1\r/1 1 2147483648\r/m|5:5: expected the pair weight from 0 to 5 (--pair-weight), found a number above 2147483647
--pair-weight 0..2147483647|pw|s/^1 1 1\r/1 1 2147483648\r/m|5:5: expected the pair weight from 0 to 2147483647, found a number above 2147483647
--pair-weight 0..5 --no-repeated-pairs|pw|-|7:1: the pair 1 2 came before at line 4 (--no-repeated-pairs)
--pair-weight 0..5 --no-self-pairs|pw|s/^1 1 1\r/1 1 x\r/m|5:1: the pair 1 1 has i = j (--no-self-pairs)
--pair-weight 0..5|pw|s/^1 1 1\r/1 4 1\r/m|5:3: expected the second index from 1 to 3, found 4
--tree|tree5|-|valid
--connected|tree5|-|valid
--tree --connected --no-self-pairs --no-repeated-pairs --unordered|tree5|-|valid
--tree|tree5|s/^3 4\r/3 1\r/m|7:1: the pair 3 1 closes a cycle (--tree)
--tree|tree5|s/^3 4\r/4 4\r/m|7:1: the pair 4 4 closes a cycle (--tree)
--tree --no-self-pairs|tree5|s/^3 4\r/4 4\r/m|7:1: the pair 4 4 has i = j (--no-self-pairs)
--tree --no-repeated-pairs --unordered|tree5|s/^3 4\r/2 1\r/m|7:1: the pair 2 1 closes a cycle (--tree)
--tree|tree5|s/^3 4\r/3 1x\r/m|7:1: the pair 3 1 closes a cycle (--tree)
--tree|tree5|s/^3 4\r/3 x\r/m|7:3: expected the second index, found '\''x'\''
--tree|tree5|s/^5 4/5 5/; s/\z/1 5\r\n/|1:3: expected M = N - 1 = 4 (--tree), found 5
--tree|tree5|s/^5 4/5 3/; s/^3 4\r\n//m|1:3: expected M = N - 1 = 4 (--tree), found 3
--tree --m 0..3|tree5|-|1:3: expected M from 0 to 3 (--m), found 4
--tree|tree5|s/^5 4\r/5 4 \r/|1:4: expected CR LF after M, found a blank
--tree --eol lf --weight-rows 0 --pair-weight 7..7|tree5|s/\r//g; s/^1 1 1 1 1\n//mg; s/^(\d+ \d+)$/$1 7/mg; s/^5 4 7$/5 4/m|valid
--connected|tree5|s/^5 4/5 3/; s/^3 4\r\n//m|7:1: the pairs do not join index 4 to index 1 (--connected)
--connected|tree5|s/^5 4/5 3/; s/^1 2\r\n//m|7:1: the pairs do not join index 2 to index 1 (--connected)
--connected|tree5|s/^5 4/5 3/; s/^3 4\r\n//m; s/\z/x/|7:1: expected the end of the file after the M = 3 pair lines, found '\''x'\''
--connected|tree5|s/^3 4\r/3 3\r/m|8:1: the pairs do not join index 4 to index 1 (--connected)
--connected --weight-rows 0|tree5|s/^1 1 1 1 1\r\n//mg; s/^3 4\r/3 3\r/m|6:1: the pairs do not join index 4 to index 1 (--connected)
--connected|sample|-|valid
--tree|sample|-|1:3: expected M = N - 1 = 2 (--tree), found 6
--tree --connected --weight-rows 0|one|-|valid
--connected --weight-rows 0|two|-|2:1: the pairs do not join index 2 to index 1 (--connected)
--tree --weight-rows 0|two|-|1:3: expected M = N - 1 = 1 (--tree), found 0
--tree --connected|path|-|valid
--tree --summary --no-repeated-pairs|path|-|valid
--tree|path|s/^5000 4999\r\n\z/4999 1\r\n/m|5002:1: the pair 4999 1 closes a cycle (--tree)
--connected|path|s/^2501 2500\r/2501 2501\r/m|5003:1: the pairs do not join index 2501 to index 1 (--connected)'
check_cases "$formats"
}

# ---- a file of several tests: T, then T tests, and the sums over them -----
# cases3, line by line: 3 | 3 3 | 1 2 3 | 4 2 1 | 1 2 | 2 3 | 3 1 (case 1,
# lines 2-7) | 2 1 | 5 6 | 7 8 | 2 1 (case 2, lines 8-11) | 1 0 | 9 | 9
# (case 3, lines 12-14); the sums of N and M are 6 and 4.
cases_fixtures() {
    printf '3\r\n3 3\r\n1 2 3\r\n4 2 1\r\n1 2\r\n2 3\r\n3 1\r\n2 1\r\n5 6\r\n7 8\r\n2 1\r\n1 0\r\n9\r\n9\r\n' > cases3
    # Without weight rows: 2 | 3 2 | 1 2 | 2 3 | 2 1 | 1 2; with a pair
    # weight: 2 | 2 1 | 1 1 | 1 1 | 1 2 0 | 2 1 | 1 1 | 1 1 | 2 1 5.
    printf '2\r\n3 2\r\n1 2\r\n2 3\r\n2 1\r\n1 2\r\n' > norow3
    printf '2\r\n2 1\r\n1 1\r\n1 1\r\n1 2 0\r\n2 1\r\n1 1\r\n1 1\r\n2 1 5\r\n' > pw3
}
section_cases() {
cases_fixtures
# options | test | mutation (perl over the whole file, or -) | LINE:COLUMN: message, or valid
cases='--cases 3|cases3|-|valid
--cases 1..10 --sum-n 6 --sum-m 4|cases3|-|valid
--cases 1..10 --no-repeated-pairs --no-self-pairs --connected|cases3|-|valid
--cases 1..10 --no-repeated-pairs|cases3|s/^2 1\r\n1 0/1 2\r\n1 0/m|valid
-|cases3|-|1:2: expected a blank after N, found CR
--cases 1..2|cases3|-|1:1: expected T from 1 to 2 (--cases), found 3
--cases 4..9|cases3|-|1:1: expected T from 4 to 9 (--cases), found 3
--cases 1..10|cases3|s/\A3/0/|1:1: expected T from 1 to 2147483647, found 0
--cases 1..10|cases3|s/\A3/03/|1:1: expected T, found a leading zero
--cases 1..10|cases3|s/\A3/3 /|1:2: expected CR LF after T, found a blank
--cases 1..10|cases3|s/\A3\r\n//|1:2: expected CR LF after T, found a blank
--cases 1..10|cases3|s/\A3/4/|15:1: case 4: expected N, found the end of the file (the file holds 3 of the T = 4 tests whole)
--cases 1..10|cases3|s/\A3/2/|12:1: expected the end of the file after the T = 2 tests, found '\''1'\''
--cases 1..10|cases3|s/\z/x/|15:1: expected the end of the file after the T = 3 tests, found '\''x'\''
--cases 1..10|cases3|s/\z/\r\n/|15:1: expected the end of the file after the T = 3 tests, found CR
--cases 1..10|cases3|s/^2 1\r\n5/2 1 \r\n5/m|8:4: case 2: expected CR LF after M, found a blank
--cases 1..10|cases3|s/^2 1\r\n5/2  1\r\n5/m|8:3: case 2: expected M, found a blank
--cases 1..10|cases3|s/^2 1\r\n5/0 1\r\n5/m|8:1: case 2: expected N from 1 to 2147483647, found 0
--cases 1..10 --n 1..2|cases3|-|2:1: case 1: expected N from 1 to 2 (--n), found 3
--cases 1..10 --m 0..2|cases3|-|2:3: case 1: expected M from 0 to 2 (--m), found 3
--cases 1..10 --weight 1..8|cases3|-|13:1: case 3: expected weight 1 of row 1 from 1 to 8 (--weight), found 9
--cases 1..10|cases3|s/^5 6\r/5 06\r/m|9:3: case 2: expected weight 2 of row 1, found a leading zero
--cases 1..10|cases3|s/^5 6\r/5\r/m|9:2: case 2: expected a blank after weight 1 of row 1, found the end of the line after 1 of 2 weights
--cases 1..10|cases3|s/^7 8\r/7 8 9\r/m|10:4: case 2: expected CR LF after weight 2 of row 2, found a blank
--cases 1..10|cases3|s/^3 1\r/3 4\r/m|7:3: case 1: expected the second index from 1 to 3, found 4
--cases 1..10|cases3|s/^2 1\r\n1 0/2 3\r\n1 0/m|11:3: case 2: expected the second index from 1 to 2, found 3
--cases 1..10|cases3|s/^2 1\r\n1 0/2 1\n1 0/m|11:4: case 2: expected CR LF after the second index, found LF
--cases 1..10|cases3|s/^2 1\r\n1 0/2 1\r\r1 0/m|11:5: case 2: expected LF after CR, found CR
--cases 1..10|cases3|s/^2 1\r\n1 0/2 1 1\r\n1 0/m|11:4: case 2: expected CR LF after the second index, found a blank
--cases 1..10|cases3|s/^9\r\n\z/0\r\n/m|14:1: case 3: expected weight 1 of row 2 from 1 to 2147483647, found 0
--cases 1..10|cases3|s/9\r\n\z/9/|14:2: case 3: expected CR LF after weight 1 of row 2, found the end of the file (the file holds 2 of the T = 3 tests whole)
--cases 1..10|cases3|s/9\r\n9\r\n\z//|13:1: case 3: expected weight 1 of row 1, found the end of the file (the file holds 2 of the T = 3 tests whole)
--cases 1..10|cases3|s/2 3\r\n3 1\r\n.*//s|6:1: case 1: expected the first index, found the end of the file after 1 of 3 pair lines (the file holds 0 of the T = 3 tests whole)
--cases 1..10|cases3|s/^2 1\r\n1 0.*/2 /ms|11:3: case 2: expected the second index, found the end of the file (the file holds 1 of the T = 3 tests whole)
--cases 1..10 --no-self-pairs|cases3|s/^2 1\r\n1 0/2 2\r\n1 0/m|11:1: case 2: the pair 2 2 has i = j (--no-self-pairs)
--cases 1..10 --no-repeated-pairs|cases3|s/^3 1\r/2 3\r/m|7:1: case 1: the pair 2 3 came before at line 6 (--no-repeated-pairs)
--cases 1..10 --no-repeated-pairs --unordered|cases3|s/^3 1\r/3 2\r/m|7:1: case 1: the pair 3 2 came before at line 6 (--no-repeated-pairs, --unordered)
--cases 1..10 --connected|cases3|s/^2 1\r\n1 0/1 1\r\n1 0/m|12:1: case 2: the pairs do not join index 2 to index 1 (--connected)
--cases 1..10 --tree|cases3|-|2:3: case 1: expected M = N - 1 = 2 (--tree), found 3
--cases 1..10 --tree|cases3|s/^3 3\r/3 2\r/m; s/^3 1\r\n//m|valid
--cases 1..10 --max-degree 1|cases3|-|6:1: case 1: the pair 2 3 takes index 2 to degree 2, above 1 (--max-degree)
--cases 1..10 --bipartite|cases3|-|7:1: case 1: the pair 3 1 closes an odd cycle (--bipartite)
--cases 1..10 --acyclic|cases3|-|8:1: case 1: the pairs close a directed cycle, its last pair 3 1 at line 7 (--acyclic)
--cases 1..10 --components 2|cases3|-|8:1: case 1: expected 2 to 2 components (--components), found 1
--cases 1..10 --components 1|cases3|-|valid
--cases 1..10 --sum-n 5|cases3|-|12:1: case 3: the sum of N passes 5 (--sum-n): 6 with this test'\''s
--cases 1..10 --sum-n 2|cases3|-|2:1: case 1: the sum of N passes 2 (--sum-n): 3 with this test'\''s
--cases 1..10 --sum-m 3|cases3|-|8:3: case 2: the sum of M passes 3 (--sum-m): 4 with this test'\''s
--cases 1..10 --sum-m 4 --sum-n 6|cases3|s/^1 0\r\n9/1 1\r\n9/m; s/\z/1 1\r\n/|12:3: case 3: the sum of M passes 4 (--sum-m): 5 with this test'\''s
--cases 1..10 --sum-n 6 --n 1..2|cases3|-|2:1: case 1: expected N from 1 to 2 (--n), found 3
--cases 1..10 --eol lf|cases3|s/\r//g|valid
--cases 1..10 --eol lf|cases3|-|1:2: expected LF after T, found CR
--cases 1..10 --eol lf|cases3|s/\r//g; s/^7 8\n/7 8\r\n/m|10:4: case 2: expected LF after weight 2 of row 2, found CR
--cases 1..10 --weight-rows 1|cases3|s/^4 2 1\r\n//m; s/^7 8\r\n//m; s/^9\r\n\z//m|valid
--cases 1..10 --weight-rows 0|norow3|-|valid
--cases 1..10 --weight-rows 0|norow3|s/1 2\r\n\z/1 3\r\n/|6:3: case 2: expected the second index from 1 to 2, found 3
--cases 1..10 --pair-weight 0..5|pw3|-|valid
--cases 1..10 --pair-weight 0..4|pw3|-|9:5: case 2: expected the pair weight from 0 to 4 (--pair-weight), found 5
--cases 1..10 --pair-weight 0..5|pw3|s/ 5\r\n\z/\r\n/|9:4: case 2: expected a blank after the second index, found CR'
check_cases "$cases"

# Above the bit per pair, the pairs listed: two tests of N = 5000 with the
# same pair lines, 1 5000 | 5000 1 | 2 3 (lines 5-7 and 11-13), each
# counted alone, from its own list.
awk 'BEGIN { printf "2\r\n"; for (c = 1; c <= 2; c++) { printf "5000 3\r\n"
    for (r = 1; r <= 2; r++) for (k = 1; k <= 5000; k++) printf "1%s", k < 5000 ? " " : "\r\n"
    printf "1 5000\r\n5000 1\r\n2 3\r\n" } }' > wide_cases
wide='--cases 2 --no-repeated-pairs|wide_cases|-|valid
--cases 2 --no-repeated-pairs --unordered|wide_cases|-|6:1: case 1: the pair 5000 1 came before at line 5 (--no-repeated-pairs, --unordered)
--cases 2 --no-repeated-pairs|wide_cases|s/2 3\r\n\z/5000 1\r\n/|13:1: case 2: the pair 5000 1 came before at line 12 (--no-repeated-pairs)'
check_cases "$wide"
run --cases 2 --summary --unordered wide_cases
same "two tests of N = 5000: the pairs counted in each" "$(sed -n 2p "$work/out" | cut -f 2,3,8-10,12-14)" \
    "5000${tab}3${tab}4${tab}2${tab}0${tab}2${tab}10000${tab}6"

# Across the blocks of a read: 3000 tests of N = 20, M = 20 (about 600 KB),
# valid; a fault in one of them names it and its line in the file.
awk 'BEGIN { srand(5); t = 3000; printf "%d\r\n", t
    for (c = 1; c <= t; c++) { printf "20 20\r\n"
        for (r = 1; r <= 2; r++) for (k = 1; k <= 20; k++) printf "%d%s", 1 + int(rand() * 100000), k < 20 ? " " : "\r\n"
        for (p = 1; p <= 20; p++) printf "%d %d\r\n", 1 + int(rand() * 20), 1 + int(rand() * 20) } }' > many
run --cases 3000 --sum-n 60000 --sum-m 60000 --n 20 --m 20 --weight 1..100000 --summary many
same "3000 tests: status" "$status" 0
same "3000 tests: standard error" "$err" ""
same "3000 tests: the file's T and sums" "$(sed -n 2p "$work/out" | cut -f 2,3,12-14)" \
    "20${tab}20${tab}3000${tab}60000${tab}60000"
same "3000 tests: bytes" "$(sed -n 2p "$work/out" | cut -f 11)" "$(wc -c < many)"
for k in 1 1234 2999 3000; do
    line=$((1 + (k - 1) * 23 + 23))  # the last pair line of test k
    perl -pe "s/^\d+ \d+\r/21 1\r/ if \$. == $line" many > mutant
    run --cases 3000 mutant
    same "3000 tests, test $k broken on its last line: status" "$status" 1
    same "3000 tests, test $k broken on its last line: the fault" "$err" \
        "mutant:$line:1: case $k: expected the first index from 1 to 20, found 21"
    head -c "$(head -n $((line - 1)) many | wc -c)" many > cut
    run --cases 3000 cut
    same "3000 tests, cut before test $k's last line: the fault" "$err" \
        "cut:$line:1: case $k: expected the first index, found the end of the file after 19 of 20 pair lines (the file holds $((k - 1)) of the T = 3000 tests whole)"
done
run --cases 3000 --sum-n 59999 many
same "3000 tests, the sum of N one short: the fault" "$err" \
    "many:$((1 + 2999 * 23 + 1)):1: case 3000: the sum of N passes 59999 (--sum-n): 60000 with this test's"
}

# The summary of a file of several tests: its line with T and the sums, or
# with --summary-cases a line for each test; and the constraints file.
section_cases_summary() {
cases_fixtures
head_line="N${tab}M${tab}w1_min${tab}w1_max${tab}w2_min${tab}w2_max${tab}distinct${tab}repeated${tab}i_eq_j${tab}bytes"
run --cases 1..5 --summary cases3 sample
same "cases, summary: status" "$status" 1
same "cases, summary: a single test is a fault" "$err" "sample:1:2: expected CR LF after T, found a blank"
same "cases, summary: the file's line" "$out" "name${tab}${head_line}${tab}cases${tab}sum_n${tab}sum_m
cases3${tab}3${tab}3${tab}1${tab}9${tab}1${tab}9${tab}4${tab}0${tab}0${tab}$(wc -c < cases3)${tab}3${tab}6${tab}4"
run --cases 1..5 --summary-cases cases3
same "cases, summary of each test: status" "$status" 0
same "cases, summary of each test" "$out" "name${tab}case${tab}${head_line}
cases3${tab}1${tab}3${tab}3${tab}1${tab}3${tab}1${tab}4${tab}3${tab}0${tab}0${tab}34
cases3${tab}2${tab}2${tab}1${tab}5${tab}6${tab}7${tab}8${tab}1${tab}0${tab}0${tab}20
cases3${tab}3${tab}1${tab}0${tab}9${tab}9${tab}9${tab}9${tab}0${tab}0${tab}0${tab}11"
same "cases, summary of each test: the tests' bytes and T's line make the file" \
    "$(( $(cut -f 12 "$work/out" | sed 1d | paste -sd+) + 3 ))" "$(wc -c < cases3)"
run --cases 1..5 --summary --summary-cases cases3
same "cases, both summaries: the tests' lines" "$(cut -f 2 "$work/out" | tr '\n' ' ')" "case 1 2 3 "
# A file's tests have lines only once the whole file is valid: a fault in
# one of them (the last, or the first), or after them, leaves none of its
# tests', as an invalid single test has none; the valid files beside it
# keep theirs, each in its place.
perl -0777 -pe 's/9\r\n\z/0\r\n/' cases3 > broken3
perl -0777 -pe 's/^3 3\r/3 4\r/m' cases3 > broken1
cat cases3 > trailing3 && printf '1\r\n' >> trailing3
cp cases3 again3
for broken in broken3 broken1 trailing3; do
    run --cases 1..5 --summary-cases cases3 "$broken" again3
    same "cases, summary of each test, $broken between valid files: status" "$status" 1
    same "cases, summary of each test, $broken between valid files: one fault" "$(wc -l < err)" 1
    same "cases, summary of each test, $broken between valid files: the valid files' lines alone" \
        "$(cut -f 1,2 out | sed 1d | tr '\n' ' ')" "cases3${tab}1 cases3${tab}2 cases3${tab}3 again3${tab}1 again3${tab}2 again3${tab}3 "
    launch "$validator" --cases 1..5 --summary-cases < "$broken" > out 2> err
    same "cases, summary of each test, $broken through a pipe: status" "$?" 1
    same "cases, summary of each test, $broken through a pipe: the header alone" "$(cat out)" "name${tab}case${tab}${head_line}"
done
# And so for a file of 3000 tests (about 100 KB of lines, held whole),
# broken in its last test or whole: every line, in order, or none.
# Test c: N = c % 7 + 1, row 1 all c, row 2 all c + 1, the pair 1 N.
awk 'BEGIN { t = 3000; printf "%d\r\n", t
    for (c = 1; c <= t; c++) { n = c % 7 + 1; printf "%d 1\r\n", n
        for (r = 0; r <= 1; r++) for (k = 1; k <= n; k++) printf "%d%s", c + r, k < n ? " " : "\r\n"
        printf "1 %d\r\n", n } }' > held
run --cases 1..3000 --summary-cases held cases3
same "cases, 3000 tests' lines: status" "$status" 0
same "cases, 3000 tests' lines: the tests, in order" "$(sed 1d out | cut -f 1,2 | awk -F '\t' '$1 == "held" && $2 == NR { k++ } END { print k }')" 3000
same "cases, 3000 tests' lines: each test's N and weights" \
    "$(sed 1d out | awk -F '\t' '$1 == "held" && $3 == $2 % 7 + 1 && $5 == $2 && $7 == $2 + 1 { k++ } END { print k }')" 3000
same "cases, 3000 tests' lines: then the next file's" "$(tail -n 3 out | cut -f 1,2 | tr '\n' ' ')" "cases3${tab}1 cases3${tab}2 cases3${tab}3 "
perl -0777 -pe 's/\r\n1 5\r\n\z/\r\n1 6\r\n/' held > held_broken
run --cases 1..3000 --summary-cases held_broken cases3
same "cases, 3000 tests, the last broken: status" "$status" 1
same "cases, 3000 tests, the last broken: the fault" "$err" \
    "held_broken:12001:3: case 3000: expected the second index from 1 to 5, found 6"
same "cases, 3000 tests, the last broken: the next file's lines alone" "$(sed 1d out | cut -f 1 | sort | uniq -c | tr -s ' ')" " 3 cases3"
run --cases 1..5 --pair-weight 0..9 --weight-rows 0 --eol lf --summary /dev/null
same "cases, summary's header with the format's columns" "$(head -1 "$work/out")" \
    "name${tab}N${tab}M${tab}pw_min${tab}pw_max${tab}distinct${tab}repeated${tab}i_eq_j${tab}bytes${tab}cases${tab}sum_n${tab}sum_m"
run --cases 1..5 --sum-n 100 --sum-m 4 --n 1..3 --max-degree 5 --constraints_file limits cases3
same "cases, constraints file: status" "$status" 0
same "cases, constraints file" "$(cat limits)" "pairlist:N N 1 1 1 3 1 3
pairlist:degree degree 1 0 0 2 0 5
pairlist:T T 0 0 3 3 1 5
pairlist:sum_n sum_n 0 0 6 6 1 100
pairlist:sum_m sum_m 0 1 4 4 0 4"
run --summary-cases cases3
same "--summary-cases without --cases: status" "$status" 2
same "--summary-cases without --cases: one line" "$err" \
    "$program_name: --summary-cases gives a line for each test of a file of several: it takes --cases"
}

# ---- the words of a graph's structure, each a table: valid, broken at the -----
# first line that breaks it, and broken only at the end
section_graph_words() {
family_fixtures
make_test 200000 "7 200000|200000 7|123456 123456|7 200000|1 2" > far
# sample's indices 1, 2 and 3 are in 5, 4 and 3 pair lines (1 1 twice),
# each line by line: 1 2 (1 and 2) | 1 1 (3) | 3 2 (2, 1) | 1 2 (4, 3) |
# 3 1 (2, 5) | 2 3 (4, 3); tree5 is the path 1 2 3 4 5.
degrees='--max-degree 5|sample|-|valid
--max-degree=5 --summary --unordered --no-self-pairs|sample|s/^1 1\r/1 3\r/m|valid
--max-degree 4|sample|-|8:1: the pair 3 1 takes index 1 to degree 5, above 4 (--max-degree)
--max-degree 3|sample|-|7:1: the pair 1 2 takes index 1 to degree 4, above 3 (--max-degree)
--max-degree 2|sample|-|5:1: the pair 1 1 takes index 1 to degree 3, above 2 (--max-degree)
--max-degree 0|sample|-|4:1: the pair 1 2 takes index 1 to degree 1, above 0 (--max-degree)
--max-degree 2|tree5|-|valid
--max-degree 1|tree5|-|5:1: the pair 2 3 takes index 2 to degree 2, above 1 (--max-degree)
--max-degree 2|tree5|s/^3 4\r/2 4\r/m|7:1: the pair 2 4 takes index 2 to degree 3, above 2 (--max-degree)
--max-degree 2|tree5|s/^3 4\r/4 2\r/m|7:1: the pair 4 2 takes index 2 to degree 3, above 2 (--max-degree)
--max-degree 2 --tree|tree5|-|valid
--max-degree 1 --tree|tree5|s/^2 3\r/2 1\r/m|5:1: the pair 2 1 closes a cycle (--tree)
--max-degree 1 --no-self-pairs|sample|-|5:1: the pair 1 1 has i = j (--no-self-pairs)
--max-degree 3 --no-repeated-pairs|sample|-|7:1: the pair 1 2 takes index 1 to degree 4, above 3 (--max-degree)
--max-degree 3 --no-repeated-pairs|sample|s/^1 2\r\n(?=3 1)/2 1\r\n/m|7:1: the pair 2 1 takes index 1 to degree 4, above 3 (--max-degree)
--max-degree 3|sample|s/^3 1\r/3 x\r/m|7:1: the pair 1 2 takes index 1 to degree 4, above 3 (--max-degree)
--max-degree 5|sample|s/^3 1\r/3 x\r/m|8:3: expected the second index, found '\''x'\''
--max-degree 1|far|-|5:1: the pair 200000 7 takes index 200000 to degree 2, above 1 (--max-degree)
--max-degree 2 --no-repeated-pairs|far|-|7:1: the pair 7 200000 takes index 7 to degree 3, above 2 (--max-degree)
--max-degree 2 --no-repeated-pairs --unordered|far|-|5:1: the pair 200000 7 came before at line 4 (--no-repeated-pairs, --unordered)
--max-degree 2|path|-|valid
--max-degree 2 --eol lf --weight-rows 0 --pair-weight 7..7|tree5|s/\r//g; s/^1 1 1 1 1\n//mg; s/^(\d+ \d+)$/$1 7/mg; s/^5 4 7$/5 4/m; s/^3 4 7$/2 4 7/m|5:1: the pair 2 4 takes index 2 to degree 3, above 2 (--max-degree)
--max-degree 2|path|s/^5000 4999\r\n\z/2 1\r\n/m|5002:1: the pair 2 1 takes index 2 to degree 3, above 2 (--max-degree)'
check_cases "$degrees"
# sample: 1 1 is an odd cycle and a directed one, and the pairs are one
# component; tree5 is the path 1 2 3 4 5, its arcs 1 2, 2 3, 4 5, 3 4; path
# the arcs k + 1 k; far (N = 200000) 7 200000, 200000 7, a loop, 7 200000,
# 1 2.
colours='--bipartite|tree5|-|valid
--bipartite|sample|-|5:1: the pair 1 1 closes an odd cycle (--bipartite)
--bipartite|sample|s/^1 1\r/2 3\r/m|8:1: the pair 3 1 closes an odd cycle (--bipartite)
--bipartite|tree5|s/^3 4\r/3 1\r/m|7:1: the pair 3 1 closes an odd cycle (--bipartite)
--bipartite|tree5|s/^5 4/5 5/; s/\z/4 1\r\n/|valid
--bipartite --no-self-pairs|sample|-|5:1: the pair 1 1 has i = j (--no-self-pairs)
--bipartite --tree|tree5|s/^3 4\r/3 1\r/m|7:1: the pair 3 1 closes a cycle (--tree)
--bipartite --max-degree 2|sample|-|5:1: the pair 1 1 closes an odd cycle (--bipartite)
--bipartite --no-repeated-pairs|far|-|6:1: the pair 123456 123456 closes an odd cycle (--bipartite)
--bipartite --summary --unordered|path|-|valid
--bipartite|path|s/^5000 4999\r\n\z/3 1\r\n/m|5002:1: the pair 3 1 closes an odd cycle (--bipartite)
--bipartite --eol lf --weight-rows 0 --pair-weight 7..7|tree5|s/\r//g; s/^1 1 1 1 1\n//mg; s/^(\d+ \d+)$/$1 7/mg; s/^5 4 7$/5 4/m; s/^3 4 7$/1 3 7/m|5:1: the pair 1 3 closes an odd cycle (--bipartite)'
check_cases "$colours"
components='--components 1|tree5|-|valid
--components 2..5|tree5|-|8:1: expected 2 to 5 components (--components), found 1
--components 2|tree5|s/^5 4/5 3/; s/^3 4\r\n//m|valid
--components 1|tree5|s/^5 4/5 3/; s/^3 4\r\n//m|7:1: expected 1 to 1 components (--components), found 2
--components=1..2 --summary|sample|-|valid
--components 2 --weight-rows 0|two|-|valid
--components 1 --weight-rows 0|two|-|2:1: expected 1 to 1 components (--components), found 2
--components 1 --weight-rows 0|one|-|valid
--connected --components 2|tree5|s/^5 4/5 3/; s/^3 4\r\n//m|7:1: the pairs do not join index 4 to index 1 (--connected)
--components 2|tree5|s/\z/x/|8:1: expected the end of the file after the M = 4 pair lines, found '\''x'\''
--components 2|path|s/^2501 2500\r/2501 2501\r/m|valid
--components 1|path|s/^2501 2500\r/2501 2501\r/m|5003:1: expected 1 to 1 components (--components), found 2
--components 199998|far|-|valid
--components 1..199997 --no-repeated-pairs --unordered|far|-|5:1: the pair 200000 7 came before at line 4 (--no-repeated-pairs, --unordered)
--components 1..199997|far|-|9:1: expected 1 to 199997 components (--components), found 199998'
check_cases "$components"
arcs='--acyclic|tree5|-|valid
--acyclic|sample|-|10:1: the pairs close a directed cycle, its last pair 1 1 at line 5 (--acyclic)
--acyclic|sample|s/^1 1\r/2 1\r/m|10:1: the pairs close a directed cycle, its last pair 2 1 at line 5 (--acyclic)
--acyclic|tree5|s/^3 4\r/3 1\r/m|8:1: the pairs close a directed cycle, its last pair 3 1 at line 7 (--acyclic)
--acyclic|tree5|s/^5 4/5 6/; s/\z/5 4\r\n3 1\r\n/|10:1: the pairs close a directed cycle, its last pair 5 4 at line 8 (--acyclic)
--acyclic|tree5|s/^5 4/5 6/; s/\z/3 1\r\n5 4\r\n/|10:1: the pairs close a directed cycle, its last pair 3 1 at line 8 (--acyclic)
--acyclic --summary|path|-|valid
--acyclic|path|s/^5000 4999\r\n\z/1 4999\r\n/m|5003:1: the pairs close a directed cycle, its last pair 1 4999 at line 5002 (--acyclic)
--acyclic --connected|tree5|s/^5 4/5 3/; s/^4 5\r\n//m; s/\z/x/|7:1: expected the end of the file after the M = 3 pair lines, found '\''x'\''
--acyclic --components 1|tree5|s/^3 4\r/3 1\r/m|8:1: expected 1 to 1 components (--components), found 2
--acyclic|far|-|9:1: the pairs close a directed cycle, its last pair 200000 7 at line 5 (--acyclic)
--acyclic --no-repeated-pairs|far|-|7:1: the pair 7 200000 came before at line 4 (--no-repeated-pairs)
--acyclic --eol lf --weight-rows 0 --pair-weight 7..7|tree5|s/\r//g; s/^1 1 1 1 1\n//mg; s/^(\d+ \d+)$/$1 7/mg; s/^5 4 7$/5 4/m; s/^3 4 7$/3 1 7/m|6:1: the pairs close a directed cycle, its last pair 3 1 at line 5 (--acyclic)'
check_cases "$arcs"
}

# The summary's columns are the layout's, and a valid test of each layout
# is summed up as the text shows it.
section_format_summary() {
family_fixtures
head="name${tab}N${tab}M"
tail="distinct${tab}repeated${tab}i_eq_j${tab}bytes"
# options | test | the summary's two lines, "|" between them
summaries="-|sample|$head${tab}w1_min${tab}w1_max${tab}w2_min${tab}w2_max${tab}$tail|sample${tab}3${tab}6${tab}1${tab}3${tab}1${tab}4${tab}5${tab}1${tab}1${tab}49
--eol lf|lf|$head${tab}w1_min${tab}w1_max${tab}w2_min${tab}w2_max${tab}$tail|lf${tab}3${tab}6${tab}1${tab}3${tab}1${tab}4${tab}5${tab}1${tab}1${tab}40
--weight-rows 1|onerow|$head${tab}w1_min${tab}w1_max${tab}$tail|onerow${tab}3${tab}6${tab}1${tab}3${tab}5${tab}1${tab}1${tab}42
--weight-rows 0|norow|$head${tab}$tail|norow${tab}3${tab}6${tab}5${tab}1${tab}1${tab}35
--pair-weight 0..5|pw|$head${tab}w1_min${tab}w1_max${tab}w2_min${tab}w2_max${tab}pw_min${tab}pw_max${tab}$tail|pw${tab}3${tab}6${tab}1${tab}3${tab}1${tab}4${tab}0${tab}5${tab}5${tab}1${tab}1${tab}61
--pair-weight 0..5 --weight-rows 0|two|$head${tab}pw_min${tab}pw_max${tab}$tail|two${tab}2${tab}0${tab}-${tab}-${tab}0${tab}0${tab}0${tab}5
--tree --unordered|tree5|$head${tab}w1_min${tab}w1_max${tab}w2_min${tab}w2_max${tab}$tail|tree5${tab}5${tab}4${tab}1${tab}1${tab}1${tab}1${tab}4${tab}0${tab}0${tab}47"
while IFS='|' read -r options test header line; do
    read -ra args <<< "$options"
    [ "$options" = - ] && args=()
    run --summary "${args[@]}" "$test"
    same "summary $options $test: status" "$status" 0
    same "summary $options $test: standard error" "$err" ""
    same "summary $options $test: the lines" "$out" "$header
$line"
done <<< "$summaries"
# The pair weights' range as the text has it, on a larger test.
awk 'BEGIN { n = 3000; m = 20000; seed = 5; printf "%d %d\r\n", n, m
    for (k = 1; k <= n; k++) printf "%d%s", k, k < n ? " " : "\r\n"
    for (p = 1; p <= m; p++) {
        seed = (seed * 1103515245 + 12345) % 2147483648; i = 1 + int(seed / 64) % n
        seed = (seed * 1103515245 + 12345) % 2147483648; j = 1 + int(seed / 64) % n
        seed = (seed * 1103515245 + 12345) % 2147483648; printf "%d %d %d\r\n", i, j, 3 + int(seed / 64) % 999999997
    } }' > weighted
want=$(tail -n +3 weighted | tr -d '\r' | awk 'NR == 1 { lo = hi = $3 } { if ($3 < lo) lo = $3; if ($3 > hi) hi = $3 }
    END { print lo "\t" hi }')
run --summary --weight-rows 1 --pair-weight 1..1000000000 weighted
same "weighted: status" "$status" 0
same "weighted: the pair weights' least and greatest" "$(sed -n 2p "$work/out" | cut -f 6,7)" "$want"
# Pair weights of every length, the least and the greatest on alternate
# lines, with either line end: a weight of up to six digits is read from
# one word, a longer one in part byte by byte.
for length in 1 2 3 4 5 6 7 8 9 10; do
    least=$(echo 1234567890 | cut -c "1-$length")
    greatest=$(echo 9876543210 | cut -c "1-$length")
    [ "$length" = 10 ] && greatest=2147483647
    perl -pe "s/ \\d+(?=\\r\$)/' ' . (\$. % 2 ? $least : $greatest)/e if \$. > 3" pw > lengths
    tr -d '\r' < lengths > lengths_lf
    for eol in crlf lf; do
        file=lengths; [ "$eol" = lf ] && file=lengths_lf
        run --summary --eol "$eol" --pair-weight 0..2147483647 "$file"
        same "weights of $length digits, $eol: status" "$status" 0
        same "weights of $length digits, $eol: the least and greatest" "$(sed -n 2p "$work/out" | cut -f 8,9)" \
            "$least$tab$greatest"
    done
done
}

# The words of the layout, wrong: one line naming the option, status 2;
# and the picture program takes the same words, drawing the rows there are.
section_format_words() {
family_fixtures
for tool in "$validator" "$picture"; do
    name=$(basename "$tool" "$suffix")
    # arguments | the line on standard error
    while IFS='#' read -r arguments want; do
        read -ra args <<< "$arguments"
        launch "$tool" "${args[@]}" > "$work/out" 2> "$work/err"
        same "$name $arguments: status" "$?" 2
        same "$name $arguments: one line naming it" "$(cat "$work/err")" "$(basename "$tool"): $want"
        same "$name $arguments: nothing written" "$(cat "$work/out")" ""
    done <<< '--eol cr sample#--eol takes crlf or lf, not "cr"
--eol=LF sample#--eol takes crlf or lf, not "LF"
--eol#--eol needs crlf or lf
--weight-rows 3 sample#--weight-rows takes 0, 1 or 2, not "3"
--weight-rows= sample#--weight-rows takes 0, 1 or 2, not ""
--pair-weight 5..1 sample#--pair-weight takes W or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..1"
--pair-weight#--pair-weight needs W or MIN..MAX'
done
program=$picture
run --weight-rows 1 onerow
same "picture, one row: status" "$status" 0
same "picture, one row: a strip for row 1 alone" "$(grep -c 'weights, row' out) $(grep -c 'weights, row 1:' out)" "1 1"
run --weight-rows 0 --eol lf --pair-weight 0..5 lf
same "picture of the LF sample as no rows and pair weights: status" "$status" 1
same "picture of the LF sample as no rows and pair weights: the fault" "$err" \
    "lf:3:1: expected the first index from 1 to 3, found 4"
perl -0777 -pe 's/\r//g; s/^1 2 3\n4 2 1\n//m' pw > pw_bare
run --weight-rows 0 --eol lf --pair-weight 0..5 pw_bare
same "picture, no rows, LF, pair weights: status" "$status" 0
same "picture, no rows, LF, pair weights: no strip" "$(grep -c 'weights, row' out)" 0
same "picture, no rows, LF, pair weights: the matrix of the sample" "$(grep -o 'N = 3, M = 6' out)" "N = 3, M = 6"
run sample
grep -c 'weights, row' out > rows_of_two
same "picture, the default: both strips" "$(cat rows_of_two)" 2
}

section_memory() {
# Memory that cannot be had: the file's own line, status 2, and the next
# file still checked.  The summary counts the pairs, which takes memory for
# them.  Only where a limit on the address space leaves the program able to
# start (not under an emulator or the sanitizers).
make_test 5000 "1 2" | perl -0777 -pe 's/^5000 1\r/5000 2000000\r/' > claims_many
if (ulimit -v 6000 && launch "$validator" --version > /dev/null 2>&1); then
    (ulimit -v 6000 && launch "$validator" --summary claims_many sample) > "$work/out" 2> "$work/err"
    same "no memory: status" "$?" 2
    same "no memory: the line" "$(cut -d : -f 1,2 "$work/err")" "$program_name: cannot get memory for the pairs of claims_many"
    same "no memory: one line" "$(wc -l < "$work/err")" 1
    # The joins of 2000000000 indices, 4 bytes each, under the same limit.
    printf '2000000000 0\r\n' > many_indices
    (ulimit -v 6000 && launch "$validator" --weight-rows 0 --connected many_indices) > "$work/out" 2> "$work/err"
    same "no memory for the joins: status" "$?" 2
    same "no memory for the joins: the line" "$(cut -d : -f 1,2 "$work/err")" \
        "$program_name: cannot get memory for the pairs of many_indices"
    same "no memory for the joins: one line" "$(wc -l < "$work/err")" 1
    # And so for each word of a graph's structure that takes memory.
    for word in --max-degree=3 --bipartite --acyclic --components=1; do
        (ulimit -v 6000 && launch "$validator" --weight-rows 0 "$word" many_indices) > "$work/out" 2> "$work/err"
        same "no memory for $word: status" "$?" 2
        same "no memory for $word: the line" "$(cut -d : -f 1,2 "$work/err")" \
            "$program_name: cannot get memory for the pairs of many_indices"
    done
    # The lines of each test of a file of several, held until the file is
    # valid: 300000 tests of N = 1 (1.5 MB) have some 7 MB of them, more
    # than the process can have.  That file's one line, no line of its
    # tests, and the next file's lines.
    awk 'BEGIN { t = 300000; printf "%d\r\n", t; for (k = 1; k <= t; k++) printf "1 0\r\n" }' > tiny_tests
    printf '2\r\n1 0\r\n2 0\r\n' > two_tests
    (ulimit -v 6000 && launch "$validator" --cases 1..300000 --weight-rows 0 --summary-cases tiny_tests two_tests) \
        > "$work/out" 2> "$work/err"
    same "no memory for the lines of each test: status" "$?" 2
    same "no memory for the lines of each test: the line" "$(cut -d : -f 1,2 "$work/err")" \
        "$program_name: cannot get memory for the summary lines of tiny_tests"
    same "no memory for the lines of each test: one line" "$(wc -l < "$work/err")" 1
    same "no memory for the lines of each test: the next file's alone" "$(cut -f 1,2 "$work/out" | sed 1d | tr '\n' ' ')" \
        "two_tests${tab}1 two_tests${tab}2 "
    # Without the limit, every one of them.
    run --cases 1..300000 --weight-rows 0 --summary-cases tiny_tests two_tests
    same "the lines of each test, no limit: status" "$status" 0
    same "the lines of each test, no limit: every test's" "$(cut -f 1 out | sort | uniq -c | tr -s ' ')" \
        " 1 name
 300000 tiny_tests
 2 two_tests"
else
    echo "no memory: not tried, a limit on the address space does not leave the program able to start here"
fi
run claims_many
same "claims many, has one: status" "$status" 1
same "claims many, has one: the fault" "$err" \
    "claims_many:5:1: expected the first index, found the end of the file after 1 of 2000000 pair lines"
}

# ---- the constraints file: the rule for every file a tool writes ---------
# Never one of the files to check however named, a folder or no name:
# refused before any is checked.  A device or a FIFO written as it stands;
# a file, or none, written whole, through its links.
section_constraints_place() {
cp sample a.txt
cp random_n3 b.txt
launch "$validator" --constraints_file reference a.txt  # the bytes a run on a.txt writes
# case | needs | setup | arguments | status | standard error | written (written_files.sh)
places='an input by its name|-|-|--icpc --constraints_file a.txt a.txt b.txt|2|%p: the constraints file, a.txt, would replace a.txt, a file to check; nothing is checked|-
a test in its place, as --constraints_file *.txt names it|-|-|--icpc --constraints_file a.txt b.txt|2|%p: the constraints file, a.txt, would replace a file that is no constraints file (it starts otherwise than "pairlist:"); nothing is checked|-
an input by another path|-|-|--constraints_file=./a.txt a.txt|2|%p: the constraints file, ./a.txt, would replace a.txt, a file to check; nothing is checked|-
an input through a link|-|ln -s b.txt limits|--constraints_file limits a.txt b.txt|2|%p: the constraints file, limits, would replace b.txt, a file to check; nothing is checked|-
an input through a chain of links, one from its own folder|-|mkdir sub && ln -s ../b.txt sub/b && ln -s sub/b limits|--constraints-file limits b.txt|2|%p: the constraints file, limits, would replace b.txt, a file to check; nothing is checked|-
an input by a second hard link|-|ln b.txt limits|--constraints_file limits a.txt b.txt|2|%p: the constraints file, limits, would replace b.txt, a file to check; nothing is checked|-
standard input, read where no file is named|linux|-|--constraints_file a.txt < a.txt|2|%p: the constraints file, a.txt, would replace standard input, a file to check; nothing is checked|-
standard input, read for -|linux|-|--constraints_file b.txt a.txt - < b.txt|2|%p: the constraints file, b.txt, would replace standard input, a file to check; nothing is checked|-
an input that is a FIFO|linux|mkfifo limits && { printf x > limits & }|--constraints_file limits limits|2|%p: the constraints file, limits, would write into limits, a file to check; nothing is checked|-
a folder|-|mkdir limits|--constraints_file limits a.txt|2|%p: the constraints file, limits, is a folder; nothing is checked|-
a link to a folder|-|mkdir folder && ln -s folder limits|--constraints_file limits a.txt|2|%p: the constraints file, limits, is a folder; nothing is checked|-
no name|-|-|--constraints_file= a.txt|2|%p: the constraints file has no name; nothing is checked|-
no name, as a word of its own|-|-|--constraints-file "" a.txt|2|%p: the constraints file has no name; nothing is checked|-
a loop of links|-|ln -s one limits && ln -s limits one|--constraints_file limits a.txt|2|%p: cannot create limits: %loop|-
a new file|-|-|--constraints_file limits a.txt|0|-|limits
a constraints file there, replaced|-|echo pairlist:N > limits|--constraints_file limits a.txt|0|-|limits
an empty file there, replaced|-|: > limits|--constraints_file limits a.txt|0|-|limits
a file of something else there, kept|-|printf old > limits|--constraints_file limits a.txt|2|%p: the constraints file, limits, would replace a file that is no constraints file (it starts otherwise than "pairlist:"); nothing is checked|-
a link to a file, the link kept|-|printf pairlist: > old && ln -s old limits|--constraints_file limits a.txt|0|-|old
a link in another folder, followed from there|-|mkdir sub && printf pairlist: > sub/old && ln -s old sub/limits|--constraints_file sub/limits a.txt|0|-|sub/old
a dangling link, its target made|linux|ln -s new limits|--constraints_file limits a.txt|0|-|new
a FIFO, written as it stands|linux|mkfifo limits && : > read && { cat limits >> read & }|--constraints_file limits a.txt|0|-|read
standard output, a pipe, by its name in /proc|linux|-|--constraints_file /proc/self/fd/1 a.txt|0|-|stdout
a device, written as it stands|device|mknod null c 1 3|--constraints_file null a.txt|0|-|-
a link to a device|device|mknod null c 1 3 && ln -s null limits|--constraints_file limits a.txt|0|-|-'
written_file_cases "$places" "a.txt b.txt" "$work/reference"
}

# ---- the command line: options that are wrong check nothing ----------------
section_usage() {
# arguments | the line on standard error ("P" for the program's name)
usage_errors='--bogus sample|P: --bogus is no option (--help lists them)
-x|P: -x is no option (--help lists them)
--n|P: --n needs N or MIN..MAX
sample --m|P: --m needs M or MIN..MAX
--n 5..3 sample|P: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..3"
--m=1.. sample|P: --m takes M or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "1.."
--weight 0..2147483648 sample|P: --weight takes W or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "0..2147483648"
--n=-1..3 sample|P: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "-1..3"
--n 1...3 sample|P: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "1...3"
--n= sample|P: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not ""
--summary=yes sample|P: --summary takes no value, not "yes"
--n 0..0 sample|P: --n 0..0 leaves no N: every N is 1 or more
--weight=0 sample|P: --weight 0 leaves no weight: every weight is 1 or more
--no-self-pairs=1 sample|P: --no-self-pairs takes no value, not "1"
--unordered missing --nn 1..2|P: --nn is no option (--help lists them)
--summary sample missing --N 1..3|P: --N is no option (--help lists them)
--acyclic --unordered sample|P: --acyclic takes the pairs as directed edges, not with --unordered: an undirected graph without a cycle is a forest (--components K with M = N - K, or --tree)
--components 0 sample|P: --components 0 leaves no number of components: every number of components is 1 or more
--max-degree 1..2 sample|P: --max-degree takes one number D, not "1..2"
--cases 1..3 --sum-n 1..5 sample|P: --sum-n takes one number MAX, not "1..5"
--sum-m 5 sample|P: --sum-m bounds a sum over a file of several tests: it takes --cases
--cases 0 sample|P: --cases 0 leaves no T: every T is 1 or more
--summary-cases sample|P: --summary-cases gives a line for each test of a file of several: it takes --cases'
while IFS='|' read -r arguments want; do
    read -ra args <<< "$arguments"
    run "${args[@]}"
    same "usage $arguments: status" "$status" 2
    same "usage $arguments: one line naming it" "$err" "${want/P/$program_name}"
    same "usage $arguments: nothing checked, nothing written" "$out" ""
done <<< "$usage_errors"
}

section_help() {
run --help sample
same "--help: status" "$status" 0
same "--help: standard error" "$err" ""
same "--help: the usage first" "$(head -1 "$work/out")" "usage: pairlist_validate [OPTION...] [FILE...]"
for option in --summary "--n N|MIN..MAX" "--m M|MIN..MAX" "--weight W|MIN..MAX" --no-self-pairs --no-repeated-pairs \
    --unordered --help --version --; do
    same "--help: $option on a line of its own" "$(grep -c -e "^  $option  " "$work/out")" 1
done
version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$here/../../CMakeLists.txt")
run --version
same "--version: status" "$status" 0
same "--version: the project's version" "$out" "pairlist_validate $version"
same "--version: standard error" "$err" ""
run --summary --version
same "--version after --summary: only the version" "$out" "pairlist_validate $version"
}

# ---- the test set command: every test checked, and SUMMARY.tsv ------------
section_testset() {
# The emulator travels to the command as one argument, its words joined by "|".
write_testset "$work/set" "$work/log"
same "test set: status" "$?" 0
# The set's files are the tests named NAME.txt, in the order of their names.
mapfile -t files < <(printf '%s.txt\n' "${names[@]}" | LC_ALL=C sort)
(cd "$work/set" && launch "$validator" --summary "${files[@]}") > "$work/summary"
paste "$work/summary" <(echo sha256; cd "$work/set" && for name in $(sed 1d "$work/summary" | cut -f 1); do
    sha256sum "$name" | cut -d ' ' -f 1; done) > "$work/expected"
cmp -s "$work/set/SUMMARY.tsv" "$work/expected" && ok ||
    bad "test set: SUMMARY.tsv is not the summary with each test's SHA-256: $(diff "$work/set/SUMMARY.tsv" "$work/expected")"
same "test set: SUMMARY.tsv, a line per test" "$(sed 1d "$work/set/SUMMARY.tsv" | wc -l)" "${#names[@]}"
same "test set: SHA256SUMS lists the tests only" "$(cut -d ' ' -f 3 "$work/set/SHA256SUMS" | tr '\n' ' ')" \
    "$(printf '%s ' "${files[@]}")"
same "test set: the folder holds the tests, SHA256SUMS, SUMMARY.tsv and overview.html" \
    "$(cd "$work/set" && LC_ALL=C ls | tr '\n' ' ')" "$(printf '%s\n' "${files[@]}" SHA256SUMS SUMMARY.tsv overview.html | LC_ALL=C sort | tr '\n' ' ')"
for file in "${files[@]}"; do
    cmp -s "$work/set/$file" "${file%.txt}" && ok || bad "test set: $file is not the test its program writes"
done
(cd "$work/set" && launch "$validator" *.txt) > /dev/null 2> "$work/err"
same "test set: the validator on *.txt: status" "$?" 0
same "test set: the validator on *.txt: standard error" "$(cat "$work/err")" ""
# A generator whose test is cut short fails the command, naming the fault:
# a program of the test's own, in the form this edition runs, where it runs
# one.
[ "$script" != - ] || { summary; exit; }
mkdir fake
case $script in
sh) broken=$work/fake/broken
    printf '#!/bin/sh\nprintf "1 0\\r\\n1\\r\\n"\n' > "$broken"
    chmod +x "$broken" ;;
bat) broken=$work/fake/broken.bat
    printf '@echo 1 0\r\n@echo 1\r\n' > "$broken" ;;  # echo ends each line with CR LF
*) echo "validate.sh: no way to write a program as \"$script\"" >&2
    exit 2 ;;
esac
launch "$broken" > fake/test
same "the broken generator's test" "$(od -An -c fake/test)" "$(printf '1 0\r\n1\r\n' | od -An -c)"
printf 'set(GENERATOR_FILES "%s" "%s")\nset(VALIDATOR "%s")\n' "$broken" "${programs[0]}" \
    "$validator" > fake/generators.cmake
write_testset "$work/fakeset" "$work/log" "$work/fake/generators.cmake"
status=$?
[ "$status" -ne 0 ] && ok || bad "test set with an invalid test: status $status"
grep -q "broken.txt:3:1: expected weight 1 of row 2, found the end of the file" "$work/log" && ok ||
    bad "test set with an invalid test: $(cat "$work/log")"
}

run_section
summary
