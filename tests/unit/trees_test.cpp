// The named trees and graphs of pairlist_generate (kit/draw/trees.h and
// graphs.h), and the distinct pairs across two sides: each shape's
// structure on many sizes and seeds, the laws where a draw promises one
// (a forest against the exact count of rooted forests), and every draw
// the same from the same seed.
#include "kit/draw/distinct.h"
#include "kit/draw/graphs.h"
#include "kit/draw/pair_key.h"
#include "kit/draw/trees.h"
#include "kit/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using kit::PairKey;
using Edges = std::vector<PairKey>;

kit::SeededRandom seeded(std::uint32_t seed) {
    kit::SeededRandom random = {};
    kit::set_seed(random, seed);
    return random;
}

// The source after draws draws from seed.
std::uint32_t state_after(std::uint32_t seed, std::uint64_t draws) {
    kit::SeededRandom counted = seeded(seed);
    for (std::uint64_t k = 0; k < draws; k++) kit::below_unsigned(counted, 1);
    return counted.seed;
}

// The components of the pairs as undirected edges on n indices: the
// component of each index, numbered from 0 by their least index.
std::vector<std::uint32_t> components_of(std::uint32_t n, const Edges& edges) {
    std::vector<std::uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    auto find = [&](std::uint32_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (PairKey e : edges) {
        const std::uint32_t a = find(kit::first_of(e)), b = find(kit::second_of(e));
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
    std::vector<std::uint32_t> component(n);
    std::map<std::uint32_t, std::uint32_t> number;
    for (std::uint32_t v = 0; v < n; v++) {
        const std::uint32_t root = find(v);
        component[v] = number.emplace(root, std::uint32_t(number.size())).first->second;
    }
    return component;
}

std::uint32_t count_components(std::uint32_t n, const Edges& edges) {
    const std::vector<std::uint32_t> component = components_of(n, edges);
    return n == 0 ? 0 : *std::max_element(component.begin(), component.end()) + 1;
}

std::vector<std::uint32_t> degrees(std::uint32_t n, const Edges& edges) {
    std::vector<std::uint32_t> degree(n);
    for (PairKey e : edges) degree[kit::first_of(e)]++, degree[kit::second_of(e)]++;
    return degree;
}

std::uint32_t most_degree(std::uint32_t n, const Edges& edges) {
    const std::vector<std::uint32_t> degree = degrees(n, edges);
    return n == 0 ? 0 : *std::max_element(degree.begin(), degree.end());
}

// Each edge lesser first, no self pair, no edge twice, both ends below n.
void expect_simple(std::uint32_t n, const Edges& edges, const std::string& what) {
    std::set<PairKey> seen;
    for (PairKey e : edges) {
        EXPECT_LT(kit::first_of(e), kit::second_of(e)) << what;
        EXPECT_LT(kit::second_of(e), n) << what;
        EXPECT_TRUE(seen.insert(e).second) << what << ": an edge twice";
    }
}

// A tree on n indices: n - 1 simple edges joining all of them.
void expect_tree(std::uint32_t n, const Edges& edges, const std::string& what) {
    EXPECT_EQ(edges.size(), n - 1) << what;
    expect_simple(n, edges, what);
    EXPECT_EQ(count_components(n, edges), 1u) << what;
}

// The depth of each index of a tree whose every edge's lesser index is the
// parent, from 0 at index 0: children come after their parents.
std::vector<std::uint32_t> depths(std::uint32_t n, const Edges& edges) {
    std::vector<std::uint32_t> parent(n, 0);
    for (PairKey e : edges) parent[kit::second_of(e)] = kit::first_of(e);
    std::vector<std::uint32_t> depth(n, 0);
    for (std::uint32_t c = 1; c < n; c++) depth[c] = depth[parent[c]] + 1;
    return depth;
}

// The chi-square statistic of counts against the same expected count each,
// and the value it stays below but once in 10^5 tries of a fair draw, by
// Wilson and Hilferty's normal approximation of its law (z = 4.265).
double chi_square(const std::vector<double>& counts, double expected) {
    double sum = 0;
    for (double c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}
double chi_square_bound(double freedom) {
    const double z = 4.265, a = 2 / (9 * freedom);
    return freedom * std::pow(1 - a + z * std::sqrt(a), 3);
}

// ---- caterpillar, k-ary, broom ---------------------------------------------

TEST(Caterpillar, ASpineAndEachOtherIndexALegOfIt) {
    const std::uint32_t cases[][2] = {{1, 1}, {2, 1}, {2, 2}, {5, 1}, {5, 5}, {10, 3}, {200, 17}, {5000, 4999}, {5000, 2}};
    for (const auto& c : cases) {
        const std::uint32_t n = c[0], spine = c[1];
        for (std::uint32_t seed = 0; seed < 8; seed++) {
            const std::string what = "n " + std::to_string(n) + " spine " + std::to_string(spine);
            kit::SeededRandom random = seeded(seed);
            Edges edges(n - 1);
            kit::draw_caterpillar(random, n, spine, edges.data());
            expect_tree(n, edges, what);
            for (std::uint32_t k = 0; k + 1 < spine; k++) EXPECT_EQ(edges[k], kit::pair_key(k, k + 1)) << what;
            for (std::uint32_t k = spine; k < n; k++) {
                const PairKey leg = edges[k - 1];
                EXPECT_LT(kit::first_of(leg), spine) << what;
                EXPECT_EQ(kit::second_of(leg), k) << what;
            }
            // Every leg a leaf: the spine is the tree without its leaves.
            const std::vector<std::uint32_t> degree = degrees(n, edges);
            for (std::uint32_t k = spine; k < n; k++) EXPECT_EQ(degree[k], 1u) << what;
            EXPECT_EQ(random.seed, state_after(seed, n - spine)) << what << ": a draw a leg";
        }
    }
}

TEST(Caterpillar, ALegHangsFromEverySpineIndexAsLikely) {
    const std::uint32_t n = 200000, spine = 64;
    kit::SeededRandom random = seeded(12);
    Edges edges(n - 1);
    kit::draw_caterpillar(random, n, spine, edges.data());
    std::vector<double> legs(spine);
    for (std::uint32_t k = spine; k < n; k++) legs[kit::first_of(edges[k - 1])]++;
    EXPECT_LT(chi_square(legs, double(n - spine) / spine), chi_square_bound(spine - 1));
}

TEST(Kary, EachIndexHungFromItsParentByTheRuleLevelByLevel) {
    for (std::uint32_t arity : {1u, 2u, 3u, 7u, 50u}) {
        for (std::uint32_t n : {1u, 2u, 3u, 4u, 8u, 9u, 10u, 51u, 52u, 1000u, 2551u}) {
            const std::string what = "n " + std::to_string(n) + " arity " + std::to_string(arity);
            Edges edges(n - 1);
            kit::make_kary(n, arity, edges.data());
            expect_tree(n, edges, what);
            EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end())) << what;
            std::vector<std::uint32_t> children(n);
            for (std::uint32_t c = 1; c < n; c++) {
                EXPECT_EQ(edges[c - 1], kit::pair_key((c - 1) / arity, c)) << what;
                children[(c - 1) / arity]++;
            }
            // Filled level by level: depths never fall, and past the first
            // index of fewer than arity children none has any.
            const std::vector<std::uint32_t> depth = depths(n, edges);
            for (std::uint32_t c = 1; c < n; c++) EXPECT_LE(depth[c - 1], depth[c]) << what;
            bool short_seen = false;
            for (std::uint32_t v = 0; v < n; v++) {
                EXPECT_LE(children[v], arity) << what;
                if (short_seen) {
                    EXPECT_EQ(children[v], 0u) << what << " index " << v;
                }
                short_seen = short_seen || children[v] < arity;
            }
            EXPECT_EQ(kit::kary_most_degree(n, arity), most_degree(n, edges)) << what;
        }
    }
    // Binary: depth d holds 2^d indices.
    Edges edges(1022);
    kit::make_kary(1023, 2, edges.data());
    std::vector<int> at_depth(10);
    for (std::uint32_t d : depths(1023, edges)) at_depth[d]++;
    for (int d = 0; d < 10; d++) EXPECT_EQ(at_depth[d], 1 << d);
}

TEST(Broom, APathAndEveryIndexPastItHungFromItsEnd) {
    const std::uint32_t cases[][2] = {{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {3, 3}, {10, 1}, {10, 4}, {10, 9}, {10, 10}, {1000, 500}};
    for (const auto& c : cases) {
        const std::uint32_t n = c[0], spine = c[1];
        const std::string what = "n " + std::to_string(n) + " spine " + std::to_string(spine);
        Edges edges(n - 1);
        kit::make_broom(n, spine, edges.data());
        expect_tree(n, edges, what);
        EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end())) << what;
        for (std::uint32_t k = 0; k + 1 < spine; k++) EXPECT_EQ(edges[k], kit::pair_key(k, k + 1)) << what;
        for (std::uint32_t k = spine; k < n; k++) EXPECT_EQ(edges[k - 1], kit::pair_key(spine - 1, k)) << what;
        EXPECT_EQ(kit::broom_most_degree(n, spine), most_degree(n, edges)) << what;
        // The bristles are leaves; the path's inner indices have two edges.
        const std::vector<std::uint32_t> degree = degrees(n, edges);
        for (std::uint32_t k = spine; k < n; k++) EXPECT_EQ(degree[k], 1u) << what;
        for (std::uint32_t k = 1; k + 1 < spine; k++) EXPECT_EQ(degree[k], 2u) << what;
    }
}

