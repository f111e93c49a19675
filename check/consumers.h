// What a pair line is handed to once its two indices are read, as the
// Task selects: the tally's counts always, the table of the pairs seen
// (Counting::none where nothing asks for it), and the extras, each present
// only where it is asked for: the joins of the indices (--connected,
// --tree, --components), the degree of each index (--max-degree), the two
// colours (--bipartite), the arcs (--acyclic) and a tool's watcher (the
// picture's bins).  A line is taken in
// two steps: every consumer's stops first, which look and change nothing
// (each takes its consumer as const), then every consumer's takes; so a
// line that one of them stops is left as it was for its reading again
// value by value, which finds the same stop.
#pragma once

#include "check/arcs.h"
#include "check/check.h"
#include "check/colours.h"
#include "check/degrees.h"
#include "check/joins.h"
#include "check/pair_table.h"
#include "check/tally.h"

namespace validator {

// The consumers beyond the table, looked at only in a reading of their
// own (Reading::extras), so that the reading without them stays as it
// was.
struct Extras {
    Joins joins;       // connected, tree, components: present where joins.forest is
    Degrees degrees;   // max_degree: present where degrees.of is
    Colours colours;   // bipartite: present where colours.nodes is
    Arcs arcs;         // acyclic: present where arcs.of is
    Watcher* watcher;  // null: none
    std::uint64_t first_line;  // the line of the first pair line
    std::uint8_t set;  // the ones present, as ExtraSet bits; the watcher apart
};

// Their memory from the system, apart from them.
struct ExtrasMemory {
    Region regions[5];
};

// The extras a reading looks at, a bit each.  A reading of its own is made
// for each that a word asks for alone, in which it is looked at with no
// test; any other set is read by the reading of all of them, which looks
// at each only where it is present, and takes the watcher.
enum ExtraSet : std::uint8_t {
    joins_set = 1,
    degrees_set = 2,
    colours_set = 4,
    arcs_set = 8,
    all_extras = 0xFF,
};
template <std::uint8_t... sets>
struct ExtraSets {};
using OwnReadings = ExtraSets<joins_set, degrees_set, colours_set, arcs_set>;

// Each extra's memory, from the system only where the task asks for it:
// 0, or the system's error number.  extras_release hands back whatever
// was got.
int extras_start(Extras& extras, ExtrasMemory& memory, const Options& options, std::int32_t n, std::int32_t m,
                 std::uint64_t first_line);
void extras_release(Extras& extras, ExtrasMemory& memory);

// What the finding of an extra's fault at a pair line i j names beyond the
// pair, from the extras as the line found them.
void extras_explain(const Extras& extras, Fault fault, std::uint32_t i, std::uint32_t j, Finding& f);

// The rules of the whole input, once the file's end is found: the fault
// they find there (Fault::none for none), what it names into f; or a
// system's error number (0 for none) where one needs memory it cannot
// have.
struct EndFinding {
    Fault fault;
    int error;
};
EndFinding extras_end(Extras& extras, const Constraints& rules, std::int32_t n, Finding& f);

// What the extras add to the tally of a valid test.
void extras_tally(const Extras& extras, std::int32_t n, Tally& t);

// A reading of the pair lines, fixed for a test, each a reading of its own
// so that the loop over the lines makes no choice the test makes once.
// The extras' readings read the indices the long way, and those of one
// extra count nothing; the reading of all extras looks up the table's
// counting and order on each line in place of `counting` and
// `unordered`: beside the extras' work these cost little, and they keep
// the readings few.
struct Reading {
    Counting counting;
    bool unordered;
    bool short_indices;  // N <= short_index_bound
    std::uint8_t extras;  // ExtraSet: none, one, or all_extras
    bool lf;             // the pair line's end: LF alone, not CR LF
    bool pair_weight;    // a pair weight after the indices
};

// What a pair line's stops found, for its takes.
struct PairStep {
    KeyBit bit;            // Counting::bits, logged
    std::uint64_t key;
    std::uint32_t root_i;  // the joins: the roots of the indices' sets
    std::uint32_t root_j;
    DegreesAfter degrees;
    ColourRoot colour_i;   // the colours: the roots of the indices' sets
    ColourRoot colour_j;
};

// ---- the table ---------------------------------------------------------------
// A list is never full here: the reading makes room before it hands a
// line over.

template <Counting counting, bool unordered>
inline Fault table_stops(const PairTable& table, PairCounts& counts, const Constraints& rules, std::uint32_t i,
                            std::uint32_t j, PairStep& step) {
    if constexpr (counting == Counting::bits || counting == Counting::logged) {
        step.key = table_key<unordered>(i, j, table.n);
        step.bit = key_bit(table, step.key);
        if (step.bit.before) [[unlikely]] {
            // A logged reading is one under no_repeated_pairs.
            if (counting == Counting::logged || rules.no_repeated_pairs) return Fault::repeated_pair;
            counts.repeated++;
        }
    }
    return Fault::none;
}

template <Counting counting, bool unordered>
inline void table_takes(PairTable& table, const PairStep& step, std::uint32_t i, std::uint32_t j) {
    if constexpr (counting == Counting::list) {
        list_add<unordered>(table, i, j);  // counted after the reading
    } else if constexpr (counting != Counting::none) {
        // A pair that came before leaves its bit as it was; a logged
        // reading stops at the first repeat, so the log holds each key
        // once.
        bit_take(step.bit);
        if constexpr (counting == Counting::logged) *table.log_end++ = std::uint32_t(step.key);
    }
}

// The same with the table's counting and order looked up.
__attribute__((noinline)) Fault table_stops_looked_up(const PairTable& table, PairCounts& counts,
                                                         const Constraints& rules, std::uint32_t i, std::uint32_t j,
                                                         PairStep& step);
__attribute__((noinline)) void table_takes_looked_up(PairTable& table, const PairStep& step, std::uint32_t i,
                                                     std::uint32_t j);

// ---- the extras ----------------------------------------------------------------

// Whether a reading of the set looks at the extra: always in its own
// reading, where it is present in the reading of all.
template <std::uint8_t set>
inline bool looks_at(ExtraSet extra, const void* present) {
    if constexpr (set == all_extras) return present != nullptr;
    return (set & extra) != 0;
}

template <std::uint8_t set>
inline Fault extra_stops(const Extras& extras, const Constraints& rules, std::uint32_t i, std::uint32_t j,
                         PairStep& step) {
    if (looks_at<set>(joins_set, extras.joins.forest)) {
        step.root_i = forest_root(extras.joins.forest, i);
        step.root_j = forest_root(extras.joins.forest, j);
        if (step.root_i == step.root_j && rules.tree) return Fault::closes_cycle;
    }
    if (looks_at<set>(colours_set, extras.colours.nodes)) {
        step.colour_i = colour_root(extras.colours.nodes, i);
        step.colour_j = colour_root(extras.colours.nodes, j);
        if (closes_odd_cycle(step.colour_i, step.colour_j)) return Fault::odd_cycle;
    }
    if (looks_at<set>(degrees_set, extras.degrees.of)) {
        step.degrees = degrees_after(extras.degrees, i, j);
        if (degree_above(extras.degrees, step.degrees)) return Fault::degree_above;
    }
    return Fault::none;
}

template <std::uint8_t set>
inline void extra_takes(Extras& extras, const PairStep& step, std::uint32_t i, std::uint32_t j) {
    if (looks_at<set>(joins_set, extras.joins.forest) && step.root_i != step.root_j) {
        forest_join(extras.joins.forest, step.root_i, step.root_j);
        extras.joins.joined++;
    }
    if (looks_at<set>(degrees_set, extras.degrees.of)) degrees_take(extras.degrees, i, j, step.degrees);
    if (looks_at<set>(colours_set, extras.colours.nodes)) colours_join(extras.colours.nodes, step.colour_i, step.colour_j);
    if (looks_at<set>(arcs_set, extras.arcs.of)) arcs_take(extras.arcs, i, j);
    if (set == all_extras && extras.watcher != nullptr) extras.watcher->pair(std::int32_t(i), std::int32_t(j));
}

// ---- a pair line ----------------------------------------------------------------

// The rules of one pair line's pair, i and j, and what it is counted and
// joined as, in two steps.  The stops, in the order their faults take
// where a line has several, look at each consumer as const: they change
// only the tally's counts, which no stop looks at and which a test with a
// fault does not use, so that a line stopped here is found the same when
// it is read again.  Then the takes.
template <Reading reading>
__attribute__((always_inline)) inline Fault take_pair(PairTable& table, PairCounts& counts, Extras& extras,
                                                      const Constraints& rules, std::uint32_t i, std::uint32_t j) {
    constexpr bool looked_up = reading.extras == all_extras;
    PairStep step;
    const PairTable& table_seen = table;
    if (i == j) [[unlikely]] {
        if (rules.no_self_pairs) return Fault::self_pair;
        counts.self_pairs++;
    }
    if constexpr (reading.extras != 0) {
        const Fault stop = extra_stops<reading.extras>(extras, rules, i, j, step);
        if (stop != Fault::none) return stop;
    }
    if constexpr (looked_up) {
        const Fault stop = table_stops_looked_up(table_seen, counts, rules, i, j, step);
        if (stop != Fault::none) return stop;
        table_takes_looked_up(table, step, i, j);
    } else {
        const Fault stop = table_stops<reading.counting, reading.unordered>(table_seen, counts, rules, i, j, step);
        if (stop != Fault::none) return stop;
        table_takes<reading.counting, reading.unordered>(table, step, i, j);
    }
    if constexpr (reading.extras != 0) extra_takes<reading.extras>(extras, step, i, j);
    return Fault::none;
}

}  // namespace validator
