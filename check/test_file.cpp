/*
 * Takes one test file from a command-line path to a reportable line. check_file picks the handle,
 * standard input as it stands or a file it opens and closes itself, and hands the reading to
 * check_test. A failed open or close becomes a read_failed result through failed, and result_line
 * later turns a result into text, using the step and error stored there.
 */
#include "test_file.h"
#include "runtime/files.h"
#include "runtime/reports.h"
#include "runtime/text.h"

namespace validator {

static const char* const stdin_name = "<stdin>";

bool same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    return *a == *b;
}

static bool is_stdin(const char* path) { return path == nullptr || same_text(path, "-"); }

const char* file_name(const char* path) { return is_stdin(path) ? stdin_name : path; }

static Result failed(SystemStep step, int error) {
    Result result = {};
    result.verdict = Verdict::read_failed;
    result.step = step;
    result.error = error;
    return result;
}

Result check_file(const char* path, char* buffer, int capacity, const Options& options) {
    if (is_stdin(path)) return check_test(rt::sys_stdin(), buffer, capacity, options);
    rt::Handle handle = 0;
    const int opened = rt::sys_open_read(path, &handle);
    if (opened != 0) return failed(SystemStep::open, opened);
    const Result result = check_test(handle, buffer, capacity, options);
    const int closed = rt::sys_close(handle);
    // A failed close replaces the whole result, a fault already found included.
    return closed != 0 ? failed(SystemStep::close, closed) : result;
}

rt::Text result_line(const Result& result, const char* name) {
    static const char* const steps[] = {"read", "open", "close"};  // by SystemStep
    if (result.verdict == Verdict::memory_failed)
        return rt::failure_line("get memory for the pairs of", name, result.error);
    if (result.verdict == Verdict::read_failed) return rt::failure_line(steps[int(result.step)], name, result.error);
    rt::Text line = {};
    if (result.verdict == Verdict::invalid) describe(result.finding, name, line);
    // A valid result leaves the line empty.
    return line;
}

}  // namespace validator
