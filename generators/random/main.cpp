// One random pair program: the algorithm with the constants of its row.
#include "random_tests.h"

#include "runtime/runtime.h"

static_assert(fits_the_row(RANDOM_TEST));

int main(int argc, char** argv) {
    rt::start(argc, argv);
    write_random_test(RANDOM_TEST);
    return 0;
}