// ---- random trees by elongation ------------------------------------------

TEST(ElongatedTree, EachParentInTheWindowJustBeforeIt) {
    for (std::uint32_t elongation : {0u, 1u, 250u, 500u, 999u, 1000u}) {
        for (std::uint32_t n : {1u, 2u, 3u, 100u, 5001u}) {
            for (std::uint32_t seed = 0; seed < 4; seed++) {
                const std::string what = "n " + std::to_string(n) + " elongation " + std::to_string(elongation);
                kit::SeededRandom random = seeded(seed);
                Edges edges(n - 1);
                kit::draw_elongated_tree(random, n, elongation, edges.data());
                expect_tree(n, edges, what);
                for (std::uint32_t c = 1; c < n; c++) {
                    EXPECT_EQ(kit::second_of(edges[c - 1]), c) << what;
                    const std::uint64_t window = 1 + std::uint64_t(c - 1) * (1000 - elongation) / 1000;
                    EXPECT_LT(c - 1 - kit::first_of(edges[c - 1]), window) << what;
                }
                EXPECT_EQ(random.seed, state_after(seed, n - 1)) << what << ": a draw an index";
            }
        }
    }
}

TEST(ElongatedTree, OneThousandAPathNoneShallowAndDeeperInBetween) {
    const std::uint32_t n = 20000;
    auto mean_depth = [&](std::uint32_t elongation, std::uint32_t seed, std::uint32_t* deepest) {
        kit::SeededRandom random = seeded(seed);
        Edges edges(n - 1);
        kit::draw_elongated_tree(random, n, elongation, edges.data());
        const std::vector<std::uint32_t> depth = depths(n, edges);
        *deepest = *std::max_element(depth.begin(), depth.end());
        return std::accumulate(depth.begin(), depth.end(), 0.0) / n;
    };
    const double log_n = std::log(double(n));
    for (std::uint32_t seed = 0; seed < 5; seed++) {
        std::uint32_t deepest = 0;
        mean_depth(1000, seed, &deepest);
        EXPECT_EQ(deepest, n - 1) << "a path";
        // At 0 each index hangs from any before it: a random recursive
        // tree, of mean depth about ln n and greatest about e ln n.
        const double shallow = mean_depth(0, seed, &deepest);
        EXPECT_GT(shallow, 0.6 * log_n);
        EXPECT_LT(shallow, 1.4 * log_n);
        EXPECT_LT(deepest, 2 * std::exp(1.0) * log_n);
        double before = shallow;
        for (std::uint32_t elongation : {500u, 900u, 990u}) {
            const double mean = mean_depth(elongation, seed, &deepest);
            EXPECT_GT(mean, before) << elongation;
            before = mean;
        }
        EXPECT_LT(before, (n - 1) / 2.0) << "990 short of a path";
    }
}

