#!/bin/bash
# Times every generator as a whole process against `cat` writing the same
# bytes, side by side in one run (the two in turn, each with its standard
# output a file created for the run, as `> FILE` makes it), and prints the
# medians and the median of the ratios.  The files are in memory where
# there is a folder for it: a disk file system would add its write-back of
# a rewritten file to both sides alike.
#   bench/generators.sh [BUILD_DIR] [RUNS]     (default build/release, 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")
runs=${2:-300}
[ -d "$build/generators" ] || (cd "$root" && cmake --workflow --preset testset > /dev/null)

work=$(mktemp -d -p /dev/shm 2> /dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/versus" "$root/bench/versus.c"
echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-18s %8s %10s %10s %7s\n' program bytes "median us" "cat us" ratio
for program in "$build"/generators/grid/* "$build"/generators/random/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    "$program" > "$work/$name.test"
    read -r mine theirs ratio < <("$work/versus" "$runs" -o "$work/out" "$program" -- \
        -o "$work/out" cat "$work/$name.test")
    printf '%-18s %8d %10d %10d %7s\n' "$name" "$(wc -c < "$work/$name.test")" "$mine" "$theirs" "$ratio"
done
