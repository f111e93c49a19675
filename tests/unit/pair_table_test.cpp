// The validator's table of the pairs seen: the list, pairs in order and
// unordered, through its own calls, and the check itself on the same pair
// lines as a test (its bits and their log up to N = 4096, its list above),
// each against a plain model of them (a map of each pair's first line).
// The repeated lines, the first of them, the line where its pair came
// first and its indices as the line had them; keys that crowd one hash
// bucket, keys that share every digit of the sort but one, and keys too
// wide for the lines' places beside them.
#include "check/pair_table.h"

#include "check/check.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace validator;

namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The line of the first pair line, as in a test of two weight rows; the
// tests the check reads here have none, and their pair lines start at 2.
constexpr std::uint64_t first_pair_line = 4;
constexpr std::uint64_t first_checked_line = 2;

struct Counted {
    std::int64_t repeated;
    bool any;
    std::uint64_t line;          // the first repeat's
    std::uint64_t earlier_line;
    std::int32_t i;
    std::int32_t j;
};

Counted model(const Pairs& pairs, bool unordered, std::uint64_t first) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint64_t> first_line;
    Counted c = {};
    for (std::size_t k = 0; k < pairs.size(); k++) {
        auto [i, j] = pairs[k];
        auto key = unordered && i > j ? std::make_pair(j, i) : std::make_pair(i, j);
        const std::uint64_t line = first + k;
        auto [at, fresh] = first_line.emplace(key, line);
        if (fresh) continue;
        c.repeated++;
        if (!c.any) c = {c.repeated, true, line, at->second, std::int32_t(i), std::int32_t(j)};
    }
    return c;
}

template <bool unordered>
Counted listed(std::int32_t n, const Pairs& pairs, std::size_t grow_at = ~std::size_t(0)) {
    PairTable t = {};
    EXPECT_EQ(table_start(t, Counting::list, n, std::int64_t(pairs.size()), unordered, first_pair_line), 0);
    for (std::size_t k = 0; k < pairs.size(); k++) {
        if (k == grow_at || t.count == t.room) {
            EXPECT_EQ(list_grow(t), 0);
        }
        list_add<unordered>(t, pairs[k].first, pairs[k].second);
    }
    EXPECT_EQ(t.count, pairs.size());
    Repeats r = {};
    EXPECT_EQ(list_repeats(t, r), 0);
    table_release(t);
    return {r.repeated, r.any, r.line, r.earlier_line, r.i, r.j};
}

