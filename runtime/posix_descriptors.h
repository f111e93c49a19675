// What the files of the POSIX side share about descriptors.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

// A file opened while 0, 1 or 2 is closed would take its number, and a
// report meant for standard output could land in it: keep files above 2.
inline int file_descriptor_above_standard(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    int error = errno;
    close(fd);
    errno = error;
    return moved;
}

}  // namespace rt
