#!/bin/bash
# Whether the generators the build makes and a checksum file agree: every
# program NAME has exactly one line `DIGEST  NAME.txt`, and every line is
# the test of a program.  Each disagreement is one line on standard error;
# the status is 0 when they agree, 1 when not, 2 on a wrong command line.
#   sums_agree.sh SHA256SUMS PROGRAM...
set -u
[ $# -ge 1 ] && [ -f "$1" ] || { echo "usage: sums_agree.sh SHA256SUMS PROGRAM..." >&2; exit 2; }
sums=$1
shift
declare -A program=() lines=()
for name in "$@"; do program[$name]=1; done
faults=0
fault() { echo "$sums: $*" >&2; faults=$((faults + 1)); }

number=0
while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if ! [[ $line =~ ^[0-9a-f]{64}\ \ ([^[:space:]]+)\.txt$ ]]; then
        fault "line $number is not \`DIGEST  NAME.txt\`: $line"
        continue
    fi
    name=${BASH_REMATCH[1]}
    if [ -z "${program[$name]:-}" ]; then
        fault "line $number: $name.txt is the test of no program"
    elif [ -n "${lines[$name]:-}" ]; then
        fault "line $number: a second line for $name.txt (the first is line ${lines[$name]})"
    else
        lines[$name]=$number
    fi
done < "$sums"
for name in "$@"; do
    [ -n "${lines[$name]:-}" ] || fault "no line for $name.txt, the test of the program $name"
done
[ "$faults" -eq 0 ] || exit 1
echo "$# programs, each with its line in $sums"
