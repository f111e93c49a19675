// The words that name a test's layout of the pair-list family, the same
// in every tool that reads a test: three rows for a tool's table of
// options, side by side in this order, and the Format they give.
#pragma once

#include "validator/check/check.h"

#include "runtime/options.h"

namespace validator {

inline constexpr int format_option_count = 3;
inline constexpr rt::Option eol_option = {"eol", rt::Takes::choice, "crlf|lf",
                                          "the line end after every line (crlf unless given)"};
inline constexpr rt::Option weight_rows_option = {"weight-rows", rt::Takes::choice, "0|1|2",
                                                  "the rows of N weights after the first line (2 unless given)"};
inline constexpr rt::Option pair_weight_option = {"pair-weight", rt::Takes::range, "MIN..MAX",
                                                  "each pair line is i j w, w from MIN to MAX"};

// The Format of the three rows' options, given[0] .. given[2]: the
// format the generators write where none is given.
inline Format format_of(const rt::Given* given) {
    Format format;
    if (given[0].given) format.lf = given[0].least == 1;
    if (given[1].given) format.weight_rows = given[1].least;
    if (given[2].given) {
        format.pair_weight = true;
        format.pair_weights = {given[2].least, given[2].most};
    }
    return format;
}

}  // namespace validator
