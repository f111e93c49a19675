#!/bin/bash
# pairlist_package as a setter runs it: the build's own program on the
# build's test set, into real folders, every file of the package, its
# bytes against committed checksums, the rules of the package format
# (names, keys, executable bits, LF line ends), and a package written over
# an existing one, whole or not at all.
#   package.sh --build DIR [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/start.sh" "$@"
package=$(dirname "$validator")/pairlist_package$suffix
testset=$build/testset
lf_sums=$here/../../generators/SHA256SUMS.lf
program=("$package") program_name=pairlist_package
[ -x "$package" ] || [ "$system" != windows ] || { echo "skipped: no pairlist_package on windows"; exit 77; }
# The graph task of the README: its limits and format, and its tests:
# the seven of the set that meet the limits, with their first weight row
# alone and LF line ends, as the setter's own generators would write them
# (in the work folder's tests/), and the same in CR LF (in crlf/).
graph=(--n 1..100000 --m 0..200000 --weight 1..1000000000 --no-self-pairs --no-repeated-pairs --unordered
       --eol lf --weight-rows 1)
graph_tests=()
graph_crlf=()
mkdir tests crlf
for name in band17_cycle17 band17_random band1_alternating band1_parity band2_random band3_random band5_random; do
    perl -ne 'print unless $. == 3' "$testset/$name.txt" > "crlf/$name.txt"
    tr -d '\r' < "crlf/$name.txt" > "tests/$name.txt"
    graph_tests+=("$work/tests/$name.txt")
    graph_crlf+=("$work/crlf/$name.txt")
done

# tree DIR: every file under DIR but the validator's program (the build's
# own, compared on its own), with its SHA-256 and whether it is
# executable (x) or not (-), in the order of the names.
tree() {
    (cd "$1" && find . -type f ! -path ./input_validators/pairlist/pairlist_validate | LC_ALL=C sort |
        while read -r f; do echo "$(sha256sum < "$f" | cut -c1-64) $([ -x "$f" ] && echo x || echo -) $f"; done)
}
# snapshot DIR: every file under DIR, its bytes and mode, and every folder.
snapshot() { (cd "$1" && find . | LC_ALL=C sort | while read -r f; do echo "$f $(stat -c %a "$f") $( [ -f "$f" ] && sha256sum < "$f")"; done); }

# ---- into an empty folder: every file the format wants ------------------