// ---- forests -----------------------------------------------------------------

// The forest's code decoded the plain way, in quadratic time, from the same
// draws: n - k - 1 entries below n and a last one below k; the least
// non-root leaf cut off each time, hung from the code's next entry.
Edges plain_forest(std::uint32_t seed, std::uint32_t n, std::uint32_t k) {
    kit::SeededRandom random = seeded(seed);
    const std::uint32_t length = n - k;
    std::vector<std::uint32_t> code(length);
    for (std::uint32_t e = 0; e < length; e++) code[e] = kit::below_unsigned(random, e + 1 < length ? n : k);
    std::vector<std::uint32_t> degree(n);
    for (std::uint32_t v = k; v < n; v++) degree[v] = 1;
    for (std::uint32_t v : code) degree[v]++;
    Edges edges;
    for (std::uint32_t parent : code) {
        std::uint32_t leaf = k;
        while (degree[leaf] != 1) leaf++;
        edges.push_back(kit::pair_key(std::min(leaf, parent), std::max(leaf, parent)));
        degree[leaf] = 0;
        degree[parent]--;
    }
    return edges;
}

// K trees, each holding exactly one of the roots 0 .. k-1.
void expect_rooted_forest(std::uint32_t n, std::uint32_t k, const Edges& edges, const std::string& what) {
    EXPECT_EQ(edges.size(), n - k) << what;
    expect_simple(n, edges, what);
    const std::vector<std::uint32_t> component = components_of(n, edges);
    EXPECT_EQ(count_components(n, edges), k) << what;
    for (std::uint32_t root = 0; root < k; root++) EXPECT_EQ(component[root], root) << what << ": a root's own tree";
}

