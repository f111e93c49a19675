# What a test's pairs make, taken as undirected edges, from its text with
# the CRs taken out: "N M COMPONENTS SELF_PAIRS LEAST_DEGREE MOST_DEGREE
# DEGREE_1 DEGREE_2", the last two the indices of degree 1 and of 2.  The
# first line is N and M; the pair lines are the last M.
function find(x) {
    while (parent[x] != x) { parent[x] = parent[parent[x]]; x = parent[x] }
    return x
}
NR == 1 { n = $1; m = $2; for (k = 1; k <= n; k++) { parent[k] = k; degree[k] = 0 } }
{ line[NR] = $0 }
END {
    components = n; self = 0
    for (l = NR - m + 1; l <= NR; l++) {
        split(line[l], v, " ")
        if (v[1] == v[2]) self++
        degree[v[1]]++; degree[v[2]]++
        a = find(v[1]); b = find(v[2])
        if (a != b) { parent[a] = b; components-- }
    }
    least = n > 0 ? degree[1] : 0; most = least; one = 0; two = 0
    for (k = 1; k <= n; k++) {
        if (degree[k] < least) least = degree[k]
        if (degree[k] > most) most = degree[k]
        if (degree[k] == 1) one++
        if (degree[k] == 2) two++
    }
    print n, m, components, self, least, most, one, two
}
