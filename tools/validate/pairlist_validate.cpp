// pairlist_validate: checks that each named file, or standard input when
// none is named, is a pair-list test byte for byte, and that it meets the
// task's constraints the options give.  The first fault of a file goes to
// standard error as "FILE:LINE:COLUMN: expected ..., found ..."; then the
// next file is checked.  With --summary, one tab-separated line for each
// valid file, under a header line, goes to standard output; under
// --cases with T and the sums of N and M, and with --summary-cases a line
// for each test of the file in its place, held back until the whole file
// is found valid (an invalid file has none, as a single test has not).
// With --constraints_file PATH, PATH is written anew once a file is valid: a
// line for each bounded quantity, the least and greatest value it took
// over the valid files and the bounds in force, as BAPCtools reads it.
// Exit status: 0 every file valid, 1 some file invalid, 2 some file could
// not be read or checked (or a wrong command line, or standard output or
// the constraints file failed); with --icpc, as the judges of the ICPC
// problem-package format take an input validator's, 42 for 0 and 43 for 1.
#include "check/check.h"
#include "check/task_words.h"
#include "check/test_file.h"
#include "tools/validate/held_lines.h"

#include "runtime/options.h"
#include "runtime/decimal.h"
#include "runtime/exit.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"
#include "runtime/tool_output.h"
#include "runtime/written_file.h"

using namespace validator;

static constexpr int input_block = 131072;  // bytes per read
static constexpr int output_size = 4096;
// The summary's columns: those of the weight rows and of the pair weight
// only where the format has them.
static const char* const summary_start = "\tN\tM";  // after "name" (and the test's number)
static const char* const row_columns[2] = {"\tw1_min\tw1_max", "\tw2_min\tw2_max"};
static const char* const pair_weight_columns = "\tpw_min\tpw_max";
static const char* const summary_end = "\tdistinct\trepeated\ti_eq_j\tbytes";
static const char* const cases_columns = "\tcases\tsum_n\tsum_m";
static const char* const case_column = "\tcase";

static constexpr int all_valid = file_valid;  // then file_invalid
// The judges' statuses for a valid and an invalid input (--icpc).
static constexpr int icpc_valid = 42;
static constexpr int icpc_invalid = 43;

// The command line: the validator's own words, in the order --help lists
// them, then the family's.
namespace opt {
enum { summary, summary_cases, icpc, constraints_file, constraints_file_dashed, count };
}
static const rt::Option options[opt::count] = {
    {"summary", rt::Takes::nothing, nullptr, "a tab-separated line for each valid file on standard output"},
    {"summary-cases", rt::Takes::nothing, nullptr, "with --cases, the summary's line for each test of a file instead"},
    {"icpc", rt::Takes::nothing, nullptr, "exit 42 when every file is valid, 43 when one is not"},
    {"constraints_file", rt::Takes::text, "PATH", "the extremes seen and the bounds, for BAPCtools"},
    {"constraints-file", rt::Takes::text, "PATH", "the same as --constraints_file"},
};
static const char* const about[] = {
    "Checks that each FILE (standard input when none is given, or for -) is a pair-list test,",
    "and meets the constraints given.  A value is given as --NAME VALUE or --NAME=VALUE;",
    "MIN and MAX are decimal from 0 to 2147483647, MIN not above MAX.",
};
static const rt::CommandLine command_line = {
    "usage: pairlist_validate [OPTION...] [FILE...]", about, 3, "pairlist_validate " PAIRLIST_VERSION,
    options, opt::count, true, &task_words,
};

// The bounded quantities of --constraints_file, in its order: the least
// and greatest value seen over the valid files, and the bounds in force.
// A quantity the format has not (a weight row beyond --weight-rows, the
// pair weight without --pair-weight, or one no valid file had) has no
// line.
namespace quantity {
enum { n, m, w1, w2, pw, degree, components, cases, sum_n, sum_m, count };
}
static const char* const quantity_names[quantity::count] = {"N",      "M",          "w1", "w2",    "pw",
                                                            "degree", "components", "T",  "sum_n", "sum_m"};
struct Seen {
    bool any;                       // a valid file
    bool had[quantity::count];      // a value of the quantity
    std::int64_t least[quantity::count];
    std::int64_t greatest[quantity::count];
};

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static rt::Output out = rt::output_start(-1, output_buffer, output_size);

// The summary's lines go out through rows: a file's once it is valid, a
// test's of a file of several once the whole file is.
static HeldLines rows = {};

static void put_text(const char* s) { held_put_text(rows, s); }

static void put_field(std::int64_t v) {
    char digits[22];
    digits[0] = '	';
    held_put(rows, digits, std::uint64_t(1 + rt::format_int(v, digits + 1)));
}

static void end_line() { held_put(rows, "\n", 1); }

// The lines held, to standard output.
static void write_rows() {
    held_write(rows, out);
    if (out.error != 0) rt::output_failed(out.error);
}

