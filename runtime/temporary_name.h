// The name of a file of the run's own beside another, for writing it
// whole before it takes that other's name.
#pragma once

#include <cstdint>

namespace rt {

// The name of a temporary file beside path, for each side's
// sys_create_temporary: path.PROCESS.COUNT.tmp; false when it does not fit.
bool temporary_name(const char* path, std::uint64_t process, unsigned count, char* name, int size);

}  // namespace rt
