// Text: a line built piece by piece, cut where it is full.
#include "runtime/text.h"

#include "runtime/decimal.h"

namespace rt {

void text_add_bytes(Text& text, const char* s, int size) {
    // Stops at the array's 512 bytes: with length at 510, a five-byte piece adds two. No NUL is
    // added.
    for (int i = 0; i < size && text.length < int(sizeof text.bytes); i++)
        text.bytes[text.length++] = s[i];
}

int text_length(const char* text) {
    int size = 0;
    while (text[size] != '\0') size++;
    return size;
}

void text_add(Text& text, const char* s) { text_add_bytes(text, s, text_length(s)); }

void text_add_hex8(Text& text, std::uint32_t v) {
    char digits[8];
    // The lowest four bits come first, so the digits fill from the right: 0x1A2B gives 00001A2B.
    for (int i = 7; i >= 0; i--, v >>= 4) digits[i] = "0123456789ABCDEF"[v & 15];
    text_add_bytes(text, digits, 8);
}

void text_add_count(Text& text, std::uint64_t v) {
    // The largest value, 18446744073709551615, takes all twenty, leaving no room for a NUL.
    char digits[20];
    text_add_bytes(text, digits, format_count(v, digits));
}

void text_add_int64(Text& text, std::int64_t v) {
    // Twenty again: the lowest value is a minus sign and nineteen digits.
    char digits[20];
    text_add_bytes(text, digits, format_int(v, digits));
}

void text_add_int(Text& text, std::int32_t v) { text_add_int64(text, v); }

}  // namespace rt
