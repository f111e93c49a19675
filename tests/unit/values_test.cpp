// The values of a list drawn by its law (kit/draw/values.h): the skewed
// draw against K + 1 plain ones and against its law, distinct lists in
// each way of drawing them against a plain model of the same draws, every
// ordered list as likely, the sorted orders, one value for all, and the
// work each needs, given exactly as value_work says (so that the
// sanitizers see a step past it).
#include "kit/draw/values.h"
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

kit::SeededRandom seeded(std::uint32_t seed) {
    kit::SeededRandom random = {};
    kit::set_seed(random, seed);
    return random;
}

// count values of the law, in work of exactly value_work words.
std::vector<std::uint32_t> draw(kit::SeededRandom& random, const kit::ValueLaw& law, std::uint64_t count) {
    std::vector<std::uint64_t> work(kit::value_work(law, count));
    kit::ValueStream stream = kit::start_values(random, law, count, work.data());
    std::vector<std::uint32_t> values;
    for (std::uint64_t k = 0; k < count; k++) values.push_back(kit::next_value(random, stream));
    return values;
}

// Pearson's statistic of the counts seen against the chances.
double chi_square(const std::vector<double>& seen, const std::vector<double>& chance, double total) {
    double sum = 0;
    for (std::size_t k = 0; k < seen.size(); k++) {
        const double expected = chance[k] * total;
        sum += (seen[k] - expected) * (seen[k] - expected) / expected;
    }
    return sum;
}

TEST(SkewedBelow, TheExtremeOfKPlusOnePlainDrawsAndTheSourceLeftAsTheyLeaveIt) {
    for (int skew = -kit::most_skew; skew <= kit::most_skew; skew++) {
        for (std::uint32_t range : {1u, 2u, 7u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
            for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
                kit::SeededRandom fast = seeded(seed), plain = seeded(seed);
                const std::uint32_t got = kit::skewed_below(fast, range, skew);
                std::uint32_t want = kit::below_unsigned(plain, range);
                for (int k = 0; k < (skew < 0 ? -skew : skew); k++) {
                    const std::uint32_t v = kit::below_unsigned(plain, range);
                    want = skew > 0 ? std::max(want, v) : std::min(want, v);
                }
                ASSERT_EQ(got, want) << skew << " " << range << " " << seed;
                ASSERT_EQ(fast.seed, plain.seed) << skew << " " << range << " " << seed;
            }
        }
    }
}

// P(X <= x) = ((x + 1) / R)^(K + 1) for the largest of K + 1, and the
// mirror for the smallest: the counts of 600000 draws on small ranges
// within the statistic's 0.999 point, and far past it against the law of
// one draw fewer (so that the check can tell them apart).
TEST(SkewedBelow, ItsValuesFollowTheLawOfTheExtreme) {
    // Pearson's statistic's 0.999 point for R - 1 degrees of freedom.
    const std::map<std::uint32_t, double> limit = {{3, 13.82}, {6, 20.52}, {10, 27.88}};
    for (std::uint32_t range : {3u, 6u, 10u}) {
        for (int skew : {1, 2, 5, -1, -3, -6}) {
            auto law = [&](int draws) {
                std::vector<double> chance(range);
                for (std::uint32_t x = 0; x < range; x++) {
                    const double up = skew > 0 ? x + 1.0 : range - double(x);
                    chance[x] = (std::pow(up / range, draws) - std::pow((up - 1) / range, draws));
                }
                return chance;
            };
            const int draws = (skew < 0 ? -skew : skew) + 1;
            kit::SeededRandom random = seeded(std::uint32_t(range * 1000 + skew + 500));
            std::vector<double> seen(range);
            const int total = 600000;
            for (int k = 0; k < total; k++) seen[kit::skewed_below(random, range, skew)] += 1;
            EXPECT_LT(chi_square(seen, law(draws), total), limit.at(range)) << range << " " << skew;
            EXPECT_GT(chi_square(seen, law(draws - 1), total), 100 * limit.at(range)) << range << " " << skew;
        }
    }
}

