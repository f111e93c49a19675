#include "kit/draw/trees.h"

namespace kit {

void make_kary(std::uint32_t n, std::uint32_t arity, PairKey* edges) {
    for (std::uint32_t c = 1; c < n; c++) edges[c - 1] = pair_key((c - 1) / arity, c);
}

std::uint32_t kary_most_degree(std::uint32_t n, std::uint32_t arity) {
    if (n < 2) return 0;
    const std::uint64_t root = n - 1 < arity ? n - 1 : arity;
    // Index 1's children are arity + 1 .. 2 * arity.
    const std::uint64_t past = std::uint64_t(n) - 1 - arity;
    const std::uint64_t second = n - 1 <= arity ? 1 : 1 + (past < arity ? past : arity);
    return std::uint32_t(root > second ? root : second);
}

void make_broom(std::uint32_t n, std::uint32_t spine, PairKey* edges) {
    std::uint64_t at = 0;
    for (std::uint32_t k = 0; k + 1 < spine; k++) edges[at++] = pair_key(k, k + 1);
    for (std::uint32_t k = spine; k < n; k++) edges[at++] = pair_key(spine - 1, k);
}

std::uint32_t broom_most_degree(std::uint32_t n, std::uint32_t spine) {
    const std::uint32_t path = spine >= 3 ? 2 : spine - 1;
    const std::uint32_t centre = (spine > 1 ? 1 : 0) + (n - spine);
    return path > centre ? path : centre;
}

void draw_caterpillar(SeededRandom& random, std::uint32_t n, std::uint32_t spine, PairKey* edges) {
    std::uint64_t at = 0;
    for (std::uint32_t k = 0; k + 1 < spine; k++) edges[at++] = pair_key(k, k + 1);
    for (std::uint32_t k = spine; k < n; k++) edges[at++] = pair_key(below_unsigned(random, spine), k);
}

void draw_elongated_tree(SeededRandom& random, std::uint32_t n, std::uint32_t elongation, PairKey* edges) {
    const std::uint64_t spread = 1000 - elongation;
    for (std::uint32_t c = 1; c < n; c++) {
        const std::uint32_t window = std::uint32_t(1 + (c - 1) * spread / 1000);
        edges[c - 1] = pair_key(c - 1 - below_unsigned(random, window), c);
    }
}

// As the decoding of a tree's code: the least leaf cut off each time, the
// search for the next one only moving forward.  The roots are never
// leaves; the last entry of the code is the root the last leaf hangs from.
// Each entry waits in the place of its edge, read before the edge is put
// there.
void draw_forest(SeededRandom& random, std::uint32_t n, std::uint32_t k, PairKey* edges, std::uint32_t* scratch) {
    const std::uint32_t length = n - k;
    if (length == 0) return;
    PairKey* code = edges;
    std::uint32_t* degree = scratch;
    for (std::uint32_t v = 0; v < n; v++) degree[v] = v < k ? 0 : 1;
    for (std::uint32_t e = 0; e + 1 < length; e++) code[e] = below_unsigned(random, n);
    code[length - 1] = below_unsigned(random, k);
    // The degrees are scattered over N: each entry's is fetched a few
    // entries before its turn, in both passes, the code being known.
    constexpr std::uint32_t ahead = 16;
    for (std::uint32_t e = 0; e + 1 < length; e++) {
        if (e + ahead + 1 < length) __builtin_prefetch(degree + code[e + ahead], 1);
        degree[code[e]]++;
    }
    std::uint32_t search = k;
    while (degree[search] != 1) search++;
    std::uint32_t leaf = search;
    for (std::uint32_t e = 0; e < length; e++) {
        if (e + ahead < length) __builtin_prefetch(degree + code[e + ahead], 1);  // not yet an edge
        const std::uint32_t parent = std::uint32_t(code[e]);
        edges[e] = pair_key(parent < leaf ? parent : leaf, parent < leaf ? leaf : parent);
        degree[leaf] = 0;
        if (e + 1 == length) break;
        if (parent >= k && --degree[parent] == 1 && parent < search) {
            leaf = parent;
        } else {
            do search++;
            while (degree[search] != 1);
            leaf = search;
        }
    }
}

}  // namespace kit
