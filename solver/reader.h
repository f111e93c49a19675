// The number reader of highways.in: whitespace-separated signed 32-bit
// integers, read from a file in large blocks or from bytes already in
// memory.  Nothing here allocates; the caller owns the block buffer.
#pragma once

#include "runtime/runtime.h"

#include <cstdint>
#include <cstring>

// The longest number: after this many characters a number ends and the
// rest of the run is read as the next one.
inline constexpr int max_number_length = 32;

// Ctrl-Z ends the file wherever it stands.
inline constexpr unsigned char end_of_file_byte = 26;

// Room a buffer needs beyond its capacity: the end mark behind the block,
// and the bytes a word read at the block's end may pass it by.
inline constexpr int reader_padding = 8;

struct Reader {
    rt::Handle handle;  // -1: the whole input is in the buffer already
    char* buffer;       // capacity + reader_padding bytes
    int capacity;
    int fill;           // bytes of the current block
    int next;           // the first byte not yet taken
    bool ended;         // end of file or Ctrl-Z reached: reads yield 0
    std::int32_t line;  // the line the next byte is on, from 1
    char run[max_number_length];  // a number that crosses a block boundary
};

// The last number read, for a person: where it starts and its text.
struct Number {
    std::int32_t value;
    std::int32_t line;
    bool at_end;       // nothing was left: the value is 0
    const char* text;  // valid until the next read
    int length;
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

// read_number for everything but plain decimal numbers inside the block.
int read_number_slowly(Reader& in, Number& number, int start);

// The conversion of one number's text, at most max_number_length
// characters: false when it is not a number.
bool convert_number(const char* text, int length, std::int32_t* value);

// ---- the fast case, inline where numbers are read in a loop ----------------

// The value of eight decimal digits, the first in the lowest byte; zero
// bytes count as leading zeros.
inline std::uint32_t eight_digits(std::uint64_t word) {
    word &= 0x0F0F0F0F0F0F0F0F;
    word = word * 10 + (word >> 8);  // each byte pair: 10 * first + second
    word = ((word & 0x000000FF000000FF) * (100 + (1000000ull << 32)) +
            ((word >> 16) & 0x000000FF000000FF) * (1 + (10000ull << 32))) >> 32;
    return std::uint32_t(word);
}

// How many of the word's bytes, from the lowest, are decimal digits.  A
// byte's carry only reaches the bytes after it, which do not count then.
inline int leading_digits(std::uint64_t word) {
    std::uint64_t a = word ^ 0x3030303030303030;  // a digit becomes 0 .. 9
    std::uint64_t not_digit = (a | (a + 0x0606060606060606)) & 0xF0F0F0F0F0F0F0F0;
    return not_digit == 0 ? 8 : __builtin_ctzll(not_digit) >> 3;
}

inline int read_number(Reader& in, Number& number) {
    // The byte behind the block is Ctrl-Z, so the scans stop there unasked.
    const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
    const unsigned char* p = block + in.next;
    std::int32_t line = in.line;
    std::uint16_t pair;
    std::memcpy(&pair, p, 2);
    if (pair == ('\r' | '\n' << 8)) {  // the line end of every file of this system
        p += 2;
        line++;
    }
    while (*p <= 32 && *p != end_of_file_byte) {
        line += *p == '\n';
        p++;
    }
    in.line = line;
    const int start = int(p - block);

    // Nearly every number: up to ten decimal digits ending inside the block,
    // the first eight at once.
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    int length = leading_digits(word);
    if (length > 0) {
        std::uint64_t value = eight_digits(word << (64 - 8 * length));
        unsigned digit;
        for (; length >= 8 && length <= 10 && (digit = unsigned(p[length]) - '0') <= 9; length++)
            value = value * 10 + digit;
        p += length;
        if (length <= 10 && *p <= 32 && p < block + in.fill && value <= 0x7FFFFFFF) {
            in.next = int(p - block);
            number = {std::int32_t(value), line, false, reinterpret_cast<const char*>(block) + start, length};
            return 0;
        }
    }
    return read_number_slowly(in, number, start);
}
