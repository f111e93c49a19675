// The words that name a task's constraints, the same in every tool that
// checks a test for one: rows for a tool's table of options, side by side
// in this order, and the Constraints they give.  A new constraint is one
// row here and one line in constraints_of.
#pragma once

#include "validator/check/check.h"

#include "runtime/options.h"

namespace validator {

inline constexpr int constraint_option_count = 8;
inline constexpr rt::Option constraint_options[constraint_option_count] = {
    {"n", rt::Takes::range, "MIN..MAX", "N from MIN to MAX"},
    {"m", rt::Takes::range, "MIN..MAX", "M, the pair lines, from MIN to MAX"},
    {"weight", rt::Takes::range, "MIN..MAX", "every weight of every row from MIN to MAX"},
    {"no-self-pairs", rt::Takes::nothing, nullptr, "no pair line with i = j"},
    {"no-repeated-pairs", rt::Takes::nothing, nullptr, "no pair line whose pair came before"},
    {"unordered", rt::Takes::nothing, nullptr,
     "i j and j i are the same pair, for --no-repeated-pairs and the summary"},
    {"connected", rt::Takes::nothing, nullptr, "the pairs, as undirected edges, join every index 1 .. N"},
    {"tree", rt::Takes::nothing, nullptr, "M = N - 1 and the pairs connected: no cycle, no loop, no pair twice"},
};

// The Constraints of the rows' options, given[0] .. given[7]: the format's
// own where none is given.
inline Constraints constraints_of(const rt::Given* given) {
    auto range = [](const rt::Given& g, Range absent) { return g.given ? Range{g.least, g.most} : absent; };
    Constraints c;
    c.n = range(given[0], c.n);
    c.m = range(given[1], c.m);
    c.weight = range(given[2], c.weight);
    c.no_self_pairs = given[3].given;
    c.no_repeated_pairs = given[4].given;
    c.unordered = given[5].given;
    c.connected = given[6].given;
    c.tree = given[7].given;
    return c;
}

}  // namespace validator
