// The number reader of highways.in: whitespace-separated signed 32-bit
// integers, read from a file in large blocks or from bytes already in
// memory.  Nothing here allocates; the caller owns the block buffer.
//
// Two paths read a number.  The fast one, inline here, skips the
// separators before it a word at a time, counting the line feeds it
// passes, and takes a plain number (1 to 10 decimal digits followed by a
// separator, inside the block) at once.  Every other form goes the careful
// way, in reader.cpp, a character at a time: signs, hexadecimal, long runs,
// a number that meets the block's end.  Both keep the same line count: a
// number's line is 1 plus the line feeds before it.
#pragma once

#include "runtime/runtime.h"

#include <cstdint>
#include <cstring>

// The longest number: after this many characters a number ends and the
// rest of the run is read as the next one.
inline constexpr int max_number_length = 32;

// Ctrl-Z ends the file wherever it stands: a block is cut short at its
// first one.
inline constexpr unsigned char end_of_file_byte = 26;

// The byte written behind every block.  It is above 32 and no digit, so the
// separator skip stops at it and no plain number runs into it; the careful
// path tells it from a byte of the text by its place.
inline constexpr unsigned char end_mark = 0xFF;

// Room a buffer needs beyond its capacity: the end mark, and the bytes the
// words read at the block's end may pass it by.
inline constexpr int reader_padding = 16;

struct Reader {
    rt::Handle handle;    // -1: the whole input is in the buffer already
    char* buffer;         // capacity + reader_padding bytes
    int capacity;
    int fill;             // bytes of the current block, up to a Ctrl-Z
    int next;             // the first byte not yet taken
    bool ended;           // no block follows this one: the file or a Ctrl-Z ended
    std::int64_t line;    // the line the next byte is on, from 1
    std::int64_t offset;  // bytes of the file before the current block
    char run[max_number_length];  // a number that crosses a block boundary
};

// The last number read, for a person: where it starts and its text.
struct Number {
    std::int32_t value;
    std::int64_t line;
    bool at_end;       // nothing was left: the value is 0
    bool first;        // it starts at the first byte of the file
    const char* text;  // valid until the next read
    int length;
};

// How a number's text converts.
enum class Conversion {
    number,
    not_a_number,   // no sign, prefix and digits as a number is written
    out_of_32_bits, // written as a number, but its value needs more bits
};

// Read from a file opened by the caller, through a buffer of capacity +
// reader_padding bytes.
void reader_start(Reader& in, rt::Handle handle, char* buffer, int capacity);

// Read size bytes in memory; bytes must have room for size + reader_padding.
void reader_start_memory(Reader& in, char* bytes, int size);

// The next number: 0 with number.value set (0 at the end of the file), 106
// when the text does not convert, or the system's error number when
// reading the file fails.
inline int read_number(Reader& in, Number& number);

// read_number for every number the fast path does not take, from in.next
// on, where the separator skip stopped.
int read_number_slowly(Reader& in, Number& number);

// The conversion of one number's text, at most max_number_length
// characters; value is set for Conversion::number only.
Conversion convert_number(const char* text, int length, std::int32_t* value);

// ---- the fast path, inline where numbers are read in a loop ----------------
//
// The tricks are the well-known ones on bytes in a word: the "has a byte
// less than / greater than n" tests of Bit Twiddling Hacks (Sean Eron
// Anderson) and the SWAR conversion of eight digits described by Daniel
// Lemire.  Each word holds eight bytes, the first byte in the lowest bits,
// and a test leaves its answer in the top bit of each byte.

// The byte 1 in every byte, and the masks made of it.
inline constexpr std::uint64_t each = 0x0101010101010101;
inline constexpr std::uint64_t high = 0x80 * each;  // the top bit of every byte
inline constexpr std::uint64_t low = 0x7F * each;   // the other seven bits

