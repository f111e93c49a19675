# The degrees a made shape has, as kinds.awk lists them: run with -v
# shape=kary|broom|grid -v n=N -v p=PARAMETER (the arity, the spine, the
# rows), the shape's edges worked out from its rule alone.
function edge(i, j) { degree[i]++; degree[j]++ }
BEGIN {
    for (k = 0; k < n; k++) degree[k] = 0
    if (shape == "kary") for (c = 1; c < n; c++) edge(int((c - 1) / p), c)
    if (shape == "broom") { for (k = 0; k + 1 < p; k++) edge(k, k + 1); for (k = p; k < n; k++) edge(p - 1, k) }
    if (shape == "grid") {
        columns = n / p
        for (r = 0; r < p; r++) for (c = 0; c < columns; c++) {
            v = r * columns + c
            if (c + 1 < columns) edge(v, v + 1)
            if (r + 1 < p) edge(v, v + columns)
        }
    }
    most = 0
    for (k = 0; k < n; k++) { count[degree[k]]++; if (degree[k] > most) most = degree[k] }
    degrees = ""
    for (d = 0; d <= most; d++) if (count[d] > 0) degrees = degrees (degrees == "" ? "" : ",") d ":" count[d]
    print degrees
}
