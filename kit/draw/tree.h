// A uniformly random labelled tree on n indices: a random Pruefer
// sequence, decoded in linear time.
#pragma once

#include "kit/draw/pair_key.h"
#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

// The n - 1 edges of the tree into edges, each as (leaf, the index it
// hangs from) at the time it is cut off; scratch holds 2n values.  For
// n >= 3 the sequence is n - 2 draws of below(n); n = 1 and 2 draw nothing
// (no edge, and the one edge 0 1).
void draw_tree(SeededRandom& random, std::uint32_t n, PairKey* edges, std::uint32_t* scratch);

}  // namespace kit
