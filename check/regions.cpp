/*
 * Keeps one block of system memory per Region and hands it out zeroed, again and again, reserving
 * anew only when a request outgrows it. A plain request starts at the block's first byte; a large
 * random-access one starts at the first large-page boundary inside it. The Region records what was
 * reserved, not what was last asked for, and its release depends on that.
 */
#include "regions.h"

#include "runtime/memory.h"

#include <cstring>

namespace validator {

int region_get(Region& r, std::uint64_t bytes) {
    if (r.memory != nullptr) {
        if (r.bytes >= bytes) {
            // Only the bytes asked for are cleared, and r.bytes keeps the full size, so a later
            // larger request can still fit.
            std::memset(r.memory, 0, bytes);
            return 0;
        }
        region_release(r);
    }
    void* memory = nullptr;
    int error = rt::sys_reserve(bytes, &memory);
    if (error != 0) return error;
    r = {memory, bytes};
    return 0;
}

void region_release(Region& r) {
    if (r.memory != nullptr) rt::sys_release(r.memory, r.bytes);
    // Emptied, so that a second release does nothing and a failed reserve in region_get leaves no
    // stale pointer.
    r = {};
}

// The next multiple of unit, or bytes itself if it is one: 5 by 4 gives 8, and 8 stays 8.
static std::uint64_t round_up(std::uint64_t bytes, std::uint64_t unit) { return (bytes + unit - 1) / unit * unit; }

int random_access_get(Region& r, std::uint64_t bytes, void** start) {
    const bool large = bytes > rt::large_page / 2;
    const std::uint64_t pages = round_up(bytes, rt::large_page);
    if (r.memory != nullptr) {
        const std::uintptr_t held = reinterpret_cast<std::uintptr_t>(r.memory);
        const std::uintptr_t at = large ? std::uintptr_t(round_up(held, rt::large_page)) : held;
        // What the alignment skips counts against the room: with 100 bytes skipped, a region of
        // 1000 holds a table of at most 900.
        if (at - held + bytes <= r.bytes) {
            std::memset(reinterpret_cast<void*>(at), 0, bytes);
            *start = reinterpret_cast<void*>(at);
            return 0;
        }
        region_release(r);
    }
    // Rounding the start up skips less than one large page, so the extra one leaves all of pages
    // behind the aligned start.
    int error = region_get(r, large ? pages + rt::large_page : bytes);
    if (error != 0) return error;
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(r.memory);
    if (large) {
        at = std::uintptr_t(round_up(at, rt::large_page));
        rt::sys_advise_large_pages(reinterpret_cast<void*>(at), pages);
    }
    *start = reinterpret_cast<void*>(at);
    return 0;
}

}  // namespace validator
