// pairlist_package: puts a test set into a problem folder of the ICPC
// problem-package format (legacy, or 2025-09): each test, first checked
// as pairlist_validate checks it under the task's words (--eol the line
// end of the tests as they are), as data/sample/sample.in (the test named
// sample) or data/secret/NAME.in with LF line ends, beside it its picture NAME.svg and a line on
// what it is (NAME.desc; for 2025-09 the description of NAME.yaml), and
// with --solution the solution's output NAME.ans; the input validator
// input_validators/pairlist/ (pairlist_validate, and the build and run
// scripts the judges call) with the options as the format passes them;
// for 2025-09 a few invalid inputs made from the sample, each rejected by
// the check before it is written.  With no test named, the test set
// installed or built beside the program (its SHA256SUMS names the tests).
//
// Everything is written into a folder of its own inside PROBLEM_DIR,
// which takes the place of data/ and input_validators/pairlist/ only when
// all of it is written: a failure leaves the old folder as it was.  It
// never touches problem.yaml (written only where there is none), the
// statement or the submissions, and it refuses a data/ it did not write
// (the mark data/.pairlist_package) unless --force.  The same tests and
// options give the same bytes.
// Exit status: 0 the package written, 1 a test invalid under the options
// given, 2 anything else (a wrong command line, a file that cannot be
// read or written, a solution that failed).
#include "validator/check/check.h"
#include "validator/check/task_words.h"
#include "validator/check/test_file.h"
#include "validator/picture/drawing.h"

#include "runtime/options.h"
#include "runtime/runtime.h"

#include <initializer_list>

using namespace validator;

static constexpr int input_block = 131072;  // bytes per read
static constexpr int output_size = 65536;
static constexpr int path_size = 4096;
static constexpr int max_tests = 1024;     // in the test set's SHA256SUMS
static constexpr int sums_size = 1 << 18;  // its bytes at most, and its tests' paths
static constexpr int failed_status = file_unreadable;

static const char* const marker_name = ".pairlist_package";
static const char* const marker_text =
    "This data/ was written by pairlist_package, which replaces it whole when it runs again.\n";
static const char* const validator_folder = "pairlist";  // under input_validators/
static const char* const validator_program = "pairlist_validate";
static const char* const sample_stem = "sample";
// Where the test set is found when no test is named, from the folder
// above the program's: installed (bin/ beside share/), or in the build
// that made it (validator/ beside testset/).
static const char* const testset_places[] = {"share/pairlist-testset/testset", "testset"};
static const char* const build_script =
    "#!/bin/sh\n"
    "# pairlist_validate beside this script is a static program, built already.\n"
    "exit 0\n";
// The run script: the validator beside it, the judges' exit statuses, the
// constraints, then what the judge passes (BAPCtools: --constraints_file
// PATH, which it passes to a validator whose files name constraints_file).
static const char* const run_script_start =
    "#!/bin/sh\n"
    "# The input validator: pairlist_validate beside this script, exit 42 for a valid\n"
    "# input and 43 for an invalid one (--icpc), under the task's constraints; then\n"
    "# what the judge passes, such as --constraints_file PATH.\n"
    "exec \"$(dirname \"$0\")/pairlist_validate\" --icpc";

// The command line: the package's own words, then the family's, which
// say what the tests are and go on to the package's validator.
namespace opt {
enum { package_format, solution, out, force, count };
}
static const rt::Option options[opt::count] = {
    {"package-format", rt::Takes::choice, "legacy|2025-09", "the package format's version (legacy unless given)"},
    {"solution", rt::Takes::text, "PROGRAM", "run PROGRAM on each test for its NAME.ans"},
    {"out", rt::Takes::text, "PROBLEM_DIR", "the problem folder to write into"},
    {"force", rt::Takes::nothing, nullptr, "replace a data/ that pairlist_package did not write"},
};
static const char* const about[] = {
    "Puts each TEST (with none, the test set installed or built beside the program) into the",
    "problem folder PROBLEM_DIR of the ICPC problem-package format, each checked as",
    "pairlist_validate checks it under the task's words, and its input validator with them.",
    "The package's tests have LF line ends, as the format asks, whatever --eol the tests have.",
    "A value is given as --NAME VALUE or --NAME=VALUE; MIN and MAX are decimal from 0 to 2147483647.",
};
static const rt::CommandLine command_line = {
    "usage: pairlist_package [OPTION...] --out PROBLEM_DIR [TEST.txt...]", about, 5,
    "pairlist_package " PAIRLIST_VERSION, options, opt::count, true, &task_words,
};

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static PictureRoom picture_room;
static char sums_text[sums_size];
static char testset_paths[sums_size];
static const char* testset_tests[max_tests];
static char program_folder[path_size];
static char staging[path_size];  // PROBLEM_DIR/.pairlist_package.PID.COUNT.tmp, while it is written
static bool staged = false;

// ---- failures -----------------------------------------------------------------

// The run's end after a failure it has reported: the staging folder goes,
// and nothing else has changed.
[[noreturn]] static void give_up(int status) {
    if (staged) {
        const int code = rt::sys_remove_tree(staging);
        if (code != 0) rt::diagnose_failure("remove", staging, code);
    }
    rt::sys_exit(status);
}

