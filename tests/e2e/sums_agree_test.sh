#!/bin/bash
# The rule by which a checksum file and the tests agree
# (cmake/compare_sums.cmake), on fixtures: by the programs' names alone,
# as generators_and_sums checks the build's, and with the digests, as the
# test set command checks its tests (write_testset.cmake on three of
# BUILD_DIR's programs).  Lines agree in any order; each disagreement is
# one line of its own, a new test's with the line it needs, and the set
# is written all the same.
#   sums_agree_test.sh FIXTURES   (start.sh: --build BUILD_DIR, the edition and its emulator)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
fixtures=${operands[0]}
compare_sums=$(dirname "$write_testset_script")/compare_sums.cmake
# A command of this system (cmake), not a program of the build: no
# emulator; sets status, out, err.
run_here() {
    "$@" > "$work/out" 2> "$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
# The lines before CMake's own report, and that report's words on one line
# (without the call stack that follows them).
faults() { sed -n '/^CMake Error/q; p' "$work/err"; }
report() {
    sed -n '/^CMake Error/,$p' "$work/err" | sed '1d; /^Call Stack/,$d' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# ---- by the programs' names ---------------------------------------------
by_names() {  # SUMS PROGRAM...
    local programs
    programs=$(IFS='|'; echo "${*:2}")
    run_here cmake -DSUMS="$1" -DPROGRAMS="$programs" -P "$compare_sums"
}
sums=$fixtures/disagreeing.SHA256SUMS
by_names "$sums" band17_cycle17 sample
same "two programs, three lines: status" "$status" 1
same "two programs, three lines: the fault" "$(faults)" "$sums: line 2: band4_random.txt is the test of no program"
same "two programs, three lines: the report" "$(report)" "$sums and the programs disagree: see the line above"
by_names "$sums" band17_cycle17 band4_random band9_random sample
same "four programs, three lines: status" "$status" 1
same "four programs, three lines: the fault" "$(faults)" "$sums: no line for band9_random.txt, the test of the program band9_random"
by_names "$sums" band17_cycle17 band9_random sample
same "both faults: status" "$status" 1
same "both faults: one line each" "$(faults)" "$sums: line 2: band4_random.txt is the test of no program
$sums: no line for band9_random.txt, the test of the program band9_random"
same "both faults: the report" "$(report)" "$sums and the programs disagree: see the 2 lines above"
same "both faults: standard output" "$out" ""
by_names "$sums" band17_cycle17 band4_random sample
same "agreeing: status" "$status" 0
same "agreeing: standard error" "$err" ""
same "agreeing: the count" "$out" "-- 3 programs, each with its line in $sums"
# In any order: the last line first, as a line added by hand at the end.
{ sed -n 3p "$sums"; sed -n 1,2p "$sums"; } > "$work/any-order"
by_names "$work/any-order" band17_cycle17 band4_random sample
same "in another order: status" "$status" 0
same "in another order: standard error" "$err" ""

# A line twice, a test without its .txt, and a line of another form.
{ cat "$sums"; sed -n 1p "$sums"; sed -n 3p "$sums" | sed 's/\.txt$//'; echo "band4_random.txt"; } > "$work/sums"
by_names "$work/sums" band17_cycle17 band4_random sample
same "malformed lines: status" "$status" 1
same "malformed lines: one line each" "$(faults)" "$work/sums: line 4: a second line for band17_cycle17.txt (the first is line 1)
$work/sums: line 5 is not \`DIGEST  NAME.txt\`: $(sed -n 3p "$sums" | sed 's/\.txt$//')
$work/sums: line 6 is not \`DIGEST  NAME.txt\`: band4_random.txt"

run_here cmake -P "$compare_sums"
same "no arguments: status" "$status" 1
same "no arguments: usage" "$(report)" "usage: cmake -DSUMS=file -DPROGRAMS=name|name... -P compare_sums.cmake"
by_names "$work/missing" sample
same "a missing file: status" "$status" 1
same "a missing file: named" "$(report)" "no checksum file $work/missing"

# ---- with the digests, as the test set command compares -----------------
# Three of the build's programs, in a list of their own.
read_build "$build"
{
    echo "set(GENERATOR_FILES"
    for program in "${programs[@]}"; do
        case $(basename "$program" "$suffix") in sample | random_n3 | band1_alternating) echo "\"$program\"" ;; esac
    done
    echo ")"
    echo "set(VALIDATOR \"$validator\")"
    echo "set(PICTURE \"$picture\")"
} > "$work/three.cmake"
same "three of the build's programs" "$(grep -c '^"' "$work/three.cmake")" 3
set_against() {  # SUMS: the test set of the three into $work/set
    local words
    words=$(IFS='|'; echo "${emulator[*]}")
    run_here cmake -DGENERATORS="$work/three.cmake" -DOUT="$work/set" -DEMULATOR="$words" \
        -DEXPECTED="$1" -P "$write_testset_script"
}
digest_of() { sha256sum "$work/set/$1.txt" | cut -d' ' -f1; }

sums=$fixtures/testset/agreeing.SHA256SUMS
set_against "$sums"
same "agreeing, in another order: status" "$status" 0
same "agreeing, in another order: standard error" "$err" ""
same "agreeing, in another order: the last line" "$(tail -n 1 <<< "$out")" "-- every test matches $sums"
same "agreeing: the set's own SHA256SUMS, in the order of the names" "$(cat "$work/set/SHA256SUMS")" "$(LC_ALL=C sort -k 2 "$sums")"

# One line of each kind, in the order of the file, then the tests it lacks.
sums=$fixtures/testset/disagreeing.SHA256SUMS
set_against "$sums"
same "every fault: status" "$status" 1
same "every fault: one line each" "$(faults)" "$sums: line 1: random_n3.txt has changed: the program random_n3 writes a test of digest $(digest_of random_n3)
$sums: line 3: band17_random.txt is the test of no program
$sums: line 4: a second line for sample.txt (the first is line 2)
$sums: line 5 is not \`DIGEST  NAME.txt\`: 0aa440917d70  band1_alternating.txt
$sums: no line for band1_alternating.txt, the test of the program band1_alternating; its line: $(digest_of band1_alternating)  band1_alternating.txt"
same "every fault: the report" "$(report)" "$sums and the test set in $work/set disagree: see the 5 lines above"
# The set is there to look at and to take the new line from.
same "every fault: the set is written" "$(cd "$work/set" && sha256sum -c SHA256SUMS)" \
    "band1_alternating.txt: OK
random_n3.txt: OK
sample.txt: OK"

# A new test: the one line it needs, which taken at the end agrees.
sed /band1_alternating/d "$fixtures/testset/agreeing.SHA256SUMS" > "$work/new"
set_against "$work/new"
same "a new test: status" "$status" 1
want="$work/new: no line for band1_alternating.txt, the test of the program band1_alternating; its line: $(digest_of band1_alternating)  band1_alternating.txt"
same "a new test: its line" "$(faults)" "$want"
same "a new test: the report" "$(report)" "$work/new and the test set in $work/set disagree: see the line above"
grep ' band1_alternating.txt$' "$work/set/SHA256SUMS" >> "$work/new"
same "a new test: the line taken from the set is the one named" "$(tail -n 1 "$work/new")" "${want##*its line: }"
set_against "$work/new"
same "a new test, its line added at the end: status" "$status" 0
same "a new test, its line added at the end: standard error" "$err" ""

# A changed test alone, and a test gone: one line each.
sed 's/^ff/00/' "$fixtures/testset/agreeing.SHA256SUMS" > "$work/changed"
set_against "$work/changed"
same "a changed test: status" "$status" 1
same "a changed test: its line" "$(faults)" "$work/changed: line 2: random_n3.txt has changed: the program random_n3 writes a test of digest $(digest_of random_n3)"
{ cat "$fixtures/testset/agreeing.SHA256SUMS"; echo "9b928af92aa637091189349d43d086d934ef585ac20648117aff7aa5b49404a1  band5_random.txt"; } > "$work/gone"
set_against "$work/gone"
same "a test gone: status" "$status" 1
same "a test gone: its line" "$(faults)" "$work/gone: line 4: band5_random.txt is the test of no program"
summary
