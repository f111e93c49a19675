// One highways instance: read and checked into the positions array, the
// shortest inner gap chosen, and a line for a person about what was wrong.
#pragma once

#include "reader.h"
#include "runtime/text.h"

#include <cstdint>

namespace solver {

inline constexpr std::int32_t max_points = 50000;
inline constexpr std::int32_t max_position = 1000000000;
inline constexpr int invalid_input = 239;

// The constraint a failed check found broken.
enum class Fault {
    none,
    read_failed,     // the system's error number
    not_a_number,    // 106
    count_out_of_range,
    not_increasing,
    above_range,
};

// What the check found; on a failure, the number at fault.
struct Check {
    int code;  // 0, invalid_input, 106 or the system's error number
    Fault fault;
    std::int32_t n;
    std::int32_t point;     // 0 for N itself
    std::int32_t value;     // the number at fault
    std::int64_t line;      // where the number at fault starts
    std::int32_t k;         // for n >= 4 on success: the chosen gap, choose_gap's k
    bool at_end;            // the number at fault was missing
    bool first;             // it starts at the first byte of the file
    bool cut;               // its run of characters goes on after it: a number ends after 32
    std::int32_t before;    // characters of its run before it, when it is the rest of a cut one
    char text[max_number_length];
    int length;
};

// Reads N and the positions of points 2 .. N into positions[1 .. N]
// (positions[1] is 0) and checks every constraint: each position as it
// comes, the range once all are read; the shortest gap is kept on the way.
// Nothing after the last position is read.  Returns check.code.
int check_instance(Reader& in, std::int32_t* positions, Check& check);

// The gap k in 3 .. n - 1 between points k - 1 and k that is shortest, the
// lowest on ties; for n >= 4.  check_instance keeps it as the positions
// come; this finds it from the positions.
std::int32_t choose_gap(const std::int32_t* positions, std::int32_t n);

// The line for standard error about a failed check, after "name:".
void describe(const Check& check, const std::int32_t* positions, const char* name, rt::Text& line);

}  // namespace solver
