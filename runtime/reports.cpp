// The failure reports: a diagnostic line is one write of its own; a
// report on standard output goes out after what is still buffered there.
#include "runtime/reports.h"

#include "runtime/decimal.h"
#include "runtime/error_text.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/output.h"
#include "runtime/start.h"
#include "runtime/text.h"

namespace rt {

void diagnose(const Text& line) {
    Text out = line;
    if (out.length == int(sizeof out.bytes)) out.length--;  // room for the end
    out.bytes[out.length++] = '\n';
    sys_write(sys_stderr(), out.bytes, out.length);  // best effort
}

Text program_line() {
    Text line = {};
    text_add(line, program_name());
    text_add(line, ": ");
    return line;
}

Text failure_line(const char* action, const char* object, int code) {
    Text line = program_line();
    char reason[128];
    text_add(line, "cannot ");
    text_add(line, action);
    text_add(line, " ");
    text_add(line, object);
    text_add(line, ": ");
    text_add(line, sys_error_text(code, reason, sizeof reason));
    return line;
}

void diagnose_failure(const char* action, const char* object, int code) { diagnose(failure_line(action, object, code)); }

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
    char digits[20];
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
