// The pair-list format's lines, written piece by piece into an output: a
// piece is numbers with a blank between each two, then an end (a blank, a
// line end, or nothing), straight into the output's buffer where that has
// room for it, else into a place of its own and from there through
// out_put.  The one writer of the format's lines: the generators' writer
// (pair_list_writer.h), whose statements are a number, a blank or a line
// end each (put_number, put_end), and pairlist_generate, which writes a
// line's numbers and its end at once (put_piece, or a piece of its own
// between piece_start and piece_end).  Inline, as both write every number
// of a test with it.
#pragma once

#include "runtime/decimal.h"
#include "runtime/output.h"

#include <cstdint>

namespace kit {

// The most numbers a piece holds (two indices and a pair weight), and the
// longest end.
inline constexpr int most_piece_numbers = 3;
inline constexpr int longest_end = 2;

// The room a piece may take: at most three numbers below 2^32 at ten
// digits and a blank each before the last, the last with what put_decimal
// writes past it, which the end writes over; and the longest end.
inline constexpr int piece_room = (most_piece_numbers - 1) * 11 +
                                  (10 + longest_end > rt::decimal_room ? 10 + longest_end : rt::decimal_room);

// For a writer of a piece of its own making (pairlist_generate's lines
// from label texts, each no longer than piece_room): where it goes, the
// buffer's free part or place, and then its bytes handed to out.
struct PiecePlace {
    char bytes[piece_room];
};
inline char* piece_start(rt::Output& out, PiecePlace& place) {
    char* at = rt::out_room(out, piece_room);
    return at != nullptr ? at : place.bytes;
}
inline void piece_end(rt::Output& out, char* start, const char* end, PiecePlace& place) {
    if (start != place.bytes) out.fill += int(end - start);
    else rt::out_put(out, place.bytes, int(end - start));
}

// values[0 .. count-1] with a blank between each two, then the end's
// bytes, from p on; returns where the piece ends.
inline char* put_numbers(char* p, const std::uint32_t* values, int count, const char* end, int end_length) {
    for (int k = 0; k < count; k++) {
        if (k > 0) *p++ = ' ';
        p += rt::put_decimal(values[k], p);
    }
    for (int k = 0; k < end_length; k++) *p++ = end[k];
    return p;
}

// Where the buffer has no room for a piece: the piece in a place of its
// own, and from there through out_put.  Out of the way of the writers'
// loops, with the place it needs.
__attribute__((noinline)) inline void put_piece_through(rt::Output& out, const std::uint32_t* values, int count,
                                                        const char* end, int end_length) {
    char place[piece_room];
    rt::out_put(out, place, int(put_numbers(place, values, count, end, end_length) - place));
}

// One piece into out: count numbers (at most three) and the end (at most
// longest_end bytes).
inline void put_piece(rt::Output& out, const std::uint32_t* values, int count, const char* end, int end_length) {
    if (char* at = rt::out_room(out, piece_room)) [[likely]] {
        out.fill += int(put_numbers(at, values, count, end, end_length) - at);
        return;
    }
    put_piece_through(out, values, count, end, end_length);
}

// One number where the buffer has no room for it, or a negative one
// (which the format's writer writes, and no generator does), through the
// general path.
__attribute__((noinline)) inline void put_number_through(rt::Output& out, std::int32_t v) { rt::out_put_number(out, v); }

// One number alone, in no more room than it takes: the generators' writer
// writes a line value by value, through a buffer of a few lines.  The
// numbers from 0 to 99, the most common there, pass one test: a negative
// number is 2^31 or more as unsigned.
inline void put_number(rt::Output& out, std::int32_t v) {
    const std::uint32_t u = std::uint32_t(v);
    if (u < 100) {
        if (char* at = rt::out_room(out, rt::short_decimal_room)) [[likely]] {
            out.fill += rt::put_short_decimal(u, at);
            return;
        }
    } else if (v > 0) {
        if (char* at = rt::out_room(out, rt::decimal_room)) [[likely]] {
            out.fill += rt::put_decimal(u, at);
            return;
        }
    }
    put_number_through(out, v);
}

// A blank or a line end alone, the same way.
inline void put_end(rt::Output& out, const char* end, int end_length) {
    if (char* at = rt::out_room(out, end_length)) [[likely]] {
        for (int k = 0; k < end_length; k++) at[k] = end[k];
        out.fill += end_length;
        return;
    }
    rt::out_put(out, end, end_length);
}

}  // namespace kit
