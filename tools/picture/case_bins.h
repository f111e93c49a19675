// The bins of a file of several tests (--cases): the first
// picture_most_cases tests each as a small matrix of at most case_side
// bins a side, gathered as the check reads them, a watcher of the pairs
// and of each test's tally.  Their room is the caller's and fixed, so
// that a file of a million tests takes no more than one of a few.
#pragma once

#include "check/check.h"

#include <cstring>

namespace validator {

inline constexpr int picture_most_cases = 48;
inline constexpr std::int32_t case_side = 48;

struct CaseRoom {
    std::uint32_t pairs[picture_most_cases][case_side * case_side];
    std::uint32_t self_pairs[picture_most_cases][case_side];
    std::int32_t n[picture_most_cases];
    std::int32_t m[picture_most_cases];
    std::int32_t side[picture_most_cases];
};

struct CaseBins final : Watcher, CaseWatcher {
    CaseRoom* room;
    bool unordered;      // i j and j i are one pair: each drawn in both triangles
    std::int64_t cases = 0;  // the tests started
    std::int32_t n = 0;  // the test being read: its N and side
    std::int32_t side = 0;

    CaseBins(CaseRoom* case_room, bool unordered_pairs) : room(case_room), unordered(unordered_pairs) {}
    CaseBins(const CaseBins&) = delete;
    CaseBins& operator=(const CaseBins&) = delete;

    // The tests drawn: the first picture_most_cases.
    int drawn() const { return cases < picture_most_cases ? int(cases) : picture_most_cases; }
    bool drawing() const { return cases <= picture_most_cases; }

    int start(std::int32_t test_n) override {
        cases++;
        if (!drawing()) return 0;
        const int k = int(cases - 1);
        n = test_n;
        side = n < case_side ? n : case_side;
        room->n[k] = n;
        room->m[k] = 0;
        room->side[k] = side;
        std::memset(room->pairs[k], 0, std::size_t(side) * std::size_t(side) * sizeof room->pairs[k][0]);
        std::memset(room->self_pairs[k], 0, std::size_t(side) * sizeof room->self_pairs[k][0]);
        return 0;
    }

    std::int64_t bin_of(std::int64_t k) const { return side == n ? k - 1 : (k - 1) * side / n; }

    void weight(int, std::int64_t, std::int32_t) override {}
    void pair_weight(std::int32_t) override {}

    void pair(std::int32_t i, std::int32_t j) override {
        if (!drawing()) return;
        std::uint32_t* pairs = room->pairs[cases - 1];
        const std::int64_t row = bin_of(i);
        const std::int64_t column = bin_of(j);
        pairs[row * side + column]++;
        if (i == j) room->self_pairs[cases - 1][row]++;
        else if (unordered) pairs[column * side + row]++;
    }

    int case_valid(std::int64_t number, const Tally& tally) override {
        if (number <= picture_most_cases) room->m[number - 1] = tally.m;
        return 0;
    }
};

}  // namespace validator
