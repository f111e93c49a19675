// The files of the platform side: handles, reading and writing, names and
// what they name.  posix.cpp and windows.cpp are the only code behind these
// (and the other headers of the system's calls); every call that can fail
// returns an error number, 0 for success.
#pragma once

#include <cstdint>

namespace rt {

using Handle = std::intptr_t;  // a file descriptor (or an OS handle)

// I/O error code for "no usable standard output".
inline constexpr int no_usable_output = 105;

// Standard output as the process has it: 0 and the handle, or
// no_usable_output when there is no handle or its file type cannot be
// determined.
int sys_stdout(Handle* handle, bool* console);
Handle sys_stderr();
Handle sys_stdin();  // as it was handed over; a read tells whether it works

int sys_open_read(const char* path, Handle* handle);
int sys_create(const char* path, Handle* handle);  // create or truncate
int sys_read(Handle handle, char* buffer, int size, int* got);  // got 0: end
int sys_write(Handle handle, const char* bytes, int size);  // all or error
// The same write, going on beside the caller until sys_write_wait, which
// returns what sys_write would have; the bytes stay untouched meanwhile.
// One such write at a time.  Where the system cannot run it beside the
// caller, it is done at once and its result kept for the wait.
void sys_write_behind(Handle handle, const char* bytes, int size);
int sys_write_wait();
int sys_close(Handle handle);

// A file of this run's own beside the file `path` is to become, for
// writing it whole before it takes that name: a new file (never one that
// was there, nor through a link) named path, a dot, the process's number,
// a dot, a count and ".tmp", the count going up while a name is taken.
// Its name goes into name (size bytes); 0 and the handle, or the system's
// error number (ENAMETOOLONG or its like when name has no room).  The
// file is opened so that sys_remove_on_stop can remove it while it is
// open.
int sys_create_temporary(const char* path, char* name, int size, Handle* handle);
int sys_sync(Handle handle);  // what was written, down to the device
// The file from takes the name to, in one step: whatever had that name
// (a file, or a link, never what a link points to) is replaced.
int sys_rename(const char* from, const char* to);
int sys_remove(const char* path);
// What tells a file from every other on the machine, whatever name or
// link reaches it (its device and its number there): 0 and the two, or 0
// with exists false where nothing has that name, or the system's error
// number.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t number;
};
int sys_file_identity(const char* path, FileIdentity* identity, bool* exists);
// The same for the file behind an open handle (standard input): 0, or
// the system's error number where it names none (a pipe, a console on
// Windows).
int sys_handle_identity(Handle handle, FileIdentity* identity);

// What a path names: nothing, a regular file, a folder, a link (where the
// call says it does not follow one), or another kind (a device, a FIFO, a
// socket).
enum class Kind : std::uint8_t { none, file, folder, other, link };
// What path names after every link: 0 and its kind, and its identity
// where it is a file or a folder (*identified), none where nothing is
// there, a dangling link included; or the system's error number (a loop
// of links).
int sys_file_status(const char* path, Kind* kind, FileIdentity* identity, bool* identified);
// The name path comes to at the end of its chain of links, each followed
// from the folder of the link (a dangling link names its target), into
// final (size bytes): 0, or the system's error number (a loop of links,
// no room).  Where path is no link, final is path.
int sys_final_name(const char* path, char* final, int size);
// An existing file opened for writing as it stands, neither created nor
// truncated: for a device or a FIFO, whose place no file may take.
int sys_open_write(const char* path, Handle* handle);

}  // namespace rt
