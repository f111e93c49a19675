// The named graphs on n indices, each edge once with the lesser index
// first, in the order of i and then j: the path 1-2-...-n, the star with
// its centre at 1, the cycle 1-2-...-n-1, and the complete graph.  None
// has a self pair or an edge twice, and each joins every index.
#pragma once

#include "kit/draw/pair_key.h"

#include <cstdint>

namespace kit {

enum class Shape { random, tree, path, star, cycle, complete };

// The least n a shape is drawn on (a cycle needs three indices).
std::uint32_t least_n(Shape shape);

// The edges of a tree, a path, a star, a cycle or the complete graph on n
// indices (n >= least_n): n - 1, n - 1, n - 1, n and n(n - 1)/2.  None for
// random, whose count is the caller's.
std::uint64_t shape_pairs(Shape shape, std::uint32_t n);

// The edges of a path, a star, a cycle or the complete graph into edges.
void make_shape(Shape shape, std::uint32_t n, PairKey* edges);

}  // namespace kit
