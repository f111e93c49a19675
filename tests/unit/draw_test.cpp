// The drawing of pairlist_generate's tests: each piece against a plain
// model of what it must give, on fixed seeds.  The seeded source itself
// is kit_tests' (kit_test.cpp).
#include "kit/draw/distinct.h"
#include "kit/draw/mixing.h"
#include "kit/draw/order.h"
#include "kit/draw/pair_key.h"
#include "kit/draw/shapes.h"
#include "kit/draw/sort_keys.h"
#include "kit/draw/tree.h"
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace {

using kit::PairKey;

// Two sources from one seed give the same stream. The tests use that to run a second source beside
// the one under test and compare the states afterwards, which shows how many draws were taken.
kit::SeededRandom seeded(std::uint32_t seed) {
    kit::SeededRandom random = {};
    kit::set_seed(random, seed);
    return random;
}

// Under unordered only i <= j passes, so (3, 1) fails where (1, 3) holds. Pairs that may come
// either way round have to be turned lesser first before they are checked here.
bool is_pair_of(const kit::PairRules& rules, PairKey key) {
    std::uint32_t i = kit::first_of(key), j = kit::second_of(key);
    return i < rules.n && j < rules.n && !(rules.no_self && i == j) && !(rules.unordered && i > j);
}

// Whether the pairs, as undirected edges, join all n indices.
bool joins_all(std::uint32_t n, const std::vector<PairKey>& edges) {
    // Union-find, with each index at first the root of its own part. The indices in the edges are
    // used unchecked, so they have to be below n.
    std::vector<std::uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    // A root is its own parent. Each step hangs x on its grandparent and moves there, which
    // shortens the path for later lookups.
    auto find = [&](std::uint32_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    // Each edge between two parts makes them one, so the count falls by one. A repeated edge, a
    // self pair or one that closes a cycle finds the same root twice and changes nothing.
    std::uint32_t parts = n;
    for (PairKey e : edges) {
        std::uint32_t a = find(kit::first_of(e)), b = find(kit::second_of(e));
        if (a != b) parent[a] = b, parts--;
    }
    return parts == 1;
}

TEST(Mixing, UnmixedUndoesMixedAndSpreadsTheTopBits) {
    kit::SeededRandom random = seeded(3);
    const kit::Mixing mixing = kit::draw_mixing(random);
    // One counter for each value of the word's top four bits.
    std::vector<int> top(16);
    for (std::uint32_t i = 0; i < 400; i++) {
        for (std::uint32_t j = 0; j < 400; j++) {
            const PairKey key = kit::pair_key(i, j);
            const std::uint64_t word = kit::mixed(mixing, key);
            ASSERT_EQ(kit::unmixed(mixing, word), key);
            top[word >> 60]++;
        }
    }
    // 160000 / 16 = 10000 a counter. A random spread strays by about 100, so 500 leaves wide room
    // yet still catches a lopsided one.
    for (int count : top) EXPECT_NEAR(count, 10000, 500);  // 160000 keys of a small corner, evenly
    // The inverse taken the other way round, from words at the edges of 64 bits that the small
    // keys above need not reach.
    for (std::uint64_t word : {std::uint64_t(0), ~std::uint64_t(0), std::uint64_t(1) << 63})
        EXPECT_EQ(kit::mixed(mixing, kit::unmixed(mixing, word)), word);
}

TEST(DrawPair, EveryPairOfTheRulesAsLikelyAndNoOther) {
    for (bool no_self : {false, true}) {
        for (bool unordered : {false, true}) {
            // On four indices the rules leave 16 pairs, 10 when unordered, 12 without self pairs
            // and 6 with both, so each pair is expected between 12500 and about 33333 times.
            const kit::PairRules rules = {4, no_self, unordered};
            kit::SeededRandom random = seeded(3);
            std::map<PairKey, int> seen;
            const int draws = 200000;
            for (int k = 0; k < draws; k++) seen[kit::draw_pair(random, rules)]++;
            // The number of keys seen and the rule check on each key work together: as many as
            // there are pairs, and each one of them, means none is missing.
            EXPECT_EQ(seen.size(), kit::distinct_pairs(rules));
            const double expected = double(draws) / double(kit::distinct_pairs(rules));
            for (const auto& [key, count] : seen) {
                EXPECT_TRUE(is_pair_of(rules, key)) << kit::first_of(key) << " " << kit::second_of(key);
                EXPECT_NEAR(count, expected, expected * 0.05) << no_self << unordered;
            }
        }
    }
    // Two draws a pair, whatever the rules.
    kit::SeededRandom random = seeded(9), counted = seeded(9);
    kit::draw_pair(random, {10, true, true});
    // below(1) gives 0 but still steps the state once, so it serves as a counter of draws.
    kit::below(counted, 1), kit::below(counted, 1);
    EXPECT_EQ(random.seed, counted.seed);
}

// The tree decoded the plain way, in quadratic time, from the same draws.
std::multiset<std::pair<std::uint32_t, std::uint32_t>> plain_tree(std::uint32_t seed, std::uint32_t n) {
    // n has to be at least 2, since n - 2 is unsigned and would wrap below that.
    kit::SeededRandom random = seeded(seed);
    std::vector<std::uint32_t> sequence(n - 2);
    for (auto& v : sequence) v = kit::below_unsigned(random, n);
    // An index's degree in the tree is one more than the times it stands in the sequence. For n =
    // 4 and the sequence 3, 3 the degrees are 1, 1, 1, 3.
    std::vector<int> degree(n, 1);
    for (auto v : sequence) degree[v]++;
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> edges;
    // Each entry is joined to the lowest leaf left, searched from 0 again because the last step
    // may have made a lower index a leaf. With 3, 3 this gives (0, 3) and then (1, 3); a used leaf
    // falls to degree 0 and is not found again.
    for (auto v : sequence) {
        std::uint32_t leaf = 0;
        while (degree[leaf] != 1) leaf++;
        edges.insert({std::min(leaf, v), std::max(leaf, v)});
        degree[leaf]--, degree[v]--;
    }
    // The degrees sum to 2n - 2 and each step takes 2 away, so after n - 2 steps exactly two
    // indices of degree 1 remain. In the example they are 2 and 3, the last edge.
    std::uint32_t a = 0;
    while (degree[a] != 1) a++;
    std::uint32_t b = a + 1;
    while (degree[b] != 1) b++;
    edges.insert({a, b});
    return edges;
}

TEST(DrawTree, TheTreeOfThePrueferSequenceInLinearTime) {
    for (std::uint32_t n = 3; n <= 60; n++) {
        for (std::uint32_t seed = 0; seed < 5; seed++) {
            kit::SeededRandom random = seeded(seed);
            std::vector<PairKey> edges(n - 1);
            // Two 32-bit words of scratch an index, the same measure as the arrays of 4 and 8 used
            // for n = 2 and n = 4.
            std::vector<std::uint32_t> scratch(2 * n);
            kit::draw_tree(random, n, edges.data(), scratch.data());
            // Edges are compared lesser first and without regard to order, so only the tree
            // counts. A multiset keeps a doubled edge visible.
            std::multiset<std::pair<std::uint32_t, std::uint32_t>> got;
            for (PairKey e : edges)
                got.insert({std::min(kit::first_of(e), kit::second_of(e)), std::max(kit::first_of(e), kit::second_of(e))});
            EXPECT_EQ(got, plain_tree(seed, n)) << n << " " << seed;
            EXPECT_TRUE(joins_all(n, edges));
            kit::SeededRandom counted = seeded(seed);
            for (std::uint32_t k = 0; k + 2 < n; k++) kit::below(counted, 1);
            EXPECT_EQ(random.seed, counted.seed) << "n - 2 draws";
        }
    }
    std::vector<PairKey> one(1);
    std::uint32_t scratch[4];
    kit::SeededRandom random = seeded(1);
    kit::draw_tree(random, 2, one.data(), scratch);
    EXPECT_EQ(one[0], kit::pair_key(0, 1));
    EXPECT_EQ(random.seed, 1u) << "no draw for n = 2";
}

TEST(DrawTree, EveryTreeOnFourIndicesAsLikely) {
    // 4^2 = 16 labelled trees on four indices.
    std::map<std::multiset<std::pair<std::uint32_t, std::uint32_t>>, int> seen;
    kit::SeededRandom random = seeded(11);
    // 32000 / 16 = 2000 for each tree. The source carries on from one tree to the next; seeding it
    // inside the loop would draw the same tree each time.
    for (int k = 0; k < 32000; k++) {
        std::vector<PairKey> edges(3);
        std::uint32_t scratch[8];
        kit::draw_tree(random, 4, edges.data(), scratch);
        std::multiset<std::pair<std::uint32_t, std::uint32_t>> tree;
        for (PairKey e : edges)
            tree.insert({std::min(kit::first_of(e), kit::second_of(e)), std::max(kit::first_of(e), kit::second_of(e))});
        seen[tree]++;
    }
    EXPECT_EQ(seen.size(), 16u);
    for (const auto& [tree, count] : seen) EXPECT_NEAR(count, 2000, 200);
}

TEST(SortKeys, AsStdSortForEverySizeAndSpread) {
    for (std::uint32_t n : {1u, 2u, 7u, 1000u, 1u << 20, 2147483647u}) {
        // A count of 0 passes empty vectors, and n = 1 makes every key the pair (0, 0), so empty
        // input and all-equal keys are covered too.
        for (std::uint64_t count : {0ull, 1ull, 31ull, 32ull, 1000ull, 200000ull}) {
            kit::SeededRandom random = seeded(std::uint32_t(count) + n);
            std::vector<PairKey> keys(count), scratch(count);
            // C++ leaves open which of the two arguments is drawn first. That does no harm here,
            // as the expected order is sorted from these same keys.
            for (auto& key : keys) key = kit::pair_key(kit::below_unsigned(random, n), kit::below_unsigned(random, n));
            std::vector<PairKey> expected = keys;
            std::sort(expected.begin(), expected.end());
            kit::sort_keys(keys.data(), scratch.data(), count, n);
            EXPECT_EQ(keys, expected) << n << " " << count;
        }
    }
    // Every key in one bucket: still sorted.
    std::vector<PairKey> keys, scratch(50000);
    kit::SeededRandom random = seeded(4);
    // With the first index fixed at 5, only the second tells the keys apart.
    for (int k = 0; k < 50000; k++) keys.push_back(kit::pair_key(5, kit::below_unsigned(random, 1000000)));
    std::vector<PairKey> expected = keys;
    std::sort(expected.begin(), expected.end());
    kit::sort_keys(keys.data(), scratch.data(), keys.size(), 1000000);
    EXPECT_EQ(keys, expected);
}

struct DistinctCase {
    kit::PairRules rules;
    // The whole number of pairs wanted, the tree's n - 1 edges included, so it may be neither
    // below those nor above what the rules allow.
    std::uint64_t m;
    bool with_tree;
};

TEST(DrawDistinctPairs, MDistinctPairsOfTheRulesWithTheFixedOnesSortedOrNot) {
    // 300 indices have 300 * 299 / 2 = 44850 unordered pairs, so 44800 leaves out only 50. In the
    // last case the tree's single edge is already the whole set and nothing is left to draw.
    const DistinctCase cases[] = {
        {{300, true, true}, 20000, false},    // marked in the grid
        {{300, true, true}, 44800, false},    // those left out marked
        {{300, true, true}, 44850, true},     // every pair
        {{50, false, false}, 2500, false},    // every ordered pair
        {{100, true, false}, 3000, true},     // ordered, a tree first
        {{20000, false, false}, 30000, false},  // in buckets
        {{3000, true, true}, 100000, true},   // in buckets, repeats drawn again
        {{1000000, true, true}, 300000, false},  // many buckets
        {{1, false, true}, 1, false},
        {{2, true, true}, 1, true},
    };
    for (const DistinctCase& c : cases) {
      for (bool sorted : {true, false}) {
        kit::SeededRandom random = seeded(std::uint32_t(c.m));
        std::vector<PairKey> keys(c.m);
        const std::uint64_t fixed = c.with_tree ? c.rules.n - 1 : 0;
        const std::uint64_t words = kit::distinct_work(c.rules, fixed, c.m, sorted);
        // The buffer serves twice: first as draw_tree's scratch, whose 2n 32-bit words fill n of
        // these, then as the work of the distinct draw. It has to hold the larger of the two.
        std::vector<std::uint64_t> work(std::max<std::uint64_t>(words, c.rules.n));
        EXPECT_LE(words, c.m);
        std::vector<PairKey> tree;
        if (c.with_tree) {
            tree.resize(c.rules.n - 1);
            kit::draw_tree(random, c.rules.n, tree.data(), reinterpret_cast<std::uint32_t*>(work.data()));
            // The fixed pairs must keep the rules themselves, so under unordered they are turned
            // lesser first. Ordered rules take the edges as drawn.
            for (auto& e : tree) {
                if (c.rules.unordered && kit::first_of(e) > kit::second_of(e)) e = kit::swapped(e);
            }
            // The fixed pairs go at the front of keys, and their number is passed on so that the
            // draw adds the rest after them.
            std::copy(tree.begin(), tree.end(), keys.begin());
        }
        kit::draw_distinct_pairs(random, c.rules, keys.data(), tree.size(), c.m, sorted, work.data());
        // Unsorted output has to be really out of order. The bound on m spares the single-pair
        // cases, which are sorted whatever was asked.
        EXPECT_EQ(std::is_sorted(keys.begin(), keys.end()), sorted || c.m < 3) << c.rules.n << " " << c.m;
        // Unsorted, unordered pairs come either way round: each lesser
        // first, for the checks of the set.
        int turned = 0;
        for (PairKey& key : keys) {
            if (c.rules.unordered && kit::first_of(key) > kit::second_of(key)) key = kit::swapped(key), turned++;
        }
        // Sorted output may hold no turned pair, while unsorted output must hold some. Tiny cases
        // are left out because one pair may well stay unturned.
        if (c.rules.unordered && c.m > 100) {
            EXPECT_EQ(turned > 0, !sorted) << c.rules.n << " " << c.m;
        }
        // Turning pairs upsets the order, and both the search for neighbours that are equal and
        // the binary search below need it.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << c.rules.n << " " << c.m;
        for (PairKey key : keys) EXPECT_TRUE(is_pair_of(c.rules, key));
        for (PairKey e : tree) EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), e));
        EXPECT_TRUE(!c.with_tree || joins_all(c.rules.n, keys));
      }
    }
}

