// The grid pattern algorithm: mark cells of an N x N grid by a staircase or
// a cyclic band, fill the two weight rows by a fixed rule, and list the
// marked cells in row-then-column order as the pairs of a pair-list test.
#pragma once

#include <cstdint>

enum class PatternKind { staircase, cyclic_band };
enum class RowFill { ones, alternating, parity, cycle17, random };

// The grid's room: N of a test is 2 ... 100.
inline constexpr std::int32_t max_grid_size = 100;

struct GridTest {
    std::int32_t size;        // N
    PatternKind pattern;
    std::int32_t band_width;  // k, for a cyclic band
    RowFill row_fill;
    std::uint32_t seed;       // for the random fill
};

void write_grid_test(const GridTest& test);
