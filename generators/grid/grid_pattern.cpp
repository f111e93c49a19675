/*
 * Marks cells in a static grid and counts them on the way, since the first line must give the pair
 * count before any pair. The weight rows follow, then a scan of the grid lists the marks. Nothing
 * clears the grid, so a second call would also list the first call's cells.
 */
#include "grid_pattern.h"

#include "kit/pair_list_writer.h"
#include "kit/seeded_random.h"

// The grid: one flag per cell; cell (i, j), numbered from 1, is
// marked[i - 1][j - 1].
static std::uint8_t marked[max_grid_size][max_grid_size];

static std::int32_t row_value(RowFill fill, std::int32_t row, std::int32_t i,
                              kit::SeededRandom& random) {
    switch (fill) {
    case RowFill::ones: return 1;
    // Row 1 runs 1, 2, 1, ... and row 2 the opposite, 2, 1, 2, ...
    case RowFill::alternating: return (i + row) % 2 + 1;
    case RowFill::parity: return i % 2 + 1;
    case RowFill::cycle17: return (row + i) % 17 + 1;
    case RowFill::random: return kit::below(random, 1000000) + 1;
    }
    return 0;
}

void write_grid_test(const GridTest& test) {
    kit::use_failure_report(kit::FailureReport::io_exception);
    kit::SeededRandom random = {};
    if (test.row_fill == RowFill::random) kit::set_seed(random, test.seed);

    const std::int32_t n = test.size;
    std::int32_t m = 0;  // marking steps, and so pair lines
    if (test.pattern == PatternKind::staircase) {
        // Each of the first h rows marks h + 1 cells and each later row one, none twice: N = 4
        // gives 3 + 3 + 1 + 1 = 8.
        const std::int32_t h = n / 2;
        for (std::int32_t i = 1; i <= h; i++)
            for (std::int32_t j = i; j <= i + h; j++, m++) marked[i - 1][j - 1] = 1;
        for (std::int32_t i = h + 1; i <= n; i++, m++) marked[i - 1][i - h - 1] = 1;
    } else {
        // Row i starts at column i + 1 and wraps: with N = 100, row 100 starts at column 1. The
        // width must not exceed N, or m would count a cell twice.
        for (std::int32_t i = 1; i <= n; i++)
            for (std::int32_t t = 1; t <= test.band_width; t++, m++)
                marked[i - 1][(i + t - 1) % n] = 1;
    }

    kit::write_int(n);
    kit::write_space();
    kit::write_int(m);
    kit::end_line();

    std::int32_t weights[max_grid_size];
    for (std::int32_t row = 1; row <= 2; row++) {
        for (std::int32_t i = 1; i <= n; i++)
            weights[i - 1] = row_value(test.row_fill, row, i, random);
        kit::write_row(weights, n);
    }

    for (std::int32_t i = 1; i <= n; i++)
        for (std::int32_t j = 1; j <= n; j++)
            if (marked[i - 1][j - 1]) {
                kit::write_int(i);
                kit::write_space();
                kit::write_int(j);
                kit::end_line();
            }

    kit::finish_test();
}
