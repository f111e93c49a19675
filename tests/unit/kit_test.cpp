// The seeded random source against its published facts: its two draw
// sequences and its edge cases, and a plain model of its algorithm (the
// multiplier 134775813, the increment 1, the upper 32 bits of the
// product), over every kind of state and range.  The tests the random generators write from it are
// held byte for byte to generators/SHA256SUMS elsewhere (generators.*,
// testset_checksums).
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

kit::SeededRandom seeded(std::uint32_t seed) {
    kit::SeededRandom random = {};
    kit::set_seed(random, seed);
    return random;
}

// below(range), step by step as the source is defined, in 64-bit
// arithmetic that never wraps: seed <- (seed * 134775813 + 1) mod 2^32,
// then floor(seed * range / 2^32).
struct Model {
    std::uint64_t seed;
};
constexpr std::uint64_t two_to_32 = std::uint64_t(1) << 32;

std::uint64_t model_below(Model& model, std::uint64_t range) {
    model.seed = (model.seed * 134775813 + 1) % two_to_32;
    return model.seed * range / two_to_32;
}

// count draws of below(range) + 1, the way the generators take them.
std::vector<int> draws(kit::SeededRandom& random, int count, int range) {
    std::vector<int> values;
    for (int k = 0; k < count; k++) values.push_back(kit::below(random, range) + 1);
    return values;
}

std::vector<std::pair<int, int>> pairs_of_draws(kit::SeededRandom& random, int count, int range) {
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < count; k++) {
        const int i = kit::below(random, range) + 1;
        pairs.push_back({i, kit::below(random, range) + 1});
    }
    return pairs;
}

// The published draw sequences of seeds 2 and 4, and the edge cases.
TEST(SeededRandom, ThePublishedSequences) {
    kit::SeededRandom two = seeded(2);
    EXPECT_EQ(draws(two, 6, 10), (std::vector<int>{1, 7, 6, 4, 1, 10}));
    EXPECT_EQ(pairs_of_draws(two, 5, 3), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 2}, {2, 1}, {2, 2}}));

    kit::SeededRandom four = seeded(4);
    EXPECT_EQ(draws(four, 4, 2), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(draws(four, 6, 2), (std::vector<int>{2, 1, 2, 1, 2, 1}));
}

// below(1) is always 0 but still advances the state, by one step as every
// draw does whatever its range: six of them in place of the six draws of
// below(10) leave the published pairs where they were.
TEST(SeededRandom, BelowOneIsZeroAndStillSteps) {
    kit::SeededRandom random = seeded(2);
    EXPECT_EQ(draws(random, 6, 1), std::vector<int>(6, 1));
    EXPECT_EQ(pairs_of_draws(random, 5, 3), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 2}, {2, 1}, {2, 2}}));
}

// Before any set_seed the state is 0: the draws are those of set_seed(0).
TEST(SeededRandom, StartsAtZero) {
    kit::SeededRandom random = {};
    Model model = {0};
    for (int k = 0; k < 100; k++) ASSERT_EQ(std::uint64_t(kit::below(random, 1000)), model_below(model, 1000)) << k;
    EXPECT_EQ(random.seed, model.seed);
}

// Every draw, and the state after it, as the model's: states that wrap,
// the halves of the range of 32 bits, and ranges from 1 to 2^32 - 1 (the
// generators' below up to 2^31 - 1, pairlist_generate's below_unsigned
// above it), alone and in turn.
TEST(SeededRandom, AsThePlainModel) {
    const std::uint32_t seeds[] = {0, 1, 2, 49, 134775813, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    const std::uint32_t ranges[] = {1, 2, 3, 10, 249, 1000000, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFFu};
    for (std::uint32_t seed : seeds) {
        for (std::uint32_t range : ranges) {
            kit::SeededRandom random = seeded(seed);
            Model model = {seed};
            for (int k = 0; k < 1000; k++) {
                const std::uint64_t want = model_below(model, range);
                if (range <= 0x7FFFFFFFu) {
                    ASSERT_EQ(kit::below(random, std::int32_t(range)), std::int64_t(want)) << seed << " " << range << " " << k;
                } else {
                    ASSERT_EQ(kit::below_unsigned(random, range), want) << seed << " " << range << " " << k;
                }
                ASSERT_EQ(random.seed, model.seed) << seed << " " << range << " " << k;
            }
        }
        kit::SeededRandom random = seeded(seed);
        Model model = {seed};
        for (int k = 0; k < 1000; k++) {
            const std::uint32_t range = ranges[k % 10];
            ASSERT_EQ(kit::below_unsigned(random, range), model_below(model, range)) << seed << " in turn " << k;
        }
        EXPECT_EQ(random.seed, model.seed);
    }
}

// Two draws at once, as the model's two in turn.
TEST(SeededRandom, TwiceIsTwoDrawsInTurn) {
    for (std::uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
        kit::SeededRandom random = seeded(seed);
        Model model = {seed};
        for (std::uint32_t k = 0; k < 1000; k++) {
            const std::uint32_t first_range = 1 + k * 4294967u, second_range = 0xFFFFFFFFu - k * 7919u;
            std::uint32_t first = 0, second = 0;
            kit::below_unsigned_twice(random, first_range, second_range, &first, &second);
            ASSERT_EQ(first, model_below(model, first_range)) << seed << " " << k;
            ASSERT_EQ(second, model_below(model, second_range)) << seed << " " << k;
            ASSERT_EQ(random.seed, model.seed) << seed << " " << k;
        }
    }
}

// A range of 1000000 yields values from 0 up to one less than the range:
// a weight, one more, is never 0 and never above 1000000.
TEST(SeededRandom, AMillionIsFromZeroToOneLess) {
    kit::SeededRandom random = seeded(0xFFFFFFFFu);
    int lowest = 1000000, highest = -1;
    for (int k = 0; k < 200000; k++) {
        const int v = kit::below(random, 1000000);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1000000);
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
    }
    EXPECT_LT(lowest, 1000);
    EXPECT_GT(highest, 999000);
}

}  // namespace
