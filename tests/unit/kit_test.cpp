// The seeded random source's exact sequence.
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draws(kit::SeededRandom& random, int count, int range) {
    std::vector<int> values;
    for (int i = 0; i < count; i++) values.push_back(kit::below(random, range) + 1);
    return values;
}

TEST(SeededRandom, StartsAtZeroAndStepsBeforeTheFirstDraw) {
    kit::SeededRandom random = {};
    EXPECT_EQ(random.seed, 0u);
    kit::below(random, 10);
    EXPECT_EQ(random.seed, 1u);
    kit::below(random, 10);
    EXPECT_EQ(random.seed, 134775814u);
}

TEST(SeededRandom, SeedTwoGivesTheKnownSequence) {
    kit::SeededRandom random = {};
    kit::set_seed(random, 2);
    EXPECT_EQ(draws(random, 6, 10), (std::vector<int>{1, 7, 6, 4, 1, 10}));
    EXPECT_EQ(draws(random, 10, 3), (std::vector<int>{1, 2, 2, 3, 3, 2, 2, 1, 2, 2}));
}

TEST(SeededRandom, SeedFourGivesTheKnownSequence) {
    kit::SeededRandom random = {};
    kit::set_seed(random, 4);
    EXPECT_EQ(draws(random, 10, 2), (std::vector<int>{1, 1, 1, 1, 2, 1, 2, 1, 2, 1}));
}

TEST(SeededRandom, RangeOneIsAlwaysZeroButStillSteps) {
    kit::SeededRandom random = {};
    kit::set_seed(random, 7);
    for (int i = 0; i < 100; i++) {
        std::uint32_t before = random.seed;
        EXPECT_EQ(kit::below(random, 1), 0);
        EXPECT_EQ(random.seed, std::uint32_t(before * 134775813ull + 1));
    }
}

TEST(SeededRandom, WrapsModulo2To32AndStaysBelowTheRange) {
    kit::SeededRandom random = {};
    kit::set_seed(random, 0xFFFFFFFFu);
    EXPECT_EQ(kit::below(random, 1000000), 968620);  // the state wraps to 2^32 - 134775812
    EXPECT_EQ(random.seed, 4160191484u);
    int highest = 0;
    for (int i = 0; i < 200000; i++) {
        int v = kit::below(random, 1000000);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1000000);
        if (v > highest) highest = v;
    }
    EXPECT_GT(highest, 999000);
}

}  // namespace
