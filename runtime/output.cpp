// Buffered output, number text and the failure reports, over the platform
// side.  An Output's bytes reach the system through out_flush only; a
// report or a diagnostic line is one write of its own.
#include "runtime.h"

#include <cstring>

namespace rt {

void text_add_bytes(Text& text, const char* s, int size) {
    for (int i = 0; i < size && text.length < int(sizeof text.bytes); i++)
        text.bytes[text.length++] = s[i];
}

int text_length(const char* text) {
    int size = 0;
    while (text[size] != '\0') size++;
    return size;
}

void text_add(Text& text, const char* s) { text_add_bytes(text, s, text_length(s)); }

void text_add_hex8(Text& text, std::uint32_t v) {
    char digits[8];
    for (int i = 7; i >= 0; i--, v >>= 4) digits[i] = "0123456789ABCDEF"[v & 15];
    text_add_bytes(text, digits, 8);
}

int format_count(std::uint64_t v, char* out) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < count; i++) out[i] = digits[count - 1 - i];
    return count;
}

void text_add_count(Text& text, std::uint64_t v) {
    char digits[20];
    text_add_bytes(text, digits, format_count(v, digits));
}

void text_add_int64(Text& text, std::int64_t v) {
    // The magnitude as unsigned, so that -2^63 has one.
    if (v < 0) text_add(text, "-");
    text_add_count(text, v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
}

void text_add_int(Text& text, std::int32_t v) { text_add_int64(text, v); }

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

// The write behind, if one is going on, waited for: its failure is the
// output's.
static void wait_behind(Output& out) {
    if (!out.writing) return;
    out.writing = false;
    int error = sys_write_wait();
    if (error != 0 && out.error == 0) out.error = error;
}

// With a spare, the write before is waited for, so that one block at a
// time is in the system's hands, and the buffer and the spare trade places.
void out_flush(Output& out) {
    if (out.fill == 0 || out.error != 0) return;
    int error = 0;
    if (out.spare != nullptr) {
        wait_behind(out);
        if (out.error != 0) return;
        sys_write_behind(out.handle, out.buffer, out.fill);
        out.writing = true;
        char* written = out.buffer;
        out.buffer = out.spare;
        out.spare = written;
    } else {
        error = sys_write(out.handle, out.buffer, out.fill);
    }
    out.fill = 0;  // a failed block is dropped, not retried
    if (error != 0) out.error = error;
}

void out_finish(Output& out) {
    out_flush(out);
    wait_behind(out);
}

// The writers' pieces are a few bytes each (a number, a line end), which a
// loop copies in less time than a call to memcpy takes.
void out_put(Output& out, const char* bytes, int size) {
    while (size > 0 && out.error == 0) {
        int room = out.capacity - out.fill;
        int n = size < room ? size : room;
        for (int i = 0; i < n; i++) out.buffer[out.fill + i] = bytes[i];
        out.fill += n;
        bytes += n;
        size -= n;
        if (out.fill == out.capacity) out_flush(out);
    }
}

void out_put_text(Output& out, const char* text) { out_put(out, text, text_length(text)); }

static char stdout_buffer[stdout_buffer_size];
static Output stdout_output = output_start(-1, stdout_buffer, stdout_buffer_size);
Output* opened_standard_output = nullptr;

Output& open_standard_output() {
    stdout_output.error = sys_stdout(&stdout_output.handle, &stdout_output.console);
    opened_standard_output = &stdout_output;
    return stdout_output;
}

void diagnose(const Text& line) {
    Text out = line;
    if (out.length == int(sizeof out.bytes)) out.length--;  // room for the end
    out.bytes[out.length++] = '\n';
    sys_write(sys_stderr(), out.bytes, out.length);  // best effort
}

void diagnose_failure(const char* action, const char* object, int code) {
    Text line = {};
    char reason[128];
    text_add(line, program_name());
    text_add(line, ": cannot ");
    text_add(line, action);
    text_add(line, " ");
    text_add(line, object);
    text_add(line, ": ");
    text_add(line, sys_error_text(code, reason, sizeof reason));
    diagnose(line);
}

void output_failed(int code) {
    diagnose_failure("write", "standard output", code);
    sys_exit(output_failed_status);
}

void use_standard_output(Output& out) {
    int code = sys_stdout(&out.handle, &out.console);
    if (code != 0) output_failed(code);
}

void flush_standard_output(Output& out) {
    out_finish(out);
    if (out.error != 0) output_failed(out.error);
}

int report_code(int code) {
    int low = code & 0xFF;
    return low != 0 ? low : 255;
}

// Pending output first, then the report itself, straight to standard output
// even when it has failed before: a passing fault may let the report through.
static void write_report(const Text& report) {
    Output& out = standard_output();
    out_flush(out);
    if (out.error != no_usable_output) sys_write(out.handle, report.bytes, report.length);
}

void runtime_error(int code, const void* where) {
    code = report_code(code);
    Text report = {};
    text_add(report, "Runtime error ");
    char digits[11];
    int length = format_int(code, digits);
    for (int pad = length; pad < 3; pad++) text_add(report, " ");
    text_add_bytes(report, digits, length);
    text_add(report, " at ");
    text_add_hex8(report, code_offset(where));
    text_add(report, "\r\n");
    write_report(report);
    sys_exit(code);
}

void io_error_message(Text& text, int code) {
    switch (code) {
    case 2: text_add(text, "File not found"); break;
    case 3: text_add(text, "Invalid filename"); break;
    case 4: text_add(text, "Too many open files"); break;
    case 5: text_add(text, "File access denied"); break;
    case 100: text_add(text, "Read beyond end of file"); break;
    case 101: text_add(text, "Disk full"); break;
    case 106: text_add(text, "Invalid numeric input"); break;
    default: text_add(text, "I/O error "); text_add_int(text, code); break;
    }
}

void io_exception(int code, const void* where) {
    Text report = {};
    text_add(report, "Exception EInOutError in module ");
    text_add(report, program_name());
    text_add(report, " at ");
    text_add_hex8(report, code_offset(where));
    text_add(report, ".\n");
    int message_start = report.length;
    io_error_message(report, code);
    if (report.length == message_start || report.bytes[report.length - 1] != '.')
        text_add(report, ".");
    text_add(report, "\r\n");
    write_report(report);
    sys_exit(1);
}

}  // namespace rt
