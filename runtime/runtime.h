// The run-time layer: what stands in for a run-time library under every
// program of the set.  The platform side (posix.cpp, or windows.cpp) is the
// only code that talks to the operating system; output.cpp builds the
// buffered writer and the failure reports on top of it.  Every call that
// can fail returns an error number (0 for success); nothing here allocates
// but sys_reserve.
#pragma once

#include <cstdint>

namespace rt {

// ---- platform side -------------------------------------------------------

using Handle = std::intptr_t;  // a file descriptor (or an OS handle)

// The first statement of every program's main, with main's arguments:
// sets what the process needs before its first input or output, so that a
// failed write (to a pipe without a reader, past the file size limit)
// comes back from the call as an error number, on every handle, and never
// ends the process some other way; and keeps the name the program was
// started by, for program_name where the system names no file.
void start(int argc, char** argv);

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

// The name of a temporary file beside path, for each side's
// sys_create_temporary: path.PROCESS.COUNT.tmp; false when it does not fit.
bool temporary_name(const char* path, std::uint64_t process, unsigned count, char* name, int size);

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

// The file the process removes when it is stopped from outside (SIGINT,
// SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break, a closed console)
// before it dies of that; null for none.  The text must stay until it is
// taken back.  A stop the process was started to ignore stays ignored.
void sys_remove_on_stop(const char* path);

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

// ---- folders and programs (the POSIX side only) ---------------------------
// What pairlist_package needs of the system, which the Windows edition
// does not build: no Windows side stands behind these.

// What a path names, not following a link at its end (Kind::link).
int sys_kind(const char* path, Kind* kind);  // none, with 0, where nothing is there
int sys_make_folder(const char* path);       // a new folder; EEXIST where something is there
// A new folder of this run's own beside `path`, named as
// sys_create_temporary names its file; its name goes into name.
int sys_make_temporary_folder(const char* path, char* name, int size);
// The folder and all it holds, links removed as links, never followed
// (posix_folders.cpp, with the other walks of folders: folders.h).
int sys_remove_tree(const char* path);
// The run's own files and folders, each named here as it is made (just
// before, where its name is the run's alone): a stop from outside (SIGINT,
// SIGTERM, SIGHUP) ends the program sys_run is running, with its group,
// and removes them, the last named first, a folder only where it is empty
// by then, before the process dies of the stop.  0, or ENOMEM where there
// is no more room for names.
int sys_note_made(const char* path);
// None of them is removed at a stop from here on.
void sys_forget_made();
// Stops from outside held back from here to the end of the process: what
// follows is not to be cut apart by one.  SIGKILL cannot be held.
void sys_hold_stops();
int sys_file_size(Handle handle, std::uint64_t* size);
// The file's mode: readable by all, written by its owner, run by all.
int sys_make_executable(Handle handle);
// The mode of the file open as from (who may read, write and run it)
// given to the file open as to: a copy keeps what its original allowed.
int sys_copy_mode(Handle from, Handle to);
// Whether the file open as handle may be run by its owner.
int sys_is_executable(Handle handle, bool* executable);
// The names in the folder at path, "." and ".." left out, each ended by a
// NUL, one after the other into names (size bytes), in the system's order,
// and how many into count: 0, or the system's error number (ENOBUFS where
// they do not fit).
int sys_list_folder(const char* path, char* names, int size, int* count);
// The path with every link and "." and ".." resolved, into real (size
// bytes): 0, or the system's error number (ENOENT where it is not there).
int sys_real_path(const char* path, char* real, int size);
// size bytes from the system's source of random numbers, for what must
// differ from run to run and from machine to machine (an identifier).
int sys_random_bytes(void* bytes, int size);
// The folder that holds the running program's own file, into folder (size
// bytes): 0, or the system's error number.
int sys_program_folder(char* folder, int size);
// Runs the program at path (no shell, no search of PATH) with the one
// argument path, standard input from in and standard output into out,
// standard error the caller's, in a process group of its own, and waits
// for it, at most seconds (0: as long as it runs): 0 and how it ended
// (its exit status, or the signal that ended it, the other 0), or the
// system's error number when it could not be started.  A program still
// running at the limit is ended with its group (what it started too), and
// timed_out says so.
struct RunEnd {
    int status;
    int signal;
    bool timed_out;
};
int sys_run(const char* path, Handle in, Handle out, int seconds, RunEnd* end);
// The same with the argument list arguments (its first the program's
// name, null at its end), each handed over as it is: no shell between.
int sys_run_with(const char* path, const char* const* arguments, Handle in, Handle out, int seconds, RunEnd* end);

// The system's own text for an error number, into buffer.
const char* sys_error_text(int code, char* buffer, int size);

// The program's file name without its directory.
const char* program_name();

// A code address as an offset from the address the program is loaded at.
std::uint32_t code_offset(const void* address);

[[noreturn]] void sys_exit(int status);

// ---- text ----------------------------------------------------------------

// The length of v in decimal, a '-' included when negative (<= 11).
inline int decimal_length(std::int32_t v) {
    // Work on the magnitude as unsigned so that -2147483648 has one.
    std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v)
                                    : static_cast<std::uint32_t>(v);
    int sign = v < 0 ? 1 : 0;
    if (magnitude < 10) return sign + 1;  // the short ones first: most numbers
    if (magnitude < 100) return sign + 2;
    int digits = 3;
    for (std::uint32_t bound = 1000; digits < 10 && magnitude >= bound; bound *= 10) digits++;
    return sign + digits;
}

