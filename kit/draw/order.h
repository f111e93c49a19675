// What keeps the order of a test from giving anything away: the indices
// relabelled by a random permutation, the pair lines shuffled, and each
// pair of an unordered shape turned either way.  Every draw is one
// `below`, in a fixed order, so the same seed gives the same test on
// every machine.
#pragma once

#include "kit/draw/pair_key.h"
#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

// labels[0 .. n-1]: a random permutation of 1 .. n, every one as likely:
// Fisher-Yates from the last place down over 1 .. n in order.
void draw_labels(SeededRandom& random, std::uint32_t* labels, std::uint32_t n);

// The keys in a random order, every order as likely: the same
// Fisher-Yates, from the last key down, each swapped with one of those up
// to it (below(k + 1)).
void shuffle_keys(SeededRandom& random, PairKey* keys, std::uint64_t count);

// Each pair turned round (i j becomes j i) on a draw of below(2) = 1.
void turn_at_random(SeededRandom& random, PairKey* keys, std::uint64_t count);

}  // namespace kit