Edges drawn_forest(kit::SeededRandom& random, std::uint32_t n, std::uint32_t k) {
    Edges edges(n - k);
    std::vector<std::uint32_t> scratch(n);
    kit::draw_forest(random, n, k, edges.data(), scratch.data());
    return edges;
}

TEST(Forest, KTreesARootEachAsTheCodeDecodedThePlainWay) {
    for (std::uint32_t n : {1u, 2u, 3u, 7u, 40u, 333u}) {
        for (std::uint32_t k : {1u, 2u, 3u, 6u, 39u, 40u, 300u, 333u}) {
            if (k > n) continue;
            for (std::uint32_t seed = 0; seed < 6; seed++) {
                const std::string what = "n " + std::to_string(n) + " k " + std::to_string(k);
                kit::SeededRandom random = seeded(seed);
                Edges edges = drawn_forest(random, n, k);
                expect_rooted_forest(n, k, edges, what);
                EXPECT_EQ(random.seed, state_after(seed, n - k)) << what << ": a draw an edge";
                std::sort(edges.begin(), edges.end());
                Edges plain = plain_forest(seed, n, k);
                std::sort(plain.begin(), plain.end());
                EXPECT_EQ(edges, plain) << what;
            }
        }
    }
}

// The forests on n indices of k trees, a root of 0 .. k-1 each, counted one
// by one among all sets of n - k edges: k * n^(n-k-1) of them (n - k >= 1).
std::uint64_t count_rooted_forests(std::uint32_t n, std::uint32_t k) {
    Edges all;
    for (std::uint32_t i = 0; i < n; i++)
        for (std::uint32_t j = i + 1; j < n; j++) all.push_back(kit::pair_key(i, j));
    std::uint64_t count = 0;
    for (std::uint64_t set = 0; set < (std::uint64_t(1) << all.size()); set++) {
        if (std::popcount(set) != int(n - k)) continue;
        Edges edges;
        for (std::size_t e = 0; e < all.size(); e++)
            if ((set >> e) & 1) edges.push_back(all[e]);
        const std::vector<std::uint32_t> component = components_of(n, edges);
        bool apart = count_components(n, edges) == k;
        for (std::uint32_t root = 0; root < k && apart; root++) apart = component[root] == root;
        count += apart;
    }
    return count;
}

TEST(Forest, EveryRootedForestAsLikely) {
    const std::uint32_t cases[][2] = {{4, 1}, {5, 2}, {6, 3}, {6, 1}, {5, 4}, {6, 2}};
    for (const auto& c : cases) {
        const std::uint32_t n = c[0], k = c[1];
        const std::string what = "n " + std::to_string(n) + " k " + std::to_string(k);
        std::uint64_t forests = k;
        for (std::uint32_t e = 0; e + 1 < n - k; e++) forests *= n;
        ASSERT_EQ(count_rooted_forests(n, k), forests) << what;
        // Each forest as the mask of its edges' bits, i * n + j.
        std::map<std::uint64_t, double> seen;
        kit::SeededRandom random = seeded(n * 100 + k);
        const int each = 300;
        for (std::uint64_t t = 0; t < forests * each; t++) {
            const Edges edges = drawn_forest(random, n, k);
            std::uint64_t mask = 0;
            for (PairKey e : edges) mask |= std::uint64_t(1) << kit::place_of(n, e);
            if (seen[mask]++ == 0) expect_rooted_forest(n, k, edges, what);
        }
        EXPECT_EQ(seen.size(), forests) << what;
        std::vector<double> counts;
        for (const auto& [mask, count] : seen) counts.push_back(count);
        EXPECT_LT(chi_square(counts, each), chi_square_bound(double(forests - 1))) << what;
    }
}

