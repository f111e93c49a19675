// highways: reads the points from highways.in, checks every constraint,
// and writes the span plus the shortest inner gap, with the two pairs that
// name it, to highways.out.  Any fault ends the run through the run-time
// error report; a failed check leaves highways.out created and empty.
#include "instance.h"

#include "runtime/files.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"

static const char* const input_name = "highways.in";
static const char* const output_name = "highways.out";
static constexpr int input_block = 65536;  // bytes per read of highways.in
static constexpr int output_size = 128;    // the whole answer fits

static std::int32_t positions[solver::max_points + 1];  // positions[1 .. N]
static char input_buffer[input_block + solver::reader_padding];
static char output_buffer[output_size];

// The report's code location is the call in main: one byte before the
// return address lies inside the call instruction, so addr2line names its
// line even when the call is the last of main.
static const void* call_site(const void* return_address) {
    return static_cast<const char*>(return_address) - 1;
}

// A failure ends the run through the report, at the code location of the
// call in main that met it.  An input that breaks a constraint has its own
// line on standard error already; a failed file operation gets the
// system's reason here.
[[noreturn]] __attribute__((noinline)) static void stop_on_input(int code) {
    rt::runtime_error(code, call_site(__builtin_return_address(0)));
}

[[noreturn]] static void stop_on_file_at(const char* what, const char* name, int code, const void* where) {
    rt::diagnose_failure(what, name, code);
    rt::runtime_error(code, where);
}

[[noreturn]] __attribute__((noinline)) static void stop_on_file(const char* what, const char* name, int code) {
    stop_on_file_at(what, name, code, call_site(__builtin_return_address(0)));
}

// Ends a line of the answer and checks the output, as every statement does.
__attribute__((noinline)) static void end_line(rt::Output& out) {
    rt::out_put(out, "\r\n", 2);
    if (out.error != 0) stop_on_file_at("write", output_name, out.error, call_site(__builtin_return_address(0)));
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    rt::Handle input = -1;
    rt::Handle output = -1;
    int code = rt::sys_open_read(input_name, &input);
    if (code != 0) stop_on_file("open", input_name, code);
    code = rt::sys_create(output_name, &output);
    if (code != 0) stop_on_file("create", output_name, code);

    solver::Reader in = {};
    solver::reader_start(in, input, input_buffer, input_block);
    solver::Check check = {};
    code = solver::check_instance(in, positions, check);
    if (check.fault == solver::Fault::read_failed) stop_on_file("read", input_name, code);
    if (code != 0) {
        rt::Text line = {};
        solver::describe(check, positions, input_name, line);
        rt::diagnose(line);
        stop_on_input(code);
    }

    const std::int32_t n = check.n;
    rt::Output out = rt::output_start(output, output_buffer, output_size);
    if (n <= 3) {
        rt::out_put_number(out, 0);
        end_line(out);
    } else {
        const std::int32_t k = check.k;
        rt::out_put_number(out, (positions[n] - positions[1]) + (positions[k] - positions[k - 1]));
        end_line(out);
        rt::out_put_number(out, n);
        rt::out_put(out, " ", 1);
        rt::out_put_number(out, k - 1);
        end_line(out);
        rt::out_put_number(out, k);
        rt::out_put(out, " ", 1);
        rt::out_put_number(out, 1);
        end_line(out);
    }
    rt::out_flush(out);
    if (out.error != 0) stop_on_file("write", output_name, out.error);

    code = rt::sys_close(input);
    if (code != 0) stop_on_file("close", input_name, code);
    code = rt::sys_close(output);
    if (code != 0) stop_on_file("close", output_name, code);
    return 0;
}