# A script of the package as a judge runs it: as it is.  Under an
# emulator the validator it starts is the edition's, so a copy of the
# script beside it starts that through the emulator, and is removed.
run_script() {  # SCRIPT ARG...
    local script=$1 status
    shift
    if [ ${#emulator[@]} -eq 0 ]; then
        "$script" "$@"
        return
    fi
    sed "s|^exec |exec ${emulator[*]} |" "$script" > "$script.emulated"
    sh "$script.emulated" "$@"
    status=$?
    rm -f "$script.emulated"
    return $status
}
section_fresh() {
run --out problem
same "fresh: status" "$status" 0
same "fresh: standard error" "$err" ""
same "fresh: standard output" "$out" ""
names=$(awk '{ sub(/\.txt$/, "", $2); print $2 }' "$expected_sums" | grep -vx sample | LC_ALL=C sort)
same "fresh: data/secret holds each test but the sample" \
    "$(cd problem/data/secret && ls | sed -n 's/\.in$//p' | LC_ALL=C sort)" "$names"
same "fresh: data/sample" "$(cd problem/data/sample && ls)" "sample.desc
sample.in
sample.svg"
same "fresh: the top" "$(cd problem && ls -A)" "data
input_validators
problem.yaml"
same "fresh: data/" "$(cd problem/data && ls -A)" ".pairlist_package
sample
secret
testdata.yaml"
same "fresh: each secret test has its .svg and .desc" \
    "$(cd problem/data/secret && ls | sed 's/\.[a-z]*$//' | uniq -c | awk '$1 != 3')" ""
# Every name as the format's regular expression has it.
bad_names=$(cd problem && find . -mindepth 1 ! -name .pairlist_package -printf '%f\n' |
    grep -Ev '^[a-zA-Z0-9][a-zA-Z0-9_.-]{0,253}[a-zA-Z0-9]$')
same "fresh: every name one the format takes" "$bad_names" ""
# The tests in LF, byte for byte the committed LF edition: a line for
# each of them there (a test added later may have none yet), each the
# test set's own test without its CR bytes.
(cd problem/data && for f in */*.in; do echo "$(sha256sum < "$f" | cut -c1-64)  $(basename "${f%.in}").txt"; done) |
    LC_ALL=C sort > got.sums
same "fresh: each line of generators/SHA256SUMS.lf is a test's" \
    "$(LC_ALL=C sort "$lf_sums" | LC_ALL=C comm -23 - got.sums)" ""
same "fresh: SHA256SUMS.lf is the set without CR" "$(cat "$lf_sums")" \
    "$(awk '{ print $2 }' "$lf_sums" | while read -r test; do
        echo "$(tr -d '\r' < "$testset/$test" | sha256sum | cut -c1-64)  $test"; done)"
same "fresh: SHA256SUMS.lf holds the sixteen tests" "$(wc -l < "$lf_sums")" 16
same "fresh: no CR in any text file" "$(cd problem && grep -rlc $'\r' --exclude=pairlist_validate . )" ""
same "fresh: every text file ends with LF" \
    "$(cd problem && find . -type f ! -name pairlist_validate | while read -r f; do [ -z "$(tail -c 1 "$f")" ] || echo "$f"; done)" ""
# The programs the judges run: executable, and the validator the build's.
same "fresh: modes of the validator's files" "$(cd problem/input_validators/pairlist && stat -c '%n %a' build run pairlist_validate)" \
    "build 755
run 755
pairlist_validate 755"
cmp -s problem/input_validators/pairlist/pairlist_validate "$validator" && ok || bad "fresh: the validator is not the build's"
problem/input_validators/pairlist/build
same "fresh: build does nothing, and says so by status 0" "$?" 0
# Each picture is pairlist_picture's of the test, and each line says what it is.
for name in sample band3_random stair100_ones; do
    group=secret; [ "$name" = sample ] && group=sample
    (cd "$testset" && launch "$picture" "$name.txt") > picture.svg
    cmp -s picture.svg "problem/data/$group/$name.svg" && ok || bad "fresh: $name.svg is not pairlist_picture's"
done
same "fresh: sample.desc" "$(cat problem/data/sample/sample.desc)" \
    "sample.txt: N = 3, M = 6; weights 1 to 3 and 1 to 4; 5 distinct pairs, 1 repeated, 1 with i = j"
same "fresh: testdata.yaml" "$(cat problem/data/testdata.yaml)" 'input_validator_flags: "--eol lf"'
same "fresh: problem.yaml" "$(cat problem/problem.yaml)" 'name: "problem"'
grep -q constraints_file problem/input_validators/pairlist/run && ok || bad "fresh: run does not name constraints_file"
}

# ---- the bytes of two fixed packages, committed ----------------------------
section_bytes() {
legacy_tests=("$testset/sample.txt" "$testset/band3_random.txt" "$testset/random_n13.txt" "$testset/stair100_ones.txt")
run --out legacy "${legacy_tests[@]}"
same "legacy: status" "$status" 0
same "legacy: every file" "$(tree legacy)" "$(cat "$here/legacy.sums")"
run --package-format 2025-09 "${graph[@]}" --out graph "${graph_tests[@]}"
same "2025-09: status" "$status" 0
same "2025-09: every file" "$(tree graph)" "$(cat "$here/2025-09.sums")"
# And again: the same bytes over the package it wrote.
run --package-format 2025-09 "${graph[@]}" --out graph "${graph_tests[@]}"
same "2025-09 again: every file" "$(tree graph)" "$(cat "$here/2025-09.sums")"
}

# ---- the yaml of both formats, and the invalid inputs ----------------------
section_formats() {
run --package-format 2025-09 "${graph[@]}" --out graph "${graph_tests[@]}"
same "2025-09: status" "$status" 0
args='input_validator_args: ["--n", "1..100000", "--m", "0..200000", "--weight", "1..1000000000", "--no-self-pairs", "--no-repeated-pairs", "--unordered", "--eol", "lf", "--weight-rows", "1"]'
same "2025-09: data/secret/test_group.yaml" "$(cat graph/data/secret/test_group.yaml)" "$args"
same "2025-09: data/invalid_input/test_group.yaml" "$(cat graph/data/invalid_input/test_group.yaml)" "$args"
[ ! -e graph/data/testdata.yaml ] && [ ! -e graph/data/sample ] && ok || bad "2025-09: a testdata.yaml or an empty sample"
same "2025-09: problem.yaml keys" "$(cut -d: -f1 graph/problem.yaml)" "problem_format_version
name
uuid"
grep -Eq '^uuid: [0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$' graph/problem.yaml && ok ||
    bad "2025-09: no UUID in problem.yaml"
same "2025-09: a description for each test" "$(sed -n 's/^description: "\(band[0-9a-z_]*\.txt\): N = 100, .*"$/\1/p' graph/data/secret/*.yaml | wc -l)" 7
# The README's first step: the tests as written meet the limits.
launch "$validator" "${graph[@]}" "${graph_tests[@]}" 2> err
same "the README's check of the tests: status" "$?" 0
# Each invalid input: rejected by the package's run script with 43, for
# the reason it was made for.
invalid='line_ends|1:9: expected LF after M, found CR
m_out_of_range|1:5: expected M from 0 to 200000 (--m), found 200001
n_out_of_range|1:1: expected N from 1 to 100000 (--n), found 100001
repeated_pair|4:1: the pair 2 1 came before at line 3 (--no-repeated-pairs, --unordered)
self_pair|3:1: the pair 1 1 has i = j (--no-self-pairs)
weight_out_of_range|2:1: expected weight 1 of row 1 from 1 to 1000000000 (--weight), found 1000000001'
same "2025-09: the invalid inputs" "$(cd graph/data/invalid_input && ls *.in | sed 's/\.in$//')" "$(cut -d'|' -f1 <<< "$invalid")"
while IFS='|' read -r name fault; do
    run_script graph/input_validators/pairlist/run < "graph/data/invalid_input/$name.in" > out 2> err
    same "2025-09: $name: status" "$?" 43
    same "2025-09: $name: the fault" "$(cat err)" "<stdin>:$fault"
done <<< "$invalid"
for test in graph/data/secret/*.in; do
    run_script graph/input_validators/pairlist/run < "$test" 2> err
    status=$?
    same "2025-09: ${test##*/}: status" "$status" 42
done
# The run script passes what the judge adds: BAPCtools' --constraints_file.
run_script graph/input_validators/pairlist/run --constraints_file limits < graph/data/secret/band3_random.in
same "2025-09: --constraints_file through run" "$(cat limits)" "pairlist:N N 0 0 100 100 1 100000
pairlist:M M 0 0 300 300 0 200000
pairlist:w1 w1 0 0 5520 997752 1 1000000000"
# Without --m, no invalid input for M, and the format's range of N and the
# weights; the whole-input options' own.
run --package-format 2025-09 --eol crlf --connected --out plain "$testset/sample.txt"
same "2025-09 plain: the invalid inputs" "$(cd plain/data/invalid_input && ls)" "line_ends.in
n_out_of_range.in
not_connected.in
test_group.yaml
weight_out_of_range.in"
same "2025-09 plain: test_group.yaml, the package's LF" "$(cat plain/data/sample/test_group.yaml)" 'input_validator_args: ["--connected", "--eol", "lf"]'
same "2025-09 plain: N below the format's, as none is above it" "$(head -n 1 plain/data/invalid_input/n_out_of_range.in | tr -d '\r')" \
    "0 6"
# The words of a graph's shape: an invalid input for each that breaks it,
# rejected for that reason.  sample: 1 2 | 1 1 | 3 2 | 1 2 | 3 1 | 2 3.
# words | the invalid input | its fault
# The path 1 2 3 4 5 as a sample for the words sample.txt breaks.
mkdir -p path
printf '5 4\r\n1 1 1 1 1\r\n1 1 1 1 1\r\n1 2\r\n2 3\r\n4 5\r\n3 4\r\n' > path/sample.txt
# words | the sample | the invalid input | its fault
cases="--max-degree 9|$testset/sample.txt|degree_above|14:1: the pair 1 2 takes index 1 to degree 10, above 9 (--max-degree)
--bipartite|path/sample.txt|odd_cycle|10:1: the pair 3 1 closes an odd cycle (--bipartite)
--acyclic|path/sample.txt|directed_cycle|10:1: the pairs close a directed cycle, its last pair 2 1 at line 9 (--acyclic)
--components 1..4|path/sample.txt|components_outside|4:1: expected 1 to 4 components (--components), found 5"
while IFS='|' read -r words sample name fault; do
    read -ra given <<< "$words"
    rm -rf words
    run --package-format 2025-09 "${given[@]}" --out words "$sample"
    same "2025-09 $words: status" "$status" 0
    run_script words/input_validators/pairlist/run < "words/data/invalid_input/$name.in" > out 2> err
    same "2025-09 $words: $name: status" "$?" 43
    same "2025-09 $words: $name: the fault" "$(cat err)" "<stdin>:$fault"
done <<< "$cases"
# Legacy: the flags as one string; tests in CR LF (--eol crlf) packaged
# in LF, the format's, and the same as the LF tests give.
run "${graph[@]}" --eol crlf --out legacy "${graph_crlf[@]}"
same "legacy: testdata.yaml" "$(cat legacy/data/testdata.yaml)" \
    'input_validator_flags: "--n 1..100000 --m 0..200000 --weight 1..1000000000 --no-self-pairs --no-repeated-pairs --unordered --eol lf --weight-rows 1"'
same "legacy: the run script's last line" "$(tail -n 1 legacy/input_validators/pairlist/run)" \
    'exec "$(dirname "$0")/pairlist_validate" --icpc --n 1..100000 --m 0..200000 --weight 1..1000000000 --no-self-pairs --no-repeated-pairs --unordered --eol lf --weight-rows 1 "$@"'
for name in band3_random band17_random; do
    cmp -s "legacy/data/secret/$name.in" "tests/$name.txt" && ok || bad "legacy: $name.in is not the test in LF"
done
same "legacy: band3_random.desc" "$(cat legacy/data/secret/band3_random.desc)" \
    "band3_random.txt: N = 100, M = 300; weights 5520 to 997752; 300 distinct pairs, 0 repeated, 0 with i = j"
}

# ---- over an existing package ------------------------------------------------
section_existing() {
run --out problem
mkdir -p problem/statement problem/submissions/accepted
echo '\problemname{Pairs}' > problem/statement/problem.en.tex
echo 'print(0)' > problem/submissions/accepted/zero.py
echo 'name: Pairs' > problem/problem.yaml
mkdir -p problem/input_validators/other && echo keep > problem/input_validators/other/run
snapshot problem > before
run --out problem
same "again: status" "$status" 0
same "again: every file as it was" "$(snapshot problem)" "$(cat before)"
# --eol says what the tests are: the set's CR LF tests are not LF ones,
# and the package stays as it was.
run --eol lf --out problem
same "lf: status" "$status" 1
same "lf: the fault" "$(cat err)" "$testset/band17_cycle17.txt:1:9: expected LF after M, found CR"
same "lf: every file as it was" "$(snapshot problem)" "$(cat before)"
same "lf: no staging folder left" "$(ls -A problem | grep -c '^\.pairlist_package')" 0
# A data/ of someone else's: refused, untouched; --force replaces it.
mkdir -p theirs/data/secret && echo mine > theirs/data/secret/mine.in
snapshot theirs > before
run --out theirs
same "theirs: status" "$status" 2
same "theirs: the refusal" "$err" "pairlist_package: theirs/data was not written by pairlist_package; --force replaces it"
same "theirs: untouched" "$(snapshot theirs)" "$(cat before)"
run --force --out theirs
same "theirs --force: status" "$status" 0
[ ! -e theirs/data/secret/mine.in ] && [ -f theirs/data/secret/band3_random.in ] && ok || bad "theirs --force: not replaced"
run --out file/x
same "a folder in a file: status" "$status" 2
echo x > plain
run --out plain
same "a file as the problem folder: status" "$status" 2
same "a file as the problem folder: the refusal" "$err" "pairlist_package: plain is not a folder"
}

# ---- failures midway: the old package whole, nothing left -------------------
section_failures() {
[ "$script" = sh ] || skip "a solution is a shell script, which this edition cannot run"
run --out problem
echo 'name: Pairs' > problem/problem.yaml
snapshot problem > before
# A solution that fails on the fifth test of the set's order, random_n13
# (N = 13), after four that it answered.
printf '#!/bin/sh\nread n m\n[ "$n" = 13 ] && exit 3\necho "$n"\n' > fails
printf '#!/bin/sh\nkill -9 $$\n' > killed
printf '#!/bin/sh\nread n m\necho "$n $m"\n' > answers
chmod +x fails killed answers
run --solution ./fails --out problem
same "a failing solution: status" "$status" 2
same "a failing solution: the test named" "$err" \
    "pairlist_package: the solution ./fails exited with status 3 on $testset/random_n13.txt; nothing is written"
same "a failing solution: the old package whole" "$(snapshot problem)" "$(cat before)"
run --solution ./killed --out problem
same "a killed solution: status" "$status" 2
same "a killed solution: the signal" "$err" \
    "pairlist_package: the solution ./killed was ended by signal 9 on $testset/band17_cycle17.txt; nothing is written"
same "a killed solution: the old package whole" "$(snapshot problem)" "$(cat before)"
run --solution ./missing --out problem
same "no such solution: status" "$status" 2
same "no such solution: the old package whole" "$(snapshot problem)" "$(cat before)"
# A file size limit: the validator's copy does not fit.
(ulimit -f 64; launch "$package" --out problem > out 2> err)
same "a file size limit: status" "$?" 2
error_of "file size limit"
same "a file size limit: the reason" "$(grep -c "$message" err)" 1
same "a file size limit: the old package whole" "$(snapshot problem)" "$(cat before)"
# A test that breaks a constraint: status 1, its fault, nothing written.
run --n 1..50 --out problem
same "a broken constraint: status" "$status" 1
same "a broken constraint: the fault" "$err" "$testset/band17_cycle17.txt:1:1: expected N from 1 to 50 (--n), found 100"
same "a broken constraint: the old package whole" "$(snapshot problem)" "$(cat before)"
# A solution that answers: NAME.ans is its output.
run --solution ./answers --out problem
same "answers: status" "$status" 0
same "answers: sample.ans" "$(cat problem/data/sample/sample.ans)" "3 6"
same "answers: one .ans for each .in" "$(ls problem/data/*/*.ans | wc -l)" "$(ls problem/data/*/*.in | wc -l)"
}

# ---- the command line ----------------------------------------------------------
section_command_line() {
cp "$testset/sample.txt" "$testset/band3_random.txt" .
cp sample.txt Sample.txt
cp sample.txt _x.txt
# arguments | status | standard error
cases="--eol cr --out p|2|pairlist_package: --eol takes crlf or lf, not \"cr\"
--package-format 2023-07 --out p|2|pairlist_package: --package-format takes legacy or 2025-09, not \"2023-07\"
sample.txt|2|pairlist_package: --out PROBLEM_DIR names no folder
--out p sample.txt Sample.txt|2|pairlist_package: sample.txt and Sample.txt would both be Sample; nothing is written
--out p _x.txt|2|pairlist_package: the test _x.txt would be named _x, not a name of the package format (letters, digits, _ . -)
--out p --bogus|2|pairlist_package: --bogus is no option (--help lists them)"
while IFS='|' read -r arguments want_status want_err; do
    read -ra words <<< "$arguments"
    run "${words[@]}"
    same "$arguments: status" "$status" "$want_status"
    same "$arguments: standard error" "$err" "$want_err"
done <<< "$cases"
[ ! -e p ] && ok || bad "a wrong command line made the folder"
run --out p sample.txt band3_random.txt
same "tests named: status" "$status" 0
same "tests named: the package's tests" "$(cd p/data && ls */*.in)" "sample/sample.in
secret/band3_random.in"
run --version
same "--version" "$out" "pairlist_package $(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$here/../../CMakeLists.txt")"
}

run_section
summary
