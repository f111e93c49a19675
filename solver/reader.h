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
// and the bytes the two words read at the block's end may pass it by.
inline constexpr int reader_padding = 16;

struct Reader {
    rt::Handle handle;  // -1: the whole input is in the buffer already
    char* buffer;       // capacity + reader_padding bytes
    int capacity;
    int fill;           // bytes of the current block
    int next;           // the first byte not yet taken
    bool ended;         // end of file or Ctrl-Z reached: reads yield 0
    std::int64_t line;  // the line the next byte is on, from 1
    char run[max_number_length];  // a number that crosses a block boundary
};

// The last number read, for a person: where it starts and its text.
struct Number {
    std::int32_t value;
    std::int64_t line;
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

// '0' in every byte.
inline constexpr std::uint64_t zero_digits = 0x3030303030303030;

// The value of eight digit values (0 .. 9 a byte), the first in the lowest
// byte; zero bytes count as leading zeros.
inline std::uint32_t eight_digits(std::uint64_t digits) {
    digits = digits * 10 + (digits >> 8);  // bytes 0, 2, 4, 6: two digits each
    digits &= 0x00FF00FF00FF00FF;
    digits = digits * 100 + (digits >> 16);  // 16-bit lanes 0 and 2: four digits each
    return std::uint32_t((digits & 0xFFFF) * 10000 + ((digits >> 32) & 0xFFFF));
}

// The top bit of each byte of the word that is no decimal digit: below '0'
// the subtraction sets it, above '9' the addition.  A byte's carry or
// borrow only reaches the bytes after it, which do not count then.
inline std::uint64_t not_digits(std::uint64_t word) {
    return ((word - zero_digits) | (word + 0x4646464646464646)) & 0x8080808080808080;
}

// The top bit of each byte of the word that is zero, and no other bit.
inline std::uint64_t zero_bytes(std::uint64_t word) {
    constexpr std::uint64_t low = 0x7F7F7F7F7F7F7F7F;
    return ~(((word & low) + low) | word | low);
}

// The first byte from p that is no separator (every byte up to 32 but
// Ctrl-Z), a word at a time, with the line feeds passed added to line.
// The end mark behind the block stops it.
inline const unsigned char* skip_separators(const unsigned char* p, std::int64_t& line) {
    constexpr std::uint64_t high = 0x8080808080808080, low = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t each = 0x0101010101010101;
    for (;; p += 8) {
        std::uint64_t word = load_word(p);
        std::uint64_t above_32 = (word | ((word & low) + (127 - 32) * each)) & high;
        std::uint64_t stop = above_32 | zero_bytes(word ^ (end_of_file_byte * each));
        std::uint64_t line_feeds = zero_bytes(word ^ ('\n' * each));
        if (stop != 0) {
            int top = __builtin_ctzll(stop);  // the top bit of the first byte that stops
            line_feeds &= (std::uint64_t(1) << top) - 1;
            if (line_feeds != 0) line += __builtin_popcountll(line_feeds);
            return p + (top >> 3);
        }
        if (line_feeds != 0) line += __builtin_popcountll(line_feeds);
    }
}

// The decimal digits at p when they are 1 to 10 and their value at most
// 2^31 - 1: their count, with value set; 0 for anything else.  The bytes
// behind the digits are not looked at.
inline int decimal_digits(const unsigned char* p, std::uint32_t& value) {
    std::uint64_t word = load_word(p);
    std::uint64_t other = not_digits(word);
    if (other != 0) {  // up to seven digits
        int length = __builtin_ctzll(other) >> 3;
        if (length == 0) return 0;
        value = eight_digits((word - zero_digits) << (64 - 8 * length));
        return length;
    }
    // Eight digits, and up to two more.
    std::uint64_t rest = load_word(p + 8);
    other = not_digits(rest);
    if (other == 0) return 0;
    int more = __builtin_ctzll(other) >> 3;
    if (more > 2) return 0;
    std::uint64_t v = eight_digits(word - zero_digits);
    rest -= zero_digits;
    if (more == 1) v = v * 10 + (rest & 0xFF);
    else if (more == 2) v = v * 100 + (rest & 0xFF) * 10 + ((rest >> 8) & 0xFF);
    if (v > 0x7FFFFFFF) return 0;
    value = std::uint32_t(v);
    return 8 + more;
}

// The common number at p: decimal_digits followed by a separator, all
// before end.  Its length, with value set; 0 for every other form, which
// the careful path reads.
inline int plain_number(const unsigned char* p, const unsigned char* end, std::uint32_t& value) {
    int length = decimal_digits(p, value);
    return length > 0 && p[length] <= 32 && p + length < end ? length : 0;
}

// A CR LF at p.
inline bool line_end(const unsigned char* p) { return std::memcmp(p, "\r\n", 2) == 0; }

inline int read_number(Reader& in, Number& number) {
    // The byte behind the block is Ctrl-Z, so the scans stop there unasked.
    const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
    const unsigned char* p = block + in.next;
    if (line_end(p)) {  // the line end of every file of this system
        p += 2;
        in.line++;
    }
    p = skip_separators(p, in.line);
    const int start = int(p - block);

    // Nearly every number: up to ten decimal digits ending inside the block.
    std::uint32_t value;
    if (int length = plain_number(p, block + in.fill, value)) {
        in.next = start + length;
        number = {std::int32_t(value), in.line, false, reinterpret_cast<const char*>(p), length};
        return 0;
    }
    return read_number_slowly(in, number, start);
}
