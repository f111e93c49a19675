// The two colours of the indices, for --bipartite: the pairs as
// undirected edges, a union-find of the indices 1 .. N in which each index
// also knows whether its colour is its parent's (flip 0) or the other one
// (flip 1); a pair joins two sets with its ends of other colours, and a
// pair whose ends are in one set with one colour closes an odd cycle (a
// pair i i is one).  8 bytes an index in one array from the system,
// zeroed: N sets of one index each, as in the joins (joins.h); roots by
// path halving, sets joined by size.
#pragma once

#include "check/regions.h"

#include <cstdint>

namespace validator {

struct ColourNode {
    std::int32_t up;     // above 0: the parent; 0 or below: a root of 1 - up indices
    std::uint32_t flip;  // 1 where the index's colour is not its parent's
};

struct Colours {
    ColourNode* nodes;  // null where nothing asks
};

// The array for N = n, in memory: 0, or the system's error number.
inline int colours_start(Colours& colours, Region& memory, std::int32_t n) {
    colours = {};
    void* start = nullptr;
    int error = random_access_get(memory, (std::uint64_t(n) + 1) * sizeof(ColourNode), &start);
    if (error != 0) return error;
    colours.nodes = static_cast<ColourNode*>(start);
    return 0;
}

// An index's root and whether its colour is the root's (flip 0).  Path
// halving moves entries nearer their root with their flips made
// relative to it, and never changes a set or a colour: what a stopped
// line leaves.
struct ColourRoot {
    std::uint32_t root;
    std::uint32_t flip;
    std::int32_t up;  // the root's entry, as read on the way: 1 - its set's indices
};
inline ColourRoot colour_root(ColourNode* nodes, std::uint32_t k) {
    std::uint32_t flip = 0;
    for (;;) {
        const std::int32_t up = nodes[k].up;
        if (up <= 0) return {k, flip, up};
        const std::int32_t grand = nodes[up].up;
        if (grand <= 0) return {std::uint32_t(up), flip ^ nodes[k].flip, grand};
        nodes[k].flip ^= nodes[up].flip;
        nodes[k].up = grand;
        flip ^= nodes[k].flip;
        k = std::uint32_t(grand);
    }
}

// Whether a pair whose ends have these roots closes an odd cycle: one set,
// one colour.
inline bool closes_odd_cycle(ColourRoot a, ColourRoot b) { return a.root == b.root && a.flip == b.flip; }

// The pair taken: two sets joined, the smaller under the other, with its
// colour such that the pair's ends are of other colours.  The roots'
// entries are as colour_root read them: nothing changes a root between.
inline void colours_join(ColourNode* nodes, ColourRoot a, ColourRoot b) {
    if (a.root == b.root) return;
    const bool a_smaller = a.up > b.up;
    const std::uint32_t small = a_smaller ? a.root : b.root;
    const std::uint32_t large = a.root ^ b.root ^ small;
    nodes[large].up = a.up + b.up - 1;
    nodes[small].up = std::int32_t(large);
    nodes[small].flip = a.flip ^ b.flip ^ 1;
}

}  // namespace validator