TEST(DrawDistinctPairs, EverySetAsLikely) {
    // Two of the six unordered pairs of four indices: 15 sets; and four of
    // them, by the pairs left out.
    // Each set as a mask of its pairs' bits, i * 4 + j (under qemu-user's
    // s390x a map keyed by vectors found them all equal).
    for (std::uint64_t m : {2ull, 4ull}) {
        std::map<std::uint32_t, int> seen;
        kit::SeededRandom random = seeded(8);
        const kit::PairRules rules = {4, true, true};
        for (int k = 0; k < 30000; k++) {
            std::vector<PairKey> keys(m);
            std::vector<std::uint64_t> work(kit::distinct_work(rules, 0, m, true));
            kit::draw_distinct_pairs(random, rules, keys.data(), 0, m, true, work.data());
            std::uint32_t mask = 0;
            // The pair (0, 1) sets bit 1 and (2, 3) bit 11, so that set is 2 + 2048 = 2050. The
            // highest bit is below 16, well inside the mask.
            for (PairKey key : keys) mask |= std::uint32_t(1) << (kit::first_of(key) * 4 + kit::second_of(key));
            seen[mask]++;
        }
        // Choosing 2 of 6 or 4 of 6 both give 15 sets, and 30000 / 15 = 2000. A repeated pair
        // would set fewer bits and show as an extra mask.
        EXPECT_EQ(seen.size(), 15u);
        for (const auto& [set, count] : seen) EXPECT_NEAR(count, 2000, 200);
    }
    // Two of the 66 unordered pairs of 12 indices, too few for the grid:
    // drawn into buckets, a repeat drawn again.  2145 sets, each about 100
    // times.
    std::map<std::pair<PairKey, PairKey>, int> sets;
    kit::SeededRandom random = seeded(9);
    const kit::PairRules rules = {12, true, true};
    for (int k = 0; k < 214500; k++) {
        PairKey keys[2];
        // Two words are enough for m = 2, by the bound the test above holds distinct_work to: no
        // more words than pairs.
        std::uint64_t work[2];
        kit::draw_distinct_pairs(random, rules, keys, 0, 2, true, work);
        // Strictly less says both that the keys are sorted and that they differ, so each set has
        // one form in the map.
        ASSERT_LT(keys[0], keys[1]);
        sets[{keys[0], keys[1]}]++;
    }
    EXPECT_EQ(sets.size(), 2145u);
    // 66 * 65 / 2 = 2145 sets. A count of 100 strays by about 10, and the margin is five times
    // that because so many counts are checked at once.
    for (const auto& [set, count] : sets) EXPECT_NEAR(count, 100, 50);
}

