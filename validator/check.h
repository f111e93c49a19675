// The strict check of one pair-list test, read once from start to end
// through a block buffer the caller owns: M + 3 lines, `N M`, two rows of
// N weights, M pair lines `i j`, one blank between values, CR LF after
// every line and nothing after the last, plain decimal numbers within a
// signed 32-bit integer, N >= 1, weights >= 1, 1 <= i, j <= N.  The check
// stops at the first fault and records where it stands and what was there;
// on a valid test it records what the test covers.  Nothing here allocates.
#pragma once

#include "runtime/runtime.h"

#include <cstdint>

// Bytes looked at ahead of a line's first value without a look at the
// block's end: the longest pair line, two ten-digit indices with their
// blank and CR LF, and the eight-byte reads past it.  The buffer holds
// capacity + lookahead bytes, and capacity is at least lookahead.
inline constexpr int lookahead = 32;

// Distinct pairs are counted exactly, with one bit for every pair (i, j),
// while N * N bits fit: N up to 4096, 2 MiB.
inline constexpr std::int32_t max_counted_n = 4096;

enum class Fault : std::uint8_t {
    none,
    no_number,     // a value was due and the byte is no digit
    leading_zero,  // a value starts with 0 and goes on
    out_of_range,  // the value is outside what its place allows
    no_blank,      // a blank was due after a value
    no_line_end,   // CR LF was due after a value
    no_lf,         // a CR without its LF
    not_end,       // a byte after the last line end
};

// The place a value stands in.
enum class Field : std::uint8_t { n, m, weight, first_index, second_index };

struct Finding {
    Fault fault;
    Field field;
    std::int32_t row;    // a weight's row, 1 or 2
    std::int64_t item;   // a weight's number within its row, from 1
    std::int64_t low;    // the range its place allows
    std::int64_t high;
    std::int64_t value;  // out_of_range: the value, or -1 above 2147483647
    std::uint64_t line;  // where the fault stands, both from 1
    std::uint64_t column;
    int byte;  // the byte found there, or -1 for the end of the file
};

// What a valid test covers.
struct Tally {
    std::int32_t n;
    std::int32_t m;
    std::int32_t least[2];     // the least and the greatest weight of each row
    std::int32_t greatest[2];
    bool counted;              // N <= max_counted_n: distinct and repeated are known
    std::int64_t distinct;     // distinct pairs (i, j), in order
    std::int64_t repeated;     // pair lines whose pair came before
    std::int64_t same;         // pair lines with i = j
    std::uint64_t bytes;       // the size of the test
};

// Where the pairs and the weights of a test fall, for a picture of it:
// room the caller owns and sets before the check, which fills it as it
// reads (nothing is gathered while pairs is null).  Each axis has side =
// min(N, max_side) bins, index k (1 .. N) in bin (k - 1) * side / N; a
// bin of pairs counts the pair lines (i, j) in it, a weight bin holds the
// greatest weight in it.  The check clears the bins it uses.
struct PictureBins {
    std::uint32_t* pairs;      // max_side * max_side counts, row by row
    std::int32_t* weights[2];  // max_side for each weight row
    std::int32_t max_side;
    std::int32_t side;  // set by the check
};

struct Check {
    Finding finding;  // fault none: the test is valid
    Tally tally;
    PictureBins bins;  // kept by check_test as the caller set it
};

// Reads the handle up to the first fault or to its end; returns 0, or the
// system's error number when a read fails (the finding is then none).
int check_test(rt::Handle handle, char* buffer, int capacity, Check& check);

// The fault as a person reads it: "NAME:LINE:COLUMN: expected ..., found ...".
void describe(const Finding& finding, const char* name, rt::Text& line);
