// The tally's own counts as a test is read: the least and the greatest of
// a row's weights or of the pair weights, and the pair lines with i = j.
// Nothing here stops a line.
#pragma once

#include <cstdint>

namespace validator {

// The least and the greatest value so far; a value of its own replaces
// both at first.
struct Extremes {
    std::uint32_t least;
    std::uint32_t greatest;
};
inline constexpr Extremes no_extremes = {0x7FFFFFFF, 0};

inline void take_extreme(Extremes& e, std::uint32_t v) {
    e.least = v < e.least ? v : e.least;
    e.greatest = v > e.greatest ? v : e.greatest;
}

// What the pair lines count as they are read.
struct PairCounts {
    std::int64_t self_pairs;  // pair lines with i = j
    std::int64_t repeated;    // Counting::bits, logged: the lines whose pair came before
};

}  // namespace validator