// "pairlist_package: " and the parts, one line on standard error; then the end.
[[noreturn]] static void refuse(std::initializer_list<const char*> parts, int status) {
    rt::Text line = rt::program_line();
    for (const char* part : parts) rt::text_add(line, part);
    rt::diagnose(line);
    give_up(status);
}

static void must(int code, const char* action, const char* object) {
    if (code == 0) return;
    rt::diagnose_failure(action, object, code);
    give_up(failed_status);
}

// ---- paths and names -----------------------------------------------------------

struct Path {
    char text[path_size];
};

// The parts one after the other; between them, where between, a '/'.
static Path path_of(std::initializer_list<const char*> parts, bool between) {
    Path path = {};
    int at = 0;
    bool first = true;
    for (const char* part : parts) {
        if (between && !first && at < path_size) path.text[at++] = '/';
        first = false;
        for (const char* c = part; *c != '\0' && at < path_size; c++) path.text[at++] = *c;
    }
    if (at >= path_size) {
        path.text[path_size - 1] = '\0';
        refuse({"a path is too long: ", path.text}, failed_status);
    }
    path.text[at] = '\0';
    return path;
}

static Path join(std::initializer_list<const char*> parts) { return path_of(parts, true); }
static Path concat(std::initializer_list<const char*> parts) { return path_of(parts, false); }

// A test's file name without its folder.
static const char* base_of(const char* test) {
    const char* base = test;
    for (const char* p = test; *p != '\0'; p++)
        if (*p == '/') base = p + 1;
    return base;
}

// A test's name in the package: its file's name without its folder and
// its .txt.
static Path stem_of(const char* test) {
    Path stem = concat({base_of(test)});
    const int size = rt::text_length(stem.text);
    if (size > 4 && same_text(stem.text + size - 4, ".txt")) stem.text[size - 4] = '\0';
    return stem;
}

// The names both formats take for a file: letters, digits, '_', '.',
// '-', from a letter or digit to a letter or digit, two at least.
static bool package_name(const char* name) {
    const int size = rt::text_length(name);
    if (size < 2 || size > 250) return false;
    for (int k = 0; k < size; k++) {
        const char c = name[k];
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && ((k == 0 || k == size - 1) || (c != '_' && c != '.' && c != '-'))) return false;
    }
    return true;
}

static char lower_case(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Two names as one, letters of either case alike: so they are in a
// folder on Windows or macOS.
static bool same_name(const char* a, const char* b) {
    while (*a != '\0' && lower_case(*a) == lower_case(*b)) a++, b++;
    return *a == *b;
}

// ---- files ----------------------------------------------------------------------

static rt::Output file = rt::output_start(-1, output_buffer, output_size);

static void put(const char* text) { rt::out_put_text(file, text); }

static void put_number(std::int64_t v) {
    char digits[21];
    int size = 0;
    if (v < 0) digits[size++] = '-';
    size += rt::format_count(v < 0 ? 0u - std::uint64_t(v) : std::uint64_t(v), digits + size);
    rt::out_put(file, digits, size);
}

static void open_file(const Path& path) {
    file = rt::output_start(-1, output_buffer, output_size);
    must(rt::sys_create(path.text, &file.handle), "create", path.text);
}

static void close_file(const Path& path, bool executable) {
    rt::out_flush(file);
    must(file.error, "write", path.text);
    if (executable) must(rt::sys_make_executable(file.handle), "make executable", path.text);
    must(rt::sys_close(file.handle), "close", path.text);
}

static void write_text(const Path& path, const char* text, bool executable) {
    open_file(path);
    put(text);
    close_file(path, executable);
}

// The file at from into the file at to, byte for byte, or without its CR
// bytes (a valid test's CR LF as LF).
static void copy_file(const char* from, const Path& to, bool drop_cr, bool executable) {
    rt::Handle in = 0;
    must(rt::sys_open_read(from, &in), "open", from);
    open_file(to);
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, input_buffer, input_block, &got), "read", from);
        if (got == 0) break;
        int start = 0;
        for (int k = 0; k < got && drop_cr; k++) {
            if (input_buffer[k] != '\r') continue;
            rt::out_put(file, input_buffer + start, k - start);
            start = k + 1;
        }
        rt::out_put(file, input_buffer + start, got - start);
    }
    must(rt::sys_close(in), "close", from);
    close_file(to, executable);
}

// The one place the program takes memory that grows with its input: the
// sample's text, for the invalid inputs made from it.
static char* take_memory(std::uint64_t bytes, const char* what) {
    void* memory = nullptr;
    must(rt::sys_reserve(bytes, &memory), "get memory for", what);
    return static_cast<char*>(memory);
}

// ---- the options ----------------------------------------------------------------

struct Settings {
    Constraints constraints;
    Format source;  // of the tests as they are
    Format format;  // of the tests in the package: the same, with LF line ends
    bool modern;    // 2025-09
    const char* solution;
    const char* folder;
    bool force;
};

