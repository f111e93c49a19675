// Numbers as decimal text, written once for every writer and report of the
// set: one digit count and one formatter, eight digits at a time.  The
// digits of a number below 10^8 are worked out together in one word, each
// lane of the word split in two by a product and a shift in place of a
// division, and written with one store.  A word holds the text's first
// byte in its lowest byte on every machine, as in digits.h.
#pragma once

#include "runtime/digits.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace rt {

// The word's eight bytes to p, its lowest byte first on every machine.
inline void store_word(char* p, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
}

// The eight digits of v (below 10^8, leading zeros and all) as text in one
// word.  v / 10^4 goes to the low 32-bit lane and v % 10^4 to the high one;
// in each lane x * 10486 >> 20 is x / 100 for every x below 10^4, which
// splits the lanes into four of 16 bits (hundreds and the rest), and in
// those y * 103 >> 10 is y / 10 for every y below 100, which splits them
// into the eight bytes.  No product reaches the lane above it: 9999 * 10486
// is below 2^27, 99 * 103 below 2^14.
constexpr std::uint64_t eight_digit_text(std::uint32_t v) {
    constexpr std::uint64_t low_7_bits_of_halves = 0x7F | std::uint64_t(0x7F) << 32;
    constexpr std::uint64_t low_4_bits_of_quarters = 0x000F000F000F000F;
    const std::uint64_t halves = v / 10000 | std::uint64_t(v % 10000) << 32;
    const std::uint64_t hundreds = (halves * 10486 >> 20) & low_7_bits_of_halves;
    const std::uint64_t quarters = (halves - 100 * hundreds) << 16 | hundreds;
    const std::uint64_t tens = (quarters * 103 >> 10) & low_4_bits_of_quarters;
    return ((quarters - 10 * tens) << 8 | tens) + zero_digits;
}

// 0, then 10^1 .. 10^19: the least number of each length from two on.
inline constexpr std::uint64_t least_of_length[20] = {
    0, 10, 100, 1000, 10000,
    100000, 1000000, 10000000, 100000000, 1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
    1000000000000000, 10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000u};

// How many decimal digits v has (0 has one): the one digit count, for
// 32-bit and 64-bit numbers alike, each in its own width.  Its bits times
// log10(2), 1233 / 4096 to well within the bits of a 64-bit number, is
// the length or one more, which the table then tells apart.
template <class Unsigned>
inline int decimal_digits(Unsigned v) {
    static_assert(std::is_same_v<Unsigned, std::uint32_t> || std::is_same_v<Unsigned, std::uint64_t>);
    const int guess = int(std::bit_width(v | 1) * 1233 >> 12);
    return guess + 1 - (v < least_of_length[guess] ? 1 : 0);
}

// The first `length` (1 .. 8) digits of a number below 10^8 as text in the
// word's low bytes: the leading zeros of eight_digit_text shifted out.
constexpr std::uint64_t digit_text(std::uint32_t v, int length) { return eight_digit_text(v) >> (8 * (8 - length)); }

// "00" "01" ... "99": the numbers below 100, the most common, two bytes
// each.
inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v below 100 as its one or two digits, two bytes from the pairs (from the
// v of "0v" where it has one digit); returns the count.
inline int put_short_decimal(std::uint32_t v, char* out) {
    const char* digits = digit_pairs + 2 * v + (v < 10);
    out[0] = digits[0];
    out[1] = digits[1];
    return v < 10 ? 1 : 2;
}

// The room put_decimal may write from out: for a number below 2^32, its
// digits and the rest of the last word; for any 64-bit number.
inline constexpr int decimal_room = 16;
inline constexpr int decimal_room_64 = 24;
inline constexpr int short_decimal_room = 2;  // put_short_decimal's

// The one formatter: v's digits at out, which has room for decimal_room
// bytes from it (decimal_room_64 for a 64-bit number; the bytes after the
// digits are left as they come); returns their count.  A 32-bit number in
// 32-bit arithmetic.  Inline: the writers format every number with it
// straight into a buffer.
template <class Unsigned>
inline int put_decimal(Unsigned v, char* out) {
    const int length = decimal_digits(v);
    if (length <= 8) {
        // The leading zeros are the word's low bytes: shifted out.
        store_word(out, digit_text(std::uint32_t(v), length));
        return length;
    }
    // The digits above the last eight, then those eight in one word.  Of
    // a number of 9 or 10 digits (every 32-bit one) they are one or two.
    const Unsigned top = v / 100000000;
    char* at = out;
    if (sizeof(Unsigned) == 4 || length <= 10) {
        at += put_short_decimal(std::uint32_t(top), at);
    } else if (length <= 16) {
        store_word(at, digit_text(std::uint32_t(top), length - 8));
        at += length - 8;
    } else {
        store_word(at, digit_text(std::uint32_t(top / 100000000), length - 16));
        at += length - 16;
        store_word(at, eight_digit_text(std::uint32_t(top % 100000000)));
        at += 8;
    }
    store_word(at, eight_digit_text(std::uint32_t(v - top * 100000000)));
    return length;
}

// v's digits with exactly their own bytes written (20 at the most);
// returns their count.
inline int format_count(std::uint64_t v, char* out) {
    char text[decimal_room_64];
    const int length = put_decimal(v, text);
    std::memcpy(out, text, std::size_t(length));
    return length;
}

// The same with a '-' first when v is negative (20 bytes at the most).
inline int format_int(std::int64_t v, char* out) {
    // The magnitude as unsigned, so that the least number has one.
    if (v >= 0) return format_count(std::uint64_t(v), out);
    out[0] = '-';
    return 1 + format_count(0u - std::uint64_t(v), out + 1);
}

}  // namespace rt
