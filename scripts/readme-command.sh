#!/bin/bash
# Prints command N (1 or 2) of the README's first code block, the two lines
# a newcomer copies; fails unless that block holds exactly two.
#   readme-command.sh N
set -euo pipefail
readme=$(dirname "$0")/../README.md
mapfile -t lines < <(awk '/^```/ { if (++fence == 2) exit; next } fence == 1 && NF' "$readme")
if [ ${#lines[@]} -ne 2 ]; then
    echo "readme-command.sh: the first code block of README.md holds ${#lines[@]} command lines, not 2" >&2
    exit 1
fi
case ${1:-} in
    1 | 2) printf '%s\n' "${lines[$1 - 1]}" ;;
    *) echo "usage: readme-command.sh 1|2" >&2; exit 2 ;;
esac
