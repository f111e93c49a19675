// What a process of the set is told first, and what it knows of itself:
// the start every program's main makes, its name, its code's places.
#pragma once

#include <cstdint>

namespace rt {

// The first statement of every program's main, with main's arguments:
// sets what the process needs before its first input or output, so that a
// failed write (to a pipe without a reader, past the file size limit)
// comes back from the call as an error number, on every handle, and never
// ends the process some other way; and keeps the name the program was
// started by, for program_name where the system names no file.
void start(int argc, char** argv);

// The program's file name without its directory.
const char* program_name();

// A code address as an offset from the address the program is loaded at.
std::uint32_t code_offset(const void* address);

}  // namespace rt
