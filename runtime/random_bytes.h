// The system's source of random numbers (the POSIX side only).
#pragma once

namespace rt {

// size bytes from the system's source of random numbers, for what must
// differ from run to run and from machine to machine (an identifier).
int sys_random_bytes(void* bytes, int size);

}  // namespace rt
