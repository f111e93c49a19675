// Reading a test out of its blocks: the block input, which keeps lookahead
// bytes to look at freely before each line and each weight; the reading of
// one value, a blank or a line end in its place, which records the fault
// it finds there; and the reading of a whole pair line or weight in one go,
// which finds no fault but hands anything that is not a plain valid one
// back to the reading value by value.
#pragma once

#include "check/check.h"

#include "runtime/digits.h"
#include "runtime/files.h"

#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace validator {

// The file as it is read: a block in the buffer and its place in the file.
// The next byte and its line are the reading loop's own (Place), kept apart
// from this so that they stay in registers.
struct Input {
    rt::Handle handle;
    unsigned char* buffer;     // capacity + lookahead bytes
    int capacity;
    const unsigned char* end;  // behind the last byte read
    const unsigned char* ahead;  // the last place with lookahead bytes behind it, or end once ended
    bool ended;                // the file ends at end
    std::uint64_t base;        // the file offset of buffer[0]
    std::uint64_t line_start;  // the file offset of the current line's first byte
    Verdict failed;            // valid, or what of the system failed: read_failed, memory_failed
    int error;                 // its error number
};

// Where the reading stands: the next byte and its line, from 1.
struct Place {
    const unsigned char* p;
    std::uint64_t line;
};

// A value's place: its field and, for a weight, its row and its number.
struct ValuePlace {
    Field field;
    std::int32_t row;
    std::int64_t number;
};

inline std::uint64_t offset(const Input& in, const unsigned char* at) {
    return in.base + std::uint64_t(at - in.buffer);
}

// Moves the bytes not yet taken to the buffer's start and reads behind them
// until lookahead bytes are there or the file has ended.  Zero bytes follow
// the last byte read: no value and no separator takes them.  Returns where
// the next byte now is, or null when a read failed.
const unsigned char* refill(Input& in, const unsigned char* p);

// Before each line (and each weight): lookahead bytes to look at freely.
inline bool ready(Input& in, Place& at) {
    if (at.p <= in.ahead) return true;
    at.p = refill(in, at.p);
    return at.p != nullptr;
}

// The system failed the check: a read, or the pairs' memory.  False.
bool system_failure(Input& in, Verdict failed, int error);

// The fault at `at` on its line into the finding, with the byte there.
// False, for the reading to return at once.
bool record_fault(const Input& in, Finding& f, Fault fault, const unsigned char* at, std::uint64_t line,
                  ValuePlace place);

// The number of the digits at p and how many there are, at most eleven:
// so many are over every range whatever they are, so no more are looked
// at.  values is rt::digit_values of the word at p; 0 digits make 0.
inline std::uint64_t number_at(const unsigned char* p, std::uint64_t values, std::size_t& length) {
    length = rt::digit_count(values);
    std::uint64_t v = rt::leading_number(values, unsigned(length));
    if (length == 8) {
        unsigned digit;
        while (length < 11 && (digit = unsigned(p[length]) - '0') <= 9) {
            v = v * 10 + digit;
            length++;
        }
    }
    return v;
}

// A value outside what its place allows (out_of_range) or its constraint
// (beyond_limit), from low to high.
bool value_fault(const Input& in, Finding& f, const Place& at, Fault kind, ValuePlace place, std::int64_t low,
                 std::int64_t high, std::uint64_t value);

// A value of its place, from low (0 for M and a pair weight, else 1) to high, and within the
// range its constraint gives.
__attribute__((always_inline)) inline bool take(const Input& in, Finding& f, Place& at, ValuePlace place,
                                               std::int64_t high, Range limit, std::int32_t* value) {
    const unsigned char* p = at.p;
    std::size_t length = 0;
    const std::uint64_t v = number_at(p, rt::digit_values(rt::load_word(p)), length);
    if (length == 0) return record_fault(in, f, Fault::no_number, p, at.line, place);
    if (p[0] == '0' && length > 1) return record_fault(in, f, Fault::leading_zero, p, at.line, place);
    const std::int64_t low = place.field == Field::m            ? format_m.low
                             : place.field == Field::pair_weight ? format_pair_weight.low
                             : place.field == Field::n           ? format_n.low
                                                                 : format_weight.low;
    // Within both ranges, or the fault of the first it is outside.
    const std::int64_t bound_low = low > limit.low ? low : limit.low;
    const std::int64_t bound_high = high < limit.high ? high : limit.high;
    if (std::int64_t(v) < bound_low || std::int64_t(v) > bound_high) {
        // A weight outside both names its option where the option narrows
        // the format's range; any other value outside the format's range
        // is the format's fault.
        const bool narrows = limit.low > low || limit.high < high;
        const bool beyond = std::int64_t(v) < limit.low || v > std::uint64_t(limit.high);
        const bool weight = place.field == Field::weight || place.field == Field::pair_weight;
        if (v - std::uint64_t(low) > std::uint64_t(high - low) && !(weight && narrows && beyond))
            return value_fault(in, f, at, Fault::out_of_range, place, low, high, v);
        return value_fault(in, f, at, Fault::beyond_limit, place, limit.low, limit.high, v);
    }
    at.p = p + length;
    *value = std::int32_t(v);
    return true;
}

