// The seeded random source's exact sequence.
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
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

// Known sequences: after set_seed, runs of draws of one range each, as
// below(range) + 1 the way the generators use them, and the state after the
// last.  A draw of range 1 is always 1 here but steps the state all the
// same: the seed 2 rows go on alike after six draws of either range.
struct Run {
    int range;
    std::vector<int> values;
};
struct KnownSequence {
    std::uint32_t seed;
    std::vector<Run> runs;
    std::uint32_t state_after;
};

TEST(SeededRandom, KnownSequences) {
    const KnownSequence cases[] = {
        {2, {{10, {1, 7, 6, 4, 1, 10}}, {3, {1, 2, 2, 3, 3, 2, 2, 1, 2, 2}}}, 2324749170u},
        {2, {{1, {1, 1, 1, 1, 1, 1}}, {3, {1, 2, 2, 3, 3, 2, 2, 1, 2, 2}}}, 2324749170u},
        {4, {{2, {1, 1, 1, 1, 2, 1, 2, 1, 2, 1}}}, 219160738u},
        {1, {{1, std::vector<int>(100, 1)}}, 3205794605u},
        {0, {{100, {1, 4, 87, 21, 28}}}, 1172187917u},  // as if never seeded
        {3, {{1000, {95, 521, 886, 414, 470, 613, 849, 794, 533, 395}}}, 1695176105u},
        {6, {{249, {47, 3, 227, 156, 166, 138, 94, 106, 173, 91, 110, 13, 173}}}, 2973319779u},
        {49, {{1000000, {537618, 685138, 596141, 649256, 810846, 376461}}}, 1616884219u},
        {5, {{1000000, {156900, 179723, 568711, 554283}}, {20, {6, 19, 11, 5, 13, 15}}}, 3038112667u},
        {0x80000000u, {{2, {2, 2, 1, 2, 2, 1, 2, 2}}}, 2842389880u},
        {0xFFFFFFFFu, {{1000000, {968621, 201712, 519516}}}, 2231304098u},
        {7, {{INT32_MAX, {471715346, 1801866842, 540684741, 1492421849}}}, 2984843699u},
    };
    for (const auto& c : cases) {
        kit::SeededRandom random = {};
        kit::set_seed(random, c.seed);
        for (const auto& run : c.runs)
            EXPECT_EQ(draws(random, int(run.values.size()), run.range), run.values)
                << "seed " << c.seed << ", range " << run.range;
        EXPECT_EQ(random.seed, c.state_after) << "seed " << c.seed;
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