TEST(Order, TheShuffleIsFisherYatesWithBelow) {
    for (std::uint64_t count : {0ull, 1ull, 2ull, 15ull, 16ull, 17ull, 1000ull}) {
        std::vector<PairKey> keys(count), plain(count);
        // Distinct values, so that any key out of place shows.
        for (std::uint64_t k = 0; k < count; k++) keys[k] = plain[k] = k * 3;
        kit::SeededRandom random = seeded(6), reference = seeded(6);
        kit::shuffle_keys(random, keys.data(), count);
        // From the end down, place k - 1 trades with one drawn below k. Three keys take a draw
        // below 3, then one below 2; counts of 0 and 1 take none, and the states must agree on
        // that too.
        for (std::uint64_t k = count; k > 1; k--) std::swap(plain[k - 1], plain[kit::below_unsigned(reference, std::uint32_t(k))]);
        EXPECT_EQ(keys, plain) << count;
        EXPECT_EQ(random.seed, reference.seed);
    }
    std::vector<std::uint32_t> labels(500);
    kit::SeededRandom random = seeded(2);
    kit::draw_labels(random, labels.data(), 500);
    std::vector<std::uint32_t> sorted = labels;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the labels must read 1 to 500, which means each occurs exactly once and they start
    // at 1, not 0.
    for (std::uint32_t k = 0; k < 500; k++) EXPECT_EQ(sorted[k], k + 1);
    EXPECT_FALSE(std::is_sorted(labels.begin(), labels.end()));

    std::vector<PairKey> pairs = {kit::pair_key(1, 2), kit::pair_key(3, 4), kit::pair_key(5, 6), kit::pair_key(7, 8)};
    // The second source replays the coins: one draw below 2 for each pair, in order, with anything
    // but 0 turning it.
    kit::SeededRandom coins = seeded(4), drawn = seeded(4);
    kit::turn_at_random(coins, pairs.data(), pairs.size());
    const PairKey before[] = {kit::pair_key(1, 2), kit::pair_key(3, 4), kit::pair_key(5, 6), kit::pair_key(7, 8)};
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(pairs[k], kit::below(drawn, 2) != 0 ? kit::swapped(before[k]) : before[k]);
}

