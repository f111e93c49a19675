// The pairs as directed edges i -> j, for --acyclic: each pair line's arc
// kept as the lines come, in a list for each index of the arcs that leave
// it, and at the file's end the search for a directed cycle.  Which cycle
// is named is defined by the lines alone: the least L such that pair lines
// 1 .. L hold a directed cycle, and its line L (the cycle's last line; a
// pair i i is a cycle of its own).  Found by a topological sort (Kahn's:
// the indices that no arc enters taken one by one, each one's arcs taken
// away) of the first L lines, which takes every index exactly where they
// hold no cycle: once over all lines, and where they hold one, by halving
// the span of L, so O((N + M) log M) at most.  From the system, only where
// the word is given: 8 bytes an index and 8 a pair line as the lines are
// read (each index's first arc and the arcs that enter it, side by side,
// so that one base reaches both; each arc's next and its end), 4 more an
// index for the sort's queue.
#pragma once

#include "check/regions.h"

#include <cstdint>

namespace validator {

// An arc, from 1 in the order of the pair lines.
struct Arc {
    std::uint32_t next;  // the arc read before it from the same index (0: none)
    std::uint32_t end;   // its j
};

// An index's arcs.
struct ArcEnds {
    std::uint32_t first;     // its last arc read (0: none)
    std::uint32_t entering;  // the arcs read that enter it
};

struct Arcs {
    ArcEnds* of;           // N + 1, of[k] index k's; null where nothing asks
    Arc* arcs;             // M + 1, the first unused
    std::uint32_t count;   // the arcs read, at most M
};

// Room for the arcs of M = m pair lines among N = n indices, in memory
// (two regions: the indices', N + 1; the arcs): 0, or the system's error
// number.
int arcs_start(Arcs& arcs, Region* memory, std::int32_t n, std::int32_t m);

// The pair line i j's arc.
inline void arcs_take(Arcs& arcs, std::uint32_t i, std::uint32_t j) {
    arcs.of[j].entering++;
    const std::uint32_t arc = ++arcs.count;
    arcs.arcs[arc] = {arcs.of[i].first, j};
    arcs.of[i].first = arc;
}

// The cycle the arcs close, as defined above: found (its line's place among
// the pair lines, from 0, and its pair), none, or the system's error number
// where the sort cannot have its memory.  The arcs' counts are used up.
struct CycleFound {
    int error;
    bool found;
    std::uint64_t arc;
    std::uint32_t i;
    std::uint32_t j;
};
CycleFound first_cycle(const Arcs& arcs, std::int32_t n);

}  // namespace validator
