/*
 * Carries one test from its path to a verdict: the name is settled for messages, the handle opened
 * or taken from standard input, and check_test reads it through the caller's buffer. Whatever the
 * outcome, a handle opened here is closed before the result is returned. Only a failed open
 * returns early, as there is nothing to close.
 */
#include "test_file.h"

namespace validator {

static const char* const stdin_name = "<stdin>";

bool same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    // Equal only when both ended together: "-" against "-x" stops at '\0' and 'x', so it is false.
    return *a == *b;
}

static bool is_stdin(const char* path) { return path == nullptr || same_text(path, "-"); }

const char* file_name(const char* path) { return is_stdin(path) ? stdin_name : path; }

Result check_file(const char* path, char* buffer, int capacity, const Options& options) {
    const char* name = file_name(path);
    rt::Handle handle = rt::sys_stdin();
    if (!is_stdin(path)) {
        int code = rt::sys_open_read(path, &handle);
        if (code != 0) {
            rt::diagnose_failure("open", name, code);
            Result failed = {};
            failed.verdict = Verdict::read_failed;
            failed.error = code;
            return failed;
        }
    }
    Result result = check_test(handle, buffer, capacity, options);
    if (result.verdict == Verdict::read_failed || result.verdict == Verdict::memory_failed) {
        rt::diagnose_failure(result.verdict == Verdict::memory_failed ? "get memory for the pairs of" : "read", name,
                             result.error);
    } else if (result.verdict == Verdict::invalid) {
        rt::Text line = {};
        describe(result.finding, name, line);
        rt::diagnose(line);
    }
    if (!is_stdin(path)) {
        int code = rt::sys_close(handle);
        // A failed close replaces even a valid or invalid verdict, after any fault has been
        // reported.
        if (code != 0) {
            rt::diagnose_failure("close", name, code);
            result.verdict = Verdict::read_failed;
            result.error = code;
        }
    }
    return result;
}

}  // namespace validator
