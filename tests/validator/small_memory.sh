#!/bin/bash
# The validator and the picture program within 8000 KB of address space
# (ulimit -v 8000): each starts and checks the sample test, with and
# without the counting of its pairs, and writes every byte it writes
# without the limit, with the same exit status.  Their memory is their
# own, and the pairs' table comes from the system only as a test needs it.
# Only where a limit on the address space bounds the program itself: not
# under an emulator, nor with the sanitizers' shadow memory (KIND
# sanitized), where it says so and tries nothing.
#   small_memory.sh plain|sanitized   (start.sh: --build BUILD_DIR, the edition and its emulator)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/start.sh" "$@"
kind=${operands[0]}
if [ ${#emulator[@]} -gt 0 ] || [ "$kind" != plain ]; then
    skip "the limit would bound the emulator or the sanitizers, not the program"
fi
write_tests .txt
limit=8000

# PROGRAM ARGS...: the run without the limit and the run within it agree:
# status, standard output and standard error, byte for byte.
agree() {
    local what="$*"
    "$@" > "$work/free.out" 2> "$work/free.err"
    local free=$?
    (ulimit -v "$limit" && "$@") > "$work/small.out" 2> "$work/small.err"
    local small=$?
    same "$what: status" "$small" "$free"
    cmp -s "$work/small.out" "$work/free.out" && ok || bad "$what: standard output differs"
    cmp -s "$work/small.err" "$work/free.err" && ok || bad "$what: standard error differs"
}

# What the sample is, so that the runs agree on something: valid, its
# summary, its one repeated pair, and its picture.
"$validator" sample.txt
same "sample: valid" "$?" 0
"$validator" --summary sample.txt | grep -q '^sample.txt	3	6	' && ok || bad "sample: its summary"
"$validator" --no-repeated-pairs sample.txt 2>&1 | grep -q 'came before' && ok || bad "sample: its repeated pair"
"$picture" sample.txt | grep -q '^<svg' && ok || bad "sample: its picture"

agree "$validator" sample.txt
agree "$validator" --summary sample.txt
agree "$validator" --summary --unordered sample.txt sample.txt
agree "$validator" --no-repeated-pairs sample.txt
agree "$picture" sample.txt
summary
