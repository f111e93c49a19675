#!/bin/bash
# The family's words as every tool reads them: the validator, the
# picture, the package and the generator, each the real program, given
# the same words for the same tests.  The same tests are valid or invalid
# in each, with the same fault; the generator's test is valid under its
# words; the same mistake is the same line from every tool, with status 2
# and nothing written; and the words read from a words file (@FILE) are
# the words on the command line.
#   words.sh GENERATE [PACKAGE]   (start.sh: --build DIR, the edition and its emulator)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
generate=${operands[0]} package=${operands[1]:-}
declare -A tool=([validate]=$validator [picture]=$picture [generate]=$generate)
tools=(validate picture generate)
if [ -n "$package" ]; then
    tool[package]=$package
    tools+=(package)
fi
checkers=("${tools[@]/generate}")  # the tools that read a test

# check TOOL WORDS... -- FILE: the tool's reading of FILE under the words;
# sets status and fault (its standard error), each in its own folder of
# the work folder.
check() {
    local which=$1
    shift
    rm -rf "run.$which" && mkdir "run.$which"
    case $which in
    validate) launch "${tool[validate]}" "$@" > out 2> err ;;
    picture) launch "${tool[picture]}" --out "run.$which" "$@" > out 2> err ;;
    package) launch "${tool[package]}" --no-answers --out "run.$which/problem" "$@" > out 2> err ;;
    esac
    status=$? fault=$(cat err)
    # The package's last line then says what the judges miss without
    # answers: not the reading of the test.
    [ "$which" != package ] || [ "$status" != 0 ] || fault=$(sed '$ { /: --no-answers: /d; }' err)
}

# verdicts NAME WANT WORDS... -- FILE: every tool that reads a test gives
# FILE the verdict WANT under the words: valid, or LINE:COLUMN: the fault
# (NAME names the case).
verdicts() {
    local name=$1 want=$2
    shift 2
    for which in "${checkers[@]}"; do
        [ -n "$which" ] || continue
        check "$which" "$@"
        if [ "$want" = valid ]; then
            same "$which $name: valid" "$status:$fault" "0:"
        else
            same "$which $name: invalid" "$status" 1
            same "$which $name: the fault" "$fault" "case.txt:$want"
        fi
    done
}

