// The joins of the indices, for --connected and --tree: the pairs as
// undirected edges, a union-find of the indices 1 .. N, 4 bytes each in
// one array.  An index whose entry is above 0 has that entry as its
// parent; one whose entry is 0 or below is the root of its set, of
// 1 - entry indices.  So the system's zeroed memory is N sets of one index
// each, and no page of it is touched before one of its indices is joined.
// Roots by path halving, sets joined by size: a root a few steps away at
// most.
#pragma once

#include "check/regions.h"

#include <cstdint>

namespace validator {

struct Joins {
    std::int32_t* forest;  // null where nothing asks for the joins
    std::int64_t joined;   // the pair lines that joined two sets
};

// The array for N = n, in memory: 0, or the system's error number.
int joins_start(Joins& joins, Region& memory, std::int32_t n);

// The root of k's set.  Path halving moves entries nearer their root, and
// never changes which set an index is in: what a stopped line leaves.
inline std::uint32_t forest_root(std::int32_t* forest, std::uint32_t k) {
    for (;;) {
        const std::int32_t up = forest[k];
        if (up <= 0) return k;
        const std::int32_t grand = forest[up];
        if (grand <= 0) return std::uint32_t(up);
        forest[k] = grand;
        k = std::uint32_t(grand);
    }
}

// Joins the sets of the roots a and b, a != b: the smaller under the other.
inline void forest_join(std::int32_t* forest, std::uint32_t a, std::uint32_t b) {
    // Sizes as 1 - entry: the set with the entry nearer 0 is the smaller.
    const std::uint32_t small = forest[a] > forest[b] ? a : b;
    const std::uint32_t large = a ^ b ^ small;
    forest[large] += forest[small] - 1;
    forest[small] = std::int32_t(large);
}

// The least index whose set is not index 1's, or 0 where there is none.
std::int32_t forest_first_apart(std::int32_t* forest, std::int32_t n);

}  // namespace validator
