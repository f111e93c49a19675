// The trees a setter names by their shape, on n indices from 0: each edge
// as (parent, child), the parent the lesser index, so that the labels drawn
// after hide which index is where.  Each takes one pass over the indices,
// one draw an index at most for the drawn ones.
#pragma once

#include "kit/draw/pair_key.h"
#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

// The k-ary tree filled level by level: index c's parent is (c - 1) / arity
// (arity 2 the binary tree, 1 a path); n - 1 edges in order of i, then j.
void make_kary(std::uint32_t n, std::uint32_t arity, PairKey* edges);

// The greatest degree of that tree: its root's children, or the parent
// and children of index 1.
std::uint32_t kary_most_degree(std::uint32_t n, std::uint32_t arity);

// The broom: the path 0 - 1 - ... - spine-1, and every index from spine on
// hung from its last index (1 <= spine <= n); in order of i, then j.
void make_broom(std::uint32_t n, std::uint32_t spine, PairKey* edges);
std::uint32_t broom_most_degree(std::uint32_t n, std::uint32_t spine);

// The caterpillar: the path 0 - ... - spine-1, and every index from spine
// on a leg hung from a spine index drawn, below(spine), in turn.
void draw_caterpillar(SeededRandom& random, std::uint32_t n, std::uint32_t spine, PairKey* edges);

// A tree of a depth set by elongation, in thousandths from 0 to 1000:
// index c (from 1 on) hung from one drawn among the w just before it,
// c - 1 - below(w), w = 1 + (c - 1) * (1000 - elongation) / 1000.  At 0 any
// index before it (a shallow tree, of depth about the logarithm of n, its
// first indices of many children); at 1000 the one just before (a path).
void draw_elongated_tree(SeededRandom& random, std::uint32_t n, std::uint32_t elongation, PairKey* edges);

// A forest of k trees (1 <= k <= n), a uniformly random one among those
// whose trees hold one of 0 .. k-1 each: the Pruefer code of such a forest,
// n - k - 1 draws of below(n) and a last of below(k), decoded in linear
// time; n - k edges.  scratch holds n values.
void draw_forest(SeededRandom& random, std::uint32_t n, std::uint32_t k, PairKey* edges, std::uint32_t* scratch);

}  // namespace kit