inline bool blank_after(const Input& in, Finding& f, Place& at, ValuePlace place) {
    if (*at.p != ' ') return record_fault(in, f, Fault::no_blank, at.p, at.line, place);
    at.p++;
    return true;
}

// The line's end: CR LF, or LF alone where lf.
inline bool line_end_after(Input& in, Finding& f, Place& at, ValuePlace place, bool lf) {
    const unsigned char* p = at.p;
    if (p[0] != (lf ? '\n' : '\r')) {
        f.lf = lf;
        return record_fault(in, f, Fault::no_line_end, p, at.line, place);
    }
    if (!lf) {
        if (p[1] != '\n') return record_fault(in, f, Fault::no_lf, p + 1, at.line, place);
        p++;
    }
    at.p = p + 1;
    at.line++;
    in.line_start = offset(in, at.p);
    return true;
}

// ---- whole lines and weights in one go -----------------------------------

// The line feeds among the 16 bytes from p: bit k for p[k], the file's
// first byte the lowest.  With SSE2 (every x86-64) one compare of the 16
// bytes and their top bits gathered by the machine; elsewhere eight bytes
// to a word: a line feed is the byte that is zero after an exclusive or
// with one, marked exactly in its top bit by the zero-byte test of Bit
// Twiddling Hacks in its form with no carry from byte to byte, and the
// marks gathered into one byte by a product that moves the mark of byte k
// to bit 56 + k.
inline std::uint32_t line_feeds(const unsigned char* p) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
#else
    constexpr std::uint64_t low_seven = ~rt::top_bits;
    constexpr std::uint64_t gather_marks = 0x0102040810204080;
    std::uint32_t feeds = 0;
    for (int k = 0; k < 2; k++) {
        const std::uint64_t x = rt::load_word(p + 8 * k) ^ ('\n' * rt::each_byte);
        const std::uint64_t marks = ~(((x & low_seven) + low_seven) | x) & rt::top_bits;
        feeds |= std::uint32_t((marks >> 7) * gather_marks >> 56) << (8 * k);
    }
    return feeds;
#endif
}

// Where the line at p ends, found apart from the line's reading, so that
// reading it waits for no result of the line before: behind the first line
// feed from p + 2 on, where the line feed of a line read whole is (at p + 3
// .. p + 16, with no other before it).  With a pair weight that line feed
// is at p + 5 .. p + 26 (LF) or p + 6 .. p + 27 (CR LF), so the line feeds
// are looked for from its first place, in a second 16 bytes only where the
// first have none: the first hold that of every line with short indices.
// With none there (the mark past the bytes looked at) the line is no line
// read whole: with LF alone its second index, which runs up to here, is
// longer than any, and otherwise what this says is not used.
template <bool pair_weight, bool lf>
inline const unsigned char* next_line(const unsigned char* p) {
    if constexpr (pair_weight) {
        constexpr int from = lf ? 5 : 6;
        const std::uint32_t near = line_feeds(p + from);
        if (near != 0) [[likely]] return p + from + 1 + std::size_t(rt::lowest_bit(near));
        return p + from + 17 + std::size_t(rt::lowest_bit(line_feeds(p + from + 16) | std::uint32_t(1) << 16));
    }
    return p + 3 + std::size_t(rt::lowest_bit(line_feeds(p + 2) | std::uint32_t(1) << 16));
}

// The two bytes at p as one number, the first in its low byte.
inline std::uint32_t load_pair_of_bytes(const unsigned char* p) { return p[0] | std::uint32_t(p[1]) << 8; }
inline constexpr std::uint32_t cr_lf = '\r' | '\n' << 8;

// Below this bound every index in range has at most four digits.
inline constexpr std::int32_t short_index_bound = 9999;

// The longest pair line read whole in one go: two indices of seven digits
// (of four where they are short), the blank, a pair weight of ten digits
// and its blank where there is one, and CR LF.
constexpr std::int64_t longest_quick_line(bool short_indices, bool pair_weight) {
    return (short_indices ? 4 + 1 + 4 + 2 : 7 + 1 + 7 + 2) + (pair_weight ? 10 + 1 : 0);
}

// The end of a line at p: CR LF, or LF alone where lf.
template <bool lf>
inline bool line_end_at(const unsigned char* p) {
    if constexpr (lf) return p[0] == '\n';
    return load_pair_of_bytes(p) == cr_lf;
}

// The weights a pair line may carry, for the reading in one go: from
// lightest to lightest + span, one unsigned compare.
struct PairWeightRange {
    std::uint32_t lightest;
    std::uint32_t span;
};

