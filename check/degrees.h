// The degree of each index, for --max-degree: the pair lines that name
// it, a pair i i counting twice; 4 bytes an index in one array from the
// system, zeroed, got only where the word is given.
#pragma once

#include "check/regions.h"

#include <cstdint>

namespace validator {

struct Degrees {
    std::uint32_t* of;   // of[k], index k's degree so far; null where nothing asks
    std::uint32_t most;  // D: no index above it
};

// The array for N = n, in memory: 0, or the system's error number.
inline int degrees_start(Degrees& degrees, Region& memory, std::int32_t n, std::int32_t most) {
    degrees = {};
    void* start = nullptr;
    int error = random_access_get(memory, (std::uint64_t(n) + 1) * sizeof(std::uint32_t), &start);
    if (error != 0) return error;
    degrees.of = static_cast<std::uint32_t*>(start);
    degrees.most = std::uint32_t(most);
    return 0;
}


// The degrees of i and j with a pair line i j, as its stop finds them
// (D is below 2^31, so no sum overflows).
struct DegreesAfter {
    std::uint32_t i;
    std::uint32_t j;  // i's where j = i is one more than this
};
inline DegreesAfter degrees_after(const Degrees& d, std::uint32_t i, std::uint32_t j) {
    return {d.of[i] + 1 + std::uint32_t(i == j), d.of[j] + 1};
}
inline bool degree_above(const Degrees& d, DegreesAfter after) { return (after.i > d.most) | (after.j > d.most); }

// The line taken: j's degree first, so that where j = i the index has
// i's, two more.
inline void degrees_take(Degrees& d, std::uint32_t i, std::uint32_t j, DegreesAfter after) {
    d.of[j] = after.j;
    d.of[i] = after.i;
}

// The index a line takes past D: i where both are.
inline std::uint32_t index_above(const Degrees& d, std::uint32_t i, std::uint32_t j, DegreesAfter after) {
    return after.i > d.most ? i : j;
}

// The greatest degree of the indices 1 .. n.
inline std::uint32_t greatest_degree(const Degrees& d, std::int32_t n) {
    std::uint32_t greatest = 0;
    for (std::int32_t k = 1; k <= n; k++) greatest = d.of[k] > greatest ? d.of[k] : greatest;
    return greatest;
}

}  // namespace validator