// The check on the test "N M", no weight row, then the pair lines: once
// counting them (the tally's repeated pairs), once with no pair allowed
// twice (the first repeat, the line where its pair came first and its
// indices as its line had them).
Counted checked(std::int32_t n, const Pairs& pairs, bool unordered) {
    std::string text = std::to_string(n) + " " + std::to_string(pairs.size()) + "\r\n";
    for (auto [i, j] : pairs) text += std::to_string(i) + " " + std::to_string(j) + "\r\n";
    const int fd = memfd_create("pairs", 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    const int capacity = 4096;
    std::vector<char> buffer(capacity + lookahead);
    Options options = {};
    options.format.weight_rows = 0;
    options.constraints.unordered = unordered;
    options.count_pairs = true;
    lseek(fd, 0, SEEK_SET);
    const Result counted = check_test(fd, buffer.data(), capacity, options);
    EXPECT_EQ(counted.verdict, Verdict::valid);
    options.count_pairs = false;
    options.constraints.no_repeated_pairs = true;
    lseek(fd, 0, SEEK_SET);
    const Result stopped = check_test(fd, buffer.data(), capacity, options);
    close(fd);
    const Finding& f = stopped.finding;
    const bool any = stopped.verdict == Verdict::invalid;
    EXPECT_TRUE(any || stopped.verdict == Verdict::valid);
    if (any) {
        EXPECT_EQ(f.fault, Fault::repeated_pair);
        EXPECT_EQ(f.unordered, unordered);
    }
    EXPECT_EQ(counted.tally.distinct + counted.tally.repeated, std::int64_t(pairs.size()));
    return {counted.tally.repeated, any, f.line, f.earlier_line, f.i, f.j};
}

// One way's count against the model's: the repeats, and the first of them.
void expect_counted(const Counted& got, const Counted& want) {
    EXPECT_EQ(got.repeated, want.repeated);
    EXPECT_EQ(got.any, want.any);
    if (want.any) {
        EXPECT_EQ(got.line, want.line);
        EXPECT_EQ(got.earlier_line, want.earlier_line);
        EXPECT_EQ(got.i, want.i);
        EXPECT_EQ(got.j, want.j);
    }
}

// The list, and the check in the way it takes for N, against the model.
void agree(const char* name, std::int32_t n, const Pairs& pairs) {
    for (bool unordered : {false, true}) {
        SCOPED_TRACE(std::string(name) + (unordered ? ", unordered" : ", in order"));
        expect_counted(unordered ? listed<true>(n, pairs) : listed<false>(n, pairs),
                       model(pairs, unordered, first_pair_line));
        expect_counted(checked(n, pairs, unordered), model(pairs, unordered, first_checked_line));
    }
}

TEST(PairTable, SmallTablesOfPairLines) {
    const struct { const char* name; std::int32_t n; Pairs pairs; } cases[] = {
        {"no lines", 5, {}},
        {"one line", 5, {{1, 2}}},
        {"N = 1", 1, {{1, 1}, {1, 1}, {1, 1}}},
        {"key 0, the pair 1 1 in order, before another", 3, {{1, 1}, {2, 2}, {1, 1}}},
        {"no repeat", 5, {{1, 2}, {2, 1}, {5, 5}, {1, 5}, {5, 1}}},
        {"the sample's", 3, {{1, 2}, {2, 3}, {1, 2}, {3, 1}, {1, 1}, {2, 2}}},
        {"the first repeat is not the first pair's", 9, {{1, 2}, {3, 4}, {3, 4}, {1, 2}, {3, 4}}},
        {"only the other way round", 9, {{2, 1}, {5, 6}, {1, 2}, {7, 7}, {7, 7}}},
        {"the corners", 4096, {{4096, 4096}, {1, 1}, {1, 4096}, {4096, 1}, {4096, 4096}, {1, 1}}},
        {"many of one", 6, Pairs(1000, {6, 5})},
        {"above the bits", 4097, {{4097, 1}, {1, 4097}, {4097, 4097}, {1, 4097}, {4097, 1}}},
        {"the largest N", 2147483647,
         {{2147483647, 1}, {1, 2147483647}, {2147483647, 2147483647}, {2, 3}, {3, 2}, {1, 2147483647},
          {2147483647, 1}, {2147483647, 2147483647}, {1, 1}}},
    };
    for (const auto& c : cases) agree(c.name, c.n, c.pairs);
}

// Pseudo-random pair lines, drawn so that some repeat: every N kind of
// table, the sort's several passes, and the lines' places in many bits.
TEST(PairTable, DrawnPairLines) {
    std::uint64_t state = 12345;
    auto draw = [&](std::uint64_t below) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return std::uint32_t((state >> 33) % below) + 1;
    };
    for (std::int32_t n : {7, 100, 4096, 4097, 70000, 1 << 20, 2147483647}) {
        Pairs pairs;
        for (int k = 0; k < 20000; k++) {
            const std::uint32_t i = draw(std::uint64_t(n) < 300 ? n : 300);
            pairs.push_back({std::uint32_t(n) - i + 1, draw(std::uint64_t(n))});
            if (k % 97 == 0) pairs.push_back(pairs[std::size_t(draw(pairs.size())) - 1]);
            if (k % 89 == 0) pairs.push_back({pairs.back().second, pairs.back().first});
        }
        agree(("drawn, N = " + std::to_string(n)).c_str(), n, pairs);
    }
}

