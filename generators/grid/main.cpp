// One grid program: the algorithm with the constants of its row.
#include "grid_tests.h"

#include "runtime/start.h"

// A row outside the grid's room, or with a band as wide as the grid, so
// that a cell would be marked twice, does not compile; the compiler names
// the column and its limit.  A column the row's pattern or fill does not
// use is 0.
static_assert(GRID_TEST.size >= 2 && GRID_TEST.size <= max_grid_size,
              "N of a grid test is 2 ... 100");
static_assert(GRID_TEST.pattern != PatternKind::cyclic_band ||
                  (GRID_TEST.band_width >= 1 && GRID_TEST.band_width < GRID_TEST.size),
              "k of a cyclic band is 1 ... N - 1");
static_assert(GRID_TEST.pattern != PatternKind::staircase || GRID_TEST.band_width == 0,
              "k of a staircase is 0");
static_assert(GRID_TEST.row_fill == RowFill::random || GRID_TEST.seed == 0,
              "the seed of a grid test is 0 unless its fill is random");

int main(int argc, char** argv) {
    rt::start(argc, argv);
    write_grid_test(GRID_TEST);
    return 0;
}
