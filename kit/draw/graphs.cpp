/*
 * Edges go one after another into the caller's array, which must already have room for them. The
 * grid follows from its sides alone, while the two-sided functions draw from the seed in edge
 * order.
 */
#include "kit/draw/graphs.h"

namespace kit {

std::uint64_t grid_pairs(std::uint32_t rows, std::uint32_t columns) {
    // Both sides must be at least 1, as the unsigned subtractions wrap at 0; 2 by 3 gives 2 * 2 +
    // 1 * 3 = 7.
    return std::uint64_t(rows) * (columns - 1) + std::uint64_t(rows - 1) * columns;
}

void make_grid(std::uint32_t rows, std::uint32_t columns, PairKey* edges) {
    std::uint64_t at = 0;
    for (std::uint32_t r = 0; r < rows; r++)
        for (std::uint32_t c = 0; c < columns; c++) {
            const std::uint32_t v = r * columns + c;
            if (c + 1 < columns) edges[at++] = pair_key(v, v + 1);
            if (r + 1 < rows) edges[at++] = pair_key(v, v + columns);
        }
}

std::uint32_t grid_most_degree(std::uint32_t rows, std::uint32_t columns) {
    // An inner index has two neighbours along a side; length 2 gives 1, length 1 none.
    auto along = [](std::uint32_t length) { return length >= 3 ? 2u : length - 1; };
    return along(rows) + along(columns);
}

void draw_tree_across(SeededRandom& random, std::uint32_t left, std::uint32_t right, PairKey* edges) {
    edges[0] = pair_key(0, left);
    std::uint64_t at = 1;
    std::uint32_t lefts = 1, rights = 1;  // taken of each side
    // With left 2 and right 4, the sides taken after the first edge are right, left, right, right.
    while (lefts < left || rights < right) {
        // The side further behind its share of those taken comes next.
        const bool next_left = rights == right || (lefts < left && std::uint64_t(lefts) * right <= std::uint64_t(rights) * left);
        if (next_left) edges[at++] = pair_key(lefts++, left + below_unsigned(random, rights));
        else edges[at++] = pair_key(below_unsigned(random, lefts), left + rights++);
    }
}

void draw_across(SeededRandom& random, std::uint32_t left, std::uint32_t right, PairKey* edges, std::uint64_t count) {
    for (std::uint64_t k = 0; k < count; k++) {
        std::uint32_t a = 0, b = 0;
        below_unsigned_twice(random, left, right, &a, &b);
        edges[k] = pair_key(a, left + b);
    }
}

}  // namespace kit
