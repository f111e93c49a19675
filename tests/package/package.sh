#!/bin/bash
# pairlist_package as a setter runs it: the build's own program on the
# build's test set and on tests of a task of its own, into real folders,
# every file of the package, its bytes against committed checksums, the
# rules of the package format (names, keys, executable bits, LF line
# ends), the validator's folder as a judge builds it (its sources compiled
# where the shipped program cannot run), each option and each refusal,
# and a package written over an existing one, whole or not at all.
#   package.sh --build DIR [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/start.sh" "$@"
package=$(dirname "$validator")/pairlist_package$suffix
testset=$build/testset
lf_sums=$here/../../generators/SHA256SUMS.lf
program=("$package") program_name=pairlist_package
# The programs the package ships as its validator and a plan's generator
# (stripped, as the packages ship them), and the sources it ships beside
# each.
shipped=$(dirname "$validator")/stripped/pairlist_validate$suffix
sources=$build/validator-source
generator=$(dirname "$validator")/../generate/pairlist_generate$suffix
generator_shipped=$(dirname "$generator")/stripped/pairlist_generate$suffix
generator_sources=$build/generator-source
no_answers_note="pairlist_package: --no-answers: no test has its NAME.ans yet: problemtools reports each test as without its answer, BAPCtools skips every test and runs no validator, DOMjudge imports no test (--solution PROGRAM writes them)"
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