// ---- the grid ------------------------------------------------------------------

TEST(Grid, EachIndexJoinedToItsNeighboursInRowAndColumn) {
    const std::uint32_t cases[][2] = {{1, 1}, {1, 2}, {2, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 5}, {5, 3}, {10, 10}, {2, 30}};
    for (const auto& c : cases) {
        const std::uint32_t rows = c[0], columns = c[1], n = rows * columns;
        const std::string what = std::to_string(rows) + " by " + std::to_string(columns);
        Edges edges(kit::grid_pairs(rows, columns));
        kit::make_grid(rows, columns, edges.data());
        // The model: every two indices a step apart in one coordinate.
        Edges model;
        for (std::uint32_t u = 0; u < n; u++)
            for (std::uint32_t v = u + 1; v < n; v++) {
                const std::uint32_t dr = v / columns - u / columns;
                const std::uint32_t dc = std::max(u % columns, v % columns) - std::min(u % columns, v % columns);
                if (dr + dc == 1) model.push_back(kit::pair_key(u, v));
            }
        EXPECT_EQ(edges, model) << what;
        EXPECT_EQ(kit::grid_most_degree(rows, columns), most_degree(n, edges)) << what;
        EXPECT_EQ(count_components(n, edges), 1u) << what;
    }
}

// ---- two sides -----------------------------------------------------------------

bool across(std::uint32_t left, std::uint32_t right, PairKey e) {
    const std::uint32_t a = std::min(kit::first_of(e), kit::second_of(e));
    const std::uint32_t b = std::max(kit::first_of(e), kit::second_of(e));
    return a < left && b >= left && b < left + right;
}

TEST(TreeAcross, JoinsBothSidesEachIndexHungFromTheOtherSideTakenBefore) {
    const std::uint32_t cases[][2] = {{1, 1}, {1, 5}, {5, 1}, {2, 3}, {40, 60}, {999, 1}, {1000, 3}, {3, 1000}};
    for (const auto& c : cases) {
        const std::uint32_t left = c[0], right = c[1], n = left + right;
        for (std::uint32_t seed = 0; seed < 5; seed++) {
            const std::string what = std::to_string(left) + " and " + std::to_string(right);
            kit::SeededRandom random = seeded(seed);
            Edges edges(n - 1);
            kit::draw_tree_across(random, left, right, edges.data());
            expect_tree(n, edges, what);
            // Each edge takes one index new, the next of its side, from one
            // of the other side's taken before; the sides kept in step.
            EXPECT_EQ(edges[0], kit::pair_key(0, left)) << what;
            std::uint32_t lefts = 1, rights = 1;
            for (std::size_t e = 1; e < edges.size(); e++) {
                const std::uint32_t a = kit::first_of(edges[e]), b = kit::second_of(edges[e]);
                ASSERT_TRUE(across(left, right, edges[e])) << what;
                if (a == lefts) {
                    EXPECT_LT(b, left + rights) << what;
                    lefts++;
                } else {
                    EXPECT_EQ(b, left + rights) << what;
                    EXPECT_LT(a, lefts) << what;
                    rights++;
                }
                const double behind = std::abs(double(lefts) / left - double(rights) / right);
                EXPECT_LE(behind, 1.0 / left + 1.0 / right + 1e-12) << what;
            }
            EXPECT_EQ(random.seed, state_after(seed, n - 2)) << what << ": a draw an edge past the first";
        }
    }
}