static Settings settings_of(const rt::Given* given, const Task& task) {
    Settings s = {};
    s.constraints = task.constraints;
    s.source = task.format;
    s.format = task.format;
    s.format.lf = true;
    s.modern = given[opt::package_format].given && given[opt::package_format].least == 1;
    s.solution = given[opt::solution].text;
    s.folder = given[opt::out].text;
    if (s.folder == nullptr || s.folder[0] == '\0') refuse({"--out PROBLEM_DIR names no folder"}, rt::usage_status);
    s.force = given[opt::force].given;
    return s;
}

// The family's words as given, each an argument of its own: "--n",
// "1..100000", "--no-self-pairs"; the line end always LF, the package's
// own.  For the run script, the legacy string and the 2025-09 list alike.
struct Words {
    char text[1024];
    const char* word[2 * word::count];
    int count;
    int used;
};

static void add_word(Words& words, const char* word) {
    char* at = words.text + words.used;
    const int length = rt::text_length(word);
    for (int k = 0; k <= length; k++) at[k] = word[k];
    words.used += length + 1;
    words.word[words.count++] = at;
}

static Words validator_words_of(const rt::Given* given) {
    Words words = {};
    for (int k = 0; k < word::count; k++) {
        if (!given[k].given && k != word::eol) continue;
        char name[64] = "--";
        const char* row = word_name(k);
        int at = 2;
        while (*row != '\0') name[at++] = *row++;
        name[at] = '\0';
        add_word(words, name);
        char value[32];
        const char* text = k == word::eol ? "lf" : word_value(k, given[k], value, sizeof value);
        if (text != nullptr) add_word(words, text);
    }
    return words;
}

// ---- the tests ------------------------------------------------------------------

// The test set beside the program: the first of testset_places that holds
// a SHA256SUMS, its tests in its order.  Returns how many.
static int testset_beside_program() {
    Path above = concat({program_folder});
    for (int k = rt::text_length(above.text) - 1; k >= 0 && above.text[k] != '/'; k--) above.text[k] = '\0';
    if (above.text[0] == '\0') above = concat({"."});
    for (const char* place : testset_places) {
        const Path folder = concat({above.text, place});
        const Path sums = join({folder.text, "SHA256SUMS"});
        rt::Handle in = 0;
        if (rt::sys_open_read(sums.text, &in) != 0) continue;
        int size = 0;
        for (;;) {
            int got = 0;
            must(rt::sys_read(in, sums_text + size, sums_size - 1 - size, &got), "read", sums.text);
            if (got == 0) break;
            size += got;
            if (size == sums_size - 1) refuse({sums.text, " is too long"}, failed_status);
        }
        must(rt::sys_close(in), "close", sums.text);
        sums_text[size] = '\0';
        // Lines "DIGEST  NAME.txt".
        int count = 0;
        int used = 0;
        for (char* line = sums_text; *line != '\0';) {
            char* end = line;
            while (*end != '\0' && *end != '\n') end++;
            const bool last = *end == '\0';
            *end = '\0';
            char* name = line;
            while (*name != '\0' && *name != ' ') name++;
            while (*name == ' ') name++;
            if (*name != '\0') {
                if (count == max_tests) refuse({sums.text, " names too many tests"}, failed_status);
                const Path test = join({folder.text, name});
                const int size = rt::text_length(test.text) + 1;
                if (used + size > sums_size) refuse({sums.text, " names too many tests"}, failed_status);
                for (int k = 0; k < size; k++) testset_paths[used + k] = test.text[k];
                testset_tests[count++] = testset_paths + used;
                used += size;
            }
            line = last ? end : end + 1;
        }
        return count;
    }
    refuse({"no test named, and no test set beside the program (", above.text, testset_places[0], ")"},
           failed_status);
}

// Each test's name is one both formats take, and no two tests share one.
static void refuse_bad_names(const char* const* tests, int count) {
    for (int t = 0; t < count; t++) {
        const Path stem = stem_of(tests[t]);
        if (!package_name(stem.text))
            refuse({"the test ", tests[t], " would be named ", stem.text,
                    ", not a name of the package format (letters, digits, _ . -)"},
                   rt::usage_status);
        for (int u = 0; u < t; u++)
            if (same_name(stem_of(tests[u]).text, stem.text))
                refuse({tests[u], " and ", tests[t], " would both be ", stem.text, "; nothing is written"},
                       rt::usage_status);
    }
}

// The file at path checked as the validator checks it, its result
// reported under the name given as the validator reports it; whether it
// is valid.
static bool checked(const char* path, const char* name, const Options& options, Result& result) {
    result = check_file(path, input_buffer, input_block, options);
    if (result.verdict == Verdict::valid) return true;
    rt::diagnose(result_line(result, name));
    return false;
}

