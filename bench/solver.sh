#!/bin/bash
# Times highways as a whole process on the largest valid input against
# `cat` reading the same file, side by side in one run, and prints the
# medians and the median of the ratios; then counts, with callgrind, the instructions spent
# reading and checking the instance per input byte.
#   bench/solver.sh [BUILD_DIR] [RUNS]     (default build/release, 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")
runs=${2:-300}
bash "$root/scripts/install-packages.sh" bench
program=$build/solver/highways
[ -x "$program" ] || { (cd "$root" && cmake --preset release > /dev/null) && cmake --build "$build" --target highways > /dev/null; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 50000 points spread over 0 .. 1000000000, one per line, CR LF, each
# moved down by up to 9999 from its even spot, the last exactly at the top.
awk 'BEGIN {
    n = 50000; printf "%d\r\n", n; seed = 1
    for (p = 2; p <= n; p++) {
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = int(1000000000 * (p - 1) / (n - 1))
        if (p < n) x -= seed % 10000
        printf "%d\r\n", x
    }
}' > highways.in
bytes=$(wc -c < highways.in)
"$program"
printf 'input: %d bytes, answer: %s\n' "$bytes" "$(tr '\r\n' ' ' < highways.out)"

# Side by side, in turn: cat writing a copy as `cat highways.in > copy`
# does (highways, too, creates or truncates a file each run), and cat
# reading alone into /dev/null.  Here, and in a folder in memory where
# there is one: on a disk file system, rewriting a truncated file starts
# its write-back on close, which costs highways.out as much as the copy.
cc -O2 -o "$work/versus" "$root/bench/versus.c"
folders=("$work")
if [ -d /dev/shm ] && memory=$(mktemp -d -p /dev/shm 2> /dev/null); then
    trap 'rm -rf "$work" "$memory"' EXIT
    cp highways.in "$memory/"
    folders+=("$memory")
fi
for folder in "${folders[@]}"; do
    cd "$folder"
    for sink in copy /dev/null; do
        read -r mine theirs ratio < <("$work/versus" "$runs" "$program" -- -o "$sink" cat highways.in)
        printf '%s (%s): highways %d us, cat highways.in > %s %d us, ratio %s\n' "$folder" \
            "$(stat -f -c %T .)" "$mine" "$sink" "$theirs" "$ratio"
    done
done
cd "$work"

# Instructions: the whole run, and inside check_instance (the reading, the
# checks as numbers come, the range check).
valgrind --tool=callgrind --callgrind-out-file="$work/all.out" "$program" 2> /dev/null
valgrind --tool=callgrind --callgrind-out-file="$work/check.out" \
    --toggle-collect='*check_instance*' "$program" 2> /dev/null
total() { awk '/^(summary|totals):/ { print $2; exit }' "$1"; }
awk -v all="$(total "$work/all.out")" -v check="$(total "$work/check.out")" -v bytes="$bytes" 'BEGIN {
    printf "instructions per input byte: %.2f reading and checking, %.2f the whole run\n", check / bytes, all / bytes
}'
