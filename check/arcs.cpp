#include "arcs.h"

namespace validator {

int arcs_start(Arcs& arcs, Region* memory, std::int32_t n, std::int32_t m) {
    arcs = {};
    int error = region_get(memory[0], (std::uint64_t(n) + 1) * sizeof(ArcEnds));
    if (error == 0) error = region_get(memory[1], (std::uint64_t(m) + 1) * sizeof(Arc));
    if (error != 0) return error;
    arcs.of = static_cast<ArcEnds*>(memory[0].memory);
    arcs.arcs = static_cast<Arc*>(memory[1].memory);
    return 0;
}

namespace {

// Whether the arcs 1 .. lines hold a directed cycle, by Kahn's sort with
// the arcs that enter each index as counted, through queue (N entries);
// the counts are used up.  A sort of all the arcs looks at no arc's place.
template <bool all>
bool holds_cycle(const Arcs& arcs, std::int32_t n, std::uint32_t lines, std::uint32_t* queue) {
    ArcEnds* const of = arcs.of;
    std::uint32_t tail = 0;
#pragma GCC unroll 4
    for (std::int32_t k = 1; k <= n; k++)
        if (of[k].entering == 0) queue[tail++] = std::uint32_t(k);
    for (std::uint32_t head = 0; head < tail; head++) {
        for (std::uint32_t arc = of[queue[head]].first; arc != 0; arc = arcs.arcs[arc].next) {
            if (!all && arc > lines) continue;  // a later line's
            const std::uint32_t end = arcs.arcs[arc].end;
            if (--of[end].entering == 0) queue[tail++] = end;
        }
    }
    return tail < std::uint32_t(n);
}

// The arcs 1 .. lines that enter each index, counted anew.
void count_entering(const Arcs& arcs, std::int32_t n, std::uint32_t lines) {
    for (std::int32_t k = 0; k <= n; k++) arcs.of[k].entering = 0;
    for (std::uint32_t arc = 1; arc <= lines; arc++) arcs.of[arcs.arcs[arc].end].entering++;
}

}  // namespace

CycleFound first_cycle(const Arcs& arcs, std::int32_t n) {
    CycleFound found = {};
    Region work = {};
    found.error = region_get(work, std::uint64_t(n) * sizeof(std::uint32_t));
    if (found.error != 0) return found;
    std::uint32_t* queue = static_cast<std::uint32_t*>(work.memory);
    const std::uint32_t count = arcs.count;
    if (holds_cycle<true>(arcs, n, count, queue)) {
        // The least L whose lines hold one: above low, at most high.
        std::uint32_t low = 0;
        std::uint32_t high = count;
        while (high - low > 1) {
            const std::uint32_t middle = low + (high - low) / 2;
            count_entering(arcs, n, middle);
            if (holds_cycle<false>(arcs, n, middle, queue)) high = middle;
            else low = middle;
        }
        found.found = true;
        found.arc = high - 1;
        found.j = arcs.arcs[high].end;
        // Its i: the index whose list holds it.
        for (std::int32_t k = 1; k <= n && found.i == 0; k++)
            for (std::uint32_t arc = arcs.of[k].first; arc != 0; arc = arcs.arcs[arc].next)
                if (arc == high) found.i = std::uint32_t(k);
    }
    region_release(work);
    return found;
}

}  // namespace validator