// What the test is, in a line: its name, its sizes, its weights and its
// pairs, as the check counted them.
static void put_description(const char* name, const Tally& t, const Format& format) {
    put(name);
    put(": N = ");
    put_number(t.n);
    put(", M = ");
    put_number(t.m);
    for (int row = 0; row < format.weight_rows; row++) {
        put(row == 0 ? "; weights " : " and ");
        put_number(t.least[row]);
        put(" to ");
        put_number(t.greatest[row]);
    }
    if (format.pair_weight && t.pair_weight_least >= 0) {
        put("; pair weights ");
        put_number(t.pair_weight_least);
        put(" to ");
        put_number(t.pair_weight_greatest);
    }
    put("; ");
    put_number(t.distinct);
    put(" distinct pairs, ");
    put_number(t.repeated);
    put(" repeated, ");
    put_number(t.self_pairs);
    put(" with i = j");
}

static void run_solution(const char* program, const Path& in_path, const Path& ans_path, const char* test) {
    rt::Handle in = 0;
    must(rt::sys_open_read(in_path.text, &in), "open", in_path.text);
    rt::Handle out = 0;
    must(rt::sys_create(ans_path.text, &out), "create", ans_path.text);
    int status = 0;
    int signal = 0;
    const int code = rt::sys_run(program, in, out, &status, &signal);
    must(code, "run", program);
    must(rt::sys_close(in), "close", in_path.text);
    must(rt::sys_close(out), "close", ans_path.text);
    if (status != 0 || signal != 0) {
        rt::Text how = {};
        rt::text_add(how, signal != 0 ? "was ended by signal " : "exited with status ");
        rt::text_add_int(how, signal != 0 ? signal : status);
        how.bytes[how.length < int(sizeof how.bytes) ? how.length : int(sizeof how.bytes) - 1] = '\0';
        refuse({"the solution ", program, " ", how.bytes, " on ", test, "; nothing is written"}, failed_status);
    }
}

// One test into the package's group folder: checked under the options
// given, written in the line end asked for (a valid test's CR LF without
// its CR for LF) and checked again as written; its picture, its line and,
// with a solution, its answer.  The status of a test that is not valid,
// its line reported; else 0.
static int package_test(const char* test, const Path& group, const Settings& s) {
    const Path stem = join({group.text, stem_of(test).text});
    PictureBins bins = bins_in(picture_room);
    // As it comes, in the line end --eol gives; then as written, in LF,
    // the picture's bins gathered.
    Result result = {};
    if (!checked(test, test, {s.constraints, true, s.source}, result)) return file_status(result.verdict);
    const Path input = concat({stem.text, ".in"});
    copy_file(test, input, !s.source.lf, false);
    if (!checked(input.text, test, {s.constraints, true, s.format, &bins}, result))
        return file_status(result.verdict);
    const char* name = base_of(test);

    const Path picture = concat({stem.text, ".svg"});
    open_file(picture);
    draw_picture(file, name, result.tally, bins, s.format.weight_rows);
    close_file(picture, false);

    const Path description = concat({stem.text, s.modern ? ".yaml" : ".desc"});
    open_file(description);
    if (s.modern) put("description: \"");
    put_description(name, result.tally, s.format);
    put(s.modern ? "\"\n" : "\n");
    close_file(description, false);

    if (s.solution != nullptr) run_solution(s.solution, input, concat({stem.text, ".ans"}), test);
    return 0;
}

// ---- the validator and the options as the format takes them --------------------

static void put_words(const Words& words, const char* before, const char* between, const char* after) {
    for (int k = 0; k < words.count; k++) {
        put(k == 0 ? before : between);
        put(words.word[k]);
    }
    if (words.count > 0) put(after);
}

static void write_validator(const Path& folder, const Words& words) {
    must(rt::sys_make_folder(folder.text), "create", folder.text);
    write_text(join({folder.text, "build"}), build_script, true);
    const Path run = join({folder.text, "run"});
    open_file(run);
    put(run_script_start);
    put_words(words, " ", " ", "");
    put(" \"$@\"\n");
    close_file(run, true);
    const Path validator = join({program_folder, validator_program});
    copy_file(validator.text, join({folder.text, validator_program}), false, true);
}

// Legacy: data/testdata.yaml, the flags as one string.
static void write_testdata_yaml(const Path& data, const Words& words) {
    const Path yaml = join({data.text, "testdata.yaml"});
    open_file(yaml);
    put("input_validator_flags: \"");
    put_words(words, "", " ", "");
    put("\"\n");
    close_file(yaml, false);
}

// 2025-09: GROUP/test_group.yaml, the arguments as a list.
static void write_test_group_yaml(const Path& group, const Words& words) {
    const Path yaml = join({group.text, "test_group.yaml"});
    open_file(yaml);
    put("input_validator_args: [");
    put_words(words, "\"", "\", \"", "\"");
    put("]\n");
    close_file(yaml, false);
}

// ---- the invalid inputs ----------------------------------------------------------

// A mutant of the sample: what replaces its first line, the first weight
// of its first row or one of its pair lines, whether its pair lines go,
// and the pair lines added at its end; or its lines with the other line
// end.
struct Mutant {
    const char* name;
    rt::Text first_line;    // empty: as it is
    rt::Text first_weight;  // empty: as it is
    std::int64_t pair;      // the pair line replaced, from 1; 0: none
    rt::Text pair_line;
    bool no_pairs;          // every pair line left out
    rt::Text added[2];
    int added_count;
    std::int64_t added_times;  // the last one added so many times, 1 where 0
    bool added_path;           // before them the path 1 2, 2 3, ..., up to index
    std::int64_t path_to;      // path_to (N where 0), each pair
    rt::Text path_weight;      // with this pair weight where there is one
    bool other_line_end;
};

