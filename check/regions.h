// The check's memory from the system, in one place: a region of zeroed
// memory for a table that grows with its input (the pairs seen, the joins
// of the indices, ...), got only where the table is asked for and handed
// back before the check returns.
#pragma once

#include <cstdint>

namespace validator {

struct Region {
    void* memory;
    std::uint64_t bytes;
};

// bytes of zeroed memory into r: 0, or the system's error number.  A
// region r holds already is used again where it has the room, its first
// bytes zeroed (the tests of a file of several take their tables from one
// region each, not one a test), and handed back for a larger one where it
// has not.
int region_get(Region& r, std::uint64_t bytes);
void region_release(Region& r);

// bytes of a table that is read and written at random, into r: a table
// of more than half a large page at a multiple of one, in room of one
// more, asked for on large pages, so that its first touches cost one page
// fault for each large page, not one for each 4 KiB.  0 and where it
// starts, or the system's error number.
int random_access_get(Region& r, std::uint64_t bytes, void** start);

}  // namespace validator
