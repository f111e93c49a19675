#!/bin/bash
# Times every generator as a whole process against its floor, side by side
# in one run (the two in turn, each with its standard output a file created
# for the run, as `> FILE` makes it), and prints the medians and the median
# of the ratios.  The floor of a generator is built here from its own test:
# a static C program on the same C library that holds the test's bytes,
# writes them in 128-byte blocks, as the pair-list writer must, and exits.
# The files are in memory where there is a folder for it: a disk file
# system would add its write-back of a rewritten file to both sides alike.
#   bench/generators.sh [BUILD_DIR] [RUNS]     (default build/release, 300)
source "$(dirname "$0")/start.sh" 300 generators -- "$@"

# floor TEST C_FILE: the floor program's source for the bytes of TEST.
floor() {
    echo '#include <unistd.h>'
    echo 'static const unsigned char test[] = {'
    od -An -v -tu1 "$1" | awk '{ for (i = 1; i <= NF; i++) printf "%s,", $i; print "" }'
    echo '};'
    cat << 'EOF'
int main(void) {
    for (unsigned long at = 0; at < sizeof test; at += 128) {
        unsigned long size = sizeof test - at < 128 ? sizeof test - at : 128;
        if (write(1, test + at, size) != (long)size) return 1;
    }
    return 0;
}
EOF
}

echo "files in $work ($(stat -f -c %T "$work"))"
printf '%-18s %8s %10s %10s %7s\n' program bytes "median us" "floor us" ratio
for program in "$build"/generators/grid/* "$build"/generators/random/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    "$program" > "$work/$name.test"
    floor "$work/$name.test" > "$work/$name.floor.c"
    cc -O2 -static-pie -o "$work/$name.floor" "$work/$name.floor.c"
    "$work/$name.floor" | cmp -s - "$work/$name.test" || { echo "$name: the floor writes other bytes" >&2; exit 1; }
    read -r mine theirs ratio < <("$work/versus" "$runs" -o "$work/out" "$program" -- \
        -o "$work/out" "$work/$name.floor")
    printf '%-18s %8d %10d %10d %7s\n' "$name" "$(wc -c < "$work/$name.test")" "$mine" "$theirs" "$ratio"
    echo "$ratio $name" >> "$work/ratios"
done
sort -rn "$work/ratios" | awk 'NR == 1 { printf "highest generator ratio to its floor: %s (%s)\n", $1, $2 }'
