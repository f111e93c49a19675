/*
 * Puts numbers, blanks and line ends into the one standard output and ends the run with the chosen
 * report once that output holds an error. write_int and write_space do not look at the error; it
 * stays in the output until the next end_line, write_row, write_text_line or finish_test, which
 * do.
 */
#include "pair_list_writer.h"

#include "kit/pair_line.h"

#include "runtime/output.h"
#include "runtime/reports.h"

namespace kit {

static FailureReport failure_report = FailureReport::runtime_error;

void use_failure_report(FailureReport report) { failure_report = report; }

[[noreturn]] static void fail(int code, const void* where) {
    rt::diagnose_failure("write", "the test", code);
    if (failure_report == FailureReport::io_exception) rt::io_exception(code, where);
    rt::runtime_error(code, where);
}

static void put_int(rt::Output& out, std::int32_t v) { put_number(out, v); }

static void put_blank(rt::Output& out) { put_end(out, " ", 1); }

static void put_line_end(rt::Output& out) { put_end(out, "\r\n", 2); }

// `where` is the generator's own call site, so that the report's code
// location names the statement that failed.
__attribute__((noinline)) static void hand_over(rt::Output& out, const void* where) {
    // Flushed before the test below, so that an error from this flush is reported at the same
    // statement.
    if (out.console) rt::out_flush(out);
    if (out.error != 0) fail(out.error, where);
}

// The end of a statement: on a terminal the buffer goes out now, and a
// failed output ends the run.
static void end_statement(rt::Output& out, const void* where) {
    if (out.console || out.error != 0) [[unlikely]] hand_over(out, where);
}

void write_int(std::int32_t v) { put_int(rt::standard_output(), v); }

void write_space() { put_blank(rt::standard_output()); }

void end_line() {
    rt::Output& out = rt::standard_output();
    put_line_end(out);
    end_statement(out, __builtin_return_address(0));
}

void write_row(const std::int32_t* values, int count) {
    // Taken here, since inside end_statement or hand_over the return address could lie in this
    // file, not in the generator.
    const void* where = __builtin_return_address(0);
    rt::Output& out = rt::standard_output();
    for (int i = 0; i < count; i++) {
        put_int(out, values[i]);
        end_statement(out, where);
        // Values 4, 7, 9 give "4 7 9" and CR LF; a count of 0 writes nothing, not even the line
        // end.
        if (i + 1 < count) put_blank(out);
        else put_line_end(out);
        end_statement(out, where);
    }
}

void write_text_line(const char* text) {
    rt::Output& out = rt::standard_output();
    rt::out_put_text(out, text);
    put_line_end(out);
    end_statement(out, __builtin_return_address(0));
}

void finish_test() {
    rt::Output& out = rt::standard_output();
    rt::out_flush(out);
    if (out.error != 0) fail(out.error, __builtin_return_address(0));
}

}  // namespace kit