# package_takes NAME: the package's validator takes the tests of the
# package check made last, under the same words.
package_takes() {
    local test
    [ -n "$package" ] && [ ${#emulator[@]} -eq 0 ] || return 0
    for test in run.package/problem/data/*/*.in; do
        (cd run.package/problem/input_validators/pairlist && ./run < "$work/$test" > /dev/null 2>&1)
        same "package $1: its validator on ${test##*/}" "$?" 42
    done
}

# ---- the same test, the same verdict in every tool ---------------------
section_agree() {
# words | the generator's own words | mutation of its test (perl over the
# whole file, or -) | valid, or LINE:COLUMN: the fault
cases='--n 5 --m 8|--seed 1|-|valid
--n 5..5 --m 8..8|--seed 1|-|valid
--n 5 --m 8|--seed 1|s/^5 8/6 8/|1:1: expected N from 5 to 5 (--n), found 6
--n 10..20 --m 0..40 --weight 3..9 --no-self-pairs|--seed 2|-|valid
--n 12 --m 9 --weight 3..9 --no-self-pairs|--seed 2|s/^\d+ \d+\r\n\z/12 12\r\n/m|12:1: the pair 12 12 has i = j (--no-self-pairs)
--n 12 --m 9 --weight 3..9|--seed 2|s/\A(.*\n)\d+/${1}10/|2:1: expected weight 1 of row 1 from 3 to 9 (--weight), found 10
--n 30 --m 40 --eol lf --weight-rows 1 --pair-weight 0..9|--seed 3|-|valid
--n 30 --m 40 --eol lf --weight-rows 1 --pair-weight 0..9|--seed 3|s/^30 40\n/30 40\r\n/|1:6: expected LF after M, found CR
--n 30 --m 40 --eol lf --weight-rows 1 --pair-weight 0..9|--seed 3|s/^[^\n]*\n\z/1 2 10\n/m|42:5: expected the pair weight from 0 to 9 (--pair-weight), found 10
--n 50 --tree|--seed 4|-|valid
--n 50 --tree --weight-rows 0|--shape path --seed 4|-|valid
--n 50 --tree|--shape star --seed 4|s/^50 49/50 48/; s/^\d+ \d+\r\n\z//m|1:4: expected M = N - 1 = 49 (--tree), found 48
--n 40 --m 100 --connected --no-repeated-pairs --unordered|--seed 5|-|valid
--n 40 --m 100 --connected --no-repeated-pairs --unordered|--seed 5|s/^(\d+) (\d+)(\r\n)\d+ \d+\r\n\z/$1 $2$3$2 $1$3/m|103:1: the pair %r came before at line 102 (--no-repeated-pairs, --unordered)
--n 1..3 --m 0..3 --weight 1..1000000000|--seed 6|-|valid
--n 40 --m 60 --max-degree 3 --no-self-pairs|--seed 8|-|valid
--n 40 --m 39..60 --max-degree 2 --connected|--seed 9|-|valid
--n 5 --m 0..1 --max-degree 0|--seed 1|s/^5 0\r\n/5 1\r\n/; s/\z/1 1\r\n/|4:1: the pair 1 1 takes index 1 to degree 2, above 0 (--max-degree)
--n 30 --m 50 --bipartite|--seed 10|-|valid
--n 30 --m 29..50 --bipartite --connected|--seed 11|-|valid
--n 3 --m 2..3 --bipartite --weight-rows 0|--m 2 --seed 1 --sorted|s/\z/1 1\r\n/; s/^3 2/3 3/|4:1: the pair 1 1 closes an odd cycle (--bipartite)
--n 30 --m 60 --acyclic --no-repeated-pairs|--seed 12|-|valid
--n 30 --m 40 --acyclic --connected --max-degree 4|--seed 13|-|valid
--n 4 --m 3..4 --acyclic --tree --weight-rows 0|--shape path --sorted|s/\z/4 1\r\n/; s/^4 3/4 4/|1:3: expected M = N - 1 = 3 (--tree), found 4
--n 4 --m 3..4 --acyclic --weight-rows 0|--shape path --sorted|s/\z/4 1\r\n/; s/^4 3/4 4/|6:1: the pairs close a directed cycle, its last pair 4 1 at line 5 (--acyclic)
--n 40 --m 30..60 --components 3..6|--seed 14|-|valid
--n 40 --m 50 --components 1..2 --acyclic|--seed 15 --sorted|-|valid
--n 6 --m 2..3 --components 3 --weight-rows 0 --no-self-pairs|--m 3 --seed 2|s/^\d+ \d+\r\n\z//m; s/^6 3/6 2/|4:1: expected 3 to 3 components (--components), found 4'
while IFS='|' read -r words own mutation want; do
    read -ra task <<< "$words"
    read -ra mine <<< "$own"
    launch "$generate" "${task[@]}" "${mine[@]}" > case.txt 2> err
    same "generate $words $own: status" "$?:$(cat err)" "0:"
    [ "$mutation" = - ] || perl -0777 -i -pe "$mutation" case.txt
    # The pair named by a fault of repeated pairs: the last line of the test.
    want=${want//%r/$(tail -n 1 case.txt | tr -d '\r')}
    verdicts "$words ($mutation)" "$want" "${task[@]}" case.txt
    [ "$want" != valid ] || package_takes "$words"
done <<< "$cases"
}

# ---- a file of several tests, the same verdict in every tool that reads ---
# one, on a file of its own and on the generator's files under the same
# words; the same wrong words, the same line from every tool
section_cases_agree() {
# 3 tests: N 3, 2, 1 (sum 6), M 3, 1, 0 (sum 4); lines 2-7, 8-11, 12-14.
printf '3\r\n3 3\r\n1 2 3\r\n4 2 1\r\n1 2\r\n2 3\r\n3 1\r\n2 1\r\n5 6\r\n7 8\r\n2 1\r\n1 0\r\n9\r\n9\r\n' > cases3.txt
# words | mutation of the file (perl over the whole file, or -) | valid, or LINE:COLUMN: the fault
cases='--cases 3|-|valid
--cases 1..5 --sum-n 6 --sum-m 4 --n 1..3 --no-self-pairs|-|valid
--cases 1..2|-|1:1: expected T from 1 to 2 (--cases), found 3
--cases 1..5|s/\A3/4/|15:1: case 4: expected N, found the end of the file (the file holds 3 of the T = 4 tests whole)
--cases 1..5|s/\A3/2/|12:1: expected the end of the file after the T = 2 tests, found '\''1'\''
--cases 1..5 --sum-n 5|-|12:1: case 3: the sum of N passes 5 (--sum-n): 6 with this test'\''s
--cases 1..5 --sum-m 3|-|8:3: case 2: the sum of M passes 3 (--sum-m): 4 with this test'\''s
--cases 1..5 --no-self-pairs|s/^2 1\r\n1 0/2 2\r\n1 0/m|11:1: case 2: the pair 2 2 has i = j (--no-self-pairs)
--cases 1..5 --connected|s/^2 1\r\n1 0/1 1\r\n1 0/m|12:1: case 2: the pairs do not join index 2 to index 1 (--connected)
--cases 1..5 --eol lf|s/\r//g|valid'
while IFS='|' read -r words mutation want; do
    read -ra task <<< "$words"
    cp cases3.txt case.txt
    [ "$mutation" = - ] || perl -0777 -i -pe "$mutation" case.txt
    verdicts "$words ($mutation)" "$want" "${task[@]}" case.txt
done <<< "$cases"

# The generator's files under the same words: valid in every tool that
# reads them (and in the package's own validator), and broken the same way
# in each.  In a fault, %l is the line after the file's last, %t the T the
# generator wrote and %u one more.
# words | the generator's own words | mutation (perl over the whole file, or -) | valid, or LINE:COLUMN: the fault
cases='--cases 5 --n 3..10 --m 0..12 --sum-n 30|--seed 1|-|valid
--cases 1..20 --n 1..50 --m 0..60 --sum-n 200 --sum-m 300 --no-self-pairs|--case-sizes equal --seed 2|-|valid
--cases 4 --n 10 --tree --eol lf --weight-rows 1|--seed 3|-|valid
--cases 3..6 --n 5..30 --m 5..40 --connected --no-repeated-pairs --unordered --weight-rows 0 --pair-weight 0..9|--case-sizes one-big --seed 4|-|valid
--cases 8 --n 4..30 --m 3..40 --bipartite --sum-m 120|--seed 5|-|valid
--cases 6 --n 5..20 --m 4..30 --acyclic --components 1..3|--seed 6|-|valid
--cases 5 --n 3..10 --m 0..12 --sum-n 30|--seed 1|s/\z/1\r\n/|%l:1: expected the end of the file after the T = 5 tests, found '\''1'\''
--cases 5 --n 3..10 --m 0..12 --sum-n 30|--seed 1|s/\A5/6/|1:1: expected T from 5 to 5 (--cases), found 6
--cases 1..8 --n 3..10 --m 0..12 --sum-n 100|--seed 7|s/\A(\d+)/$1 + 1/e|%l:1: case %u: expected N, found the end of the file (the file holds %t of the T = %u tests whole)
--cases 4 --n 10 --tree --eol lf --weight-rows 1|--seed 3|s/\A4\n10 9\n/4\n10 8\n/|2:4: case 1: expected M = N - 1 = 9 (--tree), found 8'
while IFS='|' read -r words own mutation want; do
    read -ra task <<< "$words"
    read -ra mine <<< "$own"
    launch "$generate" "${task[@]}" "${mine[@]}" > case.txt 2> err
    same "generate $words $own: status" "$?:$(cat err)" "0:"
    t=$(head -n 1 case.txt | tr -d '\r')
    want=${want//%l/$(($(wc -l < case.txt) + 1))} want=${want//%t/$t} want=${want//%u/$((t + 1))}
    [ "$mutation" = - ] || perl -0777 -i -pe "$mutation" case.txt
    verdicts "$words, generated ($mutation)" "$want" "${task[@]}" case.txt
    [ "$want" != valid ] || package_takes "$words, generated"
done <<< "$cases"

# The same wrong words of a file of several, the same line from every tool,
# the generator's among them.
cp "$build/testset/sample.txt" sample.txt
# words | the line after "PROGRAM: "
cases='--cases 5..2|--cases takes T or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..2"
--cases=x|--cases takes T or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "x"
--cases 2147483648|--cases takes T or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "2147483648"
--cases 0..0|--cases 0..0 leaves no T: every T is 1 or more
--cases 3 --sum-n=1..2|--sum-n takes one number MAX, not "1..2"
--n 5 --sum-m 9|--sum-m bounds a sum over a file of several tests: it takes --cases'
while IFS='|' read -r words want; do
    read -ra given <<< "$words"
    every_tool_refuses "$want" "${given[@]}"
done <<< "$cases"
}

# ---- one value, one meaning: the generator's draws -------------------------
section_meanings() {
# words | words that must give the same bytes
cases='--n 100 --tree --seed 7|--n 100 --shape tree --seed 7
--n 100 --tree --shape path --seed 7|--n 100 --shape path --seed 7
--n 9 --m 4 --weight 7 --seed 1|--n 9 --m 4 --weight 7..7 --seed 1
--n 9 --m 4 --seed 1|--n 9 --m 4 --weight 1..1000000000 --seed 1'
while IFS='|' read -r one other; do
    read -ra a <<< "$one"
    read -ra b <<< "$other"
    launch "$generate" "${a[@]}" > a.txt
    launch "$generate" "${b[@]}" > b.txt
    cmp -s a.txt b.txt && [ -s a.txt ] && ok || bad "$one and $other write other tests"
done <<< "$cases"
# A range of one value is that value: N = 5 and M = 6, valid, either way
# (MIN..MAX keeps the draw earlier versions made, and so its bytes).
for words in "--n 5 --m 6" "--n 5..5 --m 6..6"; do
    read -ra a <<< "$words"
    launch "$generate" "${a[@]}" --seed 2 > a.txt
    same "$words: the first line" "$(head -n 1 a.txt)" $'5 6\r'
    launch "$validator" --n 5 --m 6 a.txt
    same "$words: valid under --n 5 --m 6" "$?" 0
done
launch "$generate" --n 9 --m 4 --weight 7 --seed 1 > a.txt
same "--weight 7: every weight 7" "$(sed -n '2,3p' a.txt | tr -d '\r' | tr ' ' '\n' | sort -u)" 7
}

# every_tool_refuses WANT WORDS...: each tool, given sample.txt (but the
# generator) and the words after it, ends with status 2, the one line
# "PROGRAM: WANT" and nothing written.
every_tool_refuses() {
    local want=$1 which files out_words
    shift
    for which in "${tools[@]}"; do
        rm -rf problem
        files=(sample.txt) out_words=()
        [ "$which" != generate ] || files=()
        [ "$which" != package ] || out_words=(--no-answers --out problem)
        launch "${tool[$which]}" "${out_words[@]}" "${files[@]}" "$@" > out 2> err
        same "$which $*: status" "$?" 2
        same "$which $*: the line" "$(cat err)" "$(basename "${tool[$which]}"): $want"
        same "$which $*: nothing written" "$(wc -c < out)$(ls -d problem 2> /dev/null)" 0
    done
}

# ---- the same mistake, the same line from every tool -----------------------
section_wrong() {
cp "$build/testset/sample.txt" sample.txt
# words | the line after "PROGRAM: "
cases='--n 5..3|--n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..3"
--m=x|--m takes M or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "x"
--n 0|--n 0 leaves no N: every N is 1 or more
--weight 0..0|--weight 0..0 leaves no weight: every weight is 1 or more
--eol cr|--eol takes crlf or lf, not "cr"
--weight-rows 3|--weight-rows takes 0, 1 or 2, not "3"
--pair-weight|--pair-weight needs W or MIN..MAX
--pair-weight 9..1|--pair-weight takes W or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "9..1"
--tree=1|--tree takes no value, not "1"
--nn 3|--nn is no option (--help lists them)
--max-degree 1..2|--max-degree takes one number D, not "1..2"
--acyclic --unordered|--acyclic takes the pairs as directed edges, not with --unordered: an undirected graph without a cycle is a forest (--components K with M = N - K, or --tree)
--components 0|--components 0 leaves no number of components: every number of components is 1 or more
--n 1..9 --connected --weight=1..2147483648|--weight takes W or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "1..2147483648"
--sum-n 5|--sum-n bounds a sum over a file of several tests: it takes --cases
--cases 0|--cases 0 leaves no T: every T is 1 or more
--cases 1..3 --sum-m 1..2|--sum-m takes one number MAX, not "1..2"
--max-degree x|--max-degree takes D, a number from 0 to 2147483647, not "x"
--cases 1..3 --sum-n=-4|--sum-n takes MAX, a number from 0 to 2147483647, not "-4"'
while IFS='|' read -r words want; do
    read -ra given <<< "$words"
    every_tool_refuses "$want" "${given[@]}"
done <<< "$cases"
}

# ---- words files ---------------------------------------------------------
section_words_file() {
cp "$build/testset/sample.txt" sample.txt
printf '# the task of sample.txt\n--n 1..3   --m 6\n\t--weight 1..4 # both rows\n' > task.words
printf -- '--no-self-pairs\n' > strict.words
printf -- '@task.words\n--unordered\n' > nested.words
# words file | the same words on the command line
cases='task.words|--n 1..3 --m 6 --weight 1..4
nested.words|--n 1..3 --m 6 --weight 1..4 --unordered'
while IFS='|' read -r file words; do
    read -ra given <<< "$words"
    launch "$validator" --summary "@$file" sample.txt > from_file 2>&1
    launch "$validator" --summary "${given[@]}" sample.txt > from_line 2>&1
    cmp -s from_file from_line && grep -q '^sample.txt' from_file && ok || bad "validate @$file: not as $words"
    launch "$picture" "@$file" sample.txt > from_file
    launch "$picture" "${given[@]}" sample.txt > from_line
    cmp -s from_file from_line && [ -s from_file ] && ok || bad "picture @$file: not as $words"
    launch "$generate" "@$file" --seed 3 > from_file
    launch "$generate" "${given[@]}" --seed 3 > from_line
    cmp -s from_file from_line && [ -s from_file ] && ok || bad "generate @$file: not as $words"
done <<< "$cases"
# Words before and after the file: the last given counts.
launch "$validator" --n 5..9 @task.words sample.txt 2> err
same "validate: the file's --n after the line's" "$?:$(cat err)" "0:"
launch "$validator" @task.words --n 5..9 sample.txt 2> err
same "validate: the line's --n after the file's" "$?:$(cat err)" "1:sample.txt:1:1: expected N from 5 to 9 (--n), found 3"
# Two files, each a task's part.
launch "$validator" @task.words @strict.words sample.txt 2> err
same "validate: two files" "$?:$(cat err)" "1:sample.txt:5:1: the pair 1 1 has i = j (--no-self-pairs)"
# A wrong word in a file: named with the file and its line, by every tool.
printf -- '--n 1..3\n\n--weight-rows 7 # a wrong one\n' > wrong.words
printf -- '--m 6\nsample.txt\n' > operand.words
error_of "file missing"
# file | the line after "PROGRAM: "
cases="wrong.words|wrong.words:3: --weight-rows takes 0, 1 or 2, not \"7\"
operand.words|operand.words:2: a words file holds options, not \"sample.txt\"
missing.words|cannot read the words of @missing.words: $message"
while IFS='|' read -r file want; do
    every_tool_refuses "$want" "@$file"
done <<< "$cases"
# After "--", @FILE is a test's name like any other.
cp sample.txt @task.words.txt
launch "$validator" -- @task.words.txt 2> err
same "validate -- @NAME: a test" "$?:$(cat err)" "0:"
}

run_section
summary
