#include "random_pairs.h"

#include "kit/pair_list_writer.h"
#include "kit/seeded_random.h"

void write_random_test(const RandomTest& test) {
    kit::SeededRandom random = {};
    const std::int32_t n = test.size;

    kit::write_int(n);
    kit::write_space();
    kit::write_int(test.pairs);
    kit::end_line();

    kit::set_seed(random, test.seed);
    std::int32_t weights[max_random_size];
    for (std::int32_t row = 1; row <= 2; row++) {
        for (std::int32_t i = 0; i < n; i++) weights[i] = kit::below(random, test.weight_bound) + 1;
        kit::write_row(weights, n);
    }

    // Drawn one at a time so the first index always comes from the first
    // draw; no pair is filtered.
    for (std::int32_t p = 0; p < test.pairs; p++) {
        std::int32_t a = kit::below(random, n) + 1;
        std::int32_t b = kit::below(random, n) + 1;
        kit::write_int(a);
        kit::write_space();
        kit::write_int(b);
        kit::end_line();
    }

    kit::finish_test();
}
