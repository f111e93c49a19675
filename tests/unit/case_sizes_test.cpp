// The sizes of the tests of a file of several, drawn case after case:
// each within its range, the sums within their bounds, and each way of
// sharing a sum as it says, on a table of files and fixed seeds.
#include "kit/draw/case_sizes.h"
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using kit::CaseSizes;

struct File {
    std::uint64_t cases;
    std::uint64_t low;
    std::uint64_t high;
    std::int64_t bound;  // below 0: none
};

// The sizes of a file drawn as the generator draws them, one sum alone.
std::vector<std::uint64_t> draw_file(CaseSizes sizes, const File& f, std::uint32_t seed) {
    kit::SeededRandom random = {};
    kit::set_seed(random, seed);
    const std::uint64_t big = kit::draw_big_case(random, sizes, f.cases);
    kit::CaseSum sum = kit::case_sum(f.bound, f.low);
    std::vector<std::uint64_t> drawn;
    for (std::uint64_t k = 0; k < f.cases; k++)
        drawn.push_back(kit::draw_case_size(random, sizes, sum, f.cases - k, k == big, f.low, f.high));
    return drawn;
}

std::uint64_t total(const std::vector<std::uint64_t>& v) {
    std::uint64_t s = 0;
    for (std::uint64_t x : v) s += x;
    return s;
}

// The sum the file can reach: the bound, or every case at its most.
std::uint64_t reachable(const File& f) {
    const std::uint64_t all = f.cases * f.high;
    return f.bound < 0 || std::uint64_t(f.bound) > all ? all : std::uint64_t(f.bound);
}

const File files[] = {
    {1, 1, 100000, 200000},       // one case, the bound above its most
    {1, 1, 100000, 500},          // one case, the bound below its most
    {7, 1, 100, -1},              // no bound
    {10000, 1, 100000, 200000},   // many cases, a tight bound
    {10000, 1, 100000, 10000},    // every case at its least
    {100, 5, 5, 1000},            // one size
    {3, 2, 10, 29},               // the bound above all at their most
    {500, 3, 40, 7000},           // the bound between
    {64, 0, 2147483647, 2147483647},  // M from 0: a case may take none
    {2, 1, 2147483647, -1},       // the widest range
};

class EachWay : public ::testing::TestWithParam<CaseSizes> {};