// The sample's text and what it holds.
struct Sample {
    const char* text;
    std::uint64_t size;
    std::int64_t n;
    std::int64_t m;
    std::int64_t first_pair_line;  // the line of pair line 1: after the first line and the weight rows
    rt::Text pairs[2];             // its first two pair lines, where it has them
};

static std::int64_t number_at(const char* p) {
    std::int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; p++) v = v * 10 + (*p - '0');
    return v;
}

static Sample read_sample(const Path& path, const Format& format) {
    Sample sample = {};
    rt::Handle in = 0;
    must(rt::sys_open_read(path.text, &in), "open", path.text);
    must(rt::sys_file_size(in, &sample.size), "read", path.text);
    char* text = take_memory(sample.size + 1, path.text);
    for (std::uint64_t at = 0; at < sample.size;) {
        const std::uint64_t left = sample.size - at;
        int got = 0;
        must(rt::sys_read(in, text + at, left < input_block ? int(left) : input_block, &got), "read", path.text);
        if (got == 0) refuse({path.text, " became shorter while it was read"}, failed_status);
        at += std::uint64_t(got);
    }
    must(rt::sys_close(in), "close", path.text);
    text[sample.size] = '\0';
    sample.text = text;
    sample.n = number_at(text);
    const char* p = text;
    while (*p != ' ') p++;
    sample.m = number_at(p + 1);
    sample.first_pair_line = 2 + format.weight_rows;
    std::int64_t line = 1;
    for (const char* q = text; *q != '\0' && line <= sample.first_pair_line + 1; q++) {
        if (*q != '\n') continue;
        line++;
        const std::int64_t pair = line - sample.first_pair_line;  // from 0
        if (pair < 0 || pair > 1 || pair >= sample.m) continue;
        for (const char* c = q + 1; *c != '\r' && *c != '\n'; c++) rt::text_add_bytes(sample.pairs[pair], c, 1);
    }
    return sample;
}

static void put_line_end(bool lf) { put(lf ? "\n" : "\r\n"); }

static void put_text(const rt::Text& text) { rt::out_put(file, text.bytes, text.length); }

static void write_mutant(const Path& path, const Sample& sample, const Mutant& mutant, bool lf) {
    const bool line_end = mutant.other_line_end ? !lf : lf;
    open_file(path);
    std::int64_t line = 1;
    for (const char* p = sample.text; *p != '\0';) {
        const char* end = p;
        while (*end != '\r' && *end != '\n') end++;
        const std::int64_t pair = line - sample.first_pair_line + 1;  // from 1
        if (pair >= 1 && mutant.no_pairs) {
            // left out
        } else if (line == 1 && mutant.first_line.length > 0) {
            put_text(mutant.first_line);
        } else if (line == 2 && mutant.first_weight.length > 0) {
            put_text(mutant.first_weight);
            const char* blank = p;
            while (blank < end && *blank != ' ') blank++;
            rt::out_put(file, blank, int(end - blank));
        } else if (mutant.pair != 0 && pair == mutant.pair) {
            put_text(mutant.pair_line);
        } else {
            // Long rows go out in pieces an int can count.
            for (const char* q = p; q < end; q += end - q < input_block ? end - q : input_block)
                rt::out_put(file, q, int(end - q < input_block ? end - q : input_block));
        }
        if (!(pair >= 1 && mutant.no_pairs)) put_line_end(line_end);
        p = *end == '\r' ? end + 2 : end + 1;
        line++;
    }
    const std::int64_t path_end = mutant.path_to > 0 ? mutant.path_to : sample.n;
    for (std::int64_t k = 1; mutant.added_path && k < path_end; k++) {
        put_number(k);
        put(" ");
        put_number(k + 1);
        if (mutant.path_weight.length > 0) put(" "), put_text(mutant.path_weight);
        put_line_end(line_end);
    }
    for (int k = 0; k < mutant.added_count; k++) {
        const std::int64_t times = k == mutant.added_count - 1 && mutant.added_times > 1 ? mutant.added_times : 1;
        for (std::int64_t t = 0; t < times; t++) {
            put_text(mutant.added[k]);
            put_line_end(line_end);
        }
    }
    close_file(path, false);
}

// A value beyond a range in force: above it where it has room, else below.
static std::int64_t beyond(Range range) { return range.high < largest_value ? std::int64_t(range.high) + 1 : range.low - 1; }

static rt::Text text_of(std::initializer_list<std::int64_t> values) {
    rt::Text text = {};
    bool first = true;
    for (std::int64_t v : values) {
        if (!first) rt::text_add(text, " ");
        first = false;
        rt::text_add_int64(text, v);
    }
    return text;
}

