// Lines of standard output held back until the file they tell of is known
// valid: a row for each test of a file of several goes out only once the
// whole file has been read and holds to every rule, so that a reader of
// the table never takes the tests before a fault for checked ones.  The
// bytes start in a small area of the program's own and grow, doubling,
// in memory from the system (rt::sys_reserve), never past what the
// process can have (rt::sys_memory_limit): a request beyond that fails
// as the system's failure would, with its error number, before any page
// is touched.
#pragma once

#include "runtime/output.h"
#include "runtime/text.h"

#include <cstdint>

namespace validator {

struct HeldLines {
    char* bytes;           // null: the start area
    std::uint64_t size;    // the bytes held
    std::uint64_t room;    // their room, bytes from the system where bytes is not null
    int error;             // sticky: 0, or the error number of a growth that failed
};

// The bytes after those held; on a failure of the memory, nothing more is
// taken until held_drop, and error says why.
void held_put(HeldLines& held, const char* bytes, std::uint64_t size);
inline void held_put_text(HeldLines& held, const char* text) {
    held_put(held, text, std::uint64_t(rt::text_length(text)));
}

// The held bytes into out, then none held.
void held_write(HeldLines& held, rt::Output& out);

// None held, the error with them; the room kept for the next file.
void held_drop(HeldLines& held);

}  // namespace validator
