// The number reader of highways.in: whitespace-separated signed 32-bit
// integers, read from a file in large blocks or from bytes already in
// memory.  Nothing here allocates; the caller owns the block buffer.
//
// Two paths read a number.  The fast one, inline here, skips the
// separators before it a word at a time and takes a plain number (1 to 10
// decimal digits followed by a separator, inside the block) at once.  Every
// other form goes the careful way, in reader.cpp, a character at a time:
// signs, hexadecimal, long runs, a number that meets the block's end.
//
// A number's line is 1 plus the line feeds before it.  They are counted
// when a line is asked for and when a block is left, sixteen bytes at a
// time, never twice: a count with every number would cost the fast path
// as much as all the rest of it.
#pragma once

#include "runtime/digits.h"
#include "runtime/files.h"

#include <cstdint>
#include <cstring>

namespace solver {

// The longest number: after this many characters a number ends and the
// rest of the run is read as the next one.
inline constexpr int max_number_length = 32;

// Bytes up to this one separate numbers, but Ctrl-Z.
inline constexpr unsigned last_separator = 32;

// Ctrl-Z ends the file wherever it stands: a block is cut short at its
// first one.
inline constexpr unsigned char end_of_file_byte = 26;

// The byte written behind every block.  It is no separator and no digit, so the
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
    int counted;          // the line feeds of the block before this byte are in line
    bool ended;           // no block follows this one: the file or a Ctrl-Z ended
    std::int64_t line;    // the line of the byte at counted, from 1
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

// The line of the byte at offset in the block, at or after in.counted: 1
// plus the line feeds before it.
std::int64_t line_of(Reader& in, int offset);

// The conversion of one number's text, at most max_number_length
// characters; value is set for Conversion::number only.
Conversion convert_number(const char* text, int length, std::int32_t* value);

// ---- the fast path, inline where numbers are read in a loop ----------------
//
// The tricks on bytes in a word are the run-time layer's (runtime/digits.h):
// each word holds eight bytes, the first byte in the lowest bits, and a test
// leaves its answer in the top bit of each byte.

// The first byte from p above 32, a word at a time.  The end mark behind
// the block stops it.
inline const unsigned char* skip_separators(const unsigned char* p) {
    std::uint64_t stop = rt::marks_above(rt::load_word(p), last_separator);
    while (stop == 0) [[unlikely]] {  // eight separators
        p += 8;
        stop = rt::marks_above(rt::load_word(p), last_separator);
    }
    return p + rt::lowest_bit(stop) / 8;  // the byte of the lowest top bit
}

// The plain number at p: 1 to 10 decimal digits of value at most 2^31 - 1
// followed by a separator.  Its length, with value set; 0 for anything
// else, which the careful path reads.  The end mark is no separator, so a
// number that meets the block's end is no plain one.
inline unsigned plain_number(const unsigned char* p, std::uint64_t& value) {
    const std::uint64_t digits = rt::digit_values(rt::load_word(p));
    const std::uint64_t other = rt::non_digit_marks(digits);
    if (other != 0) {  // up to seven digits
        const unsigned length = rt::lowest_bit(other) / 8;
        if (length == 0 || p[length] > last_separator) return 0;
        value = rt::leading_number(digits, length);
        return length;
    }
    // Eight digits, then a separator or up to two more digits.
    const std::uint64_t eight = rt::eight_digit_number(digits);
    const unsigned ninth = p[8] - unsigned('0');  // above 9 for no digit
    if (ninth > 9) {
        if (ninth + '0' > last_separator) return 0;  // ninth + '0' is p[8] again
        value = eight;
        return 8;
    }
    if (p[9] <= last_separator) {
        value = eight * 10 + ninth;
        return 9;
    }
    const unsigned tenth = p[9] - unsigned('0');
    const std::uint64_t ten = eight * 100 + ninth * 10 + tenth;
    if (tenth > 9 || p[10] > last_separator || ten > INT32_MAX) return 0;
    value = ten;
    return 10;
}

inline int read_number(Reader& in, Number& number) {
    const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
    const unsigned char* p = skip_separators(block + in.next);
    in.next = int(p - block);
    std::uint64_t value;
    if (unsigned length = plain_number(p, value)) {
        number = {std::int32_t(value), line_of(in, in.next), false, in.offset + in.next == 0,
                  reinterpret_cast<const char*>(p), int(length)};
        in.next += int(length);
        return 0;
    }
    return read_number_slowly(in, number);
}

}  // namespace solver
