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
inline std::uint32_t below_unsigned(SeededRandom& random, std::uint32_t range) {
    random.seed = std::uint32_t(random.seed * std::uint64_t(134775813) + 1);
    return std::uint32_t((std::uint64_t(random.seed) * range) >> 32);
}

// The same draw for a positive signed range, as the generators take it.
inline std::int32_t below(SeededRandom& random, std::int32_t range) {
    return std::int32_t(below_unsigned(random, std::uint32_t(range)));
}

}  // namespace kit
