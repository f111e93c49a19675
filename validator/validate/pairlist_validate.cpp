// pairlist_validate: checks that each named file, or standard input when
// none is named, is a pair-list test byte for byte, and that it meets the
// task's constraints the options give.  The first fault of a file goes to
// standard error as "FILE:LINE:COLUMN: expected ..., found ..."; then the
// next file is checked.  With --summary, one tab-separated line for each
// valid file, under a header line, goes to standard output.
// Exit status: 0 every file valid, 1 some file invalid, 2 some file could
// not be read or checked (or a wrong command line, or standard output
// failed).
#include "validator/check/check.h"
#include "validator/check/test_file.h"

#include "runtime/runtime.h"

using namespace validator;

static constexpr int input_block = 131072;  // bytes per read
static constexpr int output_size = 4096;
static const char* const version_text = "pairlist_validate " PAIRLIST_VERSION;
static const char* const usage_text = "usage: pairlist_validate [OPTION...] [FILE...]";
static const char* const usage_tail[] = {
    "Checks that each FILE (standard input when none is given, or for -) is a pair-list test,",
    "and meets the constraints given.  A value is given as --NAME VALUE or --NAME=VALUE;",
    "MIN and MAX are decimal from 0 to 2147483647, MIN not above MAX.",
};
static const char* const summary_header =
    "name\tN\tM\tw1_min\tw1_max\tw2_min\tw2_max\tdistinct\trepeated\ti_eq_j\tbytes";

static constexpr int all_valid = file_valid;  // then file_invalid
static constexpr int some_unreadable = file_unreadable;

enum class Option { summary, n, m, weight, no_self_pairs, no_repeated_pairs, unordered, help, version };

struct OptionRow {
    const char* name;
    Option option;
    bool takes_range;  // MIN..MAX
    const char* text;  // one line of --help
};

static const OptionRow option_rows[] = {
    {"--summary", Option::summary, false, "a tab-separated line for each valid file on standard output"},
    {"--n", Option::n, true, "N from MIN to MAX"},
    {"--m", Option::m, true, "M, the pair lines, from MIN to MAX"},
    {"--weight", Option::weight, true, "every weight of both rows from MIN to MAX"},
    {"--no-self-pairs", Option::no_self_pairs, false, "no pair line with i = j"},
    {"--no-repeated-pairs", Option::no_repeated_pairs, false, "no pair line whose pair came before"},
    {"--unordered", Option::unordered, false,
     "i j and j i are the same pair, for --no-repeated-pairs and the summary"},
    {"--help", Option::help, false, "this text"},
    {"--version", Option::version, false, "the program's version"},
};
static const char* const range_text = " MIN..MAX";
static const char* const end_of_options_text = "--";
static const char* const end_of_options_help = "what follows are files, even if they start with -";
static constexpr int help_column = 24;  // where an option's text starts

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static rt::Output out = rt::output_start(-1, output_buffer, output_size);

[[noreturn]] static void output_failed(int code) {
    rt::diagnose_failure("write", "standard output", code);
    rt::sys_exit(some_unreadable);
}

static void put_text(const char* s) { rt::out_put_text(out, s); }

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
    put_field(t.distinct);
    put_field(t.repeated);
    put_field(t.self_pairs);
    put_field(std::int64_t(t.bytes));
    end_line();
}

// One file (null or "-": standard input): its verdict as an exit status.
static int check_one(const char* path, bool summary, const Constraints& constraints) {
    const Options options = {constraints, summary, nullptr};
    const Result result = check_file(path, input_buffer, input_block, options);
    if (result.verdict == Verdict::valid && summary) put_summary(file_name(path), result.tally);
    return file_status(result.verdict);
}

// What the command line sets.
struct Settings {
    bool summary = false;
    Constraints constraints;
};

[[noreturn]] static void usage_error(const char* what, const char* name, const char* value) {
    rt::Text line = {};
    rt::text_add(line, rt::program_name());
    rt::text_add(line, ": ");
    rt::text_add(line, name);
    rt::text_add(line, what);
    if (value != nullptr) {
        rt::text_add(line, "\"");
        rt::text_add(line, value);
        rt::text_add(line, "\"");
    }
    rt::diagnose(line);
    rt::sys_exit(some_unreadable);
}

