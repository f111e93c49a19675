// The grid pattern algorithm: mark cells of an N x N grid by a staircase or
// a cyclic band, fill the two weight rows by a fixed rule, and list the
// marked cells in row-then-column order as the pairs of a pair-list test.
#pragma once

#include <cstdint>

enum class PatternKind { staircase, cyclic_band };
enum class RowFill { ones, alternating, parity, cycle17, random };

inline constexpr std::int32_t max_grid_size = 100;

struct GridTest {
    std::int32_t size;        // N
    PatternKind pattern;
    std::int32_t band_width;  // k, for a cyclic band
    RowFill row_fill;
    std::uint32_t seed;       // for the random fill
};

// The constants a program may use: the grid's room, and a band narrower
// than the grid, so that no cell is marked twice.
constexpr bool fits_the_grid(const GridTest& test) {
    return test.size >= 2 && test.size <= max_grid_size &&
           (test.pattern == PatternKind::staircase ||
            (test.band_width >= 1 && test.band_width < test.size));
}

void write_grid_test(const GridTest& test);
