// Decimal digits eight bytes at a time: the tricks of SWAR ("SIMD within a
// register") on a word of eight bytes of text, for every reader of numbers
// in the set.  The byte test is the one of Sean Eron Anderson's Bit
// Twiddling Hacks ("determine if a word has a byte greater than n"), the
// folding of digits into their number the one of Daniel Lemire's parsing
// of eight digits at once.  A word holds the text's first byte in its
// lowest byte on every machine, and a test leaves its answer in the top
// bit of each byte.  Each trick is written here once.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace rt {

inline constexpr std::uint64_t each_byte = ~std::uint64_t(0) / 0xFF;  // 0x0101...01: 1 in every byte
inline constexpr std::uint64_t top_bits = 0x80 * each_byte;          // the top bit of every byte
inline constexpr std::uint64_t zero_digits = '0' * each_byte;        // "00000000"

// The low byte of every 16-bit lane, and the low 16 bits of every 32-bit
// lane: the lanes the folding keeps at each step.
inline constexpr std::uint64_t low_bytes = ~std::uint64_t(0) / 0xFFFF * 0xFF;
inline constexpr std::uint64_t low_halves = ~std::uint64_t(0) / 0xFFFFFFFF * 0xFFFF;

// Eight bytes from p as one word, the first byte in the lowest bits on
// every machine: a plain load where that is the machine's own order, a
// byte swap where it is not.
inline std::uint64_t load_word(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The index of the lowest set bit (count trailing zeros); bits is not 0.
// With a mark in the top bit of byte k, that is 8 * k + 7, so the byte is
// lowest_bit / 8.
inline unsigned lowest_bit(std::uint64_t bits) { return unsigned(__builtin_ctzll(bits)); }

// The top bit of each byte above n (below 128), right up to the first such
// byte.  Adding 127 - n carries a byte of n + 1 or more into its top bit;
// a byte of 128 or more keeps its own top bit through the or.  A byte above
// 255 - (127 - n) carries into the next byte up, which may then be marked
// wrongly, but only above a marked byte: the lowest mark is always right,
// and only it is used.
constexpr std::uint64_t marks_above(std::uint64_t word, unsigned n) {
    return ((word + (127 - n) * each_byte) | word) & top_bits;
}

// The word with '0' taken from each byte by an exclusive or: a digit byte
// becomes its value 0 .. 9, and exactly the digits do (an exclusive or is
// its own inverse, so only '0' .. '9' map to 0 .. 9).
constexpr std::uint64_t digit_values(std::uint64_t word) { return word ^ zero_digits; }

// The top bit of each byte of digit_values that is no digit: above 9.
constexpr std::uint64_t non_digit_marks(std::uint64_t values) { return marks_above(values, 9); }

// How many of the word's bytes, from its lowest, are digits: 0 .. 8.
inline unsigned digit_count(std::uint64_t values) {
    const std::uint64_t marks = non_digit_marks(values);
    return marks == 0 ? 8 : lowest_bit(marks) / 8;
}

// How many of the word's first seven bytes are digits (0 .. 7), with no
// case for a word of digits only: the top byte gets 128 added in place of
// 127 - 9, so that it is always marked (x + 128 or x itself has its top
// bit for every byte x, and the digit bytes below it carry nothing into
// it).  For a reader that takes at most seven digits this way.
inline constexpr std::uint64_t above_nine_within_seven = (127 - 9) * (each_byte >> 8) | std::uint64_t(128) << 56;
inline unsigned digit_count_within_seven(std::uint64_t values) {
    return lowest_bit(((values + above_nine_within_seven) | values) & top_bits) / 8;
}

// The same count for a reader of numbers from 1 up, written with no
// leading zero: 0 where the first byte is the digit 0 as well, so that such
// a reader needs no test of that byte of its own.  The word less 1 takes
// the word's place in the or: a first byte of 0 becomes 0xFF, marked; any
// other first byte becomes one less, which is marked where the byte itself
// was (its sum marks 10 .. 137, its own top bit 138 .. 255), and the bytes
// above are the word's own.  Only a first byte of 0 borrows from them, and
// it is marked itself.
constexpr std::uint64_t from_one_sum(std::uint64_t values) { return (values + above_nine_within_seven) | (values - 1); }
inline unsigned digit_count_from_one_within_seven(std::uint64_t values) {
    return lowest_bit(from_one_sum(values) & top_bits) / 8;
}

// 2^(64 - 8 * length) for a length of 1 .. 8 digits, 0 for none or more: a
// product with it is a shift left by 64 - 8 * length bits, one
// multiplication from a table in place of a shift by a count that must
// first be worked out.  It moves the digits to the top of the word and the
// bytes after them out of it; the zero bytes it brings in below read as
// leading zeros.
constexpr std::uint64_t alignment(unsigned length) {
    return length == 0 || length > 8 ? 0 : std::uint64_t(1) << (64 - 8 * length);
}
// The same within each 32-bit half, for a length of 1 .. 4 (0 for none or
// more, which a product turns into the number 0).
constexpr std::uint32_t half_alignment(unsigned length) {
    return length == 0 || length > 4 ? 0 : std::uint32_t(1) << (32 - 8 * length);
}
// The top bits of the first `length` bytes of a word (all of them for
// eight or more).
constexpr std::uint64_t first_top_bits(unsigned length) {
    return length == 0 ? 0 : length >= 8 ? top_bits : top_bits >> (64 - 8 * length);
}

// The three by length, for every length up to longest_table_length: a
// reader that has a number's length from where the number must end, and
// not from its digits, may hand over more than a number can have, which
// reads as no number.  In one object, so that a reader of two of them
// needs the address of one.
inline constexpr unsigned longest_table_length = 17;
struct LengthTables {
    std::uint64_t alignment[longest_table_length + 1];
    std::uint64_t first_places[longest_table_length + 1];
    std::uint32_t half_alignment[longest_table_length + 1];
};
constexpr LengthTables length_tables_made() {
    LengthTables t{};
    for (unsigned length = 0; length <= longest_table_length; length++) {
        t.alignment[length] = alignment(length);
        t.first_places[length] = first_top_bits(length);
        t.half_alignment[length] = half_alignment(length);
    }
    return t;
}
inline constexpr LengthTables length_tables = length_tables_made();
inline constexpr const auto& digit_alignment = length_tables.alignment;
inline constexpr const auto& half_digit_alignment = length_tables.half_alignment;
inline constexpr const auto& first_places = length_tables.first_places;

// Whether the first `length` bytes of the word's digit values are the
// digits of a number from 1 up with no leading zero, of at most seven, for
// a reader that knows from elsewhere where the number ends: no mark of
// digit_count_from_one_within_seven among them, the table's mask in place
// of top_bits.  A length of eight or more is none, as that sum always
// marks the eighth byte.
inline bool digits_from_one(std::uint64_t values, std::size_t length) {
    return (from_one_sum(values) & first_places[length]) == 0;
}

// The folding of digit values (0 .. 9 a byte, the first the most
// significant) into numbers, lanes of two digits first, then of four, then
// of eight.  A product with 10 * 2^8 + 1 adds ten times each byte to the
// byte above it, so that after the shift each 16-bit lane holds its two
// digits' number in its low byte, and the mask drops the bytes in between;
// a product with 100 * 2^16 + 1 does the same for the 16-bit lanes, each
// 32-bit half then holding its four digits' number in its top 16 bits; and
// 10000 * 2^32 + 1 for the halves.  No lane overflows: 9 * 10 + 9, 99 * 100
// + 99 and 9999 * 10000 + 9999 fit their widths.
constexpr std::uint64_t two_digit_lanes(std::uint64_t values) { return ((values * (10 << 8 | 1)) >> 8) & low_bytes; }
constexpr std::uint64_t four_digit_tops(std::uint64_t lanes) { return lanes * (100 << 16 | 1); }

// The number of eight digit values.
constexpr std::uint32_t eight_digit_number(std::uint64_t values) {
    const std::uint64_t halves = (four_digit_tops(two_digit_lanes(values)) >> 16) & low_halves;
    return std::uint32_t((halves * (std::uint64_t(10000) << 32 | 1)) >> 32);
}

// The number of the first `length` (0 .. 8) digits of the word's digit
// values; 0 for none.
inline std::uint32_t leading_number(std::uint64_t values, std::size_t length) {
    return eight_digit_number(values * digit_alignment[length]);
}

// Two numbers of up to four digits each, from two words of digit values and
// their lengths, folded together in one word: the first in bits 16 .. 31,
// the second in bits 48 .. 63.  A length above four makes its number 0.
inline std::uint64_t two_short_numbers(std::uint64_t first, std::size_t first_length, std::uint64_t second,
                                       std::size_t second_length) {
    const std::uint64_t halves = std::uint32_t(std::uint32_t(first) * half_digit_alignment[first_length]) |
                                 std::uint64_t(std::uint32_t(std::uint32_t(second) * half_digit_alignment[second_length]))
                                     << 32;
    return four_digit_tops(two_digit_lanes(halves));
}

}  // namespace rt
