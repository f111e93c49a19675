// The sizes of the tests of a file of several: how many there are, and
// each one's share of a bound on a sum over the file (of N, or of M),
// drawn case after case as the cases are written, so that nothing is held
// for the cases still to come but what is left of each bound.
#pragma once

#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

// How the cases share a sum: at random, about the same share each on
// average (spread); as evenly as the bound lets, or without a bound all
// of the size the first one drew (equal); one case, at a place drawn,
// taking all that the others leave it, the others the least they can
// (one_big).
enum class CaseSizes { spread, equal, one_big };

// The most cases, up to most, of which each takes least or more, whose
// sum is within bound (bound below 0: none).
std::uint64_t most_cases(std::uint64_t most, std::int64_t bound, std::uint64_t least);

// One sum over the file as the cases take it in turn.
struct CaseSum {
    bool bounded;         // else each case as it would be alone
    std::uint64_t left;   // of the bound: for this case and those after it
    std::uint64_t least;  // the least each case after this one takes
    bool even_drawn;      // under equal without a bound: the first case's
    std::uint64_t even;   // size, which every other one takes where it can
};

// A sum under bound (below 0: none), of which each case takes least or
// more.
CaseSum case_sum(std::int64_t bound, std::uint64_t least);

// The most this case may take, of cases still to come counting it: what
// is left, less the least of each after it.  Non-increasing from case to
// case, so the first case's is the most of the file.
std::uint64_t most_of_case(const CaseSum& sum, std::uint64_t cases);

// The place, from 0, of the big case among the cases: one draw under
// one_big; cases (no place) under the others, and no draw.
std::uint64_t draw_big_case(SeededRandom& random, CaseSizes sizes, std::uint64_t cases);

// This case's size, from low to high (high is taken down to
// most_of_case; low must be at most that), of cases still to come
// counting it, taken from the sum; big says it is the big one of one_big.
// At most one draw, and none where only one size is left.
std::uint64_t draw_case_size(SeededRandom& random, CaseSizes sizes, CaseSum& sum, std::uint64_t cases, bool big,
                             std::uint64_t low, std::uint64_t high);

}  // namespace kit