// "MIN..MAX", each decimal from 0 to largest_value, MIN not above MAX.
static bool parse_range(const char* text, Range* range) {
    std::int64_t ends[2] = {0, 0};
    const char* p = text;
    for (int k = 0; k < 2; k++) {
        if (k == 1) {
            if (p[0] != '.' || p[1] != '.') return false;
            p += 2;
        }
        const char* first = p;
        for (; *p >= '0' && *p <= '9'; p++) {
            ends[k] = ends[k] * 10 + (*p - '0');
            if (ends[k] > largest_value) return false;
        }
        if (p == first) return false;
    }
    if (*p != '\0' || ends[0] > ends[1]) return false;
    *range = {std::int32_t(ends[0]), std::int32_t(ends[1])};
    return true;
}

static void put_help_line(const char* name, bool takes_range, const char* text) {
    put_text("  ");
    put_text(name);
    int width = 2;
    for (const char* c = name; *c != '\0'; c++) width++;
    if (takes_range) {
        put_text(range_text);
        for (const char* c = range_text; *c != '\0'; c++) width++;
    }
    for (; width < help_column; width++) put_text(" ");
    put_text(text);
    end_line();
}

[[noreturn]] static void write_and_exit() {
    rt::out_flush(out);
    if (out.error != 0) output_failed(out.error);
    rt::sys_exit(all_valid);
}

[[noreturn]] static void help() {
    put_text(usage_text);
    end_line();
    for (const char* line : usage_tail) {
        put_text(line);
        end_line();
    }
    for (const OptionRow& row : option_rows) put_help_line(row.name, row.takes_range, row.text);
    put_help_line(end_of_options_text, false, end_of_options_help);
    write_and_exit();
}

static void open_stdout() {
    int code = rt::sys_stdout(&out.handle, &out.console);
    if (code != 0) output_failed(code);
}

// The argument at a and the value it takes, if any: how many arguments it
// takes, and whether it is a file.  Sets what an option sets; a wrong one
// ends the run.
static int take_argument(int argc, char** argv, int a, bool& options, Settings& settings, bool* file) {
    const char* arg = argv[a];
    *file = false;
    if (options && same_text(arg, end_of_options_text)) {
        options = false;
        return 1;
    }
    if (!options || arg[0] != '-' || arg[1] == '\0') {
        *file = true;
        return 1;
    }
    // --NAME=VALUE or --NAME VALUE.
    char name[64];
    int length = 0;
    while (arg[length] != '\0' && arg[length] != '=' && length < int(sizeof name) - 1) {
        name[length] = arg[length];
        length++;
    }
    name[length] = '\0';
    const char* value = arg[length] == '=' ? arg + length + 1 : nullptr;
    const OptionRow* row = nullptr;
    const bool whole_name = arg[length] == '\0' || arg[length] == '=';  // not cut at the buffer's end
    for (const OptionRow& r : option_rows)
        if (whole_name && same_text(name, r.name)) row = &r;
    if (row == nullptr) usage_error(" is no option (--help lists them)", arg, nullptr);
    int taken = 1;
    Range range = {};
    if (row->takes_range) {
        if (value == nullptr && a + 1 < argc) {
            value = argv[a + 1];
            taken = 2;
        }
        if (value == nullptr) usage_error(" needs MIN..MAX", row->name, nullptr);
        if (!parse_range(value, &range))
            usage_error(" takes MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not ", row->name,
                        value);
    } else if (value != nullptr) {
        usage_error(" takes no value, not ", row->name, value);
    }
    Constraints& c = settings.constraints;
    switch (row->option) {
    case Option::summary: settings.summary = true; break;
    case Option::n: c.n = range; break;
    case Option::m: c.m = range; break;
    case Option::weight: c.weight = range; break;
    case Option::no_self_pairs: c.no_self_pairs = true; break;
    case Option::no_repeated_pairs: c.no_repeated_pairs = true; break;
    case Option::unordered: c.unordered = true; break;
    case Option::help: open_stdout(); help();
    case Option::version:
        open_stdout();
        put_text(version_text);
        end_line();
        write_and_exit();
    }
    return taken;
}

int main(int argc, char** argv) {
    rt::start();
    Settings settings;
    int files = 0;
    bool options = true;
    bool file = false;
    for (int a = 1; a < argc; a += take_argument(argc, argv, a, options, settings, &file), files += file) {
    }
    if (settings.summary) {
        open_stdout();
        put_text(summary_header);
        end_line();
    }

    int status = all_valid;
    if (files == 0) status = check_one(nullptr, settings.summary, settings.constraints);
    options = true;
    Settings again;  // the options are taken already: a second pass only finds the files
    for (int a = 1; a < argc;) {
        a += take_argument(argc, argv, a, options, again, &file);
        if (!file) continue;
        int verdict = check_one(argv[a - 1], settings.summary, settings.constraints);
        status = verdict > status ? verdict : status;
    }

    rt::out_flush(out);
    if (out.error != 0) output_failed(out.error);
    return status;
}
