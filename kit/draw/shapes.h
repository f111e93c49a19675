// The named graphs on n indices, each edge once with the lesser index
// first, in the order of i and then j: the path 1-2-...-n, the star with
// its centre at 1, the cycle 1-2-...-n-1, and the complete graph.  None
// has a self pair or an edge twice, and each joins every index.
#pragma once

#include "kit/draw/pair_key.h"

#include <cstdint>

namespace kit {

// From caterpillar on, those of trees.h and graphs.h, made or drawn there.
enum class Shape { random, tree, path, star, cycle, complete, caterpillar, binary, kary, broom, random_tree, grid, forest };

// The least n a shape is drawn on (a cycle needs three indices).
std::uint32_t least_n(Shape shape);

// The edges of a tree, a path, a star, a cycle or the complete graph on n
// indices (n >= least_n): n - 1, n - 1, n - 1, n and n(n - 1)/2, and n - 1
// for each tree of trees.h.  None for random, the grid and the forest,
// whose counts are the caller's.
std::uint64_t shape_pairs(Shape shape, std::uint32_t n);

// The edges of a path, a star, a cycle or the complete graph into edges.
void make_shape(Shape shape, std::uint32_t n, PairKey* edges);

}  // namespace kit