// A whole valid pair line `i j` (or `i j w` where pair_weight) at p, and
// its line end, with 1 <= i, j <= n, each index of at most seven digits
// and w within its range, next where next_line puts the line's end: its
// values, and true.  Anything else is left to the
// reading value by value, which finds the fault where it stands.  With
// short_indices (n <= short_index_bound) an index of more than four digits
// reads as 0, outside the range.
// Inlined always: it is the whole of a run's loop, and a call would put
// its values through memory.
template <bool short_indices, bool lf, bool pair_weight>
__attribute__((always_inline)) inline bool quick_pair_line(const unsigned char* p, const unsigned char* next,
                                                           std::uint32_t n, PairWeightRange weights,
                                                           std::uint32_t* i, std::uint32_t* j, std::uint32_t* w) {
    // An index that starts with the digit 0 (a 0 alone or a leading zero)
    // counts no digits, as does a byte that is no digit: with none at all
    // the index reads as 0, outside every range, or the byte is no blank
    // or line end.
    const std::uint64_t first = rt::digit_values(rt::load_word(p));
    const std::size_t first_length = rt::digit_count_from_one_within_seven(first);
    if (p[first_length] != ' ') return false;
    const unsigned char* q = p + first_length + 1;
    const std::uint64_t second = rt::digit_values(rt::load_word(q));
    std::size_t second_length;
    if constexpr (lf && !pair_weight) {
        // The second index runs up to the line feed next found, the line's
        // end where the line is one read whole: only its digits to look
        // at.  No line feed is among the bytes before it from p + 2 on, nor
        // among the first index and its blank, so that this length is 0 ..
        // 17, and more than seven where there is no line feed near.
        second_length = std::size_t(next - 1 - q);
        if (!rt::digits_from_one(second, second_length)) return false;
    } else {
        second_length = rt::digit_count_from_one_within_seven(second);
        // Without a pair weight the line's end first, as the line is short;
        // with one the indices first, so that what they took is free for
        // the rest.
        if (!pair_weight && !line_end_at<lf>(q + second_length)) return false;
    }
    const unsigned char* end = q + second_length;
    std::uint32_t a;
    std::uint32_t b;
    if (short_indices || (first_length <= 4 && second_length <= 4)) {
        const std::uint64_t both = rt::two_short_numbers(first, first_length, second, second_length);
        a = std::uint32_t(both) >> 16;
        b = std::uint32_t(both >> 48);
    } else {
        a = rt::leading_number(first, first_length);
        b = rt::leading_number(second, second_length);
    }
    if (a - 1 >= n || b - 1 >= n) return false;
    if constexpr (pair_weight) {
        // Up to six digits from one word, the line's end looked at first so
        // that their count is free for the rest; a 0 alone, which is no
        // number from 1 up, and the seven to ten digits a weight may have,
        // apart.  A digit more than ten is no line end.
        if (end[0] != ' ') return false;
        const unsigned char* r = end + 1;
        const std::uint64_t values = rt::digit_values(rt::load_word(r));
        std::size_t length = rt::digit_count_from_one_within_seven(values);
        std::uint64_t weight;
        if (length - 1 < 6) [[likely]] {
            if (!line_end_at<lf>(r + length)) return false;
            weight = rt::leading_number(values, length);
        } else {
            if (length == 0) {
                if ((values & 0xFF) != 0) return false;
                weight = 0;
                length = 1;
            } else {
                weight = rt::leading_number(values, length);
                unsigned digit;
                while (length < 10 && (digit = unsigned(r[length]) - '0') <= 9) {
                    weight = weight * 10 + digit;
                    length++;
                }
            }
            if (!line_end_at<lf>(r + length)) return false;
        }
        if (weight - weights.lightest > weights.span) return false;
        *w = std::uint32_t(weight);
    }
    *i = a;
    *j = b;
    return true;
}

// The longest weight read whole in one go: ten digits and the blank.
inline constexpr std::int64_t longest_quick_weight = 10 + 1;

// What ends a weight read whole in one go: the blank before the next one,
// or the row's line end (CR LF, or LF alone).
enum class WeightEnd { blank, cr_lf, lf };

// A weight read whole in one go: digits and what ends it, no leading
// zero, from lightest (at least 1) to heaviest.  Its length with its end,
// and the weight; 0 for any other, which the reading value by value takes.
// A file of several tests has a row's end in every test.
template <WeightEnd end>
inline std::size_t quick_weight(const unsigned char* p, std::uint32_t lightest, std::uint32_t heaviest,
                                std::uint32_t* weight) {
    const std::uint64_t values = rt::digit_values(rt::load_word(p));
    // A leading zero goes the long way; no digits at all make 0, below
    // lightest.
    if ((values & 0xFF) == 0) return 0;
    std::size_t length = 0;
    const std::uint64_t w = number_at(p, values, length);
    const bool ended = end == WeightEnd::blank ? p[length] == ' ' : line_end_at<end == WeightEnd::lf>(p + length);
    if (!ended || w < lightest || w > heaviest) return 0;
    *weight = std::uint32_t(w);
    return length + (end == WeightEnd::cr_lf ? 2 : 1);
}

// Where a run of lines or weights read whole stopped: at p, with `left`
// of the run not read (the one at p among them).
struct Run {
    const unsigned char* p;
    std::uint64_t left;
};

}  // namespace validator