// The model of a distinct list as it is drawn: below(width) until new
// where at most half of the range is wanted; else the ones left out drawn
// so, the rest listed ascending and shuffled from the last down.
std::vector<std::uint32_t> distinct_model(kit::SeededRandom& random, std::uint32_t width, std::uint64_t count) {
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> values;
    if (2 * count <= width) {
        while (values.size() < count) {
            const std::uint32_t v = kit::below_unsigned(random, width);
            if (seen.insert(v).second) values.push_back(v);
        }
        return values;
    }
    while (seen.size() < width - count) seen.insert(kit::below_unsigned(random, width));
    for (std::uint32_t v = 0; v < width; v++)
        if (seen.count(v) == 0) values.push_back(v);
    for (std::uint64_t k = count - 1; k > 0 && count > 0; k--)
        std::swap(values[k], values[kit::below_unsigned(random, std::uint32_t(k + 1))]);
    return values;
}

// Each way of drawing: in a table (a range far larger than the list), in
// a bit a value, near the switch between the two, the ones left out (more
// than half the range), the whole range, one value.
struct DistinctCase {
    std::uint32_t width;
    std::uint64_t count;
};
const DistinctCase distinct_cases[] = {
    {1000000, 1000}, {0x80000000u, 5000}, {48000, 1000}, {48064, 1000}, {48128, 1000}, {4000, 1000},
    {2000, 1000}, {1999, 1000}, {1001, 1000}, {1000, 1000}, {1, 1}, {7, 0}, {64, 33}, {65, 64},
};

TEST(DistinctValues, EachWayDrawsAsTheModelAndNoValueTwice) {
    for (const DistinctCase& c : distinct_cases) {
        for (std::uint32_t seed : {1u, 99u}) {
            kit::SeededRandom random = seeded(seed), model = seeded(seed);
            const kit::ValueLaw law = {5, c.width, kit::ValueOrder::random, true};
            const std::vector<std::uint32_t> got = draw(random, law, c.count);
            std::vector<std::uint32_t> want = distinct_model(model, c.width, c.count);
            for (std::uint32_t& v : want) v += 5;
            ASSERT_EQ(got, want) << c.width << " " << c.count;
            EXPECT_EQ(random.seed, model.seed) << c.width << " " << c.count;
            EXPECT_EQ(std::set<std::uint32_t>(got.begin(), got.end()).size(), c.count);
        }
    }
}

TEST(DistinctValues, EveryOrderedListAsLikely) {
    // Two of five (drawn until new) and four of five (one left out,
    // then shuffled): each of the 20 or 120 lists about 1/20 or 1/120 of
    // the time over 240000 seeds.
    for (std::uint64_t count : {2u, 4u}) {
        // Each list by its digits in base 5, a key that compares the same
        // on every machine.
        std::map<std::uint32_t, double> seen;
        const int total = 240000;
        for (int seed = 0; seed < total; seed++) {
            kit::SeededRandom random = seeded(std::uint32_t(seed) * 2654435761u);
            std::uint32_t key = 0;
            for (std::uint32_t v : draw(random, {0, 5, kit::ValueOrder::random, true}, count)) key = key * 5 + v;
            seen[key] += 1;
        }
        const std::size_t lists = count == 2 ? 20 : 120;
        ASSERT_EQ(seen.size(), lists);
        std::vector<double> counts, chance(lists, 1.0 / double(lists));
        for (const auto& [list, times] : seen) counts.push_back(times);
        EXPECT_LT(chi_square(counts, chance, total), count == 2 ? 43.8 : 180.0) << count;  // the 0.999 points
    }
}

