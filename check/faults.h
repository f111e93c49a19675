// What a fault of a pair-list test is, where it stands and what was there,
// and its text as a person reads it.  Each field of a finding names one
// thing; the faults that name it say so beside it.
#pragma once

#include "runtime/text.h"

#include <cstdint>

namespace validator {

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
    short_row,     // a weight row ends where a blank was due
    closes_cycle,  // a pair line that joins two joined indices, under tree
    not_tree_m,    // M is not N - 1, under tree
    not_connected, // an index the pairs do not join to index 1, under connected
    degree_above,  // a pair line that takes an index past max_degree
    odd_cycle,     // a pair line that closes an odd cycle, under bipartite
    components_outside,  // the pairs' connected components outside their range, under components
    directed_cycle,      // the pairs as directed edges close a cycle, under acyclic
    cases_not_end,       // a byte after the last of T tests, under cases
    sum_n_above,         // a test's N takes the sum of N past sum_n
    sum_m_above,         // a test's M takes the sum of M past sum_m
};

// The place a value stands in; none for a fault that is no value's (a
// byte after the last line end).
enum class Field : std::uint8_t { none, n, m, weight, first_index, second_index, pair_weight, cases };

// The byte a fault found, where it is no byte: the file's end, or the three
// bytes of a UTF-8 byte-order mark at the file's start.
inline constexpr int end_of_file = -1;
inline constexpr int byte_order_mark = 256;

struct Finding {
    Fault fault;           // none: the test is valid
    Field field;           // the place of the value the fault stands at
    std::uint64_t line;    // where the fault stands, both from 1
    std::uint64_t column;
    int byte;              // the byte there, end_of_file or byte_order_mark
    bool lf;               // no_line_end: a line ends with LF alone, not CR LF
    std::int32_t weight_row;     // field weight: the weight's row, 1 or 2
    std::int64_t weight_number;  // field weight: its number within its row, from 1
    std::int64_t weights_due;    // short_row: N, the weights of a row
    std::int64_t low;            // out_of_range, beyond_limit: the range the
    std::int64_t high;           // value's place or its constraint allows;
                                 // not_tree_m: N - 1; degree_above: D
    std::int64_t value;          // out_of_range, beyond_limit: the value found,
    bool above_int32;            // or a value above 2147483647 (value is 0);
                                 // not_tree_m: M; not_connected: the least
                                 // index not joined to index 1;
                                 // degree_above: the index past D;
                                 // components_outside: the count found,
                                 // its range in low and high
    std::int64_t degree;         // degree_above: the index's degree with the line
    std::uint64_t cycle_line;    // directed_cycle: the line of its last pair, i j
    std::int32_t i;              // self_pair, repeated_pair, closes_cycle, degree_above: the
    std::int32_t j;              // line's indices
    bool unordered;              // repeated_pair: pairs were taken unordered
    std::uint64_t earlier_line;  // repeated_pair: the line where the pair came first
    std::int64_t pair_lines_read;  // ended_early: the pair lines there were
    std::int64_t pair_lines_due;   // ended_early, not_end: M
    // Under cases: the test the fault stands in, from 1 (0: none, a fault of
    // the file's T or its end), and T; sum_n_above, sum_m_above: the sum
    // with this test's value in value, its bound in high.
    std::int64_t case_number;
    std::int64_t cases_due;
};

// The fault as a person reads it: "NAME:LINE:COLUMN: expected ..., found
// ...", with "case K: " after the place where it stands in test K of a
// file of several, and where the file ends within that test, how many of
// the T it holds whole.
void describe(const Finding& finding, const char* name, rt::Text& line);

}  // namespace validator