// A file's name as one field of the table: a tab, a line end or a
// backslash in it would break its row, so each is written as its escape.
static void put_name(const char* name) {
    for (const char* c = name; *c != '\0'; c++) {
        switch (*c) {
        case '\t': put_text("\\t"); break;
        case '\n': put_text("\\n"); break;
        case '\r': put_text("\\r"); break;
        case '\\': put_text("\\\\"); break;
        default: held_put(rows, c, 1);
        }
    }
}

// A line of the summary: a file's, or where number is not 0 that of its
// test of that number.
static void put_summary(const char* name, std::int64_t number, const Tally& t, const Format& format) {
    put_name(name);
    if (number != 0) put_field(number);
    put_field(t.n);
    put_field(t.m);
    for (int row = 0; row < format.weight_rows; row++) {
        put_field(t.least[row]);
        put_field(t.greatest[row]);
    }
    if (format.pair_weight) {
        // No pair line, no pair weight: "-".
        if (t.pair_weight_least < 0) {
            put_text("\t-\t-");
        } else {
            put_field(t.pair_weight_least);
            put_field(t.pair_weight_greatest);
        }
    }
    put_field(t.distinct);
    put_field(t.repeated);
    put_field(t.self_pairs);
    put_field(std::int64_t(t.bytes));
    if (format.cases && number == 0) {
        put_field(t.cases);
        put_field(t.sum_n);
        put_field(t.sum_m);
    }
    end_line();
}

static void take_seen(Seen& seen, const Tally& t, const Format& format) {
    const std::int64_t values[quantity::count][2] = {{t.n, t.n},
                                                     {t.m, t.m},
                                                     {t.least[0], t.greatest[0]},
                                                     {t.least[1], t.greatest[1]},
                                                     {t.pair_weight_least, t.pair_weight_greatest},
                                                     {t.greatest_degree, t.greatest_degree},
                                                     {t.components, t.components},
                                                     {t.cases, t.cases},
                                                     {t.sum_n, t.sum_n},
                                                     {t.sum_m, t.sum_m}};
    const bool has[quantity::count] = {true, true, format.weight_rows >= 1, format.weight_rows >= 2,
                                       format.pair_weight && t.pair_weight_least >= 0, t.greatest_degree >= 0,
                                       t.components >= 0, t.cases >= 0, t.cases >= 0, t.cases >= 0};
    for (int q = 0; q < quantity::count; q++) {
        if (!has[q]) continue;
        if (!seen.had[q] || values[q][0] < seen.least[q]) seen.least[q] = values[q][0];
        if (!seen.had[q] || values[q][1] > seen.greatest[q]) seen.greatest[q] = values[q][1];
        seen.had[q] = true;
    }
    seen.any = true;
}

// The seen values of one file into those of the valid files.
static void add_seen(Seen& seen, const Seen& file) {
    for (int q = 0; q < quantity::count; q++) {
        if (!file.had[q]) continue;
        if (!seen.had[q] || file.least[q] < seen.least[q]) seen.least[q] = file.least[q];
        if (!seen.had[q] || file.greatest[q] > seen.greatest[q]) seen.greatest[q] = file.greatest[q];
        seen.had[q] = true;
    }
    seen.any = seen.any || file.any;
}

// What the validator takes from each test of a file of several: its
// values for the constraints file, and under --summary-cases its line,
// both of which count once the whole file is valid.  The lines are held
// (rows) until then; where they cannot have the memory, the check stops
// there, the file's failure.
struct CaseLines final : CaseWatcher {
    const char* name;
    const Format* format;
    bool lines;
    bool seeing;  // the constraints file is asked for
    Seen seen;
    int case_valid(std::int64_t number, const Tally& tally) override {
        if (seeing) take_seen(seen, tally, *format);
        if (lines) put_summary(name, number, tally, *format);
        return rows.error;
    }
};

// The failure of a file whose summary lines could not have their memory.
static int rows_failed(const char* name) {
    rt::diagnose(rt::failure_line("get memory for the summary lines of", name, rows.error));
    held_drop(rows);
    return file_unreadable;
}

// What the run asks of each file's summary.
enum class Summary { none, files, cases };

// One file (null or "-": standard input): its verdict as an exit status.
static int check_one(const char* path, Summary summary, const Constraints& constraints, const Format& format,
                     bool seeing, Seen& seen) {
    CaseLines cases = {};
    cases.name = file_name(path);
    cases.format = &format;
    cases.lines = summary == Summary::cases;
    cases.seeing = seeing;
    Options options = {constraints, summary != Summary::none, format};
    if (format.cases && (cases.lines || seeing)) options.case_watcher = &cases;
    const Result result = check_file(path, input_buffer, input_block, options);
    if (rows.error != 0) return rows_failed(file_name(path));
    if (result.verdict != Verdict::valid) {
        held_drop(rows);
        rt::diagnose(result_line(result, file_name(path)));
        return file_status(result.verdict);
    }
    if (summary == Summary::files) put_summary(file_name(path), 0, result.tally, format);
    if (rows.error != 0) return rows_failed(file_name(path));
    write_rows();
    if (format.cases) {
        // N, M and the rest by test; T and the sums by file.
        Tally file = {};
        file.cases = result.tally.cases;
        file.sum_n = result.tally.sum_n;
        file.sum_m = result.tally.sum_m;
        file.greatest_degree = -1;
        file.components = -1;
        Seen sums = {};
        take_seen(sums, file, format);
        for (int q = 0; q < quantity::cases; q++) sums.had[q] = false;
        add_seen(seen, cases.seen);
        add_seen(seen, sums);
    } else {
        take_seen(seen, result.tally, format);
    }
    return file_status(result.verdict);
}

