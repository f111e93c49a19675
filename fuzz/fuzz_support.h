// What both fuzz targets need around the code they check: a broken
// invariant ends the run where libFuzzer sees it, and the input as a real
// descriptor, read from its start.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

inline void require(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
}

// The bytes as a file in memory, its offset at 0; the caller closes it.
inline int memory_file(const char* name, const std::uint8_t* data, size_t size) {
    int fd = memfd_create(name, 0);
    require(fd >= 0, "memfd_create");
    require(write(fd, data, size) == ssize_t(size), "write to the memfd");
    require(lseek(fd, 0, SEEK_SET) == 0, "lseek");
    return fd;
}
