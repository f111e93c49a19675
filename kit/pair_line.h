// The pair-list format's lines, written piece by piece into an output: a
// piece is numbers with a blank between each two, then an end (a blank, a
// line end, or nothing), straight into the output's buffer where that has
// room for it, else into a place of its own and from there through
// out_put.  The one writer of the format's lines: the generators' writer
// (pair_list_writer.h) and pairlist_generate both write through it.
// Inline, as both write every number of a test with it.
#pragma once

#include "runtime/decimal.h"
#include "runtime/output.h"

#include <cstdint>

namespace kit {

// The most numbers a piece holds (two indices and a pair weight), and the
// longest end.
inline constexpr int most_piece_numbers = 3;
inline constexpr int longest_end = 2;

// The room a piece of count numbers below 2^32 and an end of end_length
// bytes may take: the numbers before the last at ten digits and a blank
// each, then the last with what put_decimal writes past it, which the end
// writes over.
constexpr int piece_room(int count, int end_length) {
    if (count == 0) return end_length;
    const int last = 10 + end_length > rt::decimal_room ? 10 + end_length : rt::decimal_room;
    return (count - 1) * 11 + last;
}
inline constexpr int largest_piece_room = piece_room(most_piece_numbers, longest_end);

// A piece's place of its own, where the buffer has no room for it.
struct PiecePlace {
    char bytes[largest_piece_room];
};

// Where a piece of at most room bytes goes: the buffer's free part, or
// place.  Its bytes are then written from there, and handed to out with
// piece_end.
inline char* piece_start(rt::Output& out, int room, PiecePlace& place) {
    char* at = rt::out_room(out, room);
    return at != nullptr ? at : place.bytes;
}

// The piece from start to end into out: counted in the buffer where it was
// written there, else through out_put.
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

// One number alone as a piece, in no more room than it takes: the
// generators' writer writes a line value by value.
inline void put_number(rt::Output& out, std::uint32_t v) {
    PiecePlace place;
    char* const start = piece_start(out, rt::decimal_room_of(v), place);
    piece_end(out, start, start + rt::put_decimal(v, start), place);
}

// One piece into out: count numbers (at most three) and the end.
inline void put_piece(rt::Output& out, const std::uint32_t* values, int count, const char* end, int end_length) {
    PiecePlace place;
    char* const start = piece_start(out, piece_room(count, end_length), place);
    piece_end(out, start, put_numbers(start, values, count, end, end_length), place);
}

}  // namespace kit
