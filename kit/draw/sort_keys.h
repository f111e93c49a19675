// Pair keys sorted by i and then j: a radix sort by the upper bits of the pair
// into buckets of a few keys each, then each bucket sorted on its own
// while it is in the cache.  Its time grows with the keys, whatever they
// are: no key, and no seed, makes it slow.
#pragma once

#include "kit/draw/pair_key.h"

#include <cstdint>

namespace kit {

// Sorts keys[0 .. count-1], each with its first index below n, in place;
// scratch holds count keys.
void sort_keys(PairKey* keys, PairKey* scratch, std::uint64_t count, std::uint32_t n);

// The same for keys whose places (place_of) differ only in their lowest
// place_bits bits, as those of a bucket by the upper bits do.
void sort_places(PairKey* keys, PairKey* scratch, std::uint64_t count, std::uint32_t n, int place_bits);

}  // namespace kit