TEST(Across, EveryPairOfALeftAndARightIndexAsLikely) {
    const std::uint32_t left = 3, right = 5;
    kit::SeededRandom random = seeded(5);
    const std::uint64_t count = 150000;
    Edges edges(count);
    kit::draw_across(random, left, right, edges.data(), count);
    std::vector<double> cells(left * right);
    for (PairKey e : edges) {
        ASSERT_LT(kit::first_of(e), left);
        ASSERT_GE(kit::second_of(e), left);
        ASSERT_LT(kit::second_of(e), left + right);
        cells[kit::first_of(e) * right + kit::second_of(e) - left]++;
    }
    EXPECT_LT(chi_square(cells, double(count) / (left * right)), chi_square_bound(left * right - 1));
    EXPECT_EQ(random.seed, state_after(5, 2 * count));
}

// The grid's draw across sides the plain way: the rectangle of rows (left,
// or 2 * left where ordered, the right-first pairs from left on) by right,
// the fixed pairs marked, each pair drawn until one not yet marked, and
// those kept (past half of the free ones, those left out) in order of place.
Edges plain_across(kit::SeededRandom& random, std::uint32_t left, std::uint32_t right, bool ordered,
                   const Edges& fixed, std::uint64_t m) {
    const std::uint32_t rows = ordered ? 2 * left : left;
    const std::uint64_t places = std::uint64_t(rows) * right;
    std::vector<bool> marked(places);
    auto place = [&](PairKey key) {
        const std::uint32_t i = kit::first_of(key), j = kit::second_of(key);
        return i < left ? std::uint64_t(i) * right + (j - left) : std::uint64_t(left + j) * right + (i - left);
    };
    for (PairKey key : fixed) marked[place(key)] = true;
    const std::uint64_t wanted = m - fixed.size(), free = places - fixed.size();
    const bool kept = 2 * wanted <= free;
    for (std::uint64_t t = 0; t < (kept ? wanted : free - wanted); t++) {
        std::uint64_t p;
        do {
            std::uint32_t a = 0, b = 0;
            kit::below_unsigned_twice(random, rows, right, &a, &b);
            p = std::uint64_t(a) * right + b;
        } while (marked[p]);
        marked[p] = true;
    }
    if (!kept)
        for (PairKey key : fixed) marked[place(key)] = false;
    Edges pairs;
    for (std::uint64_t p = 0; p < places; p++) {
        if (marked[p] != kept) continue;
        const std::uint32_t a = std::uint32_t(p / right), b = std::uint32_t(p % right);
        pairs.push_back(a < left ? kit::pair_key(a, left + b) : kit::pair_key(left + b, a - left));
    }
    return pairs;
}

struct AcrossCase {
    std::uint32_t left;
    std::uint32_t right;
    bool ordered;
    std::uint64_t m;
    bool with_tree;
};

// The fixed tree across the sides, as the generator gives it: left index
// first, or either way round where ordered.
Edges fixed_tree(kit::SeededRandom& random, const AcrossCase& c) {
    if (!c.with_tree) return {};
    Edges tree(c.left + c.right - 1);
    kit::draw_tree_across(random, c.left, c.right, tree.data());
    if (c.ordered)
        for (std::size_t e = 0; e < tree.size(); e += 2) tree[e] = kit::swapped(tree[e]);
    return tree;
}

TEST(DistinctAcross, MDistinctPairsAcrossWithTheFixedOnes) {
    const AcrossCase cases[] = {
        {1, 1, false, 1, false},     {1, 1, true, 2, true},        {3, 4, false, 12, true},
        {3, 4, true, 24, false},     {100, 200, false, 5000, true},  // a bit a pair, kept
        {100, 200, false, 15000, true},                              // those left out
        {100, 200, true, 39000, false},                              // ordered, left out
        {1000, 1000, false, 10000, false},                           // buckets by place
        {1000, 1000, true, 20000, true},                             // ordered buckets
        {20, 5000, false, 6000, true},                               // a tree, most of M
    };
    for (const AcrossCase& c : cases) {
        const std::string what = std::to_string(c.left) + " and " + std::to_string(c.right) + " M " +
                                 std::to_string(c.m) + (c.ordered ? " ordered" : "");
        kit::SeededRandom random = seeded(std::uint32_t(c.m));
        const Edges tree = fixed_tree(random, c);
        Edges keys(c.m);
        std::copy(tree.begin(), tree.end(), keys.begin());
        std::vector<std::uint64_t> work(c.m);
        kit::draw_distinct_across(random, c.left, c.right, c.ordered, keys.data(), tree.size(), c.m, work.data());
        std::uint64_t right_first = 0;
        for (PairKey key : keys) {
            ASSERT_TRUE(across(c.left, c.right, key)) << what;
            right_first += kit::first_of(key) >= c.left;
        }
        if (!c.ordered) {
            EXPECT_EQ(right_first, 0u) << what;
        } else if (c.m > 100) {
            EXPECT_GT(right_first, c.m / 3) << what;
        }
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << what;
        for (PairKey e : tree) EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), e)) << what;
    }
}

