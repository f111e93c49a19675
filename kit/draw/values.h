// The values of a list of weights (a row of N, or the pair weights of M
// lines) drawn by a law: each uniform from its range, or skewed toward
// the large or the small ones as testlib's wnext (the largest of K + 1
// draws, or the smallest of 1 - K), or one value for all; distinct where
// asked, every ordered list of distinct values as likely as any other;
// in the order drawn, or ascending, or descending.  Every draw is one of
// below_unsigned's, in a fixed order, so the same seed gives the same
// values on every machine.
#pragma once

#include "kit/seeded_random.h"

#include <cstdint>

namespace kit {

enum class ValueOrder { random, ascending, descending };

struct ValueLaw {
    std::uint32_t low;    // the values low .. low + width - 1
    std::uint32_t width;  // from 1 to 2^31
    ValueOrder order = ValueOrder::random;
    bool distinct = false;  // no value twice in a list (of at most width values)
    bool equal = false;     // one value drawn for the whole list
    int skew = 0;           // K from -100 to 100: 0 uniform
};

inline constexpr int most_skew = 100;

// The states of the source k steps on from s are a^k * s + c_k, each
// worked out from s alone: the K + 1 draws of a skewed value wait for no
// one another.
struct SkipTable {
    std::uint32_t times[most_skew + 2];
    std::uint32_t plus[most_skew + 2];
};

constexpr SkipTable make_skip_table() {
    SkipTable t = {};
    t.times[0] = 1;
    t.plus[0] = 0;
    for (int k = 1; k < most_skew + 2; k++) {
        t.times[k] = std::uint32_t(std::uint64_t(t.times[k - 1]) * seed_multiplier);
        t.plus[k] = std::uint32_t(std::uint64_t(t.plus[k - 1]) * seed_multiplier + 1);
    }
    return t;
}

inline constexpr SkipTable skip_table = make_skip_table();

// The largest (skew > 0) or the smallest (skew < 0) of |skew| + 1 draws of
// below_unsigned(range), the source left as they leave it: below_unsigned
// grows with the state, so the extreme state gives the extreme value.
inline std::uint32_t skewed_below(SeededRandom& random, std::uint32_t range, int skew) {
    const std::uint32_t s = random.seed;
    const int draws = (skew < 0 ? -skew : skew) + 1;
    std::uint32_t extreme = s * skip_table.times[1] + skip_table.plus[1];
    if (skew > 0) {
        for (int k = 2; k <= draws; k++) {
            const std::uint32_t state = s * skip_table.times[k] + skip_table.plus[k];
            extreme = state > extreme ? state : extreme;
        }
    } else {
        for (int k = 2; k <= draws; k++) {
            const std::uint32_t state = s * skip_table.times[k] + skip_table.plus[k];
            extreme = state < extreme ? state : extreme;
        }
    }
    random.seed = s * skip_table.times[draws] + skip_table.plus[draws];
    return std::uint32_t((std::uint64_t(extreme) * range) >> 32);
}

// How a list's values come: drawn one by one as they are taken, or
// skewed ones a block ahead, or drawn beforehand into a list (the sorted
// orders, and distinct values that take more than half of the range).
enum class ValueWay { drawn, skewed, one, listed, fresh_bits, fresh_table };

// Values of the law into values[0 .. count-1] (count at most 16 where
// state_after is given, each value's state after it there), the source
// left after them: the draws of 8 lanes of the source, each 8 values
// on from the last, wait for no one another.  The same values and source
// as count draws one by one.
void draw_block(SeededRandom& random, std::uint32_t width, int skew, std::uint32_t* values,
                std::uint32_t* state_after, unsigned count);

struct ValueStream {
    ValueWay way;
    std::uint32_t low;
    std::uint32_t width;
    int skew;
    std::uint32_t value;     // the one value, for all
    const std::uint32_t* listed;  // values less low, in their order (each bit of flip turned)
    std::uint32_t flip;           // all ones below the top of the range where listed downward
    std::uint64_t at;
    std::uint64_t* bits;     // a bit a value of the range: drawn already
    std::uint32_t* table;    // the values drawn already, by a hash of each, free slots all ones
    std::uint32_t slots;
    // The draws ahead of those taken (of distinct values, so that their
    // places in the marks are fetched meanwhile; of skewed ones, a block
    // at a time), each with the state of the source after it; the source
    // itself is left at the last one taken.
    std::uint32_t ahead[16];
    std::uint32_t state_after[16];
    unsigned next;
    bool primed;
    SeededRandom beyond;  // the source after the last draw ahead
};

// The 8-byte words of work a list of count values of the law needs: none
// for values drawn as taken; 4 bytes a value for a sorted list; for
// distinct values, a bit a value of the range or, where that is more than
// 6 bytes a value, a table of 6 bytes a value (and the list, where sorted
// or more than half of the range).
std::uint64_t value_work(const ValueLaw& law, std::uint64_t count);

// Makes ready to take count values of the law (count at most law.width
// where distinct): what is drawn beforehand is drawn now, into work of
// value_work words, which the stream keeps until its last value.  Between
// a stream's values nothing else draws from the source.
ValueStream start_values(SeededRandom& random, const ValueLaw& law, std::uint64_t count, std::uint64_t* work);

// A distinct value not taken before: drawn until one is new.
std::uint32_t fresh_value(SeededRandom& random, ValueStream& stream);

// The next value.
inline std::uint32_t next_value(SeededRandom& random, ValueStream& s) {
    switch (s.way) {
    case ValueWay::drawn: return s.low + below_unsigned(random, s.width);
    case ValueWay::skewed:
        if (s.next == 16) {
            draw_block(random, s.width, s.skew, s.ahead, s.state_after, 16);
            s.next = 0;
        }
        random.seed = s.state_after[s.next];
        return s.low + s.ahead[s.next++];
    case ValueWay::one: return s.value;
    case ValueWay::listed: return s.low + (s.listed[s.at++] ^ s.flip);
    case ValueWay::fresh_bits:
    case ValueWay::fresh_table: break;
    }
    return s.low + fresh_value(random, s);
}

// values[0 .. count-1] ascending, in place; each below 2^31.
void sort_values(std::uint32_t* values, std::uint64_t count);

}  // namespace kit
