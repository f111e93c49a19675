// The strict check of one pair-list test, read once from start to end
// through a block buffer the caller owns: M + 3 lines, `N M`, two rows of
// N weights, M pair lines `i j`, one blank between values, CR LF after
// every line and nothing after the last, plain decimal numbers within a
// signed 32-bit integer, N >= 1, weights >= 1, 1 <= i, j <= N; and on top
// of that the task's own constraints the caller sets.  The check stops at
// the first fault and records where it stands and what was there; on a
// valid test it records what the test covers.  The pairs of a test with N
// above max_counted_n are listed in memory from the system that grows with
// the pair lines read (16 bytes a line at most, while they are counted);
// nothing else is allocated.
#pragma once

#include "runtime/runtime.h"

#include <cstdint>

namespace validator {

// Bytes looked at ahead of a line's (or a weight's) first byte without a
// look at the block's end: a pair line read whole looks at 17 (a word of
// eight bytes at its start, one at most eight bytes in, and the two bytes
// after that one); one read value by value at 24 at most (an index of ten
// digits and its blank, then eleven digits and the two bytes after them);
// a weight at 13; and the line ends are looked for in chunks of 64 bytes
// from any place before the block's end.  64 holds each.  The buffer holds
// capacity + lookahead bytes, and capacity is at least lookahead.
inline constexpr int lookahead = 64;

// Distinct pairs are counted with one bit for every pair (i, j) while N * N
// bits fit in 2 MiB: N up to 4096.  Above it the pairs are listed and
// counted after the reading.
inline constexpr std::int32_t max_counted_n = 4096;

inline constexpr std::int32_t largest_value = 0x7FFFFFFF;  // of a signed 32-bit integer

// A range of values, both ends included.
struct Range {
    std::int32_t low;
    std::int32_t high;
};

// The task's constraints beyond the format; as they stand here they add
// nothing to it.
struct Constraints {
    Range n = {1, largest_value};
    Range m = {0, largest_value};
    Range weight = {1, largest_value};  // every weight of both rows
    bool no_self_pairs = false;         // no pair line with i = j
    bool no_repeated_pairs = false;     // no pair line whose pair came before
    bool unordered = false;             // i j and j i are one pair, here and in the tally
};

enum class Fault : std::uint8_t {
    none,
    no_number,     // a value was due and the byte is no digit
    leading_zero,  // a value starts with 0 and goes on
    out_of_range,  // the value is outside what its place allows
    no_blank,      // a blank was due after a value
    no_line_end,   // CR LF was due after a value
    no_lf,         // a CR without its LF
    not_end,       // a byte after the last line end
    ended_early,   // the file ends where a pair line was due
    beyond_limit,  // the value is outside the range its constraint gives
    self_pair,     // a pair line with i = j, under no_self_pairs
    repeated_pair, // a pair line whose pair came before, under no_repeated_pairs
};

// The place a value stands in; none for a fault that is no value's (a
// byte after the last line end).
enum class Field : std::uint8_t { none, n, m, weight, first_index, second_index };

// The byte a fault found, where it is no byte: the file's end, or the three
// bytes of a UTF-8 byte-order mark at the file's start.
inline constexpr int end_of_file = -1;
inline constexpr int byte_order_mark = 256;

struct Finding {
    Fault fault;
    Field field;
    bool unordered;      // repeated_pair: pairs were taken unordered
    std::int32_t row;    // a weight's row, 1 or 2
    std::int64_t item;   // a weight's number within its row, from 1;
                         // ended_early: the pair lines there were
    std::int64_t low;    // the range its place allows; ended_early: M
    std::int64_t high;
    std::int64_t value;  // out_of_range: the value, or -1 above 2147483647
    std::int32_t pair[2];  // self_pair, repeated_pair: the line's i and j
    std::uint64_t line;  // where the fault stands, both from 1
    std::uint64_t column;
    int byte;  // the byte found there, end_of_file or byte_order_mark
};

// What a valid test covers.
struct Tally {
    std::int32_t n;
    std::int32_t m;
    std::int32_t least[2];     // the least and the greatest weight of each row
    std::int32_t greatest[2];
    std::int64_t distinct;     // distinct pairs: (i, j) in order, or unordered
    std::int64_t repeated;     // pair lines whose pair came before
                               // (both -1 where they were not counted)
    std::int64_t self_pairs;   // pair lines with i = j
    std::uint64_t bytes;       // the size of the test
};

// Where the pairs and the weights of a test fall, for a picture of it:
// room the caller owns and sets before the check, which fills it as it
// reads (nothing is gathered while pairs is null).  Each axis has side =
// min(N, max_side) bins, index k (1 .. N) in bin (k - 1) * side / N; a
// bin of pairs counts the pair lines (i, j) in it, a diagonal bin's
// self_pairs those of them with i = j, and a weight bin holds the least
// and the greatest weight in it.  The check clears the bins it uses.
struct PictureBins {
    std::uint32_t* pairs;       // max_side * max_side counts, row by row
    std::uint32_t* self_pairs;  // max_side counts: the pair lines with i = j in each diagonal bin
    std::int32_t* lightest[2];  // max_side for each weight row: the least weight in each bin
    std::int32_t* heaviest[2];  // max_side for each weight row: the greatest weight in each bin
    std::int32_t max_side;
    std::int32_t side;  // set by the check
};

struct Check {
    Constraints constraints;  // set by the caller; the check keeps them
    bool count_pairs;         // set by the caller: the tally's distinct and repeated are wanted
    Finding finding;          // fault none: the test is valid
    Tally tally;
    PictureBins bins;  // kept by check_test as the caller set it
    bool memory_failed;       // the error returned was the table's memory, not a read
};

// Reads the handle up to the first fault or to its end; returns 0, or the
// system's error number when a read fails or the pairs' table cannot have
// its memory (the finding is then none).
int check_test(rt::Handle handle, char* buffer, int capacity, Check& check);

// The fault as a person reads it: "NAME:LINE:COLUMN: expected ..., found ...".
void describe(const Finding& finding, const char* name, rt::Text& line);

}  // namespace validator
