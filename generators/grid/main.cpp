// One grid program: the algorithm with the constants of its row.
#include "grid_tests.h"

#include "runtime/runtime.h"

static_assert(fits_the_grid(GRID_TEST));

int main(int argc, char** argv) {
    rt::start(argc, argv);
    write_grid_test(GRID_TEST);
    return 0;
}