// A pair line "i j" (or "i j w") from its fields: its indices swapped,
// its weight replaced, or as it is.
static rt::Text pair_line_of(const rt::Text& line, bool swapped, const rt::Text* weight) {
    const char* fields[3] = {line.bytes, nullptr, nullptr};
    int sizes[3] = {0, 0, 0};
    int count = 1;
    for (int k = 0; k < line.length; k++) {
        if (line.bytes[k] == ' ') {
            fields[count++] = line.bytes + k + 1;
            continue;
        }
        sizes[count - 1]++;
    }
    rt::Text text = {};
    rt::text_add_bytes(text, fields[swapped ? 1 : 0], sizes[swapped ? 1 : 0]);
    rt::text_add(text, " ");
    rt::text_add_bytes(text, fields[swapped ? 0 : 1], sizes[swapped ? 0 : 1]);
    if (count == 3) {
        rt::text_add(text, " ");
        if (weight != nullptr) rt::text_add_bytes(text, weight->bytes, weight->length);
        else rt::text_add_bytes(text, fields[2], sizes[2]);
    }
    return text;
}

// The invalid inputs the options given make of the sample: the other line
// end, N beyond --n, M beyond --m (when given), a weight beyond --weight
// (where there is a row), a pair weight beyond --pair-weight (when given),
// and one for each pair and whole-input option; each written, then
// checked to be rejected.  0, or the status of a check that failed, its
// line reported.
static int write_invalid_inputs(const Path& folder, const Path& sample_path, const Settings& s) {
    must(rt::sys_make_folder(folder.text), "create", folder.text);
    const Format& format = s.format;
    const Sample sample = read_sample(sample_path, format);
    const Constraints& c = s.constraints;
    const Range n = c.n;
    const Range weight = c.weight;
    // A pair line of the sample's own, (1, 1) or (1, N), with the least
    // pair weight where there is one.
    const std::int64_t w = format.pair_weights.low;
    const rt::Text self_line = format.pair_weight ? text_of({1, 1, w}) : text_of({1, 1});
    const rt::Text some_line = sample.m >= 1       ? sample.pairs[0]
                               : format.pair_weight ? text_of({1, sample.n, w})
                                                    : text_of({1, sample.n});
    Mutant mutants[14] = {};
    int count = 0;
    Mutant& line_ends = mutants[count++];
    line_ends.name = "line_ends";
    line_ends.other_line_end = true;
    Mutant& n_beyond = mutants[count++];
    n_beyond.name = "n_out_of_range";
    n_beyond.first_line = text_of({beyond(n), sample.m});
    if (!(c.m == format_m)) {
        Mutant& m_beyond = mutants[count++];
        m_beyond.name = "m_out_of_range";
        m_beyond.first_line = text_of({sample.n, beyond(c.m)});
    }
    if (format.weight_rows >= 1) {
        Mutant& weight_beyond = mutants[count++];
        weight_beyond.name = "weight_out_of_range";
        weight_beyond.first_weight = text_of({beyond(weight)});
    }
    const Range pair_weights = format.pair_weights;
    if (format.pair_weight && sample.m >= 1 && !(pair_weights == format_pair_weight)) {
        Mutant& pair_weight_beyond = mutants[count++];
        pair_weight_beyond.name = "pair_weight_out_of_range";
        const rt::Text value = text_of({beyond(pair_weights)});
        pair_weight_beyond.pair = 1;
        pair_weight_beyond.pair_line = pair_line_of(sample.pairs[0], false, &value);
    }
    if (c.no_self_pairs) {
        Mutant& self = mutants[count++];
        self.name = "self_pair";
        if (sample.m >= 1) {
            self.pair = 1;
            self.pair_line = self_line;
        } else {
            self.first_line = text_of({sample.n, 1});
            self.added[self.added_count++] = self_line;
        }
    }
    if (c.no_repeated_pairs) {
        // The first pair again (as j i where pairs are unordered), in the
        // second pair line's place or added after the last.
        Mutant& repeat = mutants[count++];
        repeat.name = "repeated_pair";
        const rt::Text again = pair_line_of(some_line, c.unordered, nullptr);
        if (sample.m >= 2) {
            repeat.pair = 2;
            repeat.pair_line = again;
        } else {
            repeat.first_line = text_of({sample.n, 2});
            if (sample.m == 0) repeat.added[repeat.added_count++] = some_line;
            repeat.added[repeat.added_count++] = again;
        }
    }
    if (c.connected && sample.n >= 2) {
        // No pair at all: index 2 is joined to nothing.
        Mutant& apart = mutants[count++];
        apart.name = "not_connected";
        apart.first_line = text_of({sample.n, 0});
        apart.no_pairs = true;
    }
    if (c.tree) {
        // A pair line more than N - 1.
        Mutant& more = mutants[count++];
        more.name = "not_a_tree";
        more.first_line = text_of({sample.n, sample.m + 1});
        more.added[more.added_count++] = some_line;
    }
    // D + 1 pair lines more that name index 1 (1 2, or 1 1 where N = 1):
    // within a million, so that the file stays small.
    if (c.max_degree >= 0 && c.max_degree < 1000000) {
        Mutant& above = mutants[count++];
        above.name = "degree_above";
        above.first_line = text_of({sample.n, sample.m + c.max_degree + 1});
        const std::int64_t other = sample.n >= 2 ? 2 : 1;
        above.added[above.added_count++] = format.pair_weight ? text_of({1, other, w}) : text_of({1, other});
        above.added_times = c.max_degree + 1;
    }
    // An odd cycle: the triangle 1 2 3 (a pair 1 1 where N is below 3).
    auto line_of = [&](std::int64_t i, std::int64_t j) { return format.pair_weight ? text_of({i, j, w}) : text_of({i, j}); };
    if (c.bipartite) {
        Mutant& odd = mutants[count++];
        odd.name = "odd_cycle";
        odd.first_line = text_of({sample.n, sample.m + (sample.n >= 3 ? 2 : 1)});
        if (sample.n >= 3) {
            odd.added_path = true;  // 1 2 2 3 with 3 1 below: N = 3's path
            odd.first_line = text_of({sample.n, sample.m + 3});
            odd.added[odd.added_count++] = line_of(3, 1);
            odd.path_weight = format.pair_weight ? text_of({w}) : rt::Text{};
            odd.path_to = 3;
        } else {
            odd.added[odd.added_count++] = line_of(1, 1);
        }
    }
    // A directed cycle: 1 2 and 2 1 (a pair 1 1 where N is 1).
    if (c.acyclic) {
        Mutant& cycle = mutants[count++];
        cycle.name = "directed_cycle";
        cycle.first_line = text_of({sample.n, sample.m + (sample.n >= 2 ? 2 : 1)});
        if (sample.n >= 2) {
            cycle.added[cycle.added_count++] = line_of(1, 2);
            cycle.added[cycle.added_count++] = line_of(2, 1);
        } else {
            cycle.added[cycle.added_count++] = line_of(1, 1);
        }
    }
    // Components outside the range: none of the pairs (N components) where
    // N is above it, else the path through every index (one) where the
    // range is above one; otherwise every count is in the range.
    if (!(c.components == format_components) && (sample.n > c.components.high || c.components.low >= 2)) {
        Mutant& apart = mutants[count++];
        apart.name = "components_outside";
        if (sample.n > c.components.high) {
            apart.first_line = text_of({sample.n, 0});
            apart.no_pairs = true;
        } else {
            apart.first_line = text_of({sample.n, sample.m + sample.n - 1});
            apart.added_path = true;
            apart.path_weight = format.pair_weight ? text_of({w}) : rt::Text{};
        }
    }
    for (int k = 0; k < count; k++) {
        const Path path = concat({join({folder.text, mutants[k].name}).text, ".in"});
        write_mutant(path, sample, mutants[k], format.lf);
        const Result result = check_file(path.text, input_buffer, input_block, {c, false, format});
        if (result.verdict == Verdict::read_failed || result.verdict == Verdict::memory_failed) {
            rt::diagnose(result_line(result, path.text));
            return failed_status;
        }
        if (result.verdict != Verdict::invalid)
            refuse({"the invalid input ", mutants[k].name, " made of the sample is valid under the options given"},
                   failed_status);
    }
    rt::sys_release(const_cast<char*>(sample.text), sample.size + 1);
    return 0;
}

