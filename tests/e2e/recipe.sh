#!/bin/bash
# The recipe "Adding a test" (docs/adding-a-test.md), walked word for word in a fresh copy of the
# sources: its random row and then its grid row, each through every step
# with the commands as the recipe writes them (the row pasted as it stands
# there, the grid one with its name and table in the commands), each
# step's status and output held to what the recipe says of it; then both
# removed again, the reverse.  It builds the release and the test suite of
# the copy, as the recipe does, and so takes a while.  Run inside such a
# walk (the suite of the copy), it does not walk again: status 77.
#   recipe.sh SOURCE
set -u
source=$(cd "$1" && pwd) || exit 2
if [ -n "${RECIPE_WALK:-}" ]; then
    echo "inside a walk of the recipe: not walked again"
    exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/source_copy.sh"
work_on_a_copy "$source"
cd "$copy" || exit 1
sums=$copy/generators/SHA256SUMS
tests_before=$(wc -l < "$sums")

# ---- the recipe as its page writes it --------------------------------
# Its section's fenced blocks, in order, each as its kind (the word after
# the fence) and its lines as they stand, indentation and all.
section=$(cat docs/adding-a-test.md)
mapfile -d '' -t blocks < <(awk '
    /^ *```/ && !open { open = 1; kind = $0; sub(/^ *```/, "", kind); text = kind "\n"; next }
    /^ *```/ && open { open = 0; printf "%s%c", text, 0; next }
    open { text = text $0 "\n" }' <<< "$section")
kinds=$(for block in "${blocks[@]}"; do head -n 1 <<< "$block"; done | paste -sd' ')
same "the recipe's blocks" "$kinds" "cpp sh text sh sh sh sh cpp"
[ "$kinds" = "cpp sh text sh sh sh sh cpp" ] || { summary; exit; }
block() { tail -n +2 <<< "${blocks[$1]}" | sed '${/^$/d}'; }
random_row=$(block 0) command_1=$(block 1) fault_line=$(block 2) look=$(block 3)
take_line=$(block 4) command_2=$(block 5) commit=$(block 6) grid_row=$(block 7)
trimmed() { sed 's/^ *//' <<< "$1"; }
same "command 1 is the README's first" "$(trimmed "$command_1")" "$(bash scripts/readme-command.sh 1)"
same "command 2 is the README's second" "$(trimmed "$command_2")" "$(bash scripts/readme-command.sh 2)"
grep -q 'Add the row at the end of `generators/random/random_tests.h`' <<< "$section" && ok ||
    bad "step 1 no longer adds the row at the end of generators/random/random_tests.h"

# A step's commands, in the copy; the status in status, the output in
# $work/NAME.log.
step() {  # NAME COMMANDS [ENVIRONMENT...]
    env "${@:3}" bash -c "$2" > "$work/$1.log" 2>&1
    status=$?
}
log_tail() { tail -n 15 "$work/$1.log"; }
# The row's name, and its columns as words.
row_name() { sed -E 's/^ *inline constexpr [A-Za-z]+ +([A-Za-z0-9_]+).*/\1/' <<< "$1"; }
row_columns() { sed -E 's/.*\{(.*)\}.*/\1/; s/,/ /g' <<< "$1"; }

# walk ROW KIND TABLE WANT_M: the six steps for one row, the commands
# those of the random row with this row's name and table in them.
walk() {
    local row=$1 kind=$2 table=$3 want_m=$4 name random_name
    name=$(row_name "$row") random_name=$(row_name "$random_row")
    as_this() { sed "s|$random_name|$name|g; s|generators/random/random_tests.h|$table|g" <<< "$1"; }
    echo "walking $name"

    # 1. The row at the end of its table, as it stands in the recipe.
    printf '%s\n' "$row" >> "$table"

    # 2. Command 1: the set is written, and one line names the new test's.
    step "$name-1" "$(as_this "$command_1")"
    same "$name step 2: command 1 exits 1" "$status" 1
    [ -x "build/release/generators/$kind/$name" ] && ok || bad "$name step 2: no program build/release/generators/$kind/$name"
    local test=build/release/testset/$name.txt digest
    [ -f "$test" ] && ok || bad "$name step 2: no $test"
    digest=$(sha256sum "$test" | cut -d' ' -f1)
    local want
    want=$(as_this "$fault_line" | sed "s|^ *…|$copy|; s|DIGEST|$digest|")
    same "$name step 2: the lines that name a difference" "$(grep "^$sums: " "$work/$name-1.log")" "$want"
    grep -q 'FAILED' "$work/$name-1.log" && ok || bad "$name step 2: no FAILED step"
    [ "$status" -eq 1 ] || log_tail "$name-1"

    # 3. The validator on the new test.
    step "$name-3" "$(as_this "$look")"
    same "$name step 3: status" "$status" 0
    local n m
    read -r _ n m _ < <(sed -n 2p "$work/$name-3.log")
    same "$name step 3: N and M of the summary" "${n:-} ${m:-}" "$(row_columns "$row" | awk '{ print $1 }') $want_m"

    # 4. The line taken in: one added line; command 1 then agrees.
    step "$name-4" "$(as_this "$take_line")"
    same "$name step 4: status" "$status" 0
    same "$name step 4: the diff's changed lines" "$(grep '^[-+][^-+]' "$work/$name-4.log")" "+$digest  $name.txt"
    same "$name step 4: the last line of the file" "$(tail -n 1 "$sums")" "$digest  $name.txt"
    step "$name-4again" "$(as_this "$command_1")"
    same "$name step 4: command 1 again exits 0" "$status" 0
    same "$name step 4: command 1's last line" "$(tail -n 1 "$work/$name-4again.log")" "-- every test matches $sums"
    [ "$status" -eq 0 ] || log_tail "$name-4again"

    # 5. Command 2, the whole suite of the copy.
    step "$name-5" "$(as_this "$command_2")" RECIPE_WALK=1
    same "$name step 5: command 2 exits 0" "$status" 0
    grep -q '^100% tests passed, 0 tests failed' "$work/$name-5.log" && ok || { bad "$name step 5: not every test passed"; log_tail "$name-5"; }

    # 6. The commit: the row and the line, and nothing else changed.
    step "$name-6" "$(as_this "$commit")"
    same "$name step 6: status" "$status" 0
    same "$name step 6: the files of the commit" "$(git show --name-only --format= HEAD | LC_ALL=C sort | paste -sd' ')" \
        "$(printf '%s\n' "$table" generators/SHA256SUMS | LC_ALL=C sort | paste -sd' ')"
    same "$name step 6: nothing left to commit" "$(git status --porcelain)" ""
}

# The random row with the recipe's indentation, as a copy of its source
# gives it; the grid row stands at the line's start there.
[[ $random_row == "   inline constexpr RandomTest "* ]] && ok || bad "the random row is not indented as a step's block: [$random_row]"
read -r _ m _ <<< "$(row_columns "$random_row")"
walk "$random_row" random generators/random/random_tests.h "$m"
read -r n pattern k _ <<< "$(row_columns "$grid_row")"
same "the grid row is a band" "$pattern" cyclic_band
walk "$grid_row" grid generators/grid/grid_tests.h $((n * k))
same "both tests added" "$(wc -l < "$sums")" $((tests_before + 2))

# ---- and removed again: the row and the line go ------------------------
for row in "$random_row" "$grid_row"; do
    name=$(row_name "$row")
    for table in generators/random/random_tests.h generators/grid/grid_tests.h; do
        grep -vxF -e "$row" "$table" > "$work/table" && cat "$work/table" > "$table"
    done
    grep -v " $name.txt\$" "$sums" > "$work/sums" && cat "$work/sums" > "$sums"
done
same "removed: the tables and the sums as they were" "$(git diff --stat HEAD~2 -- generators)" ""
step removed "$command_1"
same "removed: command 1 exits 0" "$status" 0
same "removed: command 1's last line" "$(tail -n 1 "$work/removed.log")" "-- every test matches $sums"
same "removed: the tests of the set" "$(ls build/release/testset/*.txt | wc -l)" "$tests_before"
summary
