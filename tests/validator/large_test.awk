# A valid pair-list test of about 4 MB, for the validator's tests and its
# benchmark.  N = 100 with three-digit weights: line 1 is 12 bytes, each
# row 401; then 600000 pair lines "ii jj" CR LF of 7 bytes each, indices
# 10 .. 99, from line 4 at byte 814.
#   awk -f large_test.awk > FILE
BEGIN {
    printf "100 600000\r\n"
    for (r = 1; r <= 2; r++)
        for (k = 1; k <= 100; k++) printf "%d%s", 100 + (k * 37 * r) % 900, k < 100 ? " " : "\r\n"
    seed = 7
    for (p = 1; p <= 600000; p++) {
        seed = (seed * 1103515245 + 12345) % 2147483648
        printf "%d %d\r\n", 10 + int(seed / 65536) % 90, 10 + int(seed / 256) % 90
    }
}