// ---- the problem folder ------------------------------------------------------------

// The least problem.yaml the format takes, for a folder that has none:
// its name the folder's; for 2025-09 a UUID made from that name (the same
// on every run; change it where the problem is not a new one).
static void write_problem_yaml(const Path& path, const char* folder, bool modern) {
    const char* base = folder;
    for (const char* p = folder; *p != '\0'; p++)
        if (*p == '/' && p[1] != '/' && p[1] != '\0') base = p + 1;
    Path name = concat({base});
    for (int k = rt::text_length(name.text) - 1; k > 0 && name.text[k] == '/'; k--) name.text[k] = '\0';
    open_file(path);
    if (modern) put("problem_format_version: 2025-09\n");
    put("name: \"");
    put(name.text);
    put("\"\n");
    if (modern) {
        // Two FNV-1a hashes of the name, as a version 8 UUID.
        std::uint64_t halves[2] = {14695981039346656037ull, 1099511628211ull * 31};
        for (std::uint64_t& h : halves)
            for (const char* c = name.text; *c != '\0'; c++) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        halves[0] = (halves[0] & ~0xF000ull) | 0x8000ull;
        halves[1] = (halves[1] & ~(3ull << 62)) | (2ull << 62);
        static const char hex[] = "0123456789abcdef";
        char uuid[37];
        int at = 0;
        for (int k = 0; k < 32; k++) {
            if (k == 8 || k == 12 || k == 16 || k == 20) uuid[at++] = '-';
            uuid[at++] = hex[(halves[k / 16] >> (60 - 4 * (k % 16))) & 15];
        }
        uuid[at] = '\0';
        put("uuid: ");
        put(uuid);
        put("\n");
    }
    close_file(path, false);
}

static rt::Kind kind_of(const char* path) {
    rt::Kind kind = rt::Kind::none;
    must(rt::sys_kind(path, &kind), "look at", path);
    return kind;
}

