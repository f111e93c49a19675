// Memory straight from the system, for a table that grows with its input,
// and what the system allows of it; nothing else in the set allocates.
#pragma once

#include <cstdint>

namespace rt {

// Zeroed memory of the given size straight from the system, for a table
// that grows with its input: 0 and its address, or the system's error
// number.  Handed back with sys_release, with the same size.
int sys_reserve(std::uint64_t bytes, void** memory);
void sys_release(void* memory, std::uint64_t bytes);

// The memory the process can have, the least of the limits the system
// sets: the machine's physical memory, the limit of its address space
// (RLIMIT_AS) and the memory limit of its control group (cgroup v2
// memory.max, of its own group and those above it).  Which one is the
// least comes back, and its bytes into bytes; none, and the largest
// count, where the system tells of none.
enum class MemoryLimit : std::uint8_t { none, physical, address_space, control_group };
MemoryLimit sys_memory_limit(std::uint64_t* bytes);

// Asks the system to back a table that is read and written at random with
// pages of large_page bytes, where it can (Linux's transparent huge pages
// on request): one page fault in place of one for every 4 KiB touched.
// Only advice: where it is not taken, nothing changes but the speed.  The
// table starts at a multiple of large_page.
inline constexpr std::uint64_t large_page = 2 * 1024 * 1024;
void sys_advise_large_pages(void* table, std::uint64_t bytes);

}  // namespace rt
