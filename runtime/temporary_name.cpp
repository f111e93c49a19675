// The name of a file of the run's own beside another.
#include "runtime/temporary_name.h"

#include "runtime/decimal.h"
#include "runtime/text.h"

#include <cstring>

namespace rt {

bool temporary_name(const char* path, std::uint64_t process, unsigned count, char* name, int size) {
    char tail[48];
    int at = 0;
    tail[at++] = '.';
    at += format_count(process, tail + at);
    tail[at++] = '.';
    at += format_count(count, tail + at);
    std::memcpy(tail + at, ".tmp", 5);
    const int length = text_length(path);
    if (length + at + 5 > size) return false;
    std::memcpy(name, path, std::size_t(length));
    std::memcpy(name + length, tail, std::size_t(at + 5));
    return true;
}

}  // namespace rt
