/*
 * Sets up, serves and closes the optional consumers of the pair lines. extras_start gets the
 * memory of those the rules ask for and marks them present by their pointers. As the lines are
 * read, the looked-up stops and takes turn the table's run-time counting and order into template
 * arguments, and a PairStep carries what the stop found to the take. At the end extras_end judges
 * the rules that need the whole input, and extras_tally reads the counts from the same arrays, so
 * both come before extras_release.
 */
#include "consumers.h"

namespace validator {

int extras_start(Extras& extras, ExtrasMemory& memory, const Options& options, std::int32_t n, std::int32_t m,
                 std::uint64_t first_line) {
    const Constraints& rules = options.constraints;
    // A max_degree of 0 is a bound in force, and only a negative one asks for nothing; a
    // components range equal to the format's asks for nothing either.
    const bool any = rules.connected || rules.tree || !(rules.components == format_components) ||
                     rules.max_degree >= 0 || rules.bipartite || rules.acyclic;
    if (!any) {
        // None asked for, none was ever present: as the check's start left
        // them, zeroed, but for these.
        extras.watcher = options.watcher;
        extras.first_line = first_line;
        return 0;
    }
    // Clears every pointer first, since the set below is worked out from which of them are not
    // null.
    extras = {};
    extras.watcher = options.watcher;
    extras.first_line = first_line;
    // One forest serves all three rules, so it is got once even where several are given.
    if (rules.connected || rules.tree || !(rules.components == format_components)) {
        int error = joins_start(extras.joins, memory.regions[0], n);
        if (error != 0) return error;
    }
    if (rules.max_degree >= 0) {
        int error = degrees_start(extras.degrees, memory.regions[1], n, rules.max_degree);
        if (error != 0) return error;
    }
    if (rules.bipartite) {
        int error = colours_start(extras.colours, memory.regions[2], n);
        if (error != 0) return error;
    }
    if (rules.acyclic) {
        int error = arcs_start(extras.arcs, memory.regions + 3, n, m);
        if (error != 0) return error;
    }
    extras.set = std::uint8_t((extras.joins.forest != nullptr ? joins_set : 0) |
                              (extras.degrees.of != nullptr ? degrees_set : 0) |
                              (extras.colours.nodes != nullptr ? colours_set : 0) |
                              (extras.arcs.of != nullptr ? arcs_set : 0));
    return 0;
}

// The pointers in extras lead into these regions, so they are cleared along with them.
void extras_release(Extras& extras, ExtrasMemory& memory) {
    for (Region& region : memory.regions) region_release(region);
    extras = {};
}

Fault table_stops_looked_up(const PairTable& table, PairCounts& counts, const Constraints& rules,
                               std::uint32_t i, std::uint32_t j, PairStep& step) {
    switch (table.counting) {
    // A list is counted only after the reading, so no line can be stopped by it here.
    case Counting::none:
    case Counting::list: break;
    case Counting::bits:
        return table.unordered ? table_stops<Counting::bits, true>(table, counts, rules, i, j, step)
                               : table_stops<Counting::bits, false>(table, counts, rules, i, j, step);
    case Counting::logged:
        return table.unordered ? table_stops<Counting::logged, true>(table, counts, rules, i, j, step)
                               : table_stops<Counting::logged, false>(table, counts, rules, i, j, step);
    }
    return Fault::none;
}

void table_takes_looked_up(PairTable& table, const PairStep& step, std::uint32_t i, std::uint32_t j) {
    switch (table.counting) {
    case Counting::none: break;
    // The order is passed as false for bits and logged because their takes use only the bit and
    // key the stop left in the step; only a list still forms its entry from i and j, and so needs
    // the order.
    case Counting::bits: table_takes<Counting::bits, false>(table, step, i, j); break;
    case Counting::logged: table_takes<Counting::logged, false>(table, step, i, j); break;
    case Counting::list:
        if (table.unordered) table_takes<Counting::list, true>(table, step, i, j);
        else table_takes<Counting::list, false>(table, step, i, j);
        break;
    }
}

}  // namespace validator

namespace validator {

void extras_explain(const Extras& extras, Fault fault, std::uint32_t i, std::uint32_t j, Finding& f) {
    if (fault == Fault::degree_above) {
        const DegreesAfter after = degrees_after(extras.degrees, i, j);
        const std::uint32_t index = index_above(extras.degrees, i, j, after);
        f.value = index;
        f.degree = index == i ? after.i : after.j;
        f.high = extras.degrees.most;
    }
}

EndFinding extras_end(Extras& extras, const Constraints& rules, std::int32_t n, Finding& f) {
    // The joins are whole only at the file's end: an index apart from
    // index 1 is a fault there.
    if (rules.connected && extras.joins.joined != std::int64_t(n) - 1) {
        f.value = forest_first_apart(extras.joins.forest, n);
        return {Fault::not_connected, 0};
    }
    // Each join lowers the number of sets by one: N = 5 with 3 joins leaves 2 components. The
    // number means something only where the forest is present.
    const std::int64_t components = std::int64_t(n) - extras.joins.joined;
    if (extras.joins.forest != nullptr && (components < rules.components.low || components > rules.components.high)) {
        f.value = components;
        f.low = rules.components.low;
        f.high = rules.components.high;
        return {Fault::components_outside, 0};
    }
    // The arcs: the cycle whose last line comes first.
    if (extras.arcs.of != nullptr) {
        const CycleFound cycle = first_cycle(extras.arcs, n);
        // The error comes with Fault::none, so the caller has to look at both fields before it
        // takes the test as valid.
        if (cycle.error != 0) return {Fault::none, cycle.error};
        if (cycle.found) {
            f.i = std::int32_t(cycle.i);
            f.j = std::int32_t(cycle.j);
            f.cycle_line = extras.first_line + cycle.arc;
            return {Fault::directed_cycle, 0};
        }
    }
    return {Fault::none, 0};
}

// The components are given wherever the forest was kept, so under connected or tree as well.
void extras_tally(const Extras& extras, std::int32_t n, Tally& t) {
    t.greatest_degree = extras.degrees.of != nullptr ? std::int64_t(greatest_degree(extras.degrees, n)) : -1;
    t.components = extras.joins.forest != nullptr ? std::int64_t(n) - extras.joins.joined : -1;
}

}  // namespace validator
