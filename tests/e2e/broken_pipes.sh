#!/bin/bash
# A pipe whose reader has gone, on standard output, on standard error and
# on both, under every kind of program of the set: a write there fails
# with the system's error number, and the run ends with the status its
# program documents, never killed by a signal (128 + 13, SIGPIPE).  Each
# program starts with the signals at their defaults, whatever the caller
# left set, so that a program that did not set its own would show it.
#   broken_pipes.sh VALIDATOR PICTURE HIGHWAYS GRID_GENERATOR RANDOM_GENERATOR
#       [--edition NAME] [--emulator COMMAND...]   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
validator=${operands[0]} picture=${operands[1]} highways=${operands[2]} grid=${operands[3]} random=${operands[4]}
error_of "pipe without reader"
broken_code=$code broken_message=$message

# on_broken_pipe STREAMS PROGRAM [ARG...]: runs PROGRAM, the signals at
# their defaults, with the streams named (out, err or both) on a pipe whose
# reader has gone before it starts, the others into the files out and err;
# sets status.
mkfifo fifo
on_broken_pipe() {
    local streams=$1 start=(env --default-signal=PIPE,XFSZ "${emulator[@]}")
    shift
    rm -f out err
    exec 3<> fifo 4> fifo 3<&-  # 4: a pipe's writing end, its reader gone
    case $streams in
    out) "${start[@]}" "$@" >&4 2> err ;;
    err) "${start[@]}" "$@" > out 2>&4 ;;
    both) "${start[@]}" "$@" >&4 2>&4 ;;
    esac
    status=$?
    exec 4>&-
}
status_is() {  # what expected
    [ "$status" -ne 141 ] || bad "$1: killed by SIGPIPE"
    same "$1: status" "$status" "$2"
}

# ---- the validator: its verdict, or 2 when its summary cannot go out ----
printf '3 6\r\n1 2 3\r\n4 2 1\r\n1 2\r\n1 1\r\n3 2\r\n1 2\r\n3 1\r\n2 3\r\n' > valid.txt
for i in 1 2 3 4; do printf '3 6\r\n' > "invalid$i.txt"; done
invalid=(invalid1.txt invalid2.txt invalid3.txt invalid4.txt)
validator_name=$(basename "$validator")

on_broken_pipe err "$validator" "${invalid[@]}"
status_is "validator, four invalid files, standard error broken" 1
same "validator, four invalid files, standard error broken: standard output" "$(cat out)" ""
on_broken_pipe err "$validator" --summary "${invalid[@]}" valid.txt
status_is "validator, summary, standard error broken" 1
same "validator, summary, standard error broken: the valid file's line" "$(cut -f 1-3 out | tail -n 1)" \
    "$(printf 'valid.txt\t3\t6')"
on_broken_pipe out "$validator" --summary valid.txt
status_is "validator, summary, standard output broken" 2
same "validator, summary, standard output broken: the reason" "$(cat err)" \
    "$validator_name: cannot write standard output: $broken_message"
on_broken_pipe both "$validator" --summary "${invalid[@]}"
status_is "validator, summary, both broken" 2
on_broken_pipe both "$validator" "${invalid[@]}" valid.txt
status_is "validator, no summary, both broken" 1

# ---- the picture program: its verdict, or 2 when a picture cannot go out -
picture_name=$(basename "$picture")
on_broken_pipe err "$picture" "${invalid[@]}"
status_is "picture, four invalid files, standard error broken" 1
same "picture, four invalid files, standard error broken: standard output" "$(cat out)" ""
on_broken_pipe out "$picture" valid.txt
status_is "picture, standard output broken" 2
same "picture, standard output broken: the reason" "$(cat err)" \
    "$picture_name: cannot write standard output: $broken_message"
on_broken_pipe both "$picture" "${invalid[@]}" valid.txt
status_is "picture, both broken" 2

# ---- a generator of each report: its code, the same with no one to see it --
for generator in "$grid" "$random"; do
    name=$(basename "$generator")
    want=$broken_code
    [ "$generator" = "$grid" ] && want=1  # its report is the exception, status 1
    launch "$generator" > test.txt
    on_broken_pipe err "$generator"
    status_is "$name, standard error broken" 0
    cmp -s out test.txt && ok || bad "$name, standard error broken: other bytes on standard output"
    on_broken_pipe out "$generator"
    status_is "$name, standard output broken" "$want"
    same "$name, standard output broken: diagnostic" "$(cat err)" \
        "$name: cannot write the test: $broken_message"
    on_broken_pipe both "$generator"
    status_is "$name, both broken" "$want"
done

# ---- the solver: its answer in highways.out, its failures by their code ---
printf '5\r\n3 7 8 12\r\n' > highways.in
on_broken_pipe both "$highways"
status_is "highways, valid, both broken" 0
same "highways, valid, both broken: highways.out" "$(od -An -c highways.out)" \
    "$(printf '13\r\n5 3\r\n4 1\r\n' | od -An -c)"
printf '0 1 2' > highways.in
for streams in out err both; do
    on_broken_pipe "$streams" "$highways"
    status_is "highways, N = 0, $streams broken" 239
    same "highways, N = 0, $streams broken: highways.out" "$(wc -c < highways.out)" 0
done
on_broken_pipe out "$highways"
same "highways, N = 0, standard output broken: the fault" "$(cat err)" \
    "highways.in:1: N = 0 is outside 1 .. 50000"
on_broken_pipe err "$highways"
[[ $(cat out) =~ ^Runtime\ error\ 239\ at\ [0-9A-F]{8}$'\r'$ ]] && ok ||
    bad "highways, N = 0, standard error broken: report [$(cat out)]"
rm highways.in
error_of "input missing"
on_broken_pipe both "$highways"
status_is "highways, input missing, both broken" "$code"

summary
