# What the picture of a pair-list test must show, in the lines
# picture_cells.pl reads back from it, worked out from the test's text: a
# bin of SIDE per axis, index k in bin (k - 1) * SIDE / N, its level of ink
# by the pair lines in it (1, 2-3, 4-7, ... 128 and more: levels 1 .. 8),
# red ("self") for a diagonal bin with a line i = j, blue ("ink") for any
# other; and each weight row's bars, the greatest and the least weight of
# each bin in proportion to the row's greatest over 40 pixels, rounded up.
# Under the matrix, how many indices have each degree (a line i j adds
# one to the degree of i and of j, so i i two): a bar for each degree up
# to 40, else bins 0, 1, 2-3, 4-7, ...; a bar for each bin of pair weights
# (0, 1, 2-3, ...) where a pair line has a third value.  With unordered
# set, a line i j (i != j) is inked at (j, i) too.
#   tr -d '\r' < TEST | awk -v side=SIDE [-v unordered=1] -f picture_expected.awk
function level_of(count, level) {
    for (level = 0; count >= 1 && level < 8; count = int(count / 2)) level++
    return level
}
function height(w, r) { return int((w * 40 + greatest[r] - 1) / greatest[r]) }
NR == 1 { n = $1 }
NR == 2 || NR == 3 {
    r = NR - 1
    for (k = 1; k <= NF; k++) {
        b = int((k - 1) * side / n) + 1
        if ($k + 0 > high[r, b]) high[r, b] = $k + 0
        if (!((r, b) in low) || $k + 0 < low[r, b]) low[r, b] = $k + 0
        if ($k + 0 > greatest[r]) greatest[r] = $k + 0
    }
}
NR > 3 {
    i = int(($1 - 1) * side / n) + 1
    lines[i, int(($2 - 1) * side / n) + 1]++
    if ($1 == $2) self[i]++
    else if (unordered) lines[int(($2 - 1) * side / n) + 1, i]++
    degree[$1]++
    degree[$2]++
    if (NF == 3) weights[bin_of($3)]++
}
function bin_of(v, b) {
    for (b = 0; v >= 1; v = int(v / 2)) b++
    return b
}
function least_of(b) { return b == 0 ? 0 : 2 ^ (b - 1) }
END {
    for (i = 1; i <= side; i++)
        for (j = 1; j <= side; j++)
            if (lines[i, j] && !(i == j && self[i])) print "ink", i, j, level_of(lines[i, j])
    for (i = 1; i <= side; i++)
        if (self[i]) print "self", i, i, level_of(lines[i, i])
    for (r = 1; r <= 2; r++)
        for (k = 1; k <= side; k++) print "bar", r, k, height(high[r, k], r), height(low[r, k], r)
    most = 0
    for (k = 1; k <= n; k++) if (degree[k] > most) most = degree[k]
    powers = most > 40
    for (k = 1; k <= n; k++) of_degree[powers ? bin_of(degree[k] + 0) : degree[k] + 0]++
    for (b = 0; b <= (powers ? bin_of(most) : most); b++)
        if (of_degree[b]) print "degree", powers ? least_of(b) : b, powers && b ? 2 * least_of(b) - 1 : (powers ? 0 : b), of_degree[b]
    for (b = 0; b <= 32; b++)
        if (weights[b]) print "weight", least_of(b), b ? 2 * least_of(b) - 1 : 0, weights[b]
}
