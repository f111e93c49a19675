/*
 * Gets the union-find array for a test and later scans it for an index outside index 1's set.
 */
#include "joins.h"

namespace validator {

int joins_start(Joins& joins, Region& memory, std::int32_t n) {
    joins = {};
    void* start = nullptr;
    // Indices start at 1, so entry 0 goes unused.
    int error = random_access_get(memory, (std::uint64_t(n) + 1) * sizeof(std::int32_t), &start);
    if (error != 0) return error;
    joins.forest = static_cast<std::int32_t*>(start);
    return 0;
}

std::int32_t forest_first_apart(std::int32_t* forest, std::int32_t n) {
    // Path halving changes no root, so this one holds for the whole loop.
    const std::uint32_t first = forest_root(forest, 1);
    for (std::int32_t k = 2; k <= n; k++)
        if (forest_root(forest, std::uint32_t(k)) != first) return k;
    return 0;
}

}  // namespace validator