// PATH anew, by the rule for every file a tool writes (written_file.h):
// "LOC NAME REACHED_LOW REACHED_HIGH MIN_SEEN MAX_SEEN LOW HIGH" for each
// quantity a word bounds (the bound in force, as the check held the
// values to it).  A quantity that no word bounds has no line, nor one
// that another fixes: M under --tree, which is N - 1.  False, the
// failure reported, when it cannot be written.
static bool write_constraints(const char* path, const Seen& seen, const Constraints& c, const Format& format) {
    static rt::WrittenFile written;
    static char buffer[1024];
    const Range bounds[quantity::count] = {c.n,
                                           c.m,
                                           c.weight,
                                           c.weight,
                                           format.pair_weights,
                                           {0, c.max_degree},
                                           c.components,
                                           c.cases,
                                           {format_n.low, std::int32_t(c.sum_n)},
                                           {format_m.low, std::int32_t(c.sum_m)}};
    const bool bounded[quantity::count] = {!(c.n == format_n), !(c.m == format_m) && !c.tree,
                                           !(c.weight == format_weight), !(c.weight == format_weight),
                                           !(format.pair_weights == format_pair_weight), c.max_degree >= 0,
                                           !(c.components == format_components), !(c.cases == format_cases),
                                           c.sum_n >= 0, c.sum_m >= 0};
    if (!rt::written_file_start(written, path, buffer, sizeof buffer)) return false;
    rt::Output& file = written.out;
    for (int q = 0; q < quantity::count; q++) {
        if (!seen.had[q] || !bounded[q]) continue;
        const std::int64_t fields[6] = {seen.least[q] == bounds[q].low, seen.greatest[q] == bounds[q].high,
                                        seen.least[q], seen.greatest[q], bounds[q].low, bounds[q].high};
        rt::out_put_text(file, "pairlist:");
        rt::out_put_text(file, quantity_names[q]);
        rt::out_put_text(file, " ");
        rt::out_put_text(file, quantity_names[q]);
        for (std::int64_t field : fields) {
            rt::out_put_text(file, " ");
            rt::out_put_number(file, field);
        }
        rt::out_put_text(file, "\n");
    }
    return rt::written_file_end(written);
}

// The constraints file is never one of the files to check, a folder, nor
// no name: refused before any file is checked.
static void check_constraints_place(const char* path, int files, char** argv) {
    rt::Inputs inputs = {};
    if (!rt::inputs_of(inputs, files, argv)) rt::sys_exit(file_unreadable);
    rt::Text what = {};
    rt::text_add(what, "the constraints file");
    rt::check_written_file(path, inputs, {what, "check", "checked", "constraints file", "pairlist:"});
    rt::inputs_release(inputs);
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    rt::Given given[opt::count];
    rt::Given words[word::count];
    const int files = rt::read_command_line(command_line, argc, argv, given, words);
    const Task task = task_of(words);
    if (given[opt::summary_cases].given && !task.format.cases)
        rt::usage_error({"--summary-cases gives a line for each test of a file of several: it takes --cases"});
    const Summary summary = given[opt::summary_cases].given ? Summary::cases
                            : given[opt::summary].given     ? Summary::files
                                                            : Summary::none;
    const Constraints& constraints = task.constraints;
    const Format& format = task.format;
    // Either spelling; the one given last counts.
    const rt::Given& underscored = given[opt::constraints_file];
    const rt::Given& dashed = given[opt::constraints_file_dashed];
    const char* constraints_path = underscored.at > dashed.at ? underscored.text : dashed.text;
    if (constraints_path != nullptr) check_constraints_place(constraints_path, files, argv);
    if (summary != Summary::none) {
        rt::use_standard_output(out);
        put_text("name");
        if (summary == Summary::cases) put_text(case_column);
        put_text(summary_start);
        for (int row = 0; row < format.weight_rows; row++) put_text(row_columns[row]);
        if (format.pair_weight) put_text(pair_weight_columns);
        put_text(summary_end);
        if (summary == Summary::files && format.cases) put_text(cases_columns);
        end_line();
        write_rows();  // a header of a few bytes: the start area holds it
    }

    int status = all_valid;
    Seen seen = {};
    if (files == 0) status = check_one(nullptr, summary, constraints, format, constraints_path != nullptr, seen);
    for (int f = 1; f <= files; f++) {
        int verdict = check_one(argv[f], summary, constraints, format, constraints_path != nullptr, seen);
        status = verdict > status ? verdict : status;
    }

    rt::flush_standard_output(out);
    if (constraints_path != nullptr && seen.any && !write_constraints(constraints_path, seen, constraints, format))
        status = file_unreadable;
    if (given[opt::icpc].given && status != file_unreadable) status = status == all_valid ? icpc_valid : icpc_invalid;
    return status;
}
