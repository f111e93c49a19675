// Decimal text eight digits at a time, for a writer of many millions of
// numbers: the digits of a number below 10^8 worked out together in one
// word, each lane of the word split in two by a product and a shift in
// place of a division, and written with one store.  A word holds the
// text's first byte in its lowest byte on every machine, as in digits.h.
#pragma once

#include "runtime/digits.h"
#include "runtime/decimal.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

// 0, then 10^1 .. 10^9: the least number of each length from two on.
inline constexpr std::uint32_t least_of_length[10] = {0,      10,      100,      1000,      10000,
                                                      100000, 1000000, 10000000, 100000000, 1000000000};

// How many decimal digits v has (0 has one).  Its bits times log10(2),
// 1233 / 4096 to well within the bits of a 32-bit number, is the length
// or one more, which the table then tells apart.
inline int decimal_digits(std::uint32_t v) {
    const int guess = int(std::bit_width(v | 1) * 1233 >> 12);
    return guess + 1 - (v < least_of_length[guess] ? 1 : 0);
}

// v's digits at out, which has room for 16 bytes from it (the bytes after
// the digits are left as they come); returns their count.
inline int put_digits(std::uint32_t v, char* out) {
    const int length = decimal_digits(v);
    if (length > 8) {
        const std::uint32_t top = v / 100000000;  // 1 .. 42
        const int top_length = format_small(top, out);
        store_word(out + top_length, eight_digit_text(v - top * 100000000));
        return length;
    }
    // The leading zeros are the word's low bytes: shifted out.
    store_word(out, eight_digit_text(v) >> (8 * (8 - length)));
    return length;
}

}  // namespace rt
