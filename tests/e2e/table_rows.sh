#!/bin/bash
# The tables' rows as the build reads them, in a fresh copy of the sources
# configured and built with COMPILER: a row with blanks before it (as the
# README's steps show it), a tab or a comment after it is a program; a
# line the build cannot read as a row fails the configure, naming the
# table's file and line; and a row outside a column's limits does not
# compile, the compiler naming the column and the limit, one message for
# each column out of its limits.
#   table_rows.sh SOURCE COMPILER
set -u
source=$(cd "$1" && pwd) || exit 2
compiler=$2
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/source_copy.sh"
work_on_a_copy "$source"
random_table=$copy/generators/random/random_tests.h
grid_table=$copy/generators/grid/grid_tests.h
cp "$random_table" "$work/random_tests.h"
cp "$grid_table" "$work/grid_tests.h"
configure() {
    cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_COMPILER="$compiler" > "$work/configure.log" 2>&1
    status=$?
}
# CMake's report, its words on one line, without the call stack.
report() {
    sed -n '/^CMake Error/,$p' "$work/configure.log" | sed '1d; /^Call Stack/,$d' |
        tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
words() { tr -s ' \t' ' ' <<< "$1"; }
programs() { sed -n 's|^".*/\([^/]*\)"$|\1|p' "$copy/build/generators.cmake" | LC_ALL=C sort | paste -sd' '; }

# ---- rows the build reads ------------------------------------------------
# Names no test takes, beside the table's own rows, whatever they are.
configure
same "the table as it stands: the configure" "$status" 0
programs_before=$(programs)
{
    cat "$work/random_tests.h"
    echo "   inline constexpr RandomTest blanks_before  { 7,  30,      50, 8};"
    printf '\tinline constexpr RandomTest tab_and_comment{8, 1, 1, 9};  // a tab before, a comment after\n'
    echo "inline  constexpr  RandomTest  blanks_between  { 9, 2, 3, 4 } ;"
} > "$random_table"
configure
same "rows with blanks: the configure" "$status" 0
[ "$status" -eq 0 ] || tail -n 20 "$work/configure.log"
same "rows with blanks: the programs" "$(programs)" \
    "$(printf '%s\n' $programs_before blanks_before tab_and_comment blanks_between | LC_ALL=C sort | paste -sd' ')"

# ---- lines the build cannot read: TABLE | the line ----------------------
unreadable='random | inline constexpr RandomTest limit-dash {7, 30, 50, 8};
random | inline constexpr RandomTest two_lines
random | constexpr RandomTest not_inline {7, 30, 50, 8};
random | inline constexpr RandomTest no_semicolon {7, 30, 50, 8}
random | inline constexpr GridTest grid_row {60, cyclic_band, 4, ones, 0};
grid | inline constexpr RandomTest random_row {7, 30, 50, 8};
grid | inline constexpr GridTest block_comment {60, cyclic_band, 4, ones, 0}; /* a comment */'
while IFS='|' read -r which line; do
    which=${which// /} line=${line# }
    table=$copy/generators/$which/${which}_tests.h type=RandomTest
    [ "$which" = grid ] && type=GridTest
    cp "$work/random_tests.h" "$random_table"
    cp "$work/grid_tests.h" "$grid_table"
    printf '%s\n' "$line" >> "$table"
    number=$(wc -l < "$table")
    [ "$line" = "inline constexpr RandomTest two_lines" ] && echo "    {7, 30, 50, 8};" >> "$table"
    configure
    same "[$line] in the $which table: the configure fails" "$status" 1
    same "[$line] in the $which table: the report" "$(report)" \
        "$(words "$table:$number: not a row \`inline constexpr $type NAME {...};\` on one line: $line")"
done <<< "$unreadable"

# ---- rows outside a limit: NAME | ROW'S COLUMNS | the message -----------
# Each table also holds rows at its limits, which compile.
random_rows='limit_n0 | 0, 5, 10, 1 | N of a random test is 1 ... 100
limit_n101 | 101, 5, 10, 1 | N of a random test is 1 ... 100
limit_m_minus1 | 3, -1, 10, 1 | M of a random test is 0 or more
limit_v0 | 3, 5, 0, 1 | V of a random test is 1 or more
limit_n100 | 100, 0, 1, 0 |
limit_n1 | 1, 1, 2147483647, 4294967295 |'
grid_rows='limit_stair_n1 | 1, staircase, 0, ones, 0 | N of a grid test is 2 ... 100
limit_band_n101 | 101, cyclic_band, 1, ones, 0 | N of a grid test is 2 ... 100
limit_band_k0 | 10, cyclic_band, 0, ones, 0 | k of a cyclic band is 1 ... N - 1
limit_band_k_n | 10, cyclic_band, 10, ones, 0 | k of a cyclic band is 1 ... N - 1
limit_stair_k2 | 10, staircase, 2, ones, 0 | k of a staircase is 0
limit_seeded_parity | 10, cyclic_band, 1, parity, 5 | the seed of a grid test is 0 unless its fill is random
limit_stair_n2 | 2, staircase, 0, ones, 0 |
limit_band_k_n_1 | 10, cyclic_band, 9, random, 7 |
limit_band_k99 | 100, cyclic_band, 99, cycle17, 0 |'
rows_of() {  # TYPE ROWS
    while IFS='|' read -r name columns _; do
        echo "inline constexpr $1 $(words "$name"){$columns};"
    done <<< "$2"
}
{ cat "$work/random_tests.h"; rows_of RandomTest "$random_rows"; } > "$random_table"
{ cat "$work/grid_tests.h"; rows_of GridTest "$grid_rows"; } > "$grid_table"
configure
same "rows outside a limit: the configure" "$status" 0
while IFS='|' read -r name _ message; do
    name=$(words "$name") name=${name// /} message=${message# }
    cmake --build "$copy/build" --target "$name" > "$work/build.log" 2>&1
    status=$?
    if [ -z "$message" ]; then
        same "$name, at the limits: it compiles" "$status" 0
        continue
    fi
    same "$name: the build fails" "$status" 1
    same "$name: one static assertion fails" "$(grep -c 'error: static.assert' "$work/build.log")" 1
    grep -qF "$message" "$work/build.log" && ok || { bad "$name: no message [$message]"; grep 'error' "$work/build.log"; }
done <<< "$random_rows
$grid_rows"
summary
