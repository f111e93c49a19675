// Text: a line built piece by piece, for a report or a diagnostic.
#pragma once

#include <cstdint>

namespace rt {

// A line under construction, for reports and diagnostics.  Too long a line
// is cut, never overrun.
struct Text {
    char bytes[512];
    int length;
};
// The bytes of a NUL-ended text before its NUL.
int text_length(const char* text);
void text_add(Text& text, const char* s);
void text_add_bytes(Text& text, const char* s, int size);
void text_add_int(Text& text, std::int32_t v);
void text_add_int64(Text& text, std::int64_t v);
void text_add_hex8(Text& text, std::uint32_t v);
void text_add_count(Text& text, std::uint64_t v);

}  // namespace rt
