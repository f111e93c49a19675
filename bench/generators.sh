#!/bin/bash
# Times every generator as a whole process against `cat` writing the same
# bytes, side by side in one run, and prints the ratio of the medians.
# Both write into a file on the same file system.
#   bench/generators.sh [BUILD_DIR] [RUNS]     (default build/release, 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-300}
command -v hyperfine > /dev/null || {
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q hyperfine; }
[ -d "$build/generators" ] || cmake --workflow --preset testset > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-18s %8s %10s %10s %7s\n' program bytes "median us" "cat us" ratio
for program in "$build"/generators/grid/* "$build"/generators/random/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    "$program" > "$work/$name.test"
    hyperfine -N --style none --warmup 20 --runs "$runs" --output "$work/out" \
        --export-csv "$work/$name.csv" "$program" "cat $work/$name.test" > /dev/null 2>&1
    # CSV columns: command, mean, stddev, median, ...; seconds.
    awk -F, -v name="$name" -v bytes="$(wc -c < "$work/$name.test")" '
        NR == 2 { program = $4 } NR == 3 { cat = $4 }
        END { printf "%-18s %8d %10.0f %10.0f %7.2f\n", name, bytes, program * 1e6, cat * 1e6, program / cat }
    ' "$work/$name.csv"
done