TEST(Shapes, TheirEdgesInOrderLesserFirst) {
    struct Expected {
        kit::Shape shape;
        std::uint32_t n;
        std::vector<PairKey> edges;
    };
    auto p = kit::pair_key;
    // The edges are sorted as keys, not listed as one walks the shape: the cycle's closing edge
    // (0, 3) comes second, right after (0, 1).
    const Expected cases[] = {
        {kit::Shape::path, 4, {p(0, 1), p(1, 2), p(2, 3)}},
        {kit::Shape::path, 1, {}},
        {kit::Shape::star, 4, {p(0, 1), p(0, 2), p(0, 3)}},
        {kit::Shape::cycle, 4, {p(0, 1), p(0, 3), p(1, 2), p(2, 3)}},
        {kit::Shape::cycle, 3, {p(0, 1), p(0, 2), p(1, 2)}},
        {kit::Shape::complete, 4, {p(0, 1), p(0, 2), p(0, 3), p(1, 2), p(1, 3), p(2, 3)}},
    };
    for (const Expected& c : cases) {
        // shape_pairs sizes the buffer that make_shape fills, so the two must agree. Comparing
        // whole vectors checks number, order and direction at once.
        std::vector<PairKey> edges(kit::shape_pairs(c.shape, c.n));
        kit::make_shape(c.shape, c.n, edges.data());
        EXPECT_EQ(edges, c.edges);
    }
    // 65536 * 65535 / 2. The product before halving is above the signed 32-bit range, though the
    // result still fits it.
    EXPECT_EQ(kit::shape_pairs(kit::Shape::complete, 65536), 2147450880u);
    EXPECT_EQ(kit::shape_pairs(kit::Shape::tree, 10), 9u);
    EXPECT_EQ(kit::least_n(kit::Shape::cycle), 3u);
    EXPECT_EQ(kit::least_n(kit::Shape::star), 1u);
}

}  // namespace