TEST_P(EachWay, EveryCaseInItsRangeAndTheSumWithinItsBound) {
    for (const File& f : files) {
        for (std::uint32_t seed : {0u, 1u, 77u}) {
            const std::vector<std::uint64_t> v = draw_file(GetParam(), f, seed);
            ASSERT_EQ(v.size(), f.cases);
            for (std::uint64_t x : v) {
                EXPECT_GE(x, f.low);
                EXPECT_LE(x, f.high);
            }
            if (f.bound >= 0) {
                EXPECT_LE(total(v), std::uint64_t(f.bound));
            }
            EXPECT_EQ(v, draw_file(GetParam(), f, seed)) << "not the same from the same seed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CaseSizes, EachWay,
                         ::testing::Values(CaseSizes::spread, CaseSizes::equal, CaseSizes::one_big));

TEST(CaseSizes, EqualIsAsEvenAsTheBoundLets) {
    for (const File& f : files) {
        if (f.bound < 0) continue;
        const std::vector<std::uint64_t> v = draw_file(CaseSizes::equal, f, 5);
        const auto [least, most] = std::minmax_element(v.begin(), v.end());
        EXPECT_LE(*most - *least, 1u) << f.cases << " cases, bound " << f.bound;
        EXPECT_EQ(total(v), std::max(reachable(f), f.cases * f.low)) << "the bound used up";
    }
}

TEST(CaseSizes, EqualWithoutABoundIsOneSizeDrawnOnce) {
    const File f = {50, 1, 1000, -1};
    std::set<std::uint64_t> firsts;
    for (std::uint32_t seed = 0; seed < 20; seed++) {
        const std::vector<std::uint64_t> v = draw_file(CaseSizes::equal, f, seed);
        EXPECT_EQ(std::set<std::uint64_t>(v.begin(), v.end()).size(), 1u);
        firsts.insert(v[0]);
    }
    EXPECT_GT(firsts.size(), 10u) << "the size is not drawn";
}

TEST(CaseSizes, OneBigTakesAllTheOthersLeave) {
    for (const File& f : files) {
        std::set<std::uint64_t> places;
        for (std::uint32_t seed = 0; seed < 30; seed++) {
            const std::vector<std::uint64_t> v = draw_file(CaseSizes::one_big, f, seed);
            std::uint64_t above = 0, place = 0;
            for (std::uint64_t k = 0; k < v.size(); k++)
                if (v[k] != f.low) above++, place = k;
            const std::uint64_t most = std::min(f.high, f.bound < 0 ? f.high : std::uint64_t(f.bound) - (f.cases - 1) * f.low);
            if (most == f.low) {
                EXPECT_EQ(above, 0u);
                continue;
            }
            ASSERT_EQ(above, 1u) << f.cases << " cases, bound " << f.bound;
            EXPECT_EQ(v[place], most);
            places.insert(place);
        }
        if (f.cases >= 100 && !places.empty()) {
            EXPECT_GT(places.size(), 20u) << "the big case's place is not drawn";
        }
    }
}

TEST(CaseSizes, SpreadVariesAndAboutUsesTheBound) {
    const File f = {10000, 1, 100000, 200000};
    const std::vector<std::uint64_t> v = draw_file(CaseSizes::spread, f, 3);
    EXPECT_GT(std::set<std::uint64_t>(v.begin(), v.end()).size(), 3u);
    EXPECT_GE(total(v), 180000u);  // each case its even share on average
    // Without a bound each case is drawn alone from its whole range.
    const File free = {2000, 1, 8, -1};
    const std::vector<std::uint64_t> w = draw_file(CaseSizes::spread, free, 3);
    EXPECT_EQ(std::set<std::uint64_t>(w.begin(), w.end()).size(), 8u);
}

// M after N: each case's own least and most follow from its N; the sum
// of M keeps the least of every case after it.
TEST(CaseSizes, ARangeOfItsOwnForEachCase) {
    for (CaseSizes sizes : {CaseSizes::spread, CaseSizes::equal, CaseSizes::one_big}) {
        kit::SeededRandom random = {};
        kit::set_seed(random, 9);
        const std::uint64_t cases = 300, least = 4, bound = 3000;
        kit::CaseSum sum = kit::case_sum(bound, least);
        const std::uint64_t big = kit::draw_big_case(random, sizes, cases);
        std::uint64_t taken = 0;
        for (std::uint64_t k = 0; k < cases; k++) {
            const std::uint64_t most = kit::most_of_case(sum, cases - k);
            const std::uint64_t low = std::min(least + k % 7, most), high = low + 20;
            const std::uint64_t m = kit::draw_case_size(random, sizes, sum, cases - k, k == big, low, high);
            EXPECT_GE(m, low);
            EXPECT_LE(m, std::min(high, most));
            taken += m;
        }
        EXPECT_LE(taken, bound);
    }
}

TEST(CaseSizes, MostCasesUnderABound) {
    struct Row {
        std::uint64_t most;
        std::int64_t bound;
        std::uint64_t least;
        std::uint64_t want;
    };
    const Row rows[] = {
        {10000, 200000, 10, 10000}, {10000, 200000, 100, 2000}, {5, 4, 1, 4}, {5, 3, 5, 0},
        {5, -1, 1000, 5},           {9, 0, 0, 9},               {2147483647, 2147483647, 1, 2147483647},
    };
    for (const Row& r : rows) EXPECT_EQ(kit::most_cases(r.most, r.bound, r.least), r.want);
}

TEST(CaseSizes, TheMostOfACaseKeepsTheLeastOfTheOthers) {
    kit::CaseSum sum = kit::case_sum(100, 3);
    EXPECT_EQ(kit::most_of_case(sum, 1), 100u);
    EXPECT_EQ(kit::most_of_case(sum, 10), 73u);
    EXPECT_EQ(kit::most_of_case(kit::case_sum(-1, 3), 10), ~std::uint64_t(0));
}

}  // namespace
