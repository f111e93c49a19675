#!/bin/bash
# End-to-end checks of every generator the build makes (the programs its
# test set command runs, DIR/generators.cmake), run as a user runs
# them: the real binaries, standard output redirected to files, a pipe, no
# standard output, a full device, a pipe without a reader, a non-blocking
# pipe read late and a file size limit; every byte and the exit status.
# The validator of the same build checks that each test is a pair-list
# test.
#   generators.sh --build DIR [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"

# The programs by name, in the build's order; a grid program is one of
# generators/grid/.
declare -A path_of=()
names=()
for program in "${programs[@]}"; do
    name=$(basename "$program" "$suffix")
    path_of[$name]=$program
    names+=("$name")
done
[ ${#names[@]} -gt 0 ] && ok || bad "no generator in $generators_cmake"
program() { echo "${path_of[$1]}"; }
is_grid() { [[ ${path_of[$1]} == */generators/grid/* ]]; }

# Each test, and the same without its CRs for the line tools below.
write_tests ""
for name in "${names[@]}"; do tr -d '\r' < "$name" > "$name.lf"; done

# ---- every test: the same bytes every run, and a valid test -------------
section_every_test() {
for name in "${names[@]}"; do
    launch "$(program "$name")" > "$name" 2> "$name.err"
    same "$name status" "$?" 0
    same "$name standard error" "$(cat "$name.err")" ""
    launch "$(program "$name")" > "$name.again"
    cmp -s "$name" "$name.again" && ok || bad "$name: two runs differ"
    launch "$(program "$name")" 2> "$name.err" | cat > "$name.piped"
    same "$name into a pipe: status" "${PIPESTATUS[0]}" 0
    cmp -s "$name" "$name.piped" && ok || bad "$name: into a pipe it writes other bytes"
    same "$name into a pipe: standard error" "$(cat "$name.err")" ""
done
launch "$validator" --summary "${names[@]}" > summary 2> summary.err
same "the validator on every test: status" "$?" 0
same "the validator on every test: standard error" "$(cat summary.err)" ""

# ---- the shape each program's constants give ---------------------------
# name N M weight-bound pairs-in-order (each pair after the one before, in
# the order of i, then j)
shapes="stair100_ones 100 2600 1 yes
stair100_random 100 2600 1000000 yes
stair96_random 96 2400 1000000 yes
band1_alternating 100 100 2 yes
band2_random 100 200 1000000 yes
band1_parity 100 100 2 yes
band17_cycle17 100 1700 17 yes
band17_random 100 1700 1000000 yes
band5_random 100 500 1000000 yes
band3_random 100 300 1000000 yes
random_n2 2 20 2 no
random_n3 3 5 10 no
random_n10 10 15 1000 no
random_n13 13 777 249 no
random_n20 20 500 1000000 no
sample 3 6 4 no"

while read -r name n m bound in_order; do
    [ -n "${path_of[$name]:-}" ] || { bad "$name: the build makes no such program"; continue; }
    IFS=$'\t' read -r _ summary_n summary_m w1_min w1_max w2_min w2_max _ < <(grep "^$name"$'\t' summary)
    same "$name N M" "${summary_n:-} ${summary_m:-}" "$n $m"
    [ "${w1_max:-0}" -le "$bound" ] && [ "${w2_max:-0}" -le "$bound" ] && ok ||
        bad "$name: a weight above $bound: rows up to ${w1_max:-?} and ${w2_max:-?}"
    if [ "$in_order" = yes ]; then
        out_of_order=$(awk 'NR > 3 { key = $1 * 1000000 + $2; if (NR > 4 && key <= last) print "line " NR ": " $0; last = key }' \
            "$name.lf" | head -3)
        same "$name pairs in order" "$out_of_order" ""
    fi
done <<< "$shapes"
}

# ---- grid tests: what the patterns and fills must give ------------------
section_grid() {
line() { sed -n "$2p" "$1.lf"; }
pairs_of_row() { awk -v i="$2" 'NR > 3 && $1 == i { printf "%s,", $2 }' "$1.lf"; }
columns() { seq -s, "$1" "$2" | sed 's/$/,/'; }
repeat() { yes "$1" | head -n "$2" | paste -sd' '; }

same "stair100_ones row 1" "$(line stair100_ones 2)" "$(repeat 1 100)"
same "stair100_ones row 2" "$(line stair100_ones 3)" "$(repeat 1 100)"
same "stair100_ones first pairs" "$(sed -n '4,105p' stair100_ones.lf | paste -sd,)" \
    "$( (seq 1 51 | sed 's/^/1 /'; seq 2 52 | sed 's/^/2 /') | paste -sd,)"
same "stair100_ones grid row 50" "$(pairs_of_row stair100_ones 50)" "$(columns 50 100)"
same "stair100_ones last rows" "$(tail -n 50 stair100_ones.lf | paste -sd,)" \
    "$(paste -d' ' <(seq 51 100) <(seq 1 50) | paste -sd,)"
same "stair96_random grid row 49" "$(pairs_of_row stair96_random 49)" "1,"
same "stair96_random grid row 96" "$(pairs_of_row stair96_random 96)" "48,"
same "stair96_random last pair" "$(tail -n 1 stair96_random.lf)" "96 48"

same "band1_alternating row 1" "$(line band1_alternating 2)" "$(repeat '1 2' 50)"
same "band1_alternating row 2" "$(line band1_alternating 3)" "$(repeat '2 1' 50)"
same "band1_alternating pairs" "$(tail -n +4 band1_alternating.lf | paste -sd,)" \
    "$( (paste -d' ' <(seq 1 99) <(seq 2 100); echo '100 1') | paste -sd,)"
same "band1_parity row 1" "$(line band1_parity 2)" "$(repeat '2 1' 50)"
same "band1_parity row 2" "$(line band1_parity 3)" "$(repeat '2 1' 50)"
same "band1_parity pairs" "$(tail -n +4 band1_parity.lf)" "$(tail -n +4 band1_alternating.lf)"

same "band17_cycle17 row 1 start" "$(line band17_cycle17 2 | cut -d' ' -f1-3,15-18)" "3 4 5 17 1 2 3"
same "band17_cycle17 row 2 start" "$(line band17_cycle17 3 | cut -d' ' -f1-3,14-17)" "4 5 6 17 1 2 3"
same "band17_cycle17 grid row 90" "$(pairs_of_row band17_cycle17 90)" "$(columns 1 7)$(columns 91 100)"
same "band17_cycle17 grid row 100" "$(pairs_of_row band17_cycle17 100)" "$(columns 1 17)"
same "band3_random grid row 99" "$(pairs_of_row band3_random 99)" "1,2,100,"
same "band5_random grid row 1" "$(pairs_of_row band5_random 1)" "$(columns 2 6)"

# Random fills draw row 1 then row 2 from one source: the two rows differ.
for name in stair100_random stair96_random band2_random band17_random band5_random band3_random; do
    [ "$(line "$name" 2)" != "$(line "$name" 3)" ] && ok || bad "$name: equal rows"
done
}

# ---- random and sample tests: whole outputs -----------------------------
section_random() {
crlf() { printf '%s\r\n' "$@"; }
same "random_n3 bytes" "$(od -An -c random_n3)" \
    "$(crlf '3 5' '1 7 6' '4 1 10' '1 2' '2 3' '3 2' '2 1' '2 2' | od -An -c)"
same "random_n2 bytes" "$(od -An -c random_n2)" \
    "$(crlf '2 20' '1 1' '1 1' '2 1' '2 1' '2 1' '2 2' '1 2' '2 2' '2 2' '2 2' '1 1' \
            '1 2' '2 2' '2 2' '2 1' '1 1' '2 1' '2 1' '1 2' '2 2' '1 2' '2 1' | od -An -c)"
same "sample bytes" "$(od -An -c sample)" \
    "$(crlf '3 6' '1 2 3' '4 2 1' '1 2' '1 1' '3 2' '1 2' '3 1' '2 3' | od -An -c)"
same "sample size" "$(wc -c < sample)" 49
same "random_n13 rows" "$(sed -n 2,3p random_n13.lf)" \
    "47 3 227 156 166 138 94 106 173 91 110 13 173
39 115 10 155 202 24 137 144 22 63 111 41 38"
same "random_n10 rows" "$(sed -n 2,3p random_n10.lf)" \
    "95 521 886 414 470 613 849 794 533 395
261 263 382 498 761 166 270 589 435 438"
}

# ---- failures: no, full, broken and limited outputs ---------------------
section_failures() {
# A program with no standard output at all, made as this edition makes it.
ways="no stdout|full device|pipe without reader|file size limit"
[ "$no_stdout" = closed ] || ways+="|stdout closed by shell"
mkfifo fifo
for name in "${names[@]}"; do
    IFS='|' read -ra situations <<< "$ways"
    for how in "${situations[@]}"; do
        error_of "$how"
        want=$code want_err="$name$suffix: cannot write the test: $message"
        is_grid "$name" && want=1
        rm -f out
        case $how in
        "no stdout") without_stdout "$(program "$name")" 2> err; status=$? ;;
        "stdout closed by shell") launch "$(program "$name")" >&- 2> err; status=$? ;;
        "full device") launch "$(program "$name")" > /dev/full 2> err; status=$? ;;
        "pipe without reader")  # its reader has gone before the program starts
            exec 3<> fifo 4> fifo 3<&-
            launch "$(program "$name")" >&4 2> err; status=$?
            exec 4>&- ;;
        "file size limit")  # 1 KiB: the test's first 1024 bytes, in whole blocks
            (ulimit -S -f 1 && exec "${emulator[@]}" "$(program "$name")" > out 2> err); status=$?
            cmp -s out <(head -c 1024 "$name") && ok || bad "$name $how: the file is not the test's first 1024 bytes"
            if [ "$(wc -c < "$name")" -le 1024 ]; then want=0 want_err=""; fi ;;
        esac
        same "$name $how: status" "$status" "$want"
        same "$name $how: diagnostic" "$(cat err)" "$want_err"
    done
done
}

# ---- the reports themselves, made visible -------------------------------
section_reports() {
# The system call layer fails one chosen write; the report that follows
# reaches the file, after exactly the blocks written before the failure.
inject() {  # name nth-write
    strace -o /dev/null -e trace=write -e inject=write:error=ENOSPC:when="$2" \
        "${emulator[@]}" "$(program "$1")" > "$1.inj" 2> /dev/null
}
hex='[0-9A-F]{8}'
if [ "$traced" != yes ]; then
    skip "strace would see the emulator's own system calls, not the program's"
elif strace -o /dev/null -e inject=write:error=ENOSPC:when=1 true 2> /dev/null; then
    inject band3_random 3; status=$?
    same "band3_random injected: status" "$status" 1
    same "band3_random injected: blocks before" "$(head -c 256 band3_random.inj | od -An -c)" \
        "$(head -c 256 band3_random | od -An -c)"
    report=$(tail -c +257 band3_random.inj)
    [[ $report =~ ^Exception\ EInOutError\ in\ module\ band3_random\ at\ ($hex)\.$'\n'I/O\ error\ 28\.$'\r'$ ]] \
        && ok || bad "band3_random report: [$report]"
    # The location names the statement that failed: a weight row here.
    where=$(source_of "$(program band3_random)" "${BASH_REMATCH[1]}")
    [[ $where == */generators/grid/grid_pattern.cpp:* ]] && ok || bad "band3_random location: $where"

    inject random_n20 2; status=$?
    same "random_n20 injected: status" "$status" 28
    same "random_n20 injected: block before" "$(head -c 128 random_n20.inj | od -An -c)" \
        "$(head -c 128 random_n20 | od -An -c)"
    report=$(tail -c +129 random_n20.inj)
    [[ $report =~ ^Runtime\ error\ \ 28\ at\ ($hex)$'\r'$ ]] && ok || bad "random_n20 report: [$report]"
    where=$(source_of "$(program random_n20)" "${BASH_REMATCH[1]}")
    [[ $where == */generators/random/random_pairs.cpp:* ]] && ok || bad "random_n20 location: $where"

    # sample never fills the buffer: its one write is the final hand-over,
    # and its failure is a failure.
    inject sample 1; status=$?
    same "sample injected: status" "$status" 28
    [[ $(cat sample.inj) =~ ^Runtime\ error\ \ 28\ at\ ($hex)$'\r'$ ]] && ok || bad "sample report: [$(cat sample.inj)]"
    where=$(source_of "$(program sample)" "${BASH_REMATCH[1]}")
    [[ $where == */generators/random/sample.cpp:* ]] && ok || bad "sample location: $where"
else
    bad "strace cannot inject faults here"
fi
}

# ---- on a terminal every statement is handed over at once --------------
section_terminal() {
# A pair line is one statement; each value, blank and line end of a row is
# one: band1_alternating makes 1 + 2 * 200 + 100 of them.
if [ "$traced" != yes ]; then
    skip "strace and a terminal would see the emulator's own system calls, not the program's"
elif traced_on_terminal=$(printf '%q ' strace -o trace -e trace=write "${emulator[@]}" "$(program band1_alternating)") &&
        SHELL=/bin/bash script -qec "$traced_on_terminal" /dev/null < /dev/null > /dev/null 2>&1; then
    same "console statements" "$(grep -c '^write(1,' trace)" 501
    same "console first writes" "$(grep '^write(1,' trace | head -4 | cut -d, -f2 | sed 's/^ //' | paste -sd' ')" \
        '"100 100\r\n" "1" " " "2"'
else
    bad "cannot run band1_alternating on a terminal"
fi
# Redirected, the same bytes go in 128-byte blocks.
if [ "$traced" = yes ]; then
    strace -o trace -e trace=write "${emulator[@]}" "$(program band1_alternating)" > band1.file
    same "file blocks" "$(grep '^write(1,' trace | sed 's/.*= //' | sort | uniq -c | sort -rn | head -1 | awk '{print $2}')" 128
    cmp -s band1.file band1_alternating && ok || bad "traced run differs"
fi
}

# ---- a non-blocking pipe read late -------------------------------------
section_late_pipe() {
# A non-blocking pipe of one page whose reader starts half a second late
# fills long before the test is written: the writer waits, it does not
# fail.  The runs go on side by side.
late=(stair96_random random_n13)
[ "$late_pipe" != none ] || skip "no tool of this system starts a program on a late pipe"
declare -A late_run=()
for name in "${late[@]}"; do
    "$late_pipe" out 500 "$(program "$name")" > "$name.late" 2> "$name.late.err" &
    late_run[$name]=$!
done

for name in "${late[@]}"; do
    wait "${late_run[$name]}"
    same "$name late non-blocking pipe: status" "$?" 0
    same "$name late non-blocking pipe: diagnostic" "$(cat "$name.late.err")" ""
    cmp -s "$name.late" "$name" && ok || bad "$name late non-blocking pipe: bytes differ"
done
}

run_section
summary
