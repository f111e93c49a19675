// SeededRandom: the 32-bit linear congruential source whose exact draw
// sequence fixes the random tests.  Only fixed-width unsigned arithmetic is
// used, so the sequence is the same on every compiler and platform.
#pragma once

#include <cstdint>

namespace kit {

struct SeededRandom {
    std::uint32_t seed;  // the whole state; 0 before set_seed
};

inline void set_seed(SeededRandom& random, std::uint32_t seed) { random.seed = seed; }

// A value in 0 ... range - 1 for a range from 1 to 2^32 - 1: the state
// steps first, then the upper half of the 64-bit product seed * range is
// the result.  The tools that draw counts up to 2^31 (a range of M from 0
// to 2147483647) take it whole.
inline constexpr std::uint32_t seed_multiplier = 134775813;

inline std::uint32_t below_unsigned(SeededRandom& random, std::uint32_t range) {
    random.seed = std::uint32_t(random.seed * std::uint64_t(seed_multiplier) + 1);
    return std::uint32_t((std::uint64_t(random.seed) * range) >> 32);
}

// Two draws, the same as two calls of below_unsigned in turn: the state two
// steps on, a * (a * s + 1) + 1 = a^2 * s + (a + 1), is worked out from s
// beside the one step on, so that the second draw does not wait for the
// first.  Where a draw takes two values, this halves the time it waits.
inline void below_unsigned_twice(SeededRandom& random, std::uint32_t first_range, std::uint32_t second_range,
                                 std::uint32_t* first, std::uint32_t* second) {
    constexpr std::uint32_t squared = std::uint32_t(std::uint64_t(seed_multiplier) * seed_multiplier);
    const std::uint32_t one_on = std::uint32_t(random.seed * std::uint64_t(seed_multiplier) + 1);
    const std::uint32_t two_on = std::uint32_t(random.seed * std::uint64_t(squared) + (seed_multiplier + 1));
    random.seed = two_on;
    *first = std::uint32_t((std::uint64_t(one_on) * first_range) >> 32);
    *second = std::uint32_t((std::uint64_t(two_on) * second_range) >> 32);
}

// The same draw for a positive signed range, as the generators take it.
inline std::int32_t below(SeededRandom& random, std::int32_t range) {
    return std::int32_t(below_unsigned(random, std::uint32_t(range)));
}

}  // namespace kit