TEST(SortedValues, AscendingAndDescendingAreTheListSorted) {
    const kit::ValueOrder sorted[] = {kit::ValueOrder::ascending, kit::ValueOrder::descending};
    for (kit::ValueOrder order : sorted) {
        for (const DistinctCase& c : distinct_cases) {
            for (bool distinct : {false, true}) {
                kit::SeededRandom random = seeded(7);
                const kit::ValueLaw law = {3, c.width, order, distinct};
                const std::vector<std::uint32_t> got = draw(random, law, c.count);
                ASSERT_EQ(got.size(), c.count);
                std::vector<std::uint32_t> want = got;
                std::sort(want.begin(), want.end());
                if (order == kit::ValueOrder::descending) std::reverse(want.begin(), want.end());
                EXPECT_EQ(got, want) << c.width << " " << c.count << " " << distinct;
                for (std::uint32_t v : got) ASSERT_TRUE(v >= 3 && v - 3 < c.width);
                if (distinct) {
                    EXPECT_EQ(std::set<std::uint32_t>(got.begin(), got.end()).size(), c.count);
                }
            }
        }
    }
    // Not distinct: the same values as drawn in the order drawn, sorted.
    // (200000 values skewed by 100: most in one part of the range, sorted in place.)
    for (int skew : {0, 5, -5, 100}) {
        const std::uint64_t count = skew == 100 ? 200000 : 5000;
        kit::SeededRandom a = seeded(11), b = seeded(11);
        std::vector<std::uint32_t> random = draw(a, {1, 1000000000, kit::ValueOrder::random, false, false, skew}, count);
        const std::vector<std::uint32_t> ascending =
            draw(b, {1, 1000000000, kit::ValueOrder::ascending, false, false, skew}, count);
        EXPECT_EQ(a.seed, b.seed) << skew;
        std::sort(random.begin(), random.end());
        EXPECT_EQ(ascending, random) << skew;
    }
}

// A block of draws in lanes, each size below two blocks, against the draws
// one by one: the values, each one's state after it, the source after.
TEST(DrawBlock, ThePlainDrawsOneByOne) {
    for (int skew : {0, 1, 5, -5, 100, -100}) {
        for (std::uint32_t range : {1u, 7u, 1000000000u, 0x80000000u, 0xFFFFFFFFu}) {
            for (unsigned count = 0; count <= 16; count++) {
                for (bool states : {false, true}) {
                    if (!states && count == 16) continue;  // sizes to 64 without states, below
                    kit::SeededRandom fast = seeded(77 + count), plain = seeded(77 + count);
                    std::uint32_t got[16] = {}, after[16] = {};
                    kit::draw_block(fast, range, skew, got, states ? after : nullptr, count);
                    for (unsigned k = 0; k < count; k++) {
                        const std::uint32_t want =
                            skew != 0 ? kit::skewed_below(plain, range, skew) : kit::below_unsigned(plain, range);
                        ASSERT_EQ(got[k], want) << skew << " " << range << " " << count << " " << k;
                        if (states) {
                            ASSERT_EQ(after[k], plain.seed) << skew << " " << range << " " << count << " " << k;
                        }
                    }
                    ASSERT_EQ(fast.seed, plain.seed) << skew << " " << range << " " << count;
                }
            }
            for (unsigned count : {17u, 31u, 63u, 64u}) {
                kit::SeededRandom fast = seeded(5), plain = seeded(5);
                std::uint32_t got[64] = {};
                kit::draw_block(fast, range, skew, got, nullptr, count);
                for (unsigned k = 0; k < count; k++)
                    ASSERT_EQ(got[k], skew != 0 ? kit::skewed_below(plain, range, skew) : kit::below_unsigned(plain, range))
                        << skew << " " << range << " " << count << " " << k;
                ASSERT_EQ(fast.seed, plain.seed) << skew << " " << range << " " << count;
            }
        }
    }
}

// A skewed stream, drawn a block ahead, against its model value by value,
// with the source after each (a list of any length, the last block cut).
TEST(SkewedStream, EachValueAndTheSourceAfterItAsTheModels) {
    for (int skew : {1, 5, -7, 100}) {
        for (std::uint64_t count : {1u, 15u, 16u, 17u, 100u}) {
            kit::SeededRandom random = seeded(3), model = seeded(3);
            const kit::ValueLaw law = {5, 1000, kit::ValueOrder::random, false, false, skew};
            kit::ValueStream stream = kit::start_values(random, law, count, nullptr);
            for (std::uint64_t k = 0; k < count; k++) {
                ASSERT_EQ(kit::next_value(random, stream), 5 + kit::skewed_below(model, 1000, skew)) << skew << " " << k;
                ASSERT_EQ(random.seed, model.seed) << skew << " " << k;
            }
        }
    }
}

