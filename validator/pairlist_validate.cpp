// pairlist_validate: checks that each named file, or standard input when
// none is named, is a pair-list test byte for byte.  The first fault of a
// file goes to standard error as "FILE:LINE:COLUMN: expected ..., found
// ..."; then the next file is checked.  With --summary, one tab-separated
// line for each valid file, under a header line, goes to standard output.
// Exit status: 0 every file valid, 1 some file invalid, 2 some file could
// not be read (or a wrong command line, or standard output failed).
#include "check.h"

#include "runtime/runtime.h"

static constexpr int input_block = 131072;  // bytes per read
static constexpr int output_size = 4096;
static const char* const stdin_name = "<stdin>";  // "-" on the command line
static const char* const usage_text = "usage: pairlist_validate [--summary] [FILE...]";
static const char* const summary_header =
    "name\tN\tM\tw1_min\tw1_max\tw2_min\tw2_max\tdistinct\trepeated\ti_eq_j\tbytes";

static constexpr int all_valid = 0;
static constexpr int some_invalid = 1;
static constexpr int some_unreadable = 2;

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static rt::Output out = rt::output_start(-1, output_buffer, output_size);

static bool same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    return *a == *b;
}

[[noreturn]] static void output_failed(int code) {
    rt::diagnose_failure("write", "standard output", code);
    rt::sys_exit(some_unreadable);
}

static void put_text(const char* s) {
    int size = 0;
    while (s[size] != '\0') size++;
    rt::out_put(out, s, size);
}

static void put_field(std::int64_t v) {
    char digits[20];
    rt::out_put(out, "\t", 1);
    rt::out_put(out, digits, rt::format_count(std::uint64_t(v), digits));
}

static void end_line() {
    rt::out_put(out, "\n", 1);
    if (out.error != 0) output_failed(out.error);
}

static void put_summary(const char* name, const Tally& t) {
    put_text(name);
    put_field(t.n);
    put_field(t.m);
    for (int row = 0; row < 2; row++) {
        put_field(t.least[row]);
        put_field(t.greatest[row]);
    }
    if (t.counted) {
        put_field(t.distinct);
        put_field(t.repeated);
    } else {
        put_text("\t-\t-");
        rt::Text note = {};
        rt::text_add(note, name);
        rt::text_add(note, ": N = ");
        rt::text_add_int(note, t.n);
        rt::text_add(note, " is above ");
        rt::text_add_int(note, max_counted_n);
        rt::text_add(note, ": distinct pairs and repeated pair lines are not counted");
        rt::diagnose(note);
    }
    put_field(t.same);
    put_field(std::int64_t(t.bytes));
    end_line();
}

// One file, already open: its verdict as an exit status.
static int check_one(const char* name, rt::Handle handle, bool summary) {
    Check check = {};
    int code = check_test(handle, input_buffer, input_block, check);
    if (code != 0) {
        rt::diagnose_failure("read", name, code);
        return some_unreadable;
    }
    if (check.finding.fault != Fault::none) {
        rt::Text line = {};
        describe(check.finding, name, line);
        rt::diagnose(line);
        return some_invalid;
    }
    if (summary) put_summary(name, check.tally);
    return all_valid;
}

int main(int argc, char** argv) {
    rt::start();
    bool summary = false;
    int files = 0;
    bool options = true;
    for (int a = 1; a < argc; a++) {
        const char* arg = argv[a];
        if (options && same_text(arg, "--")) {
            options = false;
        } else if (options && same_text(arg, "--summary")) {
            summary = true;
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            rt::Text line = {};
            rt::text_add(line, usage_text);
            rt::diagnose(line);
            return some_unreadable;
        } else {
            files++;
        }
    }

    if (summary) {
        int code = rt::sys_stdout(&out.handle, &out.console);
        if (code != 0) output_failed(code);
        put_text(summary_header);
        end_line();
    }

    int status = all_valid;
    if (files == 0) status = check_one(stdin_name, rt::sys_stdin(), summary);
    options = true;
    for (int a = 1; a < argc; a++) {
        const char* arg = argv[a];
        if (options && same_text(arg, "--")) {
            options = false;
            continue;
        }
        if (options && same_text(arg, "--summary")) continue;
        int verdict;
        if (same_text(arg, "-")) {
            verdict = check_one(stdin_name, rt::sys_stdin(), summary);
        } else {
            rt::Handle handle = -1;
            int code = rt::sys_open_read(arg, &handle);
            if (code != 0) {
                rt::diagnose_failure("open", arg, code);
                verdict = some_unreadable;
            } else {
                verdict = check_one(arg, handle, summary);
                code = rt::sys_close(handle);
                if (code != 0) {
                    rt::diagnose_failure("close", arg, code);
                    verdict = some_unreadable;
                }
            }
        }
        status = verdict > status ? verdict : status;
    }

    rt::out_flush(out);
    if (out.error != 0) output_failed(out.error);
    return status;
}
