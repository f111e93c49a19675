// What every part of the package shares: the paths it writes, its one
// file being written, and its ends after a failure.  A failure is
// reported once, on standard error, where it happens, and the run ends
// with nothing of its own left (the staging folder removed, exchange.h).
#pragma once

#include "runtime/files.h"
#include "runtime/output.h"

#include <cstdint>
#include <initializer_list>

namespace package {

inline constexpr int path_size = 4096;
inline constexpr int input_block = 131072;  // bytes per read
inline constexpr int invalid_test_status = 1;  // a test invalid under the words given
inline constexpr int failed_status = 2;        // anything else: nothing is written

// The room every read goes through, the check's look-ahead after it.
extern char input_buffer[];

// "pairlist_package: " and the parts, one line on standard error; then
// the end with status.
[[noreturn]] void refuse(std::initializer_list<const char*> parts, int status);
// A failed system call (code not 0): "cannot ACTION OBJECT: reason", and
// the end.
void must(int code, const char* action, const char* object);
// The end after a failure already reported (exchange.cpp).
[[noreturn]] void give_up(int status);

struct Path {
    char text[path_size];
};

// The parts with a '/' between each two; and the parts one after the other.
Path join(std::initializer_list<const char*> parts);
Path concat(std::initializer_list<const char*> parts);

// What a path names, the system asked (a link as a link).
rt::Kind kind_of(const char* path);

// Every file and folder the run writes is made through these, in the
// staging folder alone: each is named to the run-time layer as it is made
// (rt::sys_note_made), so that a stop from outside removes it.
void make_folder(const Path& path);
rt::Handle new_file(const Path& path);
void remove_file(const Path& path);

// The one file being written: open_file makes it, put and the others
// fill it, close_file hands it over, brings it down to the device (the
// exchange must not put in place a file the device does not yet hold) and
// closes it, every step checked.
void open_file(const Path& path);
void put(const char* text);
void put_bytes(const char* bytes, int size);
void put_number(std::int64_t v);
// A YAML double-quoted scalar, "..." with '"', '\' and the control bytes
// escaped: any text reads back as itself.
void put_yaml_string(const char* text);
void close_file(const Path& path, bool executable);
// The file being written, for a writer of its own (the picture's).
rt::Output& file_output();
void write_text(const Path& path, const char* text, bool executable);

// The file at from into the file at to, byte for byte, or without its CR
// bytes (a valid test's CR LF as LF), in one reading of from (a pipe or a
// FIFO can be read but once); with keep_mode, with the mode of from (who
// may read and run it).
void copy_file(const char* from, const Path& to, bool drop_cr, bool keep_mode);

// Memory from the system that grows with the input: a listing, a file read whole.
char* take_memory(std::uint64_t bytes, const char* what);

}  // namespace package
