#include "kit/draw/tree.h"

namespace kit {

// The decoding cuts off the least leaf each time.  The leaf after a cut is
// either the index just cut down to one edge, when it is below the place
// the search has reached, or the next leaf the search finds; the search
// only moves forward, so the whole takes linear time.
void draw_tree(SeededRandom& random, std::uint32_t n, PairKey* edges, std::uint32_t* scratch) {
    if (n < 2) return;
    std::uint32_t* sequence = scratch;  // n - 2 values
    std::uint32_t* degree = scratch + n;
    const std::uint32_t length = n - 2;
    for (std::uint32_t k = 0; k < n; k++) degree[k] = 1;
    for (std::uint32_t k = 0; k < length; k++) {
        sequence[k] = below_unsigned(random, n);
        degree[sequence[k]]++;
    }
    std::uint32_t search = 0;
    while (degree[search] != 1) search++;
    std::uint32_t leaf = search;
    for (std::uint32_t k = 0; k < length; k++) {
        std::uint32_t parent = sequence[k];
        edges[k] = pair_key(leaf, parent);
        degree[leaf] = 0;
        if (--degree[parent] == 1 && parent < search) {
            leaf = parent;
        } else {
            do search++;
            while (degree[search] != 1);
            leaf = search;
        }
    }
    edges[length] = pair_key(leaf, n - 1);
}

}  // namespace kit
