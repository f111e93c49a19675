// M distinct pairs drawn at random, every set of M as likely as any other,
// in a time that grows with M alone: where a table of one bit for every
// (i, j) is smaller than the keys themselves, the pairs are marked in it,
// and when more than half of the pairs still free are wanted, the ones
// left out are drawn instead, so that a draw hits a marked pair at most
// half the time; otherwise the keys are drawn and put into buckets by a
// seeded mixing of them, each bucket's repeats dropped, and the missing
// keys drawn again until none is missing.
#pragma once

#include "kit/draw/pair_key.h"
#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

// The 64-bit words of work draw_distinct_pairs needs for m pairs, fixed of
// them given: at most m.
std::uint64_t distinct_work(const PairRules& rules, std::uint64_t fixed, std::uint64_t m, bool sorted);

// keys[0 .. m-1] becomes m distinct pairs of the rules: the fixed ones at
// keys[0 .. fixed-1] (distinct pairs of the rules, unordered ones lesser
// first) among them, the others drawn.  Where sorted, they come sorted by
// i and then j, unordered ones lesser first; else in an order drawn from
// the seed as well (the grid's shuffled, the buckets' in the order of the
// mixing's buckets, each bucket's as drawn, and the keys drawn again
// last), unordered ones turned at random.  m is at most distinct_pairs(rules); work holds distinct_work
// words.
void draw_distinct_pairs(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                         std::uint64_t m, bool sorted, std::uint64_t* work);

// The same for the pairs across two sides, a left index (0 .. left-1) and
// a right one (left .. left+right-1), left and right at least 1: ordered,
// either may come first (2 * left * right pairs), else the left one does
// (left * right).  The fixed ones at keys[0 .. fixed-1] are such pairs.
// Where a table of a bit a pair is no larger than the keys, the pairs
// are marked in it (or those left out, past half); else drawn into buckets
// by place, as sorted ones above.  They come in an order of their own,
// for the caller to shuffle or sort.  work holds m words.
std::uint64_t distinct_across(std::uint32_t left, std::uint32_t right, bool ordered);
void draw_distinct_across(SeededRandom& random, std::uint32_t left, std::uint32_t right, bool ordered,
                          PairKey* keys, std::uint64_t fixed, std::uint64_t m, std::uint64_t* work);

}  // namespace kit