// Eight bytes from p as one word, the first byte in the lowest bits on
// every machine: a plain load where that is the machine's own order, a
// byte swap where it is not.
inline std::uint64_t load_word(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The index of the lowest set bit; bits is not 0.
inline int lowest_bit(std::uint64_t bits) { return __builtin_ctzll(bits); }

// The top bit of each byte above 32, right up to the first such byte.
// Adding 127 - 32 carries a byte of 33 or more into its top bit; a byte of
// 161 or more wraps instead, and its own top bit stands in.  Only a byte
// that wraps carries into the byte after it, and that one is past the
// first byte above 32.  A line feed never has the bit, carried into or not.
inline std::uint64_t above_32(std::uint64_t word) {
    return ((word + (127 - 32) * each) | word) & high;
}

// 128 - 10 in every byte: added to a byte, it sets the top bit from 10 on.
inline constexpr std::uint64_t from_10 = (128 - 10) * each;

// The top bit of each line feed byte, right up to and with the first byte
// above 32; after it, only on bytes below 11.  A byte is 10 when adding
// 128 - 10 sets its top bit and adding one less does not; a byte of 128 or
// more never is, added to or not.  Only a byte of 138 or more carries into
// the byte after it, and that is past the first byte above 32.
inline std::uint64_t line_feeds(std::uint64_t word) {
    return (word + from_10) & ~(word + from_10 - each) & high;
}

// How many of the seven lowest bytes have their top bit set in marks, which
// has no other bits.  Multiplying by 2^(8 * i - 7) for i = 1 .. 7 brings the
// top bit of byte j down to bit 8 * (i + j); the pairs with i + j = 7 add up
// in the highest byte, one for each byte j up to 6, and no lower byte
// carries, as none holds more than 7.
inline unsigned count_low_marks(std::uint64_t marks) { return unsigned((marks * (each >> 7)) >> 56); }

// The first byte from p above 32, a word at a time, with the line feeds
// before it added to line.  The end mark behind the block stops it.
inline const unsigned char* skip_separators(const unsigned char* p, std::int64_t& line) {
    std::uint64_t word = load_word(p);
    std::uint64_t stop = above_32(word);
    while (stop == 0) [[unlikely]] {  // eight separators
        line += count_low_marks(line_feeds(word)) + (word >> 56 == '\n');
        p += 8;
        word = load_word(p);
        stop = above_32(word);
    }
    // stop - 1 keeps every bit below the first stop and the stop bits above
    // it, which are on bytes above 10: so only the line feeds before it
    // stay, and they are in the seven lowest bytes.
    line += count_low_marks(line_feeds(word) & (stop - 1));
    return p + (unsigned(lowest_bit(stop)) >> 3);
}

// '0' in every byte.
inline constexpr std::uint64_t zero_digits = '0' * each;

// The top bit of each byte that is no decimal digit, right up to the first
// one, from digits = word - zero_digits.  Below '0' the subtraction borrows
// into the top bit; above '9' the digit's value is 10 or more, and adding
// 128 - 10 carries into it.  A borrow or carry only reaches the bytes
// after the one it comes from, which are past the first no digit.
inline std::uint64_t not_digits(std::uint64_t digits) { return (digits | (digits + from_10)) & high; }

// The value of eight digit values (0 to 9 a byte), the first in the lowest
// byte; bytes of 0 count as leading zeros.  Each step joins neighbouring
// lanes, the first times the power of ten of the second one's width, in one
// multiplication that adds it into the upper lane: 10 * 2^8 + 1 joins the
// bytes into pairs, 100 * 2^16 + 1 the pairs into fours; the shift brings
// the sums down and the mask drops the lanes in between.  The two fours are
// joined by hand.
inline std::uint32_t eight_digits(std::uint64_t digits) {
    constexpr std::uint64_t pairs = 0x00FF00FF00FF00FF;  // bytes 0, 2, 4 and 6
    std::uint64_t lanes = (digits * (10 * (1 << 8) + 1)) >> 8;
    lanes = ((lanes & pairs) * (100 * (1 << 16) + 1)) >> 16;
    return std::uint32_t(lanes & 0xFFFF) * 10000 + std::uint32_t((lanes >> 32) & 0xFFFF);
}

// The plain number at p: 1 to 10 decimal digits of value at most 2^31 - 1
// followed by a separator.  Its length, with value set; 0 for anything
// else, which the careful path reads.  The end mark is no separator, so a
// number that meets the block's end is no plain one.
inline unsigned plain_number(const unsigned char* p, std::uint32_t& value) {
    const std::uint64_t word = load_word(p);
    const std::uint64_t digits = word - zero_digits;
    const std::uint64_t other = not_digits(digits);
    if (other != 0) {  // up to seven digits
        const unsigned bit = unsigned(lowest_bit(other));  // 8 * length + 7
        const unsigned length = bit >> 3;
        if (length == 0 || p[length] > 32) return 0;
        // Shifting left by the bytes from the first no digit on, 8 * (8 -
        // length) = 71 - bit bits, drops them: the digits fill the top
        // bytes, zeros the bytes below, and zeros lead.
        value = eight_digits(digits << (71 - bit));
        return length;
    }
    // Eight digits, then a separator or up to two more digits.
    const std::uint32_t eight = eight_digits(digits);
    const unsigned ninth = p[8] - unsigned('0');  // above 9 for no digit
    if (ninth > 9) {
        if (p[8] > 32) return 0;
        value = eight;
        return 8;
    }
    if (p[9] <= 32) {
        value = eight * 10 + ninth;
        return 9;
    }
    const unsigned tenth = p[9] - unsigned('0');
    const std::uint64_t ten = std::uint64_t(eight) * 100 + ninth * 10 + tenth;
    if (tenth > 9 || p[10] > 32 || ten > 0x7FFFFFFF) return 0;
    value = std::uint32_t(ten);
    return 10;
}

inline int read_number(Reader& in, Number& number) {
    const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
    const unsigned char* p = skip_separators(block + in.next, in.line);
    in.next = int(p - block);
    std::uint32_t value;
    if (unsigned length = plain_number(p, value)) {
        number = {std::int32_t(value), in.line, false, in.offset + in.next == 0,
                  reinterpret_cast<const char*>(p), int(length)};
        in.next += int(length);
        return 0;
    }
    return read_number_slowly(in, number);
}
