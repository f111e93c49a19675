#include "tools/validate/held_lines.h"

#include "runtime/memory.h"

#include <cerrno>
#include <cstring>

namespace validator {

// The start area: a file's own line, or a few tests' rows, never ask the
// system for memory.
static constexpr std::uint64_t start_room = 4096;
static char start_area[start_room];

static char* area(HeldLines& held) { return held.bytes != nullptr ? held.bytes : start_area; }

// Room for needed bytes: twice the room there is, or what is needed where
// that is more, up to what the process can have.
static int grow(HeldLines& held, std::uint64_t needed) {
    std::uint64_t can_have = 0;
    rt::sys_memory_limit(&can_have);
    if (needed > can_have) return ENOMEM;
    const std::uint64_t had = held.room < start_room ? start_room : held.room;
    std::uint64_t room = had > can_have / 2 ? can_have : 2 * had;
    if (room < needed) room = needed;
    void* memory = nullptr;
    const int error = rt::sys_reserve(room, &memory);
    if (error != 0) return error;
    std::memcpy(memory, area(held), std::size_t(held.size));
    if (held.bytes != nullptr) rt::sys_release(held.bytes, held.room);
    held.bytes = static_cast<char*>(memory);
    held.room = room;
    return 0;
}

void held_put(HeldLines& held, const char* bytes, std::uint64_t size) {
    if (held.error != 0) return;
    if (held.room == 0) held.room = start_room;
    if (size > held.room - held.size) {
        // The sum cannot wrap: size is one line's, held.size at most room.
        const int error = grow(held, held.size + size);
        if (error != 0) {
            held.error = error;
            return;
        }
    }
    std::memcpy(area(held) + held.size, bytes, std::size_t(size));
    held.size += size;
}

void held_write(HeldLines& held, rt::Output& out) {
    const char* at = area(held);
    for (std::uint64_t left = held.size; left > 0;) {
        const int part = left > 65536 ? 65536 : int(left);
        rt::out_put(out, at, part);
        at += part;
        left -= std::uint64_t(part);
    }
    held.size = 0;
}

void held_drop(HeldLines& held) {
    held.size = 0;
    held.error = 0;
}

}  // namespace validator
