// The graphs a setter names by their kind, beside the trees: the grid,
// and pairs across the two sides of a bipartite graph, the left indices
// 0 .. left-1 and the right ones left .. left+right-1 (the labels drawn
// after hide which is which).  Each edge with the lesser index first.
#pragma once

#include "kit/draw/pair_key.h"
#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

// The grid of rows by columns, index r * columns + c: each index joined to
// the next in its row and the next in its column, in order of i, then j.
std::uint64_t grid_pairs(std::uint32_t rows, std::uint32_t columns);
void make_grid(std::uint32_t rows, std::uint32_t columns, PairKey* edges);
std::uint32_t grid_most_degree(std::uint32_t rows, std::uint32_t columns);

// A tree that joins both sides (left and right at least 1), drawn: the
// indices taken in an order that mixes the sides evenly, left 0 and right
// 0 first, each later one hung from one drawn among those of the other
// side taken before it; left + right - 1 edges.
void draw_tree_across(SeededRandom& random, std::uint32_t left, std::uint32_t right, PairKey* edges);

// count pairs of a left index and a right one, both drawn, pairs that may
// repeat.
void draw_across(SeededRandom& random, std::uint32_t left, std::uint32_t right, PairKey* edges, std::uint64_t count);

}  // namespace kit