// Lists larger than the caches, sorted by their top digit first: distinct
// pairs spread over all of it or all sharing it, and after them three
// lines whose pair came before (the third only the other way round).
TEST(PairTable, ListsLargerThanTheCaches) {
    const std::int32_t n = 1 << 20;
    const std::size_t distinct = 530000;
    for (bool spread : {true, false}) {
        Pairs pairs;
        for (std::size_t k = 0; k < distinct; k++)
            pairs.push_back(spread ? std::make_pair(std::uint32_t(k * 1979 % n + 1), std::uint32_t(k % 1000 + 1))
                                   : std::make_pair(std::uint32_t(1), std::uint32_t(k + 2)));
        pairs.push_back(pairs[400000]);
        pairs.push_back(pairs[7]);
        pairs.push_back({pairs[5].second, pairs[5].first});
        SCOPED_TRACE(spread ? "spread over the top digit" : "one top digit");
        const Counted in_order = listed<false>(n, pairs);
        EXPECT_EQ(in_order.repeated, 2);
        EXPECT_EQ(in_order.line, first_pair_line + distinct);
        EXPECT_EQ(in_order.earlier_line, first_pair_line + 400000);
        EXPECT_EQ(std::uint32_t(in_order.i), pairs[400000].first);
        EXPECT_EQ(std::uint32_t(in_order.j), pairs[400000].second);
        const Counted unordered = listed<true>(n, pairs);
        EXPECT_EQ(unordered.repeated, 3);
        EXPECT_EQ(unordered.line, first_pair_line + distinct);
        EXPECT_EQ(unordered.earlier_line, first_pair_line + 400000);
    }
}

// Keys that a multiplicative (Fibonacci) hash of a * 2^32 + b puts side by
// side: the pairs whose hashes are nearest to each other among many.
TEST(PairTable, KeysThatCrowdOneHashBucket) {
    const std::uint64_t golden = 0x9E3779B97F4A7C15u;
    const std::int32_t n = 8192;
    std::vector<std::pair<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>>> hashed;
    for (std::uint32_t a = 1; a <= 48; a++)
        for (std::uint32_t b = 1; b <= std::uint32_t(n); b++)
            hashed.push_back({(std::uint64_t(a) << 32 | b) * golden, {a, b}});
    std::sort(hashed.begin(), hashed.end());
    Pairs pairs;
    for (std::size_t k = 0; k < 5000; k++) pairs.push_back(hashed[hashed.size() / 3 + k].second);
    // The fixture: the 5000 hashes lie within 2^58 of each other, so that a
    // table of 2^14 slots by the hash's bits below its top three would have
    // 2^11 slots at most for them, each slot wanted by several.
    EXPECT_LT(hashed[hashed.size() / 3 + 4999].first - hashed[hashed.size() / 3].first, std::uint64_t(1) << 58);
    agree("crowded, no repeat", n, pairs);
    for (std::size_t k = 0; k < 5000; k += 7) pairs.push_back(pairs[k]);
    agree("crowded, repeats", n, pairs);
}

// Keys that differ in one digit of the sort only, or in none but the
// lowest bit: the passes whose digit every key shares are left out.
TEST(PairTable, KeysThatShareDigits) {
    Pairs low, high;
    for (std::uint32_t k = 1; k <= 3000; k++) {
        low.push_back({1000, k % 1500 + 1});
        high.push_back({(k % 40) * 100 + 1, 77});
    }
    agree("the lowest digit only", 5000, low);
    agree("the highest digit only", 5000, high);
    agree("the lowest bit only", 5000, Pairs{{3, 4}, {3, 5}, {3, 4}, {3, 5}, {3, 4}});
}

// A list that grows keeps its entries in their order.
TEST(PairTable, AGrownListCountsAsOne) {
    const Pairs pairs = {{9000, 1}, {2, 2}, {9000, 1}, {1, 9000}, {2, 2}};
    const Counted straight = listed<true>(9000, pairs);
    const Counted grown = listed<true>(9000, pairs, 2);
    EXPECT_EQ(grown.repeated, straight.repeated);
    EXPECT_EQ(grown.line, straight.line);
    EXPECT_EQ(grown.earlier_line, straight.earlier_line);
    EXPECT_EQ(straight.repeated, 3);
    EXPECT_EQ(straight.line, first_pair_line + 2);
    EXPECT_EQ(straight.earlier_line, first_pair_line);
}

}  // namespace
