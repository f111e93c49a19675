// One random pair program: the algorithm with the constants of its row.
#include "random_tests.h"

#include "runtime/start.h"

// A row outside the limits of the algorithm does not compile, and the
// compiler names the column and its limit.
static_assert(RANDOM_TEST.size >= 1 && RANDOM_TEST.size <= max_random_size,
              "N of a random test is 1 ... 100");
static_assert(RANDOM_TEST.pairs >= 0, "M of a random test is 0 or more");
static_assert(RANDOM_TEST.weight_bound >= 1, "V of a random test is 1 or more");

int main(int argc, char** argv) {
    rt::start(argc, argv);
    write_random_test(RANDOM_TEST);
    return 0;
}
