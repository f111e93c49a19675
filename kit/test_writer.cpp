/*
 * Formats numbers, spaces and line ends into the shared standard output and turns a failed write
 * into the end of the run. Pieces are added without a check; an error stays in the output's state,
 * where later pieces are dropped, until a statement end or finish_test sees it. finish_test must
 * come last, since off a terminal a partly filled buffer is otherwise not flushed here.
 */
#include "test_writer.h"

#include "runtime/runtime.h"

namespace kit {

static FailureReport failure_report = FailureReport::runtime_error;

void use_failure_report(FailureReport report) { failure_report = report; }

[[noreturn]] static void fail(int code, const void* where) {
    rt::diagnose_failure("write", "the test", code);
    // Ends the run itself with status 1, so the line below is reached only for the other report.
    if (failure_report == FailureReport::io_exception) rt::io_exception(code, where);
    rt::runtime_error(code, where);
}

static void put(const char* bytes, int size) { rt::out_put(rt::standard_output(), bytes, size); }

// `where` is the generator's own call site, so that the report's code
// location names the statement that failed.
static void end_statement(const void* where) {
    rt::Output& out = rt::standard_output();
    if (out.console) rt::out_flush(out);
    if (out.error != 0) fail(out.error, where);
}

void write_int(std::int32_t v) {
    // Exactly fits -2147483648, a sign and ten digits; no NUL is stored, as the length is passed
    // on.
    char digits[11];
    put(digits, rt::format_int(v, digits));
}

void write_space() { put(" ", 1); }

void end_line() {
    put("\r\n", 2);
    end_statement(__builtin_return_address(0));
}

void write_row(const std::int32_t* values, int count) {
    // Taken here because inside end_statement it could name this function instead of the
    // generator.
    const void* where = __builtin_return_address(0);
    for (int i = 0; i < count; i++) {
        write_int(values[i]);
        end_statement(where);
        // With count 3 the separators are space, space, CR LF; a count of 0 writes nothing, not
        // even a line end.
        put(i + 1 < count ? " " : "\r\n", i + 1 < count ? 1 : 2);
        end_statement(where);
    }
}

void write_text_line(const char* text) {
    int size = 0;
    while (text[size] != '\0') size++;
    put(text, size);
    put("\r\n", 2);
    end_statement(__builtin_return_address(0));
}

void finish_test() {
    rt::Output& out = rt::standard_output();
    rt::out_flush(out);
    if (out.error != 0) fail(out.error, __builtin_return_address(0));
}

}  // namespace kit
