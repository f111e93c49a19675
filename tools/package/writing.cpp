// The package's paths, its file writer and its failure lines.
#include "tools/package/writing.h"

#include "check/check.h"
#include "runtime/files.h"
#include "runtime/memory.h"
#include "runtime/output.h"
#include "runtime/posix_files.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/stops.h"
#include "runtime/text.h"

namespace package {

char input_buffer[input_block + validator::lookahead];

static constexpr int output_size = 65536;
static char output_buffer[output_size];
// There is one file and one buffer for the whole package, so a file must be closed before the next
// is opened: open_file starts this state afresh, and bytes not yet flushed would be lost with the
// handle.
static rt::Output file = rt::output_start(-1, output_buffer, output_size);

void refuse(std::initializer_list<const char*> parts, int status) {
    rt::Text line = {};
    rt::text_add(line, rt::program_name());
    rt::text_add(line, ": ");
    for (const char* part : parts) rt::text_add(line, part);
    rt::diagnose(line);
    give_up(status);
}

// Returns only when code is 0, so callers use what the call filled in (a handle, a byte count)
// with no test of their own.
void must(int code, const char* action, const char* object) {
    if (code == 0) return;
    rt::diagnose_failure(action, object, code);
    give_up(failed_status);
}

// An empty part still gets its '/': join of "a", "" and "b" gives "a//b". The longest path that
// fits is path_size - 1 bytes, 4095, as the last byte is for the terminator.
static Path path_of(std::initializer_list<const char*> parts, bool between) {
    Path path = {};
    int at = 0;
    bool first = true;
    for (const char* part : parts) {
        if (between && !first && at < path_size) path.text[at++] = '/';
        first = false;
        for (const char* c = part; *c != '\0' && at < path_size; c++) path.text[at++] = *c;
    }
    if (at >= path_size) {
        // Ends the cut path over its last byte, so that the message can show it.
        path.text[path_size - 1] = '\0';
        refuse({"a path is too long: ", path.text}, failed_status);
    }
    path.text[at] = '\0';
    return path;
}

Path join(std::initializer_list<const char*> parts) { return path_of(parts, true); }
Path concat(std::initializer_list<const char*> parts) { return path_of(parts, false); }

rt::Kind kind_of(const char* path) {
    rt::Kind kind = rt::Kind::none;
    must(rt::sys_kind(path, &kind), "look at", path);
    return kind;
}

void make_folder(const Path& path) {
    // Noted before it is made: a stop between the two calls would otherwise leave a folder that
    // nobody knows to remove.
    must(rt::sys_note_made(path.text), "keep the name of", path.text);
    must(rt::sys_make_folder(path.text), "create", path.text);
}

rt::Handle new_file(const Path& path) {
    must(rt::sys_note_made(path.text), "keep the name of", path.text);
    rt::Handle handle = -1;
    must(rt::sys_create(path.text, &handle), "create", path.text);
    return handle;
}

void remove_file(const Path& path) { must(rt::sys_remove(path.text), "remove", path.text); }

void open_file(const Path& path) {
    file = rt::output_start(-1, output_buffer, output_size);
    file.handle = new_file(path);
}

void put(const char* text) { rt::out_put_text(file, text); }

void put_bytes(const char* bytes, int size) { rt::out_put(file, bytes, size); }

void put_number(std::int64_t v) { rt::out_put_number(file, v); }

void put_yaml_string(const char* text) {
    static const char hex[] = "0123456789abcdef";
    put("\"");
    for (const char* c = text; *c != '\0'; c++) {
        // Unsigned, since a UTF-8 byte above 0x7F could be negative as a plain char, pass for a
        // control byte and index hex out of its range.
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            const char escaped[2] = {'\\', *c};
            put_bytes(escaped, 2);
        } else if (byte < 0x20 || byte == 0x7F) {
            // A line feed, 0x0A, becomes \x0a.
            const char escaped[4] = {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
            put_bytes(escaped, 4);
        } else {
            put_bytes(c, 1);  // UTF-8 as it is: YAML's own text
        }
    }
    put("\"");
}

void close_file(const Path& path, bool executable) {
    // The puts report nothing themselves, so a failed write shows only in file.error, read once
    // the last bytes are flushed. The mode and the sync need the handle, so the close comes last.
    rt::out_flush(file);
    must(file.error, "write", path.text);
    if (executable) must(rt::sys_make_executable(file.handle), "make executable", path.text);
    must(rt::sys_sync(file.handle), "write", path.text);
    must(rt::sys_close(file.handle), "close", path.text);
}

rt::Output& file_output() { return file; }

void write_text(const Path& path, const char* text, bool executable) {
    open_file(path);
    put(text);
    close_file(path, executable);
}

// Takes over both the shared output file and input_buffer, so no other file may be open for
// writing meanwhile. The source is opened first: if that fails, no empty copy is made.
void copy_file(const char* from, const Path& to, bool drop_cr, bool keep_mode) {
    rt::Handle in = 0;
    must(rt::sys_open_read(from, &in), "open", from);
    open_file(to);
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, input_buffer, input_block, &got), "read", from);
        if (got == 0) break;
        int start = 0;
        // Writes the runs between CR bytes: "1 2\r\n" goes out as 3 bytes, then 1. Lone CRs go
        // too, so a CR LF split across two reads needs no care. Without drop_cr the block goes out
        // whole below.
        for (int k = 0; k < got && drop_cr; k++) {
            if (input_buffer[k] != '\r') continue;
            rt::out_put(file, input_buffer + start, k - start);
            start = k + 1;
        }
        rt::out_put(file, input_buffer + start, got - start);
    }
    if (keep_mode) must(rt::sys_copy_mode(in, file.handle), "give the mode of the file it copies to", to.text);
    must(rt::sys_close(in), "close", from);
    close_file(to, false);
}

char* take_memory(std::uint64_t bytes, const char* what) {
    void* memory = nullptr;
    must(rt::sys_reserve(bytes, &memory), "get memory for", what);
    return static_cast<char*>(memory);
}

}  // namespace package