// "00" "01" ... "99": two digits at a time.
inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v in 0 .. 99, the most common numbers, as one or two digits into out,
// which has room for two; returns the length.
inline int format_small(std::uint32_t v, char* out) {
    const char* digits = digit_pairs + 2 * v + (v < 10);  // "0v": from the v
    out[0] = digits[0];
    out[1] = digits[1];
    return v < 10 ? 1 : 2;
}

// The length bytes of v in decimal, a '-' first when negative, into out;
// length is decimal_length(v).  Inline: the writers format every number
// with it straight into a buffer.
inline void put_decimal(std::int32_t v, int length, char* out) {
    const char* const pairs = digit_pairs;
    std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v)
                                    : static_cast<std::uint32_t>(v);
    if (v < 0) out[0] = '-';
    // From the last digit back, two at a time.
    char* at = out + length;
    for (; magnitude >= 100; magnitude /= 100) {
        at -= 2;
        at[0] = pairs[2 * (magnitude % 100)];
        at[1] = pairs[2 * (magnitude % 100) + 1];
    }
    if (magnitude >= 10) {
        at[-2] = pairs[2 * magnitude];
        at[-1] = pairs[2 * magnitude + 1];
    } else {
        at[-1] = char('0' + magnitude);
    }
}

// Decimal digits of v, a '-' first when negative; returns the length (<= 11).
inline int format_int(std::int32_t v, char* out) {
    int length = decimal_length(v);
    put_decimal(v, length, out);
    return length;
}

// A line under construction, for reports and diagnostics.  Too long a line
// is cut, never overrun.
struct Text {
    char bytes[512];
    int length;
};
// The bytes of a NUL-ended text before its NUL.
int text_length(const char* text);
void text_add(Text& text, const char* s);
void text_add_bytes(Text& text, const char* s, int size);
void text_add_int(Text& text, std::int32_t v);
void text_add_int64(Text& text, std::int64_t v);
void text_add_hex8(Text& text, std::uint32_t v);

// Decimal digits of an unsigned 64-bit count (a size, a line number);
// returns the length (<= 20).
int format_count(std::uint64_t v, char* out);
void text_add_count(Text& text, std::uint64_t v);

// ---- buffered output -----------------------------------------------------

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

// ---- a tool's standard output ---------------------------------------------

// The one way a tool of ours (the validator, the picture program) ends when
// its standard output fails: "PROGRAM: cannot write standard output:
// REASON" on standard error, and exit status 2.  The generators and the
// solver end through their reports below instead.
inline constexpr int output_failed_status = 2;
[[noreturn]] void output_failed(int code);

// out over standard output as the process has it; the end above when
// there is none usable.
void use_standard_output(Output& out);

// Hands out's buffer over to standard output; the end above when that, or
// an earlier hand-over, failed.
void flush_standard_output(Output& out);

// ---- failure reports -----------------------------------------------------

// One line on standard error, for the person at the terminal; a line end
// is added.
void diagnose(const Text& line);

// A line of a tool's own that starts "PROGRAM: ", the program's name: the
// one start of every such line, a failure's or a refusal's.
Text program_line();

// "PROGRAM: cannot ACTION OBJECT: the system's message".
Text failure_line(const char* action, const char* object, int code);

// failure_line on standard error.
void diagnose_failure(const char* action, const char* object, int code);

// An error number as the one-byte code the reports and the exit use.  A
// code whose low byte is 0 would read as success, so it becomes 255.
int report_code(int code);

// "Runtime error NNN at XXXXXXXX" CR LF on standard output, then exit with
// the code.  Buffered output goes out first.
[[noreturn]] void runtime_error(int code, const void* where);

// The exception report of an I/O error: "Exception EInOutError in module
// NAME at XXXXXXXX." LF message CR LF on standard output, then exit 1.
[[noreturn]] void io_exception(int code, const void* where);

// The exception report's message for an I/O error number.
void io_error_message(Text& text, int code);

}  // namespace rt
