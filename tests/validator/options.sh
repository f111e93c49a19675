#!/bin/bash
# The command line that pairlist_validate and pairlist_picture read by one
# table (runtime/options.h), given to the real programs as a user gives
# it: each form of an option (--NAME VALUE, --NAME=VALUE, given twice),
# "--" and "-", --help and --version on standard output, every byte, with
# status 0; each wrong option one line on standard error naming it, status
# 2, nothing on standard output and nothing checked; and standard output
# failing (a full device, none at all, a pipe without a reader) one line
# and status 2, for the help, the version and each tool's own output.  The
# programs are the ones the build's test set command runs
# (BUILD_DIR/generators.cmake), under the edition's emulator.
#   options.sh   (start.sh: --build BUILD_DIR, the edition and its emulator)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/start.sh" "$@"
write_tests .txt
declare -A tool=([validate]=$validator [picture]=$picture)
declare -A name_of=([validate]=$(basename "$validator") [picture]=$(basename "$picture"))

# What a run shows on standard output, in short: the validator's summary
# lines by their names, the picture's pictures by their titles, then "+"
# and the files in the folder pictures.
shown() {  # TOOL
    case $1 in
    validate) cut -f 1 "$work/out" | tr '\n' ' ' ;;
    picture) grep -o '^<title>[^<]*</title>' "$work/out" | tr '\n' ' ' ;;
    esac
    echo "+$(ls pictures | tr '\n' ' ')"
}
cp sample.txt ./-x.txt  # a file whose name starts with -
mkdir pictures

