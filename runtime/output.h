// Buffered output over a handle, and standard output through its one
// buffer.  An Output's bytes reach the system through out_flush only.
#pragma once

#include "runtime/files.h"

#include <cstdint>

namespace rt {

// A writer over one handle.  `error` is sticky: once a hand-over failed,
// the block is dropped and every later byte is ignored until the owner
// checks it and ends the run.  With a spare buffer of the same size, a
// full buffer is written beside the owner while it fills the spare: a
// writer of many megabytes then takes about the longer of its own work and
// the system's, not the two added up.
struct Output {
    Handle handle;
    bool console;  // a terminal, where the owner hands over each statement
    bool writing;  // the spare is being written, by sys_write_behind
    int error;
    int fill;
    int capacity;
    char* buffer;
    char* spare;   // null: each block is written before the owner goes on
};

// An empty output over handle through the size bytes of buffer.
constexpr Output output_start(Handle handle, char* buffer, int size) {
    return Output{handle, false, false, 0, 0, size, buffer, nullptr};
}

// The same with a spare buffer of size bytes, written behind.
constexpr Output output_start_behind(Handle handle, char* buffer, char* spare, int size) {
    return Output{handle, false, false, 0, 0, size, buffer, spare};
}

// Where size bytes can go straight into the buffer: its free part, when
// that holds them with a byte to spare and the output has not failed; else
// null, and they go through out_put.  The spare byte keeps the buffer from
// filling here: a buffer fills, and is handed over, in out_put only.
// Inline, for writers that format a number in place.
inline char* out_room(Output& out, int size) {
    return out.error == 0 && size < out.capacity - out.fill ? out.buffer + out.fill : nullptr;
}

// The bytes into the buffer, which is handed over each time it is full.
void out_put(Output& out, const char* bytes, int size);
void out_put_text(Output& out, const char* text);  // a NUL-ended text's bytes
void out_put_number(Output& out, std::int64_t v);  // decimal, a '-' first when negative
void out_flush(Output& out);  // hand the buffer over; sets error on failure
void out_finish(Output& out);  // out_flush, and the write behind waited for

// Standard output, through its one 128-byte buffer.  It is opened on first
// use; when that fails, `error` is no_usable_output.  Inline, as the writer
// takes it for every statement: once open, it costs the test of a pointer.
// The pointer is the program's own: in an ELF program, hidden, so that
// position-independent code reaches it directly rather than through the
// table of addresses it keeps for another module's variables.
#ifdef __ELF__
#define RT_PROGRAM_OWN __attribute__((visibility("hidden")))
#else
#define RT_PROGRAM_OWN
#endif
inline constexpr int stdout_buffer_size = 128;
extern Output* opened_standard_output RT_PROGRAM_OWN;  // null until
Output& open_standard_output();                        // the first use
inline Output& standard_output() {
    if (Output* out = opened_standard_output) [[likely]] return *out;
    return open_standard_output();
}

}  // namespace rt
