# What the picture of a pair-list test must show, in the lines
# picture_cells.pl reads back from it, worked out from the test's text: a
# bin of SIDE per axis, index k in bin (k - 1) * SIDE / N, its level of ink
# by the pair lines in it (1, 2-3, 4-7, ... 128 and more: levels 1 .. 8),
# the diagonal's bins, and each weight row's bars, the greatest weight of
# each bin in proportion to the row's greatest over 40 pixels, rounded up.
#   tr -d '\r' < TEST | awk -v side=SIDE -f picture_expected.awk
NR == 1 { n = $1 }
NR == 2 || NR == 3 {
    r = NR - 1
    for (k = 1; k <= NF; k++) {
        b = int((k - 1) * side / n) + 1
        if ($k + 0 > bin[r, b]) bin[r, b] = $k + 0
        if ($k + 0 > greatest[r]) greatest[r] = $k + 0
    }
}
NR > 3 { lines[int(($1 - 1) * side / n) + 1, int(($2 - 1) * side / n) + 1]++ }
END {
    for (i = 1; i <= side; i++)
        for (j = 1; j <= side; j++) {
            count = lines[i, j]
            if (!count) continue
            level = 0
            for (; count >= 1 && level < 8; count = int(count / 2)) level++
            print "ink", i, j, level
        }
    for (k = 1; k <= side; k++) print "tint", k, k
    for (r = 1; r <= 2; r++)
        for (k = 1; k <= side; k++) print "bar", r, k, int((bin[r, k] * 40 + greatest[r] - 1) / greatest[r])
}
