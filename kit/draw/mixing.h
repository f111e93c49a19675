// A seeded mixing of pair keys: a one-to-one map of 64-bit words onto
// themselves, whose every bit depends on every bit of the key and on the
// seed's draws, and its inverse.  Keys put in the order of their mixed
// words come in an order drawn from the seed, with equal keys side by
// side; the top bits of a mixed word spread keys evenly over buckets
// whatever the keys are.  The steps are the finalizer of MurmurHash3:
// each one undoes (an exclusive or with the word shifted right by 33 bits
// is its own inverse, as 2 * 33 >= 64; a product with an odd number is
// undone by one with its inverse modulo 2^64).
#pragma once

#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

struct Mixing {
    std::uint64_t salt;  // drawn from the seed
};

inline constexpr std::uint64_t mixing_first = 0xFF51AFD7ED558CCD;
inline constexpr std::uint64_t mixing_second = 0xC4CEB9FE1A85EC53;

// The inverse of an odd number modulo 2^64, by Newton's steps: each one
// doubles the low bits that are right, from the three of odd * odd = 1
// (mod 8).
constexpr std::uint64_t inverse_of_odd(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int step = 0; step < 5; step++) inverse *= 2 - odd * inverse;
    return inverse;
}

inline Mixing draw_mixing(SeededRandom& random) {
    const std::uint64_t high = below_unsigned(random, 0xFFFFFFFF);
    return {high << 32 | below_unsigned(random, 0xFFFFFFFF)};
}

inline std::uint64_t mixed(Mixing m, std::uint64_t key) {
    std::uint64_t x = key ^ m.salt;
    x ^= x >> 33;
    x *= mixing_first;
    x ^= x >> 33;
    x *= mixing_second;
    return x ^ x >> 33;
}

inline std::uint64_t unmixed(Mixing m, std::uint64_t word) {
    constexpr std::uint64_t first_inverse = inverse_of_odd(mixing_first);
    constexpr std::uint64_t second_inverse = inverse_of_odd(mixing_second);
    static_assert(first_inverse * mixing_first == 1 && second_inverse * mixing_second == 1);
    std::uint64_t x = word ^ word >> 33;
    x *= second_inverse;
    x ^= x >> 33;
    x *= first_inverse;
    x ^= x >> 33;
    return x ^ m.salt;
}

}  // namespace kit