// One step of the exchange: a rename, undone in reverse order when a
// later one fails.
struct Step {
    Path from;
    Path to;
};

// The staged folders take the places of the old ones, the old ones
// moved into the staging folder first; any failure moves everything
// back.  Returns whether all of it was done.
static bool exchange(const Step* steps, int count) {
    for (int k = 0; k < count; k++) {
        const int code = rt::sys_rename(steps[k].from.text, steps[k].to.text);
        if (code == 0) continue;
        rt::diagnose_failure("rename", steps[k].from.text, code);
        for (int back = k - 1; back >= 0; back--) {
            const int undone = rt::sys_rename(steps[back].to.text, steps[back].from.text);
            if (undone != 0) rt::diagnose_failure("rename back", steps[back].to.text, undone);
        }
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    rt::Given given[opt::count];
    rt::Given task_given[word::count];
    int tests = rt::read_command_line(command_line, argc, argv, given, task_given);
    const Settings s = settings_of(given, task_of(task_given));
    const Words words = validator_words_of(task_given);
    must(rt::sys_program_folder(program_folder, path_size), "find the folder of", rt::program_name());
    const char* const* test_paths = argv + 1;
    if (tests == 0) {
        tests = testset_beside_program();
        test_paths = testset_tests;
    }
    refuse_bad_names(test_paths, tests);

    // The problem folder, made where it is not; a data/ not of ours is
    // refused.
    const char* folder = s.folder;
    const rt::Kind folder_kind = kind_of(folder);
    if (folder_kind == rt::Kind::none) must(rt::sys_make_folder(folder), "create", folder);
    else if (folder_kind != rt::Kind::folder) refuse({folder, " is not a folder"}, failed_status);
    const Path data = join({folder, "data"});
    const Path validators = join({folder, "input_validators"});
    const Path validator = join({validators.text, validator_folder});
    const Path problem_yaml = join({folder, "problem.yaml"});
    const bool old_data = kind_of(data.text) != rt::Kind::none;
    if (old_data && !s.force && kind_of(join({data.text, marker_name}).text) != rt::Kind::file)
        refuse({data.text, " was not written by pairlist_package; --force replaces it"}, failed_status);

    must(rt::sys_make_temporary_folder(join({folder, marker_name}).text, staging, path_size), "create a folder in",
         folder);
    staged = true;
    const Path new_data = join({staging, "data"});
    const Path sample_group = join({new_data.text, "sample"});
    const Path secret_group = join({new_data.text, "secret"});
    must(rt::sys_make_folder(new_data.text), "create", new_data.text);
    must(rt::sys_make_folder(secret_group.text), "create", secret_group.text);
    int samples = 0;
    for (int t = 0; t < tests; t++) {
        const bool sample = same_name(stem_of(test_paths[t]).text, sample_stem);
        if (sample) must(rt::sys_make_folder(sample_group.text), "create", sample_group.text);
        const int status = package_test(test_paths[t], sample ? sample_group : secret_group, s);
        if (status != 0) give_up(status);
        samples += sample;
    }
    if (s.modern) {
        if (samples > 0) write_test_group_yaml(sample_group, words);
        write_test_group_yaml(secret_group, words);
        // From the sample, or where there is none from the first test.
        const Path from = samples > 0 ? join({sample_group.text, "sample.in"})
                                      : concat({join({secret_group.text, stem_of(test_paths[0]).text}).text, ".in"});
        const Path invalid = join({new_data.text, "invalid_input"});
        if (tests > 0) {
            const int status = write_invalid_inputs(invalid, from, s);
            if (status != 0) give_up(status);
            write_test_group_yaml(invalid, words);
        }
    } else {
        write_testdata_yaml(new_data, words);
    }
    write_text(join({new_data.text, marker_name}), marker_text, false);
    const Path new_validator = join({staging, validator_folder});
    write_validator(new_validator, words);
    const bool new_problem_yaml = kind_of(problem_yaml.text) == rt::Kind::none;
    const Path staged_problem_yaml = join({staging, "problem.yaml"});
    if (new_problem_yaml) write_problem_yaml(staged_problem_yaml, folder, s.modern);

    // The exchange: the old data/ and input_validators/pairlist/ into the
    // staging folder, the new ones in their places, and problem.yaml.
    const bool made_validators = kind_of(validators.text) == rt::Kind::none;
    if (made_validators) must(rt::sys_make_folder(validators.text), "create", validators.text);
    Step steps[5] = {};
    int count = 0;
    if (old_data) steps[count++] = {data, join({staging, "old-data"})};
    steps[count++] = {new_data, data};
    if (kind_of(validator.text) != rt::Kind::none) steps[count++] = {validator, join({staging, "old-validator"})};
    steps[count++] = {new_validator, validator};
    if (new_problem_yaml) steps[count++] = {staged_problem_yaml, problem_yaml};
    if (!exchange(steps, count)) {
        if (made_validators) rt::sys_remove_tree(validators.text);
        give_up(failed_status);
    }
    // The old ones go with the staging folder.
    staged = false;
    must(rt::sys_remove_tree(staging), "remove", staging);
    return 0;
}