# tool | arguments (standard input is sample.txt) | status | shown | standard error ("P" the program's name)
cases='validate|--summary --n 1..5 sample.txt|0|name sample.txt +|
validate|--summary --n=1..5 sample.txt|0|name sample.txt +|
validate|--summary --n 4..5 sample.txt|1|name +|sample.txt:1:1: expected N from 4 to 5 (--n), found 3
validate|--summary --n=4..5 sample.txt|1|name +|sample.txt:1:1: expected N from 4 to 5 (--n), found 3
validate|--summary --n 4..5 --n=1..5 sample.txt|0|name sample.txt +|
validate|--summary --n=1..5 --n 4..5 sample.txt|1|name +|sample.txt:1:1: expected N from 4 to 5 (--n), found 3
validate|sample.txt --summary --m=6..6 --weight 1..4 --no-self-pairs|1|name +|sample.txt:5:1: the pair 1 1 has i = j (--no-self-pairs)
validate|--summary|0|name <stdin> +|
validate|--summary -|0|name <stdin> +|
validate|--summary random_n3.txt - sample.txt|0|name random_n3.txt <stdin> sample.txt +|
validate|--summary -- -x.txt - --summary|2|name -x.txt <stdin> +|--summary: cannot open
validate|--summary -- -|0|name <stdin> +|
validate|--bogus sample.txt|2|+|P: --bogus is no option (--help lists them)
validate|-x.txt|2|+|P: -x.txt is no option (--help lists them)
validate|--summary sample.txt --n|2|+|P: --n needs N or MIN..MAX
validate|--summary=yes sample.txt|2|+|P: --summary takes no value, not "yes"
validate|--summary --help=x sample.txt|2|+|P: --help takes no value, not "x"
validate|--summary --n 5..3 sample.txt|2|+|P: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..3"
validate|--summary --weight=1..2147483648 sample.txt|2|+|P: --weight takes W or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "1..2147483648"
validate|--summary --m 1..3 --out pictures sample.txt|2|+|P: --out is no option (--help lists them)
picture|--out pictures sample.txt|0|+sample.svg |
picture|--out=pictures sample.txt|0|+sample.svg |
picture|--out nowhere --out=pictures sample.txt -|0|+sample.svg stdin.svg |
picture|sample.txt --out pictures|0|+sample.svg |
picture|random_n3.txt - sample.txt|0|<title>random_n3.txt</title> <title>&lt;stdin&gt;</title> <title>sample.txt</title> +|
picture||0|<title>&lt;stdin&gt;</title> +|
picture|-- -x.txt|0|<title>-x.txt</title> +|
picture|--out pictures -- -x.txt -|0|+-x.svg stdin.svg |
picture|-x sample.txt|2|+|P: -x is no option (--help lists them)
picture|--out|2|+|P: --out needs DIR
picture|sample.txt --out|2|+|P: --out needs DIR
picture|--version=1 sample.txt|2|+|P: --version takes no value, not "1"
picture|--out pictures --n 1..5 sample.txt|0|+sample.svg |
picture|--out pictures --n 4..5 sample.txt|1|+|sample.txt:1:1: expected N from 4 to 5 (--n), found 3
picture|--out pictures --summary sample.txt|2|+|P: --summary is no option (--help lists them)'
while IFS='|' read -r which arguments want_status want_shown want_err; do
    read -ra args <<< "$arguments"
    rm -f pictures/*
    launch "${tool[$which]}" "${args[@]}" < sample.txt > "$work/out" 2> "$work/err"
    status=$?
    case=$which\ $arguments
    same "$case: status" "$status" "$want_status"
    same "$case: standard output" "$(shown "$which")" "$want_shown"
    if [ "$want_err" = "--summary: cannot open" ]; then  # the system's own words follow
        error_of "file missing"
        want_err="P: cannot open --summary: $message"
    fi
    same "$case: standard error" "$(cat "$work/err")" "${want_err/P/${name_of[$which]}}"
    [ "$want_status" != 2 ] || same "$case: one line" "$(wc -l < "$work/err")" 1
done <<< "$cases"

# ---- --help and --version: every byte, on standard output ----------------
cat > validate.help <<'EOF'
usage: pairlist_validate [OPTION...] [FILE...]
Checks that each FILE (standard input when none is given, or for -) is a pair-list test,
and meets the constraints given.  A value is given as --NAME VALUE or --NAME=VALUE;
MIN and MAX are decimal from 0 to 2147483647, MIN not above MAX.
  --summary             a tab-separated line for each valid file on standard output
  --icpc                exit 42 when every file is valid, 43 when one is not
  --constraints_file PATH  the extremes seen and the bounds, for BAPCtools
  --constraints-file PATH  the same as --constraints_file
The task's words (the same in every tool; a number V is V..V):
  --n N|MIN..MAX        N, the size: N, or from MIN to MAX
  --m M|MIN..MAX        M, the pair lines: M, or from MIN to MAX
  --weight W|MIN..MAX   every weight of every row from MIN to MAX
  --no-self-pairs       no pair line with i = j
  --no-repeated-pairs   no pair line whose pair came before
  --unordered           i j and j i are the same pair, for --no-repeated-pairs and the counts
  --connected           the pairs, as undirected edges, join every index 1 .. N
  --tree                M = N - 1 and the pairs connected: no cycle, no loop, no pair twice
  --max-degree D        no index in more than D pair lines, a pair i i counting twice
  --bipartite           the pairs, as undirected edges, close no odd cycle (a pair i i is one)
  --components K|MIN..MAX  the pairs, as undirected edges, make K components, or MIN to MAX
  --acyclic             the pairs, as directed edges i -> j, close no directed cycle
  --eol crlf|lf         the line end after every line (crlf unless given)
  --weight-rows 0|1|2   the rows of N weights after the first line (2 unless given)
  --pair-weight W|MIN..MAX  each pair line is i j w, w from MIN to MAX
  --cases T|MIN..MAX    the first line is T, then T tests, each in the layout the other words give
  --sum-n MAX           with --cases, the sum of N over the file at most MAX
  --sum-m MAX           with --cases, the sum of M over the file at most MAX
  --help                this text
  --version             the program's version
  @FILE                 the words in FILE, blank-separated, # to a line's end a comment
  --                    what follows are files, even if they start with -
EOF
cat > picture.help <<'EOF'
usage: pairlist_picture [--out DIR] [OPTION...] [FILE...]
Draws each FILE (standard input when none is given, or for -) that is a valid pair-list test
under the task's words as an SVG picture of its pairs and weights.  A value is given as
--NAME VALUE or --NAME=VALUE.
  --out DIR             write each picture to DIR/NAME.svg, not to standard output
The task's words (the same in every tool; a number V is V..V):
  --n N|MIN..MAX        N, the size: N, or from MIN to MAX
  --m M|MIN..MAX        M, the pair lines: M, or from MIN to MAX
  --weight W|MIN..MAX   every weight of every row from MIN to MAX
  --no-self-pairs       no pair line with i = j
  --no-repeated-pairs   no pair line whose pair came before
  --unordered           i j and j i are the same pair, for --no-repeated-pairs and the counts
  --connected           the pairs, as undirected edges, join every index 1 .. N
  --tree                M = N - 1 and the pairs connected: no cycle, no loop, no pair twice
  --max-degree D        no index in more than D pair lines, a pair i i counting twice
  --bipartite           the pairs, as undirected edges, close no odd cycle (a pair i i is one)
  --components K|MIN..MAX  the pairs, as undirected edges, make K components, or MIN to MAX
  --acyclic             the pairs, as directed edges i -> j, close no directed cycle
  --eol crlf|lf         the line end after every line (crlf unless given)
  --weight-rows 0|1|2   the rows of N weights after the first line (2 unless given)
  --pair-weight W|MIN..MAX  each pair line is i j w, w from MIN to MAX
  --cases T|MIN..MAX    the first line is T, then T tests, each in the layout the other words give
  --sum-n MAX           with --cases, the sum of N over the file at most MAX
  --sum-m MAX           with --cases, the sum of M over the file at most MAX
  --help                this text
  --version             the program's version
  @FILE                 the words in FILE, blank-separated, # to a line's end a comment
  --                    what follows are files, even if they start with -
EOF
version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$e2e/../../CMakeLists.txt")
printf 'pairlist_validate %s\n' "$version" > validate.version
printf 'pairlist_picture %s\n' "$version" > picture.version
# tool | arguments | what standard output holds
cases='validate|--help|validate.help
validate|--summary --n 1..2 --help sample.txt|validate.help
validate|--version|validate.version
validate|--summary --version --help|validate.version
picture|--help|picture.help
picture|--out pictures --help sample.txt|picture.help
picture|--version|picture.version
picture|missing --version|picture.version'
while IFS='|' read -r which arguments file; do
    read -ra args <<< "$arguments"
    rm -f pictures/*
    launch "${tool[$which]}" "${args[@]}" < sample.txt > "$work/out" 2> "$work/err"
    same "$which $arguments: status" "$?" 0
    cmp -s "$work/out" "$file" && ok ||
        bad "$which $arguments: standard output is not $file: $(diff "$work/out" "$file" | head -5)"
    same "$which $arguments: standard error" "$(wc -c < "$work/err")" 0
    same "$which $arguments: nothing checked or drawn" "$(ls pictures)" ""
done <<< "$cases"

# ---- standard output failing: one line, status 2 ---------------------------
# Each tool's three ways of writing there: the help, the version, its own
# output.  A pipe whose reader has gone before the program starts, with
# SIGPIPE at its default, as broken_pipes.sh makes it.
mkfifo fifo
to_broken_pipe() {  # PROGRAM [ARG...]: sets status
    exec 3<> fifo 4> fifo 3<&-
    env --default-signal=PIPE "${emulator[@]}" "$@" >&4 2> "$work/err"
    status=$?
    exec 4>&-
}
fail_stdout() {  # SITUATION PROGRAM [ARG...]: sets status
    case $1 in
    "full device") launch "${@:2}" > /dev/full 2> "$work/err" ;;
    "no stdout") without_stdout "${@:2}" 2> "$work/err" ;;
    "stdout closed by shell") launch "${@:2}" >&- 2> "$work/err" ;;
    "pipe without reader") to_broken_pipe "${@:2}"; return ;;
    esac
    status=$?
}
ways="full device|no stdout|pipe without reader"
[ "$no_stdout" = closed ] || ways+="|stdout closed by shell"
IFS='|' read -ra situations <<< "$ways"
writes='validate|--help
validate|--version
validate|--summary sample.txt
picture|--help
picture|--version
picture|sample.txt'
for how in "${situations[@]}"; do
    error_of "$how"
    while IFS='|' read -r which arguments; do
        read -ra args <<< "$arguments"
        fail_stdout "$how" "${tool[$which]}" "${args[@]}"
        same "$how, $which $arguments: status" "$status" 2
        same "$how, $which $arguments: the one line" "$(cat "$work/err")" \
            "${name_of[$which]}: cannot write standard output: $message"
    done <<< "$writes"
done

summary