TEST(DistinctAcross, TheGridMarkedAsOneByOneInCacheAndByBlocks) {
    // Grids of a bit a pair within the cache and past it (more than 2^24
    // pairs, at least as many wanted as words: marked by blocks), kept and
    // left out, ordered or not, with a tree and without: the same pairs in
    // the same order, and the same draws, as marked one at a time.
    const AcrossCase cases[] = {
        {100, 200, false, 5000, true},
        {100, 200, false, 15000, false},
        {100, 200, true, 39000, true},
        {3000, 6000, false, 18000000 / 64, false},
        {3000, 6000, false, 400000, true},
        {2000, 5000, true, 20000000 / 64 + 7000, true},
        {2000, 5000, true, 600000, false},
    };
    for (const AcrossCase& c : cases) {
        const std::string what = std::to_string(c.left) + " and " + std::to_string(c.right) + " M " +
                                 std::to_string(c.m) + (c.ordered ? " ordered" : "");
        kit::SeededRandom random = seeded(std::uint32_t(c.m));
        const Edges tree = fixed_tree(random, c);
        kit::SeededRandom plain = random;
        Edges keys(c.m);
        std::copy(tree.begin(), tree.end(), keys.begin());
        std::vector<std::uint64_t> work(c.m);
        kit::draw_distinct_across(random, c.left, c.right, c.ordered, keys.data(), tree.size(), c.m, work.data());
        EXPECT_TRUE(keys == plain_across(plain, c.left, c.right, c.ordered, tree, c.m)) << what;
        EXPECT_EQ(random.seed, plain.seed) << what;
    }
}

// ---- the same from the same seed -------------------------------------------

TEST(NamedDraws, TheSameFromTheSameSeedAndAnotherFromAnother) {
    struct Draw {
        const char* name;
        std::function<Edges(kit::SeededRandom&)> draw;
    };
    const Draw draws[] = {
        {"caterpillar",
         [](kit::SeededRandom& r) {
             Edges e(999);
             kit::draw_caterpillar(r, 1000, 30, e.data());
             return e;
         }},
        {"random tree",
         [](kit::SeededRandom& r) {
             Edges e(999);
             kit::draw_elongated_tree(r, 1000, 300, e.data());
             return e;
         }},
        {"forest", [](kit::SeededRandom& r) { return drawn_forest(r, 1000, 10); }},
        {"tree across",
         [](kit::SeededRandom& r) {
             Edges e(999);
             kit::draw_tree_across(r, 400, 600, e.data());
             return e;
         }},
        {"across",
         [](kit::SeededRandom& r) {
             Edges e(1000);
             kit::draw_across(r, 400, 600, e.data(), 1000);
             return e;
         }},
        {"distinct across, a bit a pair",
         [](kit::SeededRandom& r) {
             Edges e(3000);
             std::vector<std::uint64_t> work(3000);
             kit::draw_distinct_across(r, 50, 60, true, e.data(), 0, 3000, work.data());
             return e;
         }},
        {"distinct across, buckets",
         [](kit::SeededRandom& r) {
             Edges e(3000);
             std::vector<std::uint64_t> work(3000);
             kit::draw_distinct_across(r, 4000, 6000, false, e.data(), 0, 3000, work.data());
             return e;
         }},
    };
    for (const Draw& d : draws) {
        for (std::uint32_t seed : {0u, 1u, 77u, 4000000000u}) {
            kit::SeededRandom first = seeded(seed), again = seeded(seed), other = seeded(seed + 1);
            const Edges edges = d.draw(first);
            EXPECT_EQ(d.draw(again), edges) << d.name << " seed " << seed;
            EXPECT_EQ(first.seed, again.seed) << d.name;
            EXPECT_NE(d.draw(other), edges) << d.name << " seed " << seed + 1;
        }
    }
}

}  // namespace