# tree DIR: every file under DIR, with its SHA-256 and whether it is
# executable (x) or not (-), in the order of the names; but the
# validator's program, its sources and its build script, which follow
# the build's own (compared on their own in section validator), and
# problem.yaml's uuid line, drawn at random.
tree() {
    (cd "$1" && find . -type f ! -path './input_validators/pairlist/pairlist_validate' \
            ! -path './input_validators/pairlist/*.cpp' ! -path './input_validators/pairlist/*.h' \
            ! -path './input_validators/pairlist/build' | LC_ALL=C sort |
        while read -r f; do
            digest=$(if [ "$f" = ./problem.yaml ]; then grep -v '^uuid: ' "$f"; else cat "$f"; fi | sha256sum | cut -c1-64)
            echo "$digest $([ -x "$f" ] && echo x || echo -) $f"
        done)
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
# The names the format takes for every file and folder, and the one
# problemtools takes for a test's NAME.in.
format_name='^[a-zA-Z0-9_][a-zA-Z0-9_.-]{0,254}$'
test_file_name='^[a-zA-Z0-9][a-zA-Z0-9_.-]*[a-zA-Z0-9]$'

section_fresh() {
run --no-answers --out problem
same "fresh: status" "$status" 0
same "fresh: standard error, the last line what the judges will miss" "$err" "$no_answers_note"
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
# Every name as the format's regular expression has it, every test's
# NAME.in as problemtools' has it.
same "fresh: every name one the format takes" \
    "$(cd problem && find . -mindepth 1 ! -name .pairlist_package -printf '%f\n' | grep -Ev "$format_name")" ""
same "fresh: every NAME.in one problemtools takes" \
    "$(cd problem/data && find . -name '*.in' -printf '%f\n' | grep -Ev "$test_file_name")" ""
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
}

# ---- a program's folder, as a judge builds and runs it ----------------------
# shipped_folder LABEL FOLDER PROGRAM SHIPPED SOURCES: the folder holds the
# program (SHIPPED, the build's stripped one), README, run, build and each
# source of the build's list (SOURCES/sources.txt), flat: its path with .
# for /, its bytes and mode; build compiles each .cpp of the list, and
# where the program runs, keeps it and says nothing.
shipped_folder() {
local label=$1 folder=$2 name=$3 shipped=$4 list=$5 source
same "$label: its files" "$(cd "$folder" && ls -A | LC_ALL=C sort)" \
    "$( (printf '%s\n' README build run "$name"; sed 's|/|.|g' "$list/sources.txt") | LC_ALL=C sort)"
same "$label: the list names the program's own source" "$(grep -c "^tools/[a-z]*/$name\.cpp$" "$list/sources.txt")" 1
cmp -s "$folder/$name" "$shipped" && ok || bad "$label: the program is not the build's stripped one"
while read -r source; do
    cmp -s "$list/$source" "$folder/${source//\//.}" && ok || bad "$label: ${source//\//.} is not $source"
    same "$label: ${source//\//.} keeps its mode" "$(stat -c %a "$folder/${source//\//.}")" "$(stat -c %a "$list/$source")"
done < "$list/sources.txt"
same "$label: the modes of the programs" "$(cd "$folder" && stat -c '%n %a' build run "$name" README)" \
    "build 755
run 755
$name $(stat -c %a "$shipped")
README 644"
same "$label: build compiles each .cpp of the list" \
    "$(sed -n 's|^        src/\(.*\.cpp\) \\$|\1|p' "$folder/build")" "$(grep '\.cpp$' "$list/sources.txt")"
if [ ${#emulator[@]} -eq 0 ]; then
    snapshot "$folder" > before
    "$folder/build" 2> err
    same "$label: build where the program runs: status" "$?" 0
    same "$label: build where the program runs: nothing said" "$(cat err)" ""
    same "$label: build where the program runs: nothing changed" "$(snapshot "$folder")" "$(cat before)"
fi
}
# compiled_copy LABEL FOLDER COPY PROGRAM BUILT HOW: FOLDER copied to COPY,
# whose program cannot run here (HOW: "foreign", bytes of no program of
# this machine; "absent", none there): build compiles the sources into a
# program of the version of BUILT, the build's own; without a compiler it
# says so and fails.
compiled_copy() {
local label=$1 folder=$2 copy=$3 name=$4 built=$5 how=$6
command -v g++ > /dev/null || skip "no g++ to build the sources with"
rm -rf "$copy" && cp -a "$folder" "$copy"
case $how in
    foreign) printf 'not a program of this machine\n' > "$copy/$name" ;;
    absent) rm "$copy/$name" ;;
esac
(cd /tmp && "$copy/build") 2> err
same "$label ($how): build where the program cannot run: status" "$?" 0
same "$label ($how): build says it compiles" "$(cat err)" "build: $name does not run here: compiling its sources with g++"
same "$label ($how): the built program's version" "$("$copy/$name" --version)" "$(launch "$built" --version)"
rm -rf "$copy.bare" && cp -a "$copy" "$copy.bare"
printf 'not a program of this machine\n' > "$copy.bare/$name"
mkdir -p tools
for tool in sh cat mkdir cp mv dirname; do ln -sf "$(command -v "$tool")" "tools/$tool"; done
PATH=$work/tools "$copy.bare/build" 2> err
same "$label: build without a compiler: status" "$?" 1
same "$label: build without a compiler: why" "$(cat err)" \
    "build: $name does not run here, and there is no g++, clang++ or c++ for its sources"
}

section_validator() {
run --no-answers --out problem "$testset/sample.txt" "$testset/band3_random.txt"
same "validator: status" "$status" 0
folder=problem/input_validators/pairlist
shipped_folder validator "$folder" pairlist_validate "$shipped" "$sources"
# On a copy whose program cannot run here: build compiles the sources,
# and the program it makes is the validator again, fault for fault.
compiled_copy validator "$folder" "$work/copy" pairlist_validate "$validator" foreign
copy/run < problem/data/sample/sample.in 2> err
same "validator: the built one takes the sample" "$?" 42
printf '3 1\n1 2 3\n1 2 3\n1 4\n' | copy/run 2> err
same "validator: the built one refuses a pair beyond N: status" "$?" 43
printf '3 1\n1 2 3\n1 2 3\n1 4\n' | run_script "$folder/run" 2> err.shipped
same "validator: the built one's fault is the shipped one's" "$(cat err)" "$(cat err.shipped)"
same "validator: README" "$(head -n 1 "$folder/README")" "pairlist: the input validator of this problem, written by pairlist_package."
grep -q constraints_file "$folder/run" && ok || bad "validator: run does not name constraints_file"
}

# ---- the bytes of two fixed packages, committed ----------------------------
section_bytes() {
legacy_tests=("$testset/sample.txt" "$testset/band3_random.txt" "$testset/random_n13.txt" "$testset/stair100_ones.txt")
run --no-answers --out legacy "${legacy_tests[@]}"
same "legacy: status" "$status" 0
same "legacy: every file" "$(tree legacy)" "$(cat "$here/legacy.sums")"
run --no-answers --package-format 2025-09 "${graph[@]}" --out graph "${graph_tests[@]}"
same "2025-09: status" "$status" 0
same "2025-09: every file" "$(tree graph)" "$(cat "$here/2025-09.sums")"
# And again: the same bytes over the package it wrote, problem.yaml (its
# uuid too) as it was; and in another folder, the same bytes but the uuid.
cp graph/problem.yaml first.yaml
run --no-answers --package-format 2025-09 "${graph[@]}" --out graph "${graph_tests[@]}"
same "2025-09 again: every file" "$(tree graph)" "$(cat "$here/2025-09.sums")"
cmp -s graph/problem.yaml first.yaml && ok || bad "2025-09 again: problem.yaml was written again"
mkdir other && run --no-answers --package-format 2025-09 "${graph[@]}" --out other/graph "${graph_tests[@]}"
same "2025-09 in another folder: every file" "$(tree other/graph)" "$(cat "$here/2025-09.sums")"
same "2025-09 in another folder: another uuid" \
    "$(grep -c "$(grep '^uuid: ' first.yaml)" other/graph/problem.yaml)" 0
}

# ---- the yaml of both formats, and the invalid inputs ----------------------
section_formats() {
run --no-answers --package-format 2025-09 "${graph[@]}" --out graph "${graph_tests[@]}"
same "2025-09: status" "$status" 0
args='input_validator_args:
  pairlist: ["--n", "1..100000", "--m", "0..200000", "--weight", "1..1000000000", "--no-self-pairs", "--no-repeated-pairs", "--unordered", "--eol", "lf", "--weight-rows", "1"]'
same "2025-09: data/secret/test_group.yaml" "$(cat graph/data/secret/test_group.yaml)" "$args"
same "2025-09: data/invalid_input/test_group.yaml" "$(cat graph/data/invalid_input/test_group.yaml)" "$args"
[ ! -e graph/data/testdata.yaml ] && [ ! -e graph/data/sample ] && ok || bad "2025-09: a testdata.yaml or an empty sample"
same "2025-09: problem.yaml keys" "$(cut -d: -f1 graph/problem.yaml)" "problem_format_version
name
uuid"
grep -Eq '^uuid: [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$' graph/problem.yaml && ok ||
    bad "2025-09: no random (version 4) UUID in problem.yaml"
same "2025-09: a description for each test" "$(sed -n 's/^description: "\(band[0-9a-z_]*\.txt\): N = 100, .*"$/\1/p' graph/data/secret/*.yaml | wc -l)" 7
# The README's first step: the tests as written meet the limits.
launch "$validator" "${graph[@]}" "${graph_tests[@]}" 2> err
same "the README's check of the tests: status" "$?" 0
# Each invalid input: rejected by the package's run script with 43, for
# the reason it was made for, which its description gives in the check's
# own words.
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
    same "2025-09: $name: its description names the fault" \
        "$(sed -n 's/^description: ".*; pairlist_validate: \(.*\)"$/\1/p' "graph/data/invalid_input/$name.yaml")" "$name.in:$fault"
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
run --no-answers --package-format 2025-09 --eol crlf --connected --out plain "$testset/sample.txt"
same "2025-09 plain: the invalid inputs" "$(cd plain/data/invalid_input && ls *.in)" "line_ends.in
n_out_of_range.in
not_connected.in
weight_out_of_range.in"
same "2025-09 plain: test_group.yaml, the package's LF" "$(cat plain/data/sample/test_group.yaml)" 'input_validator_args:
  pairlist: ["--connected", "--eol", "lf"]'
same "2025-09 plain: N below the format's, as none is above it" "$(head -n 1 plain/data/invalid_input/n_out_of_range.in | tr -d '\r')" \
    "0 6"
# A tree task: M = N - 1 broken, and M = N - 1 kept with a cycle (and so
# an index apart), for trees of each size the cycle is made differently.
for n in 2 3 4 7; do
    { echo "$n $((n - 1))"; seq -s ' ' "$n"; for k in $(seq 2 "$n"); do echo "$((k / 2)) $k"; done; } > "tree$n.txt"
    rm -rf tree
    run --no-answers --package-format 2025-09 --tree --eol lf --weight-rows 1 --sample "tree$n" --out tree "tree$n.txt"
    same "tree N = $n: status" "$status" 0
    same "tree N = $n: the invalid inputs" "$(cd tree/data/invalid_input && ls *.in)" "line_ends.in
n_out_of_range.in
tree_cycle.in
tree_m_not_n_minus_1.in
weight_out_of_range.in"
    same "tree N = $n: the cycle keeps M = N - 1" "$(head -n 1 tree/data/invalid_input/tree_cycle.in)" "$n $((n - 1))"
    run_script tree/input_validators/pairlist/run < tree/data/invalid_input/tree_cycle.in 2> err
    same "tree N = $n: the cycle: status" "$?" 43
    grep -q 'closes a cycle (--tree)' err && ok || bad "tree N = $n: the cycle is refused for another reason: $(cat err)"
    run_script tree/input_validators/pairlist/run < tree/data/invalid_input/tree_m_not_n_minus_1.in 2> err
    same "tree N = $n: one pair more: the fault" "$(cat err)" "<stdin>:1:3: expected M = N - 1 = $((n - 1)) (--tree), found $n"
done
# The words of a graph's structure: an invalid input for each that breaks it,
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
    run --no-answers --package-format 2025-09 "${given[@]}" --out words "$sample"
    same "2025-09 $words: status" "$status" 0
    run_script words/input_validators/pairlist/run < "words/data/invalid_input/$name.in" > out 2> err
    same "2025-09 $words: $name: status" "$?" 43
    same "2025-09 $words: $name: the fault" "$(cat err)" "<stdin>:$fault"
done <<< "$cases"
# Legacy: the flags as one string; tests in CR LF (--eol crlf) packaged
# in LF, the format's, and the same as the LF tests give.
run "${graph[@]}" --no-answers --eol crlf --out legacy "${graph_crlf[@]}"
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


# ---- a task of files of several tests: the words to the validator, the ----
# pictures side by side, and the invalid inputs of T and of the sums
section_cases() {
mkdir -p cases
# 3 tests: N 3, 2, 1 (sum 6), M 3, 1, 0 (sum 4).
printf '3\r\n3 3\r\n1 2 3\r\n4 2 1\r\n1 2\r\n2 3\r\n3 1\r\n2 1\r\n5 6\r\n7 8\r\n2 1\r\n1 0\r\n9\r\n9\r\n' > cases/sample.txt
words=(--cases 1..100 --sum-n 20 --sum-m 30 --no-self-pairs)
run --no-answers --package-format 2025-09 "${words[@]}" --out multi cases/sample.txt
same "cases: status" "$status" 0
same "cases: the sum it cannot make, and the note on answers" "$err" \
"pairlist_package: data/invalid_input/: no input for --sum-m made of the sample: it would break another rule first: sum_m_above.in:41:1: case 10: the sum of N passes 20 (--sum-n): 21 with this test's
$no_answers_note"
same "cases: the words to the validator" "$(cat multi/data/sample/test_group.yaml)" 'input_validator_args:
  pairlist: ["--no-self-pairs", "--eol", "lf", "--cases", "1..100", "--sum-n", "20..20", "--sum-m", "30..30"]'
same "cases: the sample's description" "$(cat multi/data/sample/sample.yaml)" \
    'description: "sample.txt: T = 3, sum of N = 6, sum of M = 4; N up to 3, M up to 3; weights 1 to 9 and 1 to 9; 4 distinct pairs, 0 repeated, 0 with i = j"'
same "cases: the sample's picture, its tests side by side" "$(grep -c 'fill="#808080"' multi/data/sample/sample.svg)" 3
same "cases: the invalid inputs" "$(cd multi/data/invalid_input && ls *.in | tr '\n' ' ')" \
    "line_ends.in n_out_of_range.in self_pair.in sum_n_above.in t_more_than_tests.in t_out_of_range.in weight_out_of_range.in "
# invalid input | its fault, as the package's validator finds it
invalid="t_out_of_range|1:1: expected T from 1 to 100 (--cases), found 101
t_more_than_tests|15:1: case 4: expected N, found the end of the file (the file holds 3 of the T = 4 tests whole)
sum_n_above|41:1: case 10: the sum of N passes 20 (--sum-n): 21 with this test's
self_pair|5:1: case 1: the pair 1 1 has i = j (--no-self-pairs)
n_out_of_range|2:1: case 1: expected N from 1 to 2147483647, found 0"
while IFS='|' read -r name fault; do
    run_script multi/input_validators/pairlist/run < "multi/data/invalid_input/$name.in" > out 2> err
    same "cases: $name: status" "$?" 43
    same "cases: $name: the fault" "$(cat err)" "<stdin>:$fault"
    same "cases: $name: its description" \
        "$(sed -n 's/^description: ".*; pairlist_validate: \(.*\)"$/\1/p' "multi/data/invalid_input/$name.yaml")" "$name.in:$fault"
done <<< "$invalid"
same "cases: sum_n_above is the sample's tests 4 times over" "$(head -n 1 multi/data/invalid_input/sum_n_above.in) $(wc -l < multi/data/invalid_input/sum_n_above.in)" \
    "12 53"
run_script multi/input_validators/pairlist/run < multi/data/sample/sample.in > out 2> err
same "cases: the sample, valid to the package's validator" "$?:$(cat err)" "42:"
# T at the top of its range: no T one more; sums that T's range leaves
# no room to pass, each said.
rm -rf multi
run --no-answers --package-format 2025-09 --cases 3 --sum-n 6 --sum-m 4 --out multi cases/sample.txt
same "cases, T fixed: status" "$status" 0
same "cases, T fixed: what it cannot make" "$(sed '$d' <<< "$err")" \
"pairlist_package: data/invalid_input/: no input for --sum-n made of the sample: its tests again until the sum passes would take T past --cases
pairlist_package: data/invalid_input/: no input for --sum-m made of the sample: its tests again until the sum passes would take T past --cases"
same "cases, T fixed: the invalid inputs" "$(cd multi/data/invalid_input && ls *.in | tr '\n' ' ')" \
    "line_ends.in n_out_of_range.in t_out_of_range.in weight_out_of_range.in "
# A single test under --cases is refused, naming its fault.
run --no-answers --cases 1..5 --out single "$testset/sample.txt"
same "cases, a single test: status" "$status" 1
same "cases, a single test: the fault" "$err" "$testset/sample.txt:1:2: expected CR LF after T, found a blank"
}


# ---- problem.yaml from the options, as each format has it -------------------
# yaml_case FORMAT WORDS YAML [TIMELIMIT]: the package of sample.txt with
# the words (";" between them) has problem.yaml YAML but its uuid line,
# and .timelimit TIMELIMIT (none without).  2025-09's uuid is --uuid's or
# one drawn at random; legacy has neither a uuid nor a format version.
yaml_case() {
    local format=$1 words=$2 yaml=$3 timelimit=${4:-} options uuid want
    IFS=';' read -ra options <<< "$words"
    rm -rf p
    run --no-answers --package-format "$format" "${options[@]}" --out p sample.txt
    same "$format $words: status" "$status" 0
    same "$format $words: problem.yaml" "$(grep -v '^uuid: ' p/problem.yaml)" "$yaml"
    same "$format $words: .timelimit" "$(cat p/.timelimit 2> /dev/null)" "$timelimit"
    if [ "$format" = 2025-09 ]; then
        uuid=$(sed -n 's/^uuid: //p' p/problem.yaml)
        want=$(sed -n 's/.*--uuid;\([^;]*\).*/\1/p' <<< "$words")
        [ -n "$want" ] || grep -Eqx '[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}' <<< "$uuid" ||
            bad "$format $words: the uuid $uuid is not a random one"
        [ -z "$want" ] || same "$format $words: --uuid" "$uuid" "$want"
    else
        same "$format $words: no uuid, no version" "$(grep -c '^uuid:\|^problem_format_version:' p/problem.yaml)" 0
    fi
}
section_problem_yaml() {
cp "$testset/sample.txt" .
yaml_case legacy "--name;Pairs" 'name: "Pairs"'
yaml_case legacy '--name;Tree "Diameter" \ 2' 'name: "Tree \"Diameter\" \\ 2"'
yaml_case legacy "--name;a"$'\t'"b" 'name: "a\x09b"'
yaml_case legacy "--license;cc0;--rights-owner;Setters, Inc." 'name: "p"
license: "cc0"
rights_owner: "Setters, Inc."'
yaml_case legacy "--license;cc by-sa;--author;Ada;--author;Bob Smith" 'name: "p"
author: "Ada, Bob Smith"
license: "cc by-sa"'
yaml_case legacy "--license;public domain" 'name: "p"
license: "public domain"'
yaml_case legacy "--time-limit;3;--name;Ünïcödé" 'name: "Ünïcödé"' 3
yaml_case 2025-09 "--name;Pairs" 'problem_format_version: 2025-09
name: "Pairs"'
yaml_case 2025-09 "--author;Ada;--author;Bob;--license;cc0;--time-limit;2" 'problem_format_version: 2025-09
name: "p"
credits:
  authors:
    - "Ada"
    - "Bob"
license: "cc0"
limits:
  time_limit: 2'
yaml_case 2025-09 "--uuid;01234567-89ab-cdef-0123-456789ABCDEF;--license;permission;--rights-owner;Them" \
    'problem_format_version: 2025-09
name: "p"
license: "permission"
rights_owner: "Them"'
# The folder's name after its links is the default name.
mkdir real && ln -s real link
run --no-answers --out link sample.txt
same "a link to the folder: status" "$status" 0
same "a link to the folder: its name" "$(cat real/problem.yaml)" 'name: "real"'
# An existing problem.yaml, written by hand, is kept; the keys the options
# disagree with are named, in whatever form the file has them.
printf '%s\n' "problem_format_version: '2025-09'" 'name:' '  en: Pairs   # the title' 'uuid: "0-1"' \
    'credits: Ada' 'license: cc0' 'limits:' '  time_limit: 2.0' > own.yaml
mkdir own && cp own.yaml own/problem.yaml
run --no-answers --package-format 2025-09 --name Pairs --author Ada --license cc0 --time-limit 2 --out own sample.txt
same "own problem.yaml, the options agree: status" "$status" 0
same "own problem.yaml, the options agree: nothing but the note" "$err" "$no_answers_note"
cmp -s own.yaml own/problem.yaml && ok || bad "own problem.yaml: rewritten"
run --no-answers --package-format 2025-09 --name Other --author Ada --author Bob --license "cc by" --rights-owner X \
    --time-limit 3 --uuid 01234567-89ab-cdef-0123-456789abcdef --out own sample.txt
same "own problem.yaml, the options disagree: status" "$status" 0
same "own problem.yaml, the options disagree: the keys" "$err" \
    "pairlist_package: own/problem.yaml is kept as it is, and differs from the options given in: name, uuid, credits.authors, license, rights_owner, limits.time_limit
$no_answers_note"
cmp -s own.yaml own/problem.yaml && ok || bad "own problem.yaml: rewritten"
run --no-answers --out own sample.txt
same "own problem.yaml, another format: the key" "$err" \
    "pairlist_package: own/problem.yaml is kept as it is, and differs from the options given in: problem_format_version
$no_answers_note"
printf '%s\n' 'name: "Pairs"' 'author: Ada, Bob' > own/problem.yaml
printf '5\n' > own/.timelimit
run --no-answers --name Pairs --author Ada --author Bob --time-limit 4 --out own sample.txt
same "own legacy problem.yaml and .timelimit: the differences" "$err" \
    "pairlist_package: own/.timelimit is kept as it is, and its seconds differ from --time-limit
$no_answers_note"
same "own .timelimit: kept" "$(cat own/.timelimit)" 5
# The keys in the forms YAML has for them, a 2025-09 problem.yaml's own
# (after its version and name): the options' words | its keys | what the
# run says of them before the note (nothing where they agree).
kept='pairlist_package: own/problem.yaml is kept as it is'
cases='--time-limit;3|limits: {time_limit: 3}|
--time-limit;3|limits: {memory: 2048, "time_limit": 3.0}  # the judges|
--time-limit;3|limits: {\n    memory: 2048,\n    time_limit: 3,  # seconds\n  }|
--time-limit;3|limits:\n  {time_limit: 3}|
--time-limit;3|limits:\n  '"'"'time_limit'"'"': 3|
--time-limit;3|limits: {time_limit: 4}|'"$kept"', and differs from the options given in: limits.time_limit
--time-limit;3|limits: {memory: 2048}|'"$kept"', and differs from the options given in: limits.time_limit
--time-limit;3|limits: {time_limit:3}|'"$kept"', and its limits.time_limit is in a form pairlist_package does not read, not compared with the options given
--time-limit;3|limits: {time_limit: !!int 3}|'"$kept"', and its limits.time_limit is in a form pairlist_package does not read, not compared with the options given
--time-limit;3|limits:\n  time_limit: *limit|'"$kept"', and its limits.time_limit is in a form pairlist_package does not read, not compared with the options given
--author;Ada;--author;Bob|credits: {authors: [Ada, "Bob"]}|
--author;Ada;--author;Bob|credits: {authors: [\n    Ada,\n    Bob\n  ]}|
--author;Ada;--author;Bob|credits: {authors: [Ada]}|'"$kept"', and differs from the options given in: credits.authors
--license;cc0;--rights-owner;Them;--time-limit;3|rights_owner: Them\nlicense: >\n  cc0\nlimits: {time_limit: [3, {a: b}]}|'"$kept"', and its license, limits.time_limit are in a form pairlist_package does not read, not compared with the options given
--license;cc0;--rights-owner;Them;--time-limit;3|rights_owner: Them\nlicense: cc by\nlimits: {time_limit: &t 3}|'"$kept"', and differs from the options given in: license; its limits.time_limit is in a form pairlist_package does not read, not compared with the options given'
while IFS='|' read -r words yaml want; do
    rm -rf own && mkdir own && printf "problem_format_version: 2025-09\nname: Pairs\n$yaml\n" > own/problem.yaml
    cp own/problem.yaml own.yaml
    IFS=';' read -r -a given <<< "$words"
    run --no-answers --package-format 2025-09 --name Pairs "${given[@]}" --out own sample.txt
    same "own problem.yaml ${yaml//\\n/ }: status" "$status" 0
    same "own problem.yaml ${yaml//\\n/ }: what is said" "$err" "${want:+$want$'\n'}$no_answers_note"
    cmp -s own.yaml own/problem.yaml && ok || bad "own problem.yaml ${yaml//\\n/ }: rewritten"
done <<< "$cases"
# One that cannot be read: the run ends before anything is written.
mkdir -p unread/problem.yaml
run --no-answers --name Pairs --out unread sample.txt
same "an unreadable problem.yaml: status" "$status" 2
same "an unreadable problem.yaml: nothing written" "$(ls -A unread)" problem.yaml
}

# ---- over an existing package ------------------------------------------------
section_existing() {
run --no-answers --out problem
mkdir -p problem/statement problem/submissions/accepted
echo '\problemname{Pairs}' > problem/statement/problem.en.tex
echo 'print(0)' > problem/submissions/accepted/zero.py
echo 'name: Pairs' > problem/problem.yaml
mkdir -p problem/input_validators/other && echo keep > problem/input_validators/other/run
snapshot problem > before
run --no-answers --out problem
same "again: status" "$status" 0
same "again: every file as it was" "$(snapshot problem)" "$(cat before)"
# --eol says what the tests are: the set's CR LF tests are not LF ones,
# and the package stays as it was.
run --no-answers --eol lf --out problem
same "lf: status" "$status" 1
same "lf: the fault" "$(cat err)" "$testset/band17_cycle17.txt:1:9: expected LF after M, found CR"
same "lf: every file as it was" "$(snapshot problem)" "$(cat before)"
same "lf: no staging folder left" "$(ls -A problem | grep -c '^\.pairlist_package')" 0
# A data/ of someone else's: refused, untouched; --force replaces it.
mkdir -p theirs/data/secret && echo mine > theirs/data/secret/mine.in
snapshot theirs > before
run --no-answers --out theirs
same "theirs: status" "$status" 2
same "theirs: the refusal" "$err" "pairlist_package: theirs/data was not written by pairlist_package; --force replaces it"
same "theirs: untouched" "$(snapshot theirs)" "$(cat before)"
run --no-answers --force --out theirs
same "theirs --force: status" "$status" 0
[ ! -e theirs/data/secret/mine.in ] && [ -f theirs/data/secret/band3_random.in ] && ok || bad "theirs --force: not replaced"
run --no-answers --out file/x
same "a folder in a file: status" "$status" 2
echo x > plain
run --no-answers --out plain
same "a file as the problem folder: status" "$status" 2
same "a file as the problem folder: the refusal" "$err" "pairlist_package: plain is not a folder"
}

# ---- the answers, and failures midway: the old package whole, nothing left ---
section_failures() {
[ "$script" = sh ] || skip "a solution is a shell script, which this edition cannot run"
run --no-answers --out problem
echo 'name: Pairs' > problem/problem.yaml
snapshot problem > before
# A solution that fails on the fifth test of the set's order, random_n13
# (N = 13), after four that it answered.
printf '#!/bin/sh\nread n m\n[ "$n" = 13 ] && exit 3\necho "$n"\n' > fails
printf '#!/bin/sh\nkill -9 $$\n' > killed
printf '#!/bin/sh\nread n m\necho "$n $m"\n' > answers
# A solution that hangs on its first test, and starts a program that
# would outlive it: the time limit ends both.
printf '#!/bin/sh\nsleep 300 &\necho $! > "%s/sleeper"\nwait\n' "$work" > hangs
chmod +x fails killed answers hangs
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
run --solution ./hangs --solution-time 1 --out problem
same "a hanging solution: status" "$status" 2
same "a hanging solution: named, and ended" "$err" \
    "pairlist_package: the solution ./hangs was still running after 1 s (--solution-time) on $testset/band17_cycle17.txt, and was ended; nothing is written"
same "a hanging solution: the old package whole" "$(snapshot problem)" "$(cat before)"
# Ended: gone, or a zombie that no one has reaped yet.
[[ $(ps -o stat= -p "$(cat sleeper)") =~ ^(Z.*)?$ ]] && ok || bad "a hanging solution: what it started still runs"
run --solution ./missing --out problem
same "no such solution: status" "$status" 2
same "no such solution: the old package whole" "$(snapshot problem)" "$(cat before)"
# A file size limit: the validator's copy does not fit.
(ulimit -f 64; launch "$package" --no-answers --out problem > out 2> err)
same "a file size limit: status" "$?" 2
error_of "file size limit"
same "a file size limit: the reason" "$(grep -c "$message" err)" 1
same "a file size limit: the old package whole" "$(snapshot problem)" "$(cat before)"
# A test that breaks a constraint: status 1, its fault, nothing written.
run --no-answers --n 1..50 --out problem
same "a broken constraint: status" "$status" 1
same "a broken constraint: the fault" "$err" "$testset/band17_cycle17.txt:1:1: expected N from 1 to 50 (--n), found 100"
same "a broken constraint: the old package whole" "$(snapshot problem)" "$(cat before)"
# A solution that answers: NAME.ans is its output, within its time.
run --solution ./answers --solution-time 100 --out problem
same "answers: status" "$status" 0
same "answers: nothing said" "$err" ""
same "answers: sample.ans" "$(cat problem/data/sample/sample.ans)" "3 6"
same "answers: one .ans for each .in" "$(ls problem/data/*/*.ans | wc -l)" "$(ls problem/data/*/*.in | wc -l)"
same "answers: each .ans the solution's" \
    "$(for f in problem/data/*/*.in; do [ "$(./answers < "$f")" = "$(cat "${f%.in}.ans")" ] || echo "$f"; done)" ""
}

# ---- --plan: the tests made by pairlist_generate, one line each -------------
section_plan() {
[ "$script" = sh ] || skip "a solution is a shell script, which this edition cannot run"
printf '#!/bin/sh\nread n m\necho "$n"\n' > first
chmod +x first
printf '# the graph task\nsample: pairlist_generate --n 5 --m 4 --seed 1\n\n  tree: pairlist_generate --n 50 --tree --seed 2  # a tree\n' > plan
for format in legacy 2025-09; do
    folder=p${format//-/}
    run "${graph[@]}" --package-format "$format" --solution ./first --out "$folder" --plan plan
    same "plan $format: status" "$status" 0
    same "plan $format: the tests" "$(cd "$folder/data" && ls sample/*.in secret/*.in)" "sample/sample.in
secret/tree.in"
    launch "$generator" "${graph[@]}" --n 50 --tree --seed 2 > made
    same "plan $format: the test is the line's command's" "$(cmp made "$folder/data/secret/tree.in" && echo same)" same
    description=$(cat "$folder/data/secret/tree".{desc,yaml} 2> /dev/null)
    same "plan $format: the description names the command" \
        "$(grep -c -- "made by pairlist_generate .*--n 50 --tree --seed 2" <<< "$description")" 1
done
same "plan legacy: pictures" "$(ls plegacy/data/secret/)" "tree.ans
tree.desc
tree.in
tree.svg"
same "plan 2025-09: no picture (BAPCtools' generate keeps none)" "$(ls p202509/data/secret/*.svg 2> /dev/null)" ""
same "plan legacy: no generators/ (problemtools would check it), no .gitignore" \
    "$(ls -d plegacy/generators plegacy/.gitignore 2> /dev/null)" ""
same "plan 2025-09: data/ holds only what generators.yaml makes (its list in generators/)" \
    "$(cd p202509 && find data generators .gitignore -type f ! -path 'generators/pairlist_generate/*.cpp' \
        ! -path 'generators/pairlist_generate/*.h' | LC_ALL=C sort | grep -v '^data/invalid_input/')" ".gitignore
data/sample/sample.ans
data/sample/sample.in
data/sample/sample.yaml
data/sample/test_group.yaml
data/secret/test_group.yaml
data/secret/tree.ans
data/secret/tree.in
data/secret/tree.yaml
generators/.pairlist_package
generators/generators.yaml
generators/pairlist_generate/README
generators/pairlist_generate/build
generators/pairlist_generate/pairlist_generate
generators/pairlist_generate/run"
same "plan 2025-09: the generator's scripts run" \
    "$(cd p202509/generators/pairlist_generate && ls -l build run pairlist_generate | cut -c4,7,10 | sort -u)" xxx
# Each rule of generators.yaml, read as BAPCtools reads it: generate: the
# command run in generators/ (its first word the generator's folder's run),
# in: and yaml: a double-quoted YAML string, the file's bytes.
yaml_string() { printf '%b' "$(sed -e 's/^"//' -e 's/"$//' -e 's/\\"/"/g' -e 's/\\x\([0-9a-f][0-9a-f]\)/\\x\1/g' <<< "$1")"; }
rules=$(awk '/^      [A-Za-z0-9_.-]+:$/ { name = $1 } /^        (generate|in|yaml): / { key = $1; sub(/^ *[a-z]+: /, ""); print name key "\t" $0 }' \
    p202509/generators/generators.yaml)
groups=$(awk '/^  [^ ]/ { group = $1; tests = 0 } /^    [^ ]/ { tests = $1 == "data:" }
    tests && /^      [A-Za-z0-9_.-]+:$/ { print group "/" $1 }' p202509/generators/generators.yaml | tr -d ':' | tr '\n' ' ')
same "plan 2025-09: generators.yaml has every test of data/, in its group" "$groups" \
    "sample/sample secret/tree $(cd p202509/data && ls invalid_input/*.in | sed 's/\.in$//' | tr '\n' ' ')"
while IFS=$'\t' read -r key value; do
    name=${key%%:*} kind=${key#*:} kind=${kind%:}
    file=$(ls p202509/data/*/"$name.${kind/generate/in}")
    if [ "$kind" = generate ]; then
        command=$(yaml_string "$value")
        (cd p202509/generators && run_script ./pairlist_generate/run ${command#pairlist_generate }) > remade
    else
        yaml_string "$value" > remade
    fi
    same "plan 2025-09: $name's $kind: remakes its bytes" "$(cmp remade "$file" && echo same)" same
done <<< "$rules"
same "plan 2025-09: each group's test_group.yaml there as it is" \
    "$(for g in sample secret invalid_input; do sed -n "/^  $g:/,/^    data:/p" p202509/generators/generators.yaml | sed -n '3,/^    data:/p' | sed '$d' | sed 's/^      //' | cmp - "p202509/data/$g/test_group.yaml" && echo same; done | sort -u)" same
same "plan 2025-09: no solution line without an accepted submission, and the run says so" \
    "$(grep -c '^solution:' p202509/generators/generators.yaml)" 0
mkdir -p p202509/submissions/accepted && cp first p202509/submissions/accepted/first.sh
run "${graph[@]}" --package-format 2025-09 --solution ./first --out p202509 --plan plan
same "plan 2025-09 again: status (generators/ and data/ its own)" "$status" 0
same "plan 2025-09 again: the solution line names the accepted submission" \
    "$(grep '^solution:' p202509/generators/generators.yaml)" 'solution: "/submissions/accepted/first.sh"'
# An earlier version's 2025-09 plan package: data/ with its list, no generators/.
cp -r p202509 pold && mv pold/generators/.pairlist_package pold/data/ && rm -r pold/generators
run "${graph[@]}" --package-format 2025-09 --solution ./first --out pold --plan plan
same "plan 2025-09 over a data/ with the list of an earlier version: status" "$status" 0
same "plan 2025-09 over a data/ with the list of an earlier version: the list moved" \
    "$(ls -A pold/data | grep -c pairlist_package) $(ls -A pold/generators | grep -c pairlist_package)" "0 1"
for format in legacy 2025-09; do
    run "${graph[@]}" --package-format "$format" --solution ./first --out p202509 tests/band1_parity.txt
    same "a package without a plan over a plan's ($format): refused" "$status $err" "2 pairlist_package: p202509/generators is there, and this package has none (only a 2025-09 --plan package has one); remove it first, or give --plan with --package-format 2025-09"
done
touch p202509/generators/mine.py
run "${graph[@]}" --package-format 2025-09 --solution ./first --out p202509 --plan plan
same "plan 2025-09: a setter's file in generators/: refused" "$status $err" "2 pairlist_package: p202509/generators holds what pairlist_package did not write: mine.py; --force replaces it all"
printf 'a: pairlist_generate --n 5\n# fine\nb pairlist_generate --n 5\n' > bad
run "${graph[@]}" --solution ./first --out pbad --plan bad
same "a bad line: status" "$status" 2
same "a bad line: its number" "$err" "pairlist_package: bad:3: a test is \"NAME: pairlist_generate WORD...\", and this line has no \"NAME:\""
printf 'a: pairlist_generate --n 5 --seed {seed}\n' > braces
run "${graph[@]}" --solution ./first --out pbad --plan braces
same "a word with a brace: status" "$status" 2
printf 'a: pairlist_generate --n 5\nhuge: pairlist_generate --n 200000\n' > huge
run "${graph[@]}" --solution ./first --out pbad --plan huge
same "a test the task's words reject: status" "$status" 1
same "a test the task's words reject: named" "$err" "huge:2 huge:1:1: expected N from 1 to 100000 (--n), found 200000"
printf 'a: pairlist_generate --n 4 --m 10\n' > refused
run "${graph[@]}" --solution ./first --out pbad --plan refused
same "a line pairlist_generate refuses: status" "$status" 2
same "a line pairlist_generate refuses: named" "$(tail -n 1 <<< "$err")" \
    "pairlist_package: refused:1: a: pairlist_generate exited with status 2, the words refused (above); nothing is written"
}

# ---- a plan's generator's folder, as BAPCtools' generate builds it ------------
section_generator() {
[ "$script" = sh ] || skip "a solution is a shell script, which this edition cannot run"
printf '#!/bin/sh\nread n m\necho "$n"\n' > first
chmod +x first
printf 'sample: pairlist_generate --n 5 --m 4 --seed 1\ntree: pairlist_generate --n 50 --tree --seed 2\n' > plan
run "${graph[@]}" --package-format 2025-09 --solution ./first --out p --plan plan
same "generator: status" "$status" 0
folder=p/generators/pairlist_generate
shipped_folder generator "$folder" pairlist_generate "$generator_shipped" "$generator_sources"
same "generator: README" "$(head -n 1 "$folder/README")" "pairlist_generate: the generator of generators.yaml's tests, written by"
# With no program there, as where the package's generator was not kept:
# build compiles it, and the generator it makes remakes each plan test's
# bytes from its rule, as BAPCtools splits the words.
compiled_copy generator "$folder" "$work/copy" pairlist_generate "$generator" absent
for name in sample tree; do
    rule=$(grep -A 1 "^      $name:\$" p/generators/generators.yaml | sed -n 's/^        generate: "pairlist_generate \(.*\)"$/\1/p')
    (cd p/generators && "$work/copy/run" $rule) > remade
    same "generator: the compiled one remakes $name" "$(cmp remade p/data/*/"$name.in" && echo same)" same
done
# What a judge's build left in the folder is the package's own: a run
# over it replaces the folder whole.
cp -a copy/src "$folder/" && touch "$folder/pairlist_generate.new"
run "${graph[@]}" --package-format 2025-09 --solution ./first --out p --plan plan
same "generator: again over a build's src/: status" "$status" 0
same "generator: again over a build's src/: gone" "$(ls -d "$folder/src" "$folder/pairlist_generate.new" 2> /dev/null)" ""
}

# ---- --zip: the legacy package as DOMjudge imports it ------------------------------
section_zip() {
[ "$script" = sh ] || skip "a solution is a shell script, which this edition cannot run"
command -v zipinfo > /dev/null || skip "no zipinfo (unzip)"
printf '#!/bin/sh\nread n m\necho "$n"\n' > first
chmod +x first
mkdir -p zp/problem_statement
echo '\problemname{Z}' > zp/problem_statement/problem.en.tex
run "${graph[@]}" --solution ./first --time-limit 3 --out zp --zip zp.zip "${graph_tests[@]}"
same "zip: status" "$status" 0
same "zip: the statement DOMjudge will not have" "$err" "pairlist_package: zp.zip: the statement is LaTeX alone, which DOMjudge does not read: it will have none (problemtools' problem2pdf makes problem_statement/problem.pdf)"
same "zip: every file of the folder, sorted, .timelimit kept and no other dot file" \
    "$(zipinfo -1 zp.zip)" "$(cd zp && { echo .timelimit; find . -type f ! -name '.*' | sed 's|^\./||'; } | LC_ALL=C sort)"
same "zip: .timelimit" "$(unzip -p zp.zip .timelimit)" 3
same "zip: the modes" "$(zipinfo zp.zip | awk '/input_validators\/pairlist\/(build|run|pairlist_validate)$|problem.yaml$/ {print $1, $NF}')" \
"-rwxr-xr-x input_validators/pairlist/build
-rwxr-xr-x input_validators/pairlist/pairlist_validate
-rwxr-xr-x input_validators/pairlist/run
-rw-r--r-- problem.yaml"
mkdir unzipped && (cd unzipped && unzip -q ../zp.zip)
same "zip: the bytes of every file" "$(diff -r unzipped zp 2>&1 | grep -v '^Only in zp: \.pairlist_package$\|^Only in zp/data: \.pairlist_package$')" ""
cp zp.zip first.zip
run "${graph[@]}" --solution ./first --time-limit 3 --out zp --zip zp.zip "${graph_tests[@]}"
same "zip: two runs, the same bytes" "$(cmp first.zip zp.zip && echo same)" same
run "${graph[@]}" --solution ./first --out zp --zip other.zip "${graph_tests[@]}"
same "zip: another name: status" "$status" 2
same "zip: another name: refused" "$err" "pairlist_package: --zip: DOMjudge names the problem after the zip's file name, so it is zp.zip, not \"other.zip\""
run "${graph[@]}" --solution ./first --package-format 2025-09 --out zp --zip zp.zip "${graph_tests[@]}"
same "zip: 2025-09 refused" "$status" 2
# A problem.yaml's limits.time_limit against .timelimit, as DOMjudge holds
# them | status | standard error
disagree='pairlist_package: --zip: zt/problem.yaml'"'"'s limits.time_limit is not the seconds of .timelimit, and DOMjudge refuses a problem whose two time limits disagree'
unread='pairlist_package: --zip: zt/problem.yaml'"'"'s limits.time_limit is in a form pairlist_package does not read, so it cannot be checked against .timelimit, as DOMjudge will: write it as limits: {time_limit: SECONDS}'
cases='limits:\n  time_limit: 3.0\n|0|
limits:\n  time_limit: 4\n|2|'"$disagree"'
limits: {time_limit: 3}\n|0|
limits: {memory: 2048, time_limit: 3.0}  # the judges\n|0|
limits: { "time_limit" : 3 }\n|0|
limits:\n  {time_limit: 3}\n|0|
limits: {\n  memory: 1024,\n  time_limit: 3,\n}\n|0|
limits:\n  "time_limit": 3\n|0|
limits: {memory: 1024}\n|0|
limits: {time_limit: 4}\n|2|'"$disagree"'
limits: {memory: [1, 2], time_limit: 4}\n|2|'"$disagree"'
limits: {time_limit:3}\n|2|'"$unread"'
limits: {time_limit: !!float 3}\n|2|'"$unread"'
limits: {time_limit: {seconds: 3}}\n|2|'"$unread"'
limits: {time_limit: 3\n|2|'"$unread"'
limits: {time_limit: 3} 4\n|2|'"$unread"'
limits:\n  time_limit: &limit 3\n|2|'"$unread"''
while IFS='|' read -r yaml want_status want_err; do
    rm -rf zt && mkdir zt && printf "name: zt\n$yaml" > zt/problem.yaml
    run "${graph[@]}" --solution ./first --time-limit 3 --out zt --zip zt.zip "${graph_tests[@]}"
    same "zip: time limits ${yaml//$'\n'/ }: status" "$status" "$want_status"
    [ "$want_status" = 0 ] || same "zip: time limits ${yaml//$'\n'/ }: refused" "$err" "$want_err"
done <<< "$cases"
printf '3 s\n' > zt/.timelimit && rm zt/problem.yaml
run "${graph[@]}" --solution ./first --out zt --zip zt.zip "${graph_tests[@]}"
same "zip: a .timelimit not a number: refused" "$status $err" "2 pairlist_package: --zip: zt/.timelimit is not a number, and DOMjudge refuses the problem"
}

# ---- the command line: each refusal, each name rule ---------------------------
section_command_line() {
cp "$testset/sample.txt" "$testset/band3_random.txt" .
for name in Sample _x 1 x_ test_group foo.in a.b-c "$(printf 'n%.0s' $(seq 248))" "$(printf 'n%.0s' $(seq 249))"; do
    cp sample.txt "$name.txt"
done
cp sample.txt foo.in
mkdir bad-name && ln -s bad-name fine && mkdir good && ln -s good bad_link
long248=$(printf 'n%.0s' $(seq 248)) long249=$(printf 'n%.0s' $(seq 249))
# arguments, ";" between words | status | standard error
cases="--eol;cr;--no-answers;--out;p|2|pairlist_package: --eol takes crlf or lf, not \"cr\"
--package-format;2023-07;--no-answers;--out;p|2|pairlist_package: --package-format takes legacy or 2025-09, not \"2023-07\"
--no-answers;sample.txt|2|pairlist_package: --out PROBLEM_DIR names no folder
--out;p;sample.txt|2|pairlist_package: each test needs its answer NAME.ans, as the format and the judges ask: give --solution PROGRAM, or --no-answers to add the answers later
--solution;./s;--no-answers;--out;p|2|pairlist_package: --solution and --no-answers: give one of them
--solution;;--out;p|2|pairlist_package: --solution names no program
--solution-time;5;--no-answers;--out;p|2|pairlist_package: --solution-time is the time of --solution, which is not given
--solution;./s;--solution-time;0;--out;p|2|pairlist_package: --solution-time takes whole seconds from 1 to 2147483647, not \"0\"
--solution;./s;--solution-time;1.5;--out;p|2|pairlist_package: --solution-time takes whole seconds from 1 to 2147483647, not \"1.5\"
--no-answers;--time-limit;2147483648;--out;p|2|pairlist_package: --time-limit takes whole seconds from 1 to 2147483647, not \"2147483648\"
--no-answers;--license;gpl;--out;p|2|pairlist_package: --license takes unknown, public domain, cc0, cc by, cc by-sa, educational or permission, not \"gpl\"
--no-answers;--license;cc0;--out;p|2|pairlist_package: --license cc0 needs a rights owner: give --rights-owner, or --author (the authors own the rights)
--no-answers;--license;public domain;--rights-owner;X;--out;p|2|pairlist_package: --rights-owner with --license \"public domain\": the format gives such a problem no rights owner
--no-answers;--uuid;01234567-89ab-cdef-0123-456789abcdef;--out;p|2|pairlist_package: --uuid is for --package-format 2025-09: the legacy problem.yaml has no uuid
--no-answers;--package-format;2025-09;--uuid;0123456789abcdef;--out;p|2|pairlist_package: --uuid takes a UUID, 8-4-4-4-12 hexadecimal digits, not \"0123456789abcdef\"
--no-answers;--name;;--out;p|2|pairlist_package: --name is empty
--no-answers;--author;$(printf 'A\377')B;--out;p|2|pairlist_package: --author is not UTF-8 text: \"$(printf 'A\377')B\"
--no-answers;--sample;nosuch;--out;p;sample.txt|2|pairlist_package: --sample nosuch names no test
--no-answers;--out;p;sample.txt;Sample.txt|2|pairlist_package: sample.txt and Sample.txt would both be Sample; nothing is written
--no-answers;--out;p;sample.txt;sample.in|2|pairlist_package: sample.txt and sample.in would both be sample; nothing is written
--no-answers;--out;p;_x.txt|2|pairlist_package: the test _x.txt would be named _x, not a name the judges take (a letter or digit, then letters, digits, _ . -)
--no-answers;--out;p;$long249.txt|2|pairlist_package: the test $long249.txt would have a name of 249 characters, and the judges take 248 at most
--no-answers;--package-format;2025-09;--out;p;test_group.txt|2|pairlist_package: the test test_group.txt would be named test_group, which 2025-09 keeps for a group's test_group.yaml
--no-answers;--out;tree-legacy;sample.txt|2|pairlist_package: the problem folder tree-legacy is named \"tree-legacy\", and the format takes only lowercase letters a-z and digits 0-9 in a problem's name
--no-answers;--out;graph_1;sample.txt|2|pairlist_package: the problem folder graph_1 is named \"graph_1\", and the format takes only lowercase letters a-z and digits 0-9 in a problem's name
--no-answers;--out;Pairs;sample.txt|2|pairlist_package: the problem folder Pairs is named \"Pairs\", and the format takes only lowercase letters a-z and digits 0-9 in a problem's name
--no-answers;--out;fine;sample.txt|2|pairlist_package: the problem folder fine is named \"bad-name\", and the format takes only lowercase letters a-z and digits 0-9 in a problem's name
--no-answers;--out;.;sample.txt|2|pairlist_package: the problem folder . is named \"${work##*/}\", and the format takes only lowercase letters a-z and digits 0-9 in a problem's name
--no-answers;--out;p;--bogus|2|pairlist_package: --bogus is no option (--help lists them)"
while IFS='|' read -r arguments want_status want_err; do
    IFS=';' read -ra words <<< "$arguments"
    run "${words[@]}"
    same "$arguments: status" "$status" "$want_status"
    same "$arguments: standard error" "$err" "$want_err"
done <<< "$cases"
[ ! -e p ] && [ ! -e tree-legacy ] && [ "$(ls -A bad-name)" = "" ] && ok || bad "a refused command line wrote something"
# The names taken: each test's name, .txt or .in off; the samples.
# arguments | the package's tests
cases="--out;p;sample.txt;band3_random.txt|sample/sample.in secret/band3_random.in
--out;p;1.txt;x_.txt;a.b-c.txt;foo.in|secret/1.in secret/a.b-c.in secret/foo.in secret/x_.in
--out;p;$long248.txt|secret/$long248.in
--out;p;test_group.txt|secret/test_group.in
--out;p;Sample.txt;band3_random.txt|sample/Sample.in secret/band3_random.in
--sample;band3_random;--out;p;sample.txt;band3_random.txt|sample/band3_random.in secret/sample.in
--sample;band3_random;--sample;SAMPLE;--out;p;sample.txt;band3_random.txt|sample/band3_random.in sample/sample.in
--package-format;2025-09;--out;p;Sample.txt;band3_random.txt|invalid_input/line_ends.in invalid_input/n_out_of_range.in invalid_input/weight_out_of_range.in sample/Sample.in secret/band3_random.in
--out;bad_link;sample.txt|sample/sample.in"
while IFS='|' read -r arguments want; do
    IFS=';' read -ra words <<< "$arguments"
    folder=p
    [[ $arguments == *bad_link* ]] && folder=bad_link
    rm -rf p
    run --no-answers "${words[@]}"
    same "$arguments: status" "$status" 0
    same "$arguments: the package's tests" "$(cd "$folder/data" && ls */*.in | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" "$want"
done <<< "$cases"
run --version
same "--version" "$out" "pairlist_package $(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$here/../../CMakeLists.txt")"
}

# ---- what a setter may hand the package by accident -------------------------
# Each case in an empty folder of its own that holds sample.txt: a setup
# (a function below), the package's words (";" between them, --no-answers
# added), its status, its standard error (note: the line on the missing
# answers alone), and what must hold after it (functions below, ";"
# between them).  The folder's every file and mode are taken before the
# run; no case leaves a staging folder, a journal or a lock behind.
generate=$build/generate/pairlist_generate$suffix
generated=(--n 10 --m 20 --seed 3)
# The parts of a run of its own that a package run must never leave.
leftovers() { (cd "$1" 2> /dev/null && LC_ALL=C ls -A | grep '^\.pairlist_package' | tr '\n' ' '); }
earlier() { launch "$package" --no-answers --out prob sample.txt 2> /dev/null || bad "$name: the earlier package failed"; }
shared_validators() {  # input_validators/, a folder several problems share through a link
    mkdir -p outside/iv/pairlist prob && echo precious > outside/iv/pairlist/precious.txt
    ln -s ../outside/iv prob/input_validators
}
setter_validate_py() { earlier && echo 'print(42)' > prob/input_validators/pairlist/validate.py; }
setter_validator() { mkdir -p prob/input_validators/pairlist && echo 'print(42)' > prob/input_validators/pairlist/validate.py; }
setter_answers() {  # an answer, a note and a test of the setter's own in the package's data/
    earlier && echo 3 > prob/data/sample/sample.ans && echo mine > prob/data/notes.txt &&
        mkdir prob/data/secret/more && cp sample.txt prob/data/secret/more/x.in
}
linked_data() { mkdir -p elsewhere prob && echo precious > elsewhere/precious.txt && ln -s ../elsewhere prob/data; }
linked_validator() {
    mkdir -p outside/pairlist prob/input_validators && echo precious > outside/pairlist/run
    ln -s ../../outside/pairlist prob/input_validators/pairlist
}
linked_problem() { mkdir real && ln -s real prob; }
# The test once into a FIFO, and then an empty one for a run that would
# open it again (which the one the run meets once waits for in vain).
named_fifo() { mkfifo t && { launch "$generate" "${generated[@]}" > t; : > t; } 2> /dev/null & }
# As a user whom the modes bind: root passes every mode, so there the run
# is another user's, on a folder of that user's.
setter_user() {
    if [ "$(id -u)" -ne 0 ]; then return; fi
    command -v setpriv > /dev/null || { case_skipped="no setpriv to run as a user whom the modes bind"; return; }
    chmod o+x "$work" && chown -R 65534:65534 . && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
}
read_only_sample() { earlier && chmod a-w prob/data/sample && setter_user; }
nothing() { :; }

# What holds after a case.
unchanged() { same "$name: every file as it was" "$(snapshot .)" "$(cat "$before")"; }
kept() { same "$name: $1 as it was" "$(grep "^\./$1 " "$before")" "$(snapshot . | grep "^\./$1 ")"; }
no_folder() { [ ! -e "$1" ] && [ ! -L "$1" ] && ok || bad "$name: $1 is left"; }
still_link() { [ -L "$1" ] && ok || bad "$name: $1 is no longer a link"; }
# The package at FOLDER is the one the same words write into an empty
# folder of that name.
as_fresh() {
    local folder=${1:-prob} fresh
    fresh=$work/fresh/$(basename "$(realpath "$folder")")
    rm -rf "$work/fresh" && mkdir -p "$work/fresh" && cp sample.txt "$work/fresh/"
    (cd "$work/fresh" && launch "$package" --no-answers "${words[@]/#prob/$(basename "$fresh")}" 2> /dev/null)
    same "$name: the package, as into an empty folder" "$(tree "$folder")" "$(tree "$fresh")"
}
# The test NAME in the package is the generator's, in LF.
holds_generated() {
    same "$name: $1.in" "$(sha256sum < "prob/data/secret/$1.in")" \
        "$(launch "$generate" "${generated[@]}" | tr -d '\r' | sha256sum)"
    same "$name: $1.desc" "$(cut -d';' -f1 "prob/data/secret/$1.desc")" "$2: N = 10, M = 20"
}

place_cases="input_validators/ a link out of the problem folder|shared_validators|--out;prob;sample.txt|2|pairlist_package: prob/input_validators is a link, and pairlist_package writes nothing through a link: make it a folder of the problem's own|unchanged
and with --force|shared_validators|--force;--out;prob;sample.txt|2|pairlist_package: prob/input_validators is a link, and pairlist_package writes nothing through a link: make it a folder of the problem's own|unchanged
the validator's folder a link|linked_validator|--out;prob;sample.txt|2|pairlist_package: prob/input_validators/pairlist is a link, which pairlist_package did not write; --force replaces the link, never what it points to|unchanged
and with --force|linked_validator|--force;--out;prob;sample.txt|0|note|kept outside/pairlist/run;as_fresh
data/ a link|linked_data|--out;prob;sample.txt|2|pairlist_package: prob/data is a link, which pairlist_package did not write; --force replaces the link, never what it points to|unchanged
and with --force|linked_data|--force;--out;prob;sample.txt|0|note|kept elsewhere/precious.txt;as_fresh
the setter's validate.py in the package's validator|setter_validate_py|--out;prob;sample.txt|2|pairlist_package: prob/input_validators/pairlist holds what pairlist_package did not write: validate.py; --force replaces it all|unchanged
and with --force|setter_validate_py|--force;--out;prob;sample.txt|0|note|as_fresh
a validator's folder of the setter's|setter_validator|--out;prob;sample.txt|2|pairlist_package: prob/input_validators/pairlist was not written by pairlist_package; --force replaces it|unchanged
an answer, a note and a test of the setter's in the package's data/|setter_answers|--out;prob;sample.txt|2|pairlist_package: prob/data holds what pairlist_package did not write: notes.txt, sample/sample.ans, secret/more/; --force replaces it all|unchanged
and with --force|setter_answers|--force;--out;prob;sample.txt|0|note|as_fresh
the package's own, written again|earlier|--out;prob;sample.txt|0|note|unchanged
a test from <(...)|nothing|--out;prob;@generated|0|note|holds_generated @generated @generated
a test from /dev/stdin, a pipe|nothing|--out;prob;/dev/stdin|0|note|holds_generated stdin stdin
a test from a named FIFO|named_fifo|--out;prob;t|0|note|holds_generated t t
the problem folder a link|linked_problem|--out;prob;sample.txt|0|note|still_link prob;as_fresh prob
a failed run into a folder it made|nothing|--n;1..2;--out;prob;sample.txt|1|sample.txt:1:1: expected N from 1 to 2 (--n), found 3|no_folder prob
a refused run into a folder it made|nothing|--out;prob;sample.txt;missing.txt|2|pairlist_package: cannot open missing.txt: No such file or directory|no_folder prob
data/sample read-only, the run a user's whom the mode binds|read_only_sample|--out;prob;sample.txt|2|pairlist_package: prob/data/sample may not be changed by this user, so the old data/ would stay once replaced; nothing is written|unchanged"

section_places() {
cp "$testset/sample.txt" .
k=0
while IFS='|' read -r name setup arguments want_status want_err holds; do
    k=$((k + 1))
    mkdir "$work/case$k" && cd "$work/case$k" && cp "$work/sample.txt" .
    as_user=() case_skipped=""
    "$setup"
    if [ -n "$case_skipped" ]; then
        echo "skipped: $name: $case_skipped"
        cd "$work" && continue
    fi
    before=$work/before.$k
    snapshot . > "$before"
    IFS=';' read -ra words <<< "$arguments"
    # @generated: the generator's test through a pipe, as <(...) names it;
    # /dev/stdin: the same on standard input.
    exec {generated_fd}< <(launch "$generate" "${generated[@]}" 2> /dev/null)
    words=("${words[@]/#@generated//dev/fd/$generated_fd}")
    "${as_user[@]}" "${emulator[@]}" "$package" --no-answers "${words[@]}" \
        < <(launch "$generate" "${generated[@]}" 2> /dev/null) > "$work/out" 2> "$work/err"
    status=$?
    exec {generated_fd}<&-
    [ -p t ] && { exec {release}<> t; exec {release}<&-; }  # a writer the run never met
    [ "$want_err" = note ] && want_err=$no_answers_note
    same "$name: status" "$status" "$want_status"
    same "$name: standard error" "$(cat "$work/err")" "$want_err"
    same "$name: nothing of the run's own left" "$(leftovers prob)" ""
    IFS=';' read -ra checks <<< "$holds"
    for check in "${checks[@]}"; do
        check=${check//@generated/$generated_fd}
        $check
    done
    cd "$work" || return
done <<< "$place_cases"
}

# ---- a stop between every two steps, and the next run --------------------------
# The old package, and the words that replace it with a new one whose every
# part differs (other tests, another validator's words, problem.yaml and
# .timelimit where there were none): each kind of step is taken.  A run
# of the new words is ended by SIGKILL at one call after another (the
# project's fault injection: runtime/fault_injection.h) until one is left
# to end; after each stop every place holds its old part or its new one,
# whole, and the next run says in one line what it found and leaves the
# old package whole or the new one.
new_words=(--n 1..1000 --time-limit 2 --out prob band3_random.txt)
# Every file of the package at DIR, its mode and its bytes, as tree
# leaves them out and in one sha256sum; then those of PART alone.
files_of() {  # DIR
    (cd "$1" && find . -type f ! -name pairlist_validate ! -name '*.cpp' ! -name '*.h' ! -name build -print0 |
        LC_ALL=C sort -z | xargs -0r stat -c '%a %n' && find . -type f ! -name pairlist_validate ! -name '*.cpp' \
        ! -name '*.h' ! -name build -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
}
part_of() { awk -v part="./$2" 'index($2, part) == 1' <<< "$1"; }  # FILES PART
parts=(data/ input_validators/pairlist/ problem.yaml .timelimit)
# Which of old and new each part of prob is: "old", "new", "none" (where
# the old one went aside, without an exchange), or "neither".
state() {
    local part now
    now=$(files_of prob)
    for part in "${parts[@]}"; do
        if [ "$(part_of "$now" "$part")" = "$(part_of "$old_files" "$part")" ]; then echo "$part old"
        elif [ -z "$(part_of "$now" "$part")" ] && [ ! -e "prob/$part" ]; then echo "$part none"
        elif [ "$(part_of "$now" "$part")" = "$(part_of "$new_files" "$part")" ]; then echo "$part new"
        else echo "$part neither"; fi
    done
}
# The old package in old/, the new one in new/prob (a folder of the same
# name, as problem.yaml takes it), and their files.
old_and_new() {
    cp "$testset/sample.txt" "$testset/band3_random.txt" .
    launch "$package" --no-answers --out prob sample.txt 2> /dev/null && rm prob/problem.yaml && mv prob old
    mkdir new && cp -a old new/prob && (cd new && launch "$package" --no-answers "${new_words[@]/#band/../band}" 2> /dev/null)
    old_files=$(files_of old) new_files=$(files_of new/prob)
}
# After a run: nothing of its own left in prob, or only what it named as
# left, which the next run removes.
nothing_left() {  # WHAT
    local left part
    left=$(leftovers prob)
    [ -n "$left" ] || { ok; return; }
    for part in $left; do grep -qF "prob/$part" err || bad "$1: $part left, unnamed"; done
    launch "$package" --no-answers "${new_words[@]}" 2> /dev/null
    same "$1: what it left, removed by the next run" "$(leftovers prob)" ""
}
section_stops() {
old_and_new
same "the old and the new differ in every part" "$(for part in "${parts[@]}"; do
    [ "$(part_of "$old_files" "$part")" != "$(part_of "$new_files" "$part")" ] || echo "$part"; done)" ""
settled='pairlist_package: prob: an earlier run was stopped '
for aside in "" "exchange:*:EINVAL,"; do
    # Where the file system has no exchange: the old part aside, then the new one in.
    mode=${aside:+without an exchange}
    mode=${mode:-with exchanges}
    for call in rename sync remove; do
        stops=0
        for ((n = 1; ; n++)); do
            rm -rf prob && cp -a old prob
            PAIRLIST_FAULTS="${aside}$call:$n:stop" launch "$package" --no-answers "${new_words[@]}" > out 2> err
            status=$?
            [ "$status" -ne 0 ] || break
            stops=$((stops + 1))
            same "$mode, stopped at $call $n: killed" "$status" 137
            # Without an exchange a part is none between its two renames.
            wrong=' neither$\| none$'
            [ -z "$aside" ] || wrong=' neither$'
            same "$mode, stopped at $call $n: each part old or new" "$(state | grep -c "$wrong")" 0
            # The next run, refused for its test once it has settled what it found.
            PAIRLIST_FAULTS=${aside%,} launch "$package" --no-answers --n 1..2 --out prob sample.txt > out 2> err
            same "$mode, after $call $n: the next run's status" "$?" 1
            message=$(head -n 1 err)
            if [[ $message == "$settled"* ]]; then
                same "$mode, after $call $n: one line on what it found" "$(grep -c "$settled" err)" 1
                case $message in
                *"which is kept") want=new ;;
                *"old one is put back" | *"old one stands") want=old ;;
                *) want="an end the journal names"; bad "$mode, after $call $n: $message" ;;
                esac
                same "$mode, after $call $n: the package $want" "$(state | cut -d' ' -f2 | sort -u)" "$want"
            else
                same "$mode, after $call $n: the package old or new, whole" \
                    "$(state | cut -d' ' -f2 | sort -u | grep -cv neither)" 1
            fi
            same "$mode, after $call $n: nothing of either run left" "$(leftovers prob)" ""
        done
        same "$mode: the run ends at last" "$status" 0
        [ "$stops" -gt 1 ] && ok || bad "$mode: only $stops stops at a $call"
    done
done
# A journal that names another place is no run's: refused, nothing moved.
rm -rf prob && cp -a old prob && mkdir prob/submissions && echo mine > prob/submissions/a.py
printf 'pairlist_package journal\nstaging .pairlist_package.1.0.tmp\nexchange submissions data %s\nend\n' \
    "$(stat -c '%d %i' prob/submissions)" > prob/.pairlist_package.journal
snapshot prob > before
launch "$package" --no-answers "${new_words[@]}" 2> err
same "a journal of another place: status" "$?" 2
same "a journal of another place: refused" "$(cat err)" \
    "pairlist_package: prob/.pairlist_package.journal is not the journal pairlist_package writes; nothing is written"
same "a journal of another place: every file as it was" "$(snapshot prob)" "$(cat before)"
# A stop anywhere before the exchange: the old package stands as it was.
rm -rf prob && cp -a old prob && snapshot prob > before
PAIRLIST_FAULTS=write:3:stop launch "$package" --no-answers "${new_words[@]}" 2> /dev/null
same "a stop while the tests are written: killed" "$?" 137
launch "$package" --no-answers --n 1..2 --out prob sample.txt 2> err
same "a stop while the tests are written: the next run says nothing of it" "$(grep -c earlier err)" 0
same "a stop while the tests are written: every file as it was" "$(snapshot prob)" "$(cat before)"
}

# ---- a failure at each call: the old package or the new, and the status ---------
# A run whose Nth call of a kind fails (the fault injection again) ends
# with 0 and the new package, or 2 and the old one, whole; 3 where the
# exchange could not be put back, which the next run puts back.
section_failures_at_calls() {
old_and_new
for fault in rename:EIO sync:EIO remove:EACCES write:ENOSPC; do
    call=${fault%:*} error=${fault#*:}
    for ((n = 1; ; n++)); do
        rm -rf prob && cp -a old prob
        PAIRLIST_FAULTS="$call:$n:$error" launch "$package" --no-answers "${new_words[@]}" > out 2> err
        status=$?
        [ "$n" -lt 1000 ] || { bad "$call: no end"; break; }
        case $status in
        0) want=new ;;
        2) want=old ;;
        *) want=""; bad "$call $n: status $status: $(cat err)" ;;
        esac
        same "$call $n failing: status $status, the package $want" "$(state | cut -d' ' -f2 | sort -u)" "$want"
        nothing_left "$call $n failing"
        [ "$status" -ne 0 ] || [ "$(cat err)" != "$no_answers_note" ] || break  # a call past the run's last
    done
done
# The old part left after the exchange, where its folder cannot be
# removed: the new package stands, and the run says so and what is left.
rm -rf prob && cp -a old prob
for ((n = 1; ; n++)); do
    PAIRLIST_FAULTS="remove:$n:EACCES" launch "$package" --no-answers "${new_words[@]}" > out 2> err
    [ "$?" -eq 0 ] || { rm -rf prob && cp -a old prob; continue; }
    grep -q 'which the next run removes' err && break
    rm -rf prob && cp -a old prob
    [ "$n" -lt 100 ] || { bad "the old part left: no such remove"; break; }
done
same "the old part left: the new package" "$(state | cut -d' ' -f2 | sort -u)" new
same "the old part left: said" "$(head -n 1 err | sed 's/\.[0-9]*\.0\.tmp/.PID.0.tmp/')" \
    "pairlist_package: the package is in place, but the old one is left in prob/.pairlist_package.PID.0.tmp (Permission denied), which the next run removes"
launch "$package" --no-answers "${new_words[@]}" 2> err
same "the old part left: the next run removes it" "$(leftovers prob)" ""
same "the old part left: the next run says nothing of it" "$(cat err)" "$no_answers_note"
# Two failures: the exchange's second step, and the undoing of its first.
rm -rf prob && cp -a old prob
PAIRLIST_FAULTS=rename:2:EIO,rename:3:EIO launch "$package" --no-answers "${new_words[@]}" > out 2> err
same "a failed exchange not put back: status" "$?" 3
same "a failed exchange not put back: said" "$(tail -n 1 err)" \
    "pairlist_package: prob holds parts of the old package and of the new: the next run puts the old one back (prob/.pairlist_package.journal)"
launch "$package" --no-answers --n 1..2 --out prob sample.txt 2> err
same "a failed exchange not put back: the next run" "$(head -n 1 err)" \
    "pairlist_package: prob: an earlier run was stopped while it put its package in place: the old one is put back"
same "a failed exchange not put back: the old package, whole" "$(state | cut -d' ' -f2 | sort -u)" old
same "a failed exchange not put back: nothing left" "$(leftovers prob)" ""
}

# ---- stops from outside, and a second run --------------------------------------
# A run stopped while it reads its test from a FIFO (it has its staging
# folder and its lock by then): SIGINT and SIGTERM remove all it made, a
# folder it made too; SIGKILL leaves its staging folder and lock, which
# the next run removes.  A second run on a folder the first holds is
# refused, and the first goes on.
# start_reading FOLDER: the package on the FIFO test t, into FOLDER, its
# stops at their defaults; returns once it has opened t, which stays open
# (descriptor writer) with a part of the test in it.  Sets pid, and reader,
# the job to wait for, after which the file stopped holds its status.
start_reading() {
    rm -f t pid && mkfifo t
    { sh -c 'echo $$ > pid; exec "$@"' sh perl -e '$SIG{INT} = $SIG{TERM} = "DEFAULT"; exec @ARGV or exit 127' -- \
        "${emulator[@]}" "$package" --no-answers --out "$1" t 2> err.stopped; echo $? > stopped; exec 3<> t; } 2> /dev/null &
    reader=$!
    exec {writer}> t
    head -c 40 test.txt >&"$writer"
    pid=$(cat pid)
}
section_signals() {
trap '' PIPE  # the FIFO's writes after a stopped run are this script's to fail
launch "$generate" "${generated[@]}" > test.txt
cp "$testset/sample.txt" .
launch "$package" --no-answers --out prob sample.txt 2> /dev/null
snapshot prob > before
for stop in INT TERM; do
    start_reading prob
    kill -0 "$pid" 2> /dev/null && ok || bad "SIG$stop: the run ended before it read its test"
    same "SIG$stop: a lock and a staging folder while it reads" "$(leftovers prob | sed 's/[0-9]*\.0\.tmp/PID.0.tmp/')" \
        ".pairlist_package.PID.0.tmp .pairlist_package.lock "
    kill "-$stop" "$pid"
    wait "$reader"
    exec {writer}>&-
    same "SIG$stop: the status of its stop" "$(cat stopped)" "$((128 + $(kill -l "$stop")))"
    same "SIG$stop: every file as it was" "$(snapshot prob)" "$(cat before)"
    same "SIG$stop: nothing of the run's own left" "$(leftovers prob)" ""
    start_reading fresh
    kill "-$stop" "$pid"
    wait "$reader"
    exec {writer}>&-
    name="SIG$stop into a folder the run made"
    no_folder fresh
done
# SIGKILL: its staging folder and lock stay; the next run removes them.
start_reading prob
kill -KILL "$pid"
wait "$reader"
same "SIGKILL: the status" "$(cat stopped)" 137
exec {writer}>&-
same "SIGKILL: its staging folder and lock left" "$(leftovers prob | sed 's/[0-9]*\.0\.tmp/PID.0.tmp/')" \
    ".pairlist_package.PID.0.tmp .pairlist_package.lock "
launch "$package" --no-answers --out prob sample.txt 2> err
same "SIGKILL, then a run: status" "$?" 0
same "SIGKILL, then a run: nothing left" "$(leftovers prob)" ""
same "SIGKILL, then a run: every file as before" "$(snapshot prob)" "$(cat before)"
# A second run while the first holds the folder: refused, and the first
# ends as it would have.
start_reading prob
launch "$package" --no-answers --out prob sample.txt > out 2> err
same "a second run: status" "$?" 2
same "a second run: refused" "$(cat err)" \
    "pairlist_package: prob is being written by another run of pairlist_package, which holds prob/.pairlist_package.lock; nothing is written"
tail -c +41 test.txt >&"$writer"
exec {writer}>&-
{ : > t; } 2> /dev/null &  # nothing more, for a run that would open its test again
wait "$reader"
same "a second run: the first ends" "$(cat stopped)" 0
same "a second run: the first's package" "$(tr -d '\r' < test.txt)" "$(cat prob/data/secret/t.in)"
same "a second run: nothing left" "$(leftovers prob)" ""
# A stop while a solution runs: the solution ends with it, all it started too.
[ "$script" = sh ] || return 0
snapshot prob > before
mkfifo started
printf '#!/bin/sh\necho $$ > "%s/solution"\necho > "%s/started"\nexec sleep 300\n' "$work" "$work" > waits
chmod +x waits
{ sh -c 'echo $$ > pid; exec "$@"' sh perl -e '$SIG{INT} = $SIG{TERM} = "DEFAULT"; exec @ARGV or exit 127' -- \
    "${emulator[@]}" "$package" --solution ./waits --out prob sample.txt; echo $? > stopped; exec 3<> started; } 2> /dev/null &
reader=$!
read -r _ < started
kill -INT "$(cat pid)"
wait "$reader"
same "SIGINT while the solution runs: status" "$(cat stopped)" 130
[[ $(ps -o stat= -p "$(cat solution)") =~ ^(Z.*)?$ ]] && ok || bad "SIGINT while the solution runs: the solution still runs"
same "SIGINT while the solution runs: every file as it was" "$(snapshot prob)" "$(cat before)"
}

run_section
summary
