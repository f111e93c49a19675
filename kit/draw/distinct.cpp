#include "kit/draw/distinct.h"

#include "kit/draw/sort_keys.h"

namespace kit {

static std::uint64_t grid_words(std::uint32_t n) { return (std::uint64_t(n) * n + 63) / 64; }

static bool marked_in_grid(const std::uint64_t* grid, std::uint64_t bit) { return (grid[bit / 64] >> (bit % 64)) & 1; }

std::uint64_t distinct_work(const PairRules& rules, std::uint64_t m) {
    return grid_words(rules.n) <= m ? grid_words(rules.n) : m;
}

// ---- the grid: one bit for each (i, j), at i * n + j ------------------------

static std::uint64_t grid_bit(std::uint32_t n, PairKey key) { return std::uint64_t(first_of(key)) * n + second_of(key); }

// count pairs not yet marked, each drawn until it is one, then marked.
static void mark_fresh(SeededRandom& random, const PairRules& rules, std::uint64_t* grid, std::uint64_t count) {
    for (std::uint64_t t = 0; t < count; t++) {
        std::uint64_t bit;
        do bit = grid_bit(rules.n, draw_pair(random, rules));
        while (marked_in_grid(grid, bit));
        grid[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
}

static void draw_in_grid(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                         std::uint64_t m, std::uint64_t* grid) {
    const std::uint32_t n = rules.n;
    for (std::uint64_t w = 0; w < grid_words(n); w++) grid[w] = 0;
    for (std::uint64_t k = 0; k < fixed; k++) {
        std::uint64_t bit = grid_bit(n, keys[k]);
        grid[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    const std::uint64_t wanted = m - fixed;
    const std::uint64_t free = distinct_pairs(rules) - fixed;
    // The marked pairs are the test's, or, when more than half of the free
    // ones are wanted, those left out of it (the fixed ones unmarked again).
    const bool marked_are_kept = 2 * wanted <= free;
    if (marked_are_kept) {
        mark_fresh(random, rules, grid, wanted);
    } else {
        mark_fresh(random, rules, grid, free - wanted);
        for (std::uint64_t k = 0; k < fixed; k++) {
            std::uint64_t bit = grid_bit(n, keys[k]);
            grid[bit / 64] &= ~(std::uint64_t(1) << (bit % 64));
        }
    }
    std::uint64_t out = 0;
    for (std::uint32_t i = 0; i < n; i++) {
        std::uint32_t j = !rules.unordered ? 0 : rules.no_self ? i + 1 : i;
        for (std::uint64_t bit = std::uint64_t(i) * n + j; j < n; j++, bit++) {
            if (rules.no_self && i == j) continue;
            if (marked_in_grid(grid, bit) == marked_are_kept) keys[out++] = pair_key(i, j);
        }
    }
}

// ---- sorted keys, the repeats drawn again ----------------------------------

static void draw_sorted(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                        std::uint64_t m, PairKey* scratch) {
    sort_keys(keys, scratch, fixed, rules.n);
    std::uint64_t have = fixed;  // keys[0 .. have-1]: distinct and sorted
    while (have < m) {
        PairKey* drawn = keys + have;
        const std::uint64_t count = m - have;
        for (std::uint64_t k = 0; k < count; k++) drawn[k] = draw_pair(random, rules);
        sort_keys(drawn, scratch, count, rules.n);
        std::uint64_t unique = 0;
        for (std::uint64_t k = 0; k < count; k++)
            if (unique == 0 || drawn[k] != drawn[unique - 1]) drawn[unique++] = drawn[k];
        if (have == 0) {
            have = unique;
            continue;
        }
        // Those not among the keys before, into scratch; then both merged
        // from the back, in place.
        std::uint64_t kept = 0;
        std::uint64_t at = 0;
        for (std::uint64_t k = 0; k < unique; k++) {
            while (at < have && keys[at] < drawn[k]) at++;
            if (at == have || keys[at] != drawn[k]) scratch[kept++] = drawn[k];
        }
        std::uint64_t old_end = have, new_end = kept, to = have + kept;
        while (new_end > 0) {
            if (old_end > 0 && keys[old_end - 1] > scratch[new_end - 1]) keys[--to] = keys[--old_end];
            else keys[--to] = scratch[--new_end];
        }
        have += kept;
    }
}

void draw_distinct_pairs(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                         std::uint64_t m, std::uint64_t* work) {
    if (grid_words(rules.n) <= m) draw_in_grid(random, rules, keys, fixed, m, work);
    else draw_sorted(random, rules, keys, fixed, m, work);
}

}  // namespace kit
