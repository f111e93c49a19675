// Numbers as decimal text, for the writers and the reports.
#pragma once

#include <cstdint>

namespace rt {

// The length of v in decimal, a '-' included when negative (<= 11).
inline int decimal_length(std::int32_t v) {
    // Work on the magnitude as unsigned so that -2147483648 has one.
    std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v)
                                    : static_cast<std::uint32_t>(v);
    int sign = v < 0 ? 1 : 0;
    if (magnitude < 10) return sign + 1;  // the short ones first: most numbers
    if (magnitude < 100) return sign + 2;
    int digits = 3;
    for (std::uint32_t bound = 1000; digits < 10 && magnitude >= bound; bound *= 10) digits++;
    return sign + digits;
}

// "00" "01" ... "99": two digits at a time.
inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v in 0 .. 99, the most common numbers, as one or two digits into out,
// which has room for two; returns the length.
inline int format_small(std::uint32_t v, char* out) {
    const char* digits = digit_pairs + 2 * v + (v < 10);  // "0v": from the v
    out[0] = digits[0];
    out[1] = digits[1];
    return v < 10 ? 1 : 2;
}

// The length bytes of v in decimal, a '-' first when negative, into out;
// length is decimal_length(v).  Inline: the writers format every number
// with it straight into a buffer.
inline void put_decimal(std::int32_t v, int length, char* out) {
    const char* const pairs = digit_pairs;
    std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v)
                                    : static_cast<std::uint32_t>(v);
    if (v < 0) out[0] = '-';
    // From the last digit back, two at a time.
    char* at = out + length;
    for (; magnitude >= 100; magnitude /= 100) {
        at -= 2;
        at[0] = pairs[2 * (magnitude % 100)];
        at[1] = pairs[2 * (magnitude % 100) + 1];
    }
    if (magnitude >= 10) {
        at[-2] = pairs[2 * magnitude];
        at[-1] = pairs[2 * magnitude + 1];
    } else {
        at[-1] = char('0' + magnitude);
    }
}

// Decimal digits of v, a '-' first when negative; returns the length (<= 11).
inline int format_int(std::int32_t v, char* out) {
    int length = decimal_length(v);
    put_decimal(v, length, out);
    return length;
}

// Decimal digits of an unsigned 64-bit count (a size, a line number);
// returns the length (<= 20).
int format_count(std::uint64_t v, char* out);

}  // namespace rt
