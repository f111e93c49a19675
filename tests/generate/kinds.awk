# What a test's pairs make beyond shape.awk, from its text with the CRs
# taken out, the pairs as undirected edges: "CORE CORE_PAIRS CORE_MOST
# SMALLER LARGER DEGREES": the indices of degree 2 or more (a caterpillar's
# spine, less its ends without legs), the pairs between two of them, the
# most degree among them counting those pairs alone; the two colours'
# sizes where the pairs join every index (else 0 0); and how many indices
# have each degree, "DEGREE:COUNT" apart by commas, by degree.
# An index's colour: the parity of its path to its tree's root.
function parity_of(x,    p) {
    p = 0
    while (parent[x] != x) { p = (p + flip[x]) % 2; x = parent[x] }
    return p
}
NR == 1 { n = $1; m = $2; for (k = 1; k <= n; k++) { parent[k] = k; flip[k] = 0; size[k] = 1; degree[k] = 0 } }
{ line[NR] = $0 }
END {
    components = n
    for (l = NR - m + 1; l <= NR; l++) {
        split(line[l], v, " ")
        a[l] = v[1]; b[l] = v[2]
        degree[v[1]]++; degree[v[2]]++
        pa = parity_of(v[1]); pb = parity_of(v[2])
        ra = v[1]; while (parent[ra] != ra) ra = parent[ra]
        rb = v[2]; while (parent[rb] != rb) rb = parent[rb]
        # the smaller tree under the larger, its parity to the new root
        # such that the two ends differ
        if (ra != rb) {
            if (size[ra] > size[rb]) { t = ra; ra = rb; rb = t }
            parent[ra] = rb; flip[ra] = (pa + pb + 1) % 2; size[rb] += size[ra]; components--
        }
    }
    core = 0; core_pairs = 0; core_most = 0
    for (k = 1; k <= n; k++) if (degree[k] >= 2) core++
    for (l = NR - m + 1; l <= NR; l++)
        if (degree[a[l]] >= 2 && degree[b[l]] >= 2) { core_pairs++; inner[a[l]]++; inner[b[l]]++ }
    for (k = 1; k <= n; k++) if (inner[k] > core_most) core_most = inner[k]
    smaller = 0; larger = 0
    if (components == 1) {
        for (k = 1; k <= n; k++) side[parity_of(k)]++
        smaller = side[0] < side[1] ? side[0] : side[1]; larger = n - smaller
    }
    most = 0
    for (k = 1; k <= n; k++) { count[degree[k]]++; if (degree[k] > most) most = degree[k] }
    degrees = ""
    for (d = 0; d <= most; d++) if (count[d] > 0) degrees = degrees (degrees == "" ? "" : ",") d ":" count[d]
    print core, core_pairs, core_most, smaller, larger, degrees
}
