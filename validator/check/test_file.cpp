#include "test_file.h"

namespace validator {

static const char* const stdin_name = "<stdin>";

bool same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    return *a == *b;
}

static bool is_stdin(const char* path) { return path == nullptr || same_text(path, "-"); }

const char* file_name(const char* path) { return is_stdin(path) ? stdin_name : path; }

int check_file(const char* path, char* buffer, int capacity, Check& check) {
    const char* name = file_name(path);
    rt::Handle handle = rt::sys_stdin();
    if (!is_stdin(path)) {
        int code = rt::sys_open_read(path, &handle);
        if (code != 0) {
            rt::diagnose_failure("open", name, code);
            return file_unreadable;
        }
    }
    int verdict = file_valid;
    int code = check_test(handle, buffer, capacity, check);
    if (code != 0) {
        rt::diagnose_failure(check.memory_failed ? "get memory for the pairs of" : "read", name, code);
        verdict = file_unreadable;
    } else if (check.finding.fault != Fault::none) {
        rt::Text line = {};
        describe(check.finding, name, line);
        rt::diagnose(line);
        verdict = file_invalid;
    }
    if (!is_stdin(path)) {
        code = rt::sys_close(handle);
        if (code != 0) {
            rt::diagnose_failure("close", name, code);
            verdict = file_unreadable;
        }
    }
    return verdict;
}

}  // namespace validator
