// A pair of indices as one 64-bit key, the first index in the upper half
// and the second in the lower, both counted from 0: keys sort as the pairs
// do, by i and then j, and the two halves are had without a division.
// And the one draw of a pair by a test's rules.
#pragma once

#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

using PairKey = std::uint64_t;

inline PairKey pair_key(std::uint32_t i, std::uint32_t j) { return PairKey(i) << 32 | j; }
inline std::uint32_t first_of(PairKey key) { return std::uint32_t(key >> 32); }
inline std::uint32_t second_of(PairKey key) { return std::uint32_t(key); }
inline PairKey swapped(PairKey key) { return key << 32 | key >> 32; }

// A pair's place among all n * n, i * n + j: places sort as the keys do,
// and are dense, below n * n.
inline std::uint64_t place_of(std::uint32_t n, PairKey key) { return std::uint64_t(first_of(key)) * n + second_of(key); }

// What a pair may be.
struct PairRules {
    std::uint32_t n;  // the indices are 0 .. n - 1, n from 1 to 2^31 - 1
    bool no_self;     // never i = j
    bool unordered;   // i j and j i are one pair, drawn and kept as the lesser first
};

// How many distinct pairs the rules allow.
inline std::uint64_t distinct_pairs(const PairRules& rules) {
    const std::uint64_t n = rules.n;
    if (rules.unordered) return rules.no_self ? n * (n - 1) / 2 : n * (n + 1) / 2;
    return rules.no_self ? n * (n - 1) : n * n;
}

// One pair, each of the distinct pairs of the rules as likely as any
// other, from two draws.  Without self pairs the second index is drawn
// from the n - 1 others.  Unordered pairs with self pairs come from a
// rectangle of n by n + 1 folded onto the triangle i <= j, which it
// covers exactly twice: (a, b) is the pair b a when b <= a, else a b-1.
// No rules apply at n = 1 without self pairs: there is no such pair.
// The choices between the two draws are made without a branch, which the
// draws would take either way at random, half the time the wrong way.
inline PairKey draw_pair(SeededRandom& random, const PairRules& rules) {
    const std::uint32_t n = rules.n;
    const std::uint32_t second_range = rules.no_self ? n - 1 : rules.unordered ? n + 1 : n;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    below_unsigned_twice(random, n, second_range, &a, &b);
    if (rules.no_self) {
        b += std::uint32_t(b >= a);
        if (!rules.unordered) return pair_key(a, b);
        const std::uint32_t lesser = b < a ? b : a;
        return pair_key(lesser, a ^ b ^ lesser);
    }
    if (!rules.unordered) return pair_key(a, b);
    const bool folded = b <= a;
    return pair_key(folded ? b : a, folded ? a : b - 1);
}

}  // namespace kit
