// One grid program: the algorithm with the constants of its row.
#include "grid_tests.h"

#include "runtime/runtime.h"

static_assert(fits_the_grid(GRID_TEST));

int main() {
    rt::start();
    write_grid_test(GRID_TEST);
    return 0;
}