// Sorted lists against the plain draws sorted, both ways, at each width's
// top bit (the descending ones with their bits turned below it).
TEST(SortedValues, ThePlainDrawsSortedEachWay) {
    for (std::uint32_t width : {1u, 2u, 3u, 1024u, 1025u, 2000000u, 0x7FFFFFFFu, 0x80000000u}) {
        for (std::uint64_t count : {1u, 7u, 65u, 30000u}) {
            for (int skew : {0, 3}) {
                kit::SeededRandom model = seeded(21);
                std::vector<std::uint32_t> want;
                for (std::uint64_t k = 0; k < count; k++)
                    want.push_back(7 + (skew != 0 ? kit::skewed_below(model, width, skew) : kit::below_unsigned(model, width)));
                std::sort(want.begin(), want.end());
                for (kit::ValueOrder order : {kit::ValueOrder::ascending, kit::ValueOrder::descending}) {
                    kit::SeededRandom random = seeded(21);
                    const std::vector<std::uint32_t> got = draw(random, {7, width, order, false, false, skew}, count);
                    if (order == kit::ValueOrder::descending) std::reverse(want.begin(), want.end());
                    ASSERT_EQ(got, want) << width << " " << count << " " << skew;
                    ASSERT_EQ(random.seed, model.seed) << width << " " << count << " " << skew;
                }
            }
        }
    }
}

TEST(SortValues, AsStdSortForEachSizeAndWidth) {
    kit::SeededRandom random = seeded(5);
    for (std::uint64_t count : {0u, 1u, 2u, 24u, 25u, 300u, 100000u}) {
        for (std::uint32_t width : {1u, 2u, 255u, 256u, 257u, 65536u, 1000000u, 0x80000000u}) {
            std::vector<std::uint32_t> values(count);
            for (std::uint32_t& v : values) v = kit::below_unsigned(random, width);
            std::vector<std::uint32_t> want = values;
            std::sort(want.begin(), want.end());
            kit::sort_values(values.data(), count);
            ASSERT_EQ(values, want) << count << " " << width;
        }
    }
}

TEST(EqualValues, OneDrawForTheWholeList) {
    for (int skew : {0, 3, -3}) {
        kit::SeededRandom random = seeded(9), model = seeded(9);
        const std::vector<std::uint32_t> got = draw(random, {10, 90, kit::ValueOrder::random, false, true, skew}, 1000);
        const std::uint32_t want = 10 + (skew != 0 ? kit::skewed_below(model, 90, skew) : kit::below_unsigned(model, 90));
        EXPECT_EQ(got, std::vector<std::uint32_t>(1000, want)) << skew;
        EXPECT_EQ(random.seed, model.seed) << skew;
    }
}

TEST(ValueWork, NoneForValuesDrawnAsTakenAndAtMostTenBytesAValueElse) {
    const struct { kit::ValueLaw law; std::uint64_t count; std::uint64_t most_bytes; } cases[] = {
        {{1, 1000000000}, 10000000, 0},
        {{1, 1000000000, kit::ValueOrder::random, false, false, 5}, 10000000, 0},
        {{1, 1000000000, kit::ValueOrder::random, false, true}, 10000000, 0},
        {{1, 1000000000, kit::ValueOrder::ascending}, 10000000, 40000000},
        {{1, 1000000000, kit::ValueOrder::random, true}, 10000000, 60000008},
        {{1, 1000000000, kit::ValueOrder::descending, true}, 10000000, 100000008},
        {{1, 20000000, kit::ValueOrder::random, true}, 10000000, 40000000 + 2500000},
        {{1, 480000000, kit::ValueOrder::random, true}, 10000000, 60000000},
    };
    for (const auto& c : cases) EXPECT_LE(kit::value_work(c.law, c.count) * 8, c.most_bytes) << c.law.width;
}

}  // namespace
