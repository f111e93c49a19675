// The plan's lines become tests here: read once, held to their form before
// anything is written, then each run as its own pairlist_generate.
#include "tools/package/plan.h"

#include "tools/package/testset.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/posix_files.h"
#include "runtime/programs.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"

namespace package {

// Turns a plan file into test files in two stages that share one static table of lines. The
// reading stage cuts the file's text in place and hands out the tests' names, so they can be
// checked before anything is written. The making stage runs the generator once per line, with the
// shared words ahead of the line's own, and hands out file paths in the same order in place of the
// names. The lookups at the end find a line again by the path pointer handed out, so they answer
// only after the making stage.
static constexpr int plan_size = 1 << 20;    // the plan's bytes at most
static constexpr int max_plan_tests = 1024;  // its lines of tests at most
static constexpr int max_line_words = 64;    // a line's words at most
static constexpr int command_size = 2048;    // a test's command at most

// The name and words point into plan_text and are set by read_line; command, shown and made stay
// empty until make_plan_tests fills them.
struct PlanLine {
    const char* name;
    int line;
    const char* words[max_line_words];
    int word_count;
    char command[command_size];
    char shown[path_size];
    Path made;  // the test's file, once made
};

// Must stay untouched after reading, since every name and word kept in the table is a pointer into
// it.
static char plan_text[plan_size];
static PlanLine lines[max_plan_tests];
static const char* names[max_plan_tests];
static const char* made[max_plan_tests];
static int line_count = 0;
static const char* plan_path = nullptr;

// The line's number as text.
static const char* number_of(int line) {
    // One buffer serves every call, so a result must be used or copied before the next call
    // overwrites it.
    static char text[12];
    text[rt::format_count(std::uint64_t(line), text)] = '\0';
    return text;
}

// Needs plan_path set, and ends the run.
[[noreturn]] static void refuse_line(int line, std::initializer_list<const char*> parts) {
    rt::Text text = {};
    rt::text_add(text, rt::program_name());
    rt::text_add(text, ": ");
    rt::text_add(text, plan_path);
    rt::text_add(text, ":");
    // Has its own buffer instead of calling number_of, because parts may hold number_of's result:
    // an exit status passed by make_plan_tests would otherwise turn into the line number.
    char number[12];
    number[rt::format_count(std::uint64_t(line), number)] = '\0';
    rt::text_add(text, number);
    rt::text_add(text, ": ");
    for (const char* part : parts) rt::text_add(text, part);
    rt::diagnose(text);
    give_up(failed_status);
}

// The loop stops at the first difference or at a's end, so the last comparison is true only when
// both words end together; a prefix does not match.
static bool same_word(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; a++, b++) {}
    return *a == *b;
}

// A carriage return counts as blank, so a plan with CRLF line ends reads like one with LF.
static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The bytes a word may hold: BAPCtools splits a command as a POSIX shell
// would and fills in {seed}, {name}, {count} and {{constants}}, so a
// quote, a backslash or a brace would make its run differ from ours.
static bool plain_word_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '=' || c == ',' || c == ':' || c == '/' || c == '+';
}

static void add_to_command(PlanLine& at, int& used, const char* word) {
    if (used > 0) {
        // Keeps one byte back for the closing NUL, so a command has at most 2047 characters. After
        // "pairlist_generate" (17 characters), adding "--n" puts a space at 17 and leaves used at
        // 21.
        if (used + 1 >= command_size) refuse_line(at.line, {"the command is too long"});
        at.command[used++] = ' ';
    }
    for (const char* c = word; *c != '\0'; c++) {
        if (used + 1 >= command_size) refuse_line(at.line, {"the command is too long"});
        at.command[used++] = *c;
    }
    at.command[used] = '\0';
}

// "NAME: pairlist_generate WORD..." in text (its end a NUL), the words cut
// out in place.
static void read_line(char* text, int line) {
    char* c = text;
    while (blank(*c)) c++;
    // Empty lines and comment lines take no entry, but the caller still counts them, so messages
    // give the line's true number.
    if (*c == '\0' || *c == '#') return;
    if (line_count == max_plan_tests) refuse_line(line, {"the plan has more than 1024 tests"});
    PlanLine& at = lines[line_count];
    at.line = line;
    at.name = c;
    while (*c != '\0' && *c != ':' && !blank(*c)) c++;
    // The colon must touch the name: "a : pairlist_generate" stops at the blank and is refused, as
    // is a line that starts with a colon.
    if (*c != ':' || c == at.name)
        refuse_line(line, {"a test is \"NAME: pairlist_generate WORD...\", and this line has no \"NAME:\""});
    *c++ = '\0';
    at.word_count = 0;
    bool program = false;
    for (;;) {
        while (blank(*c)) c++;
        // A # opens a comment only where a word would start; inside a word it is refused as a byte
        // that is not plain.
        if (*c == '\0' || *c == '#') break;
        char* word = c;
        while (*c != '\0' && !blank(*c)) c++;
        // Noted before the NUL is written over the separator, since afterwards a word's end and
        // the line's end look alike and the scan could run on past the line.
        const bool last = *c == '\0';
        *c = '\0';
        if (!program) {
            if (!same_word(word, "pairlist_generate"))
                refuse_line(line, {at.name, ": the command is pairlist_generate, not ", word});
            program = true;
        } else {
            for (const char* b = word; *b != '\0'; b++) {
                // Tested ahead of the general rule so that a placeholder such as {seed} gets
                // advice about --seed.
                if (*b == '{') refuse_line(line, {at.name, ": ", word, ": the plan's words are given as they are; "
                                                  "give the seed as --seed S, the same on every run"});
                if (!plain_word_byte(*b))
                    refuse_line(line, {at.name, ": ", word, ": a word of the plan is letters, digits and - . _ = , : / + "
                                       "(no shell reads it, and no quoting is needed)"});
            }
            if (at.word_count == max_line_words) refuse_line(line, {at.name, ": more than 64 words"});
            at.words[at.word_count++] = word;
        }
        if (last) break;
        c++;
    }
    if (!program) refuse_line(line, {at.name, ": no command: the line is \"NAME: pairlist_generate WORD...\""});
    // The entry counts only now, once the whole line has passed.
    names[line_count++] = at.name;
}

int read_plan(const char* path, const char* const** tests) {
    plan_path = path;
    rt::Handle in = 0;
    must(rt::sys_open_read(path, &in), "open", path);
    int size = 0;
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, plan_text + size, plan_size - 1 - size, &got), "read", path);
        if (got == 0) break;
        size += got;
        // Refusing a full buffer here also keeps the next read from asking for zero bytes, which
        // would look like the end of the file.
        if (size == plan_size - 1) refuse({path, " is too long for a plan"}, failed_status);
    }
    must(rt::sys_close(in), "close", path);
    plan_text[size] = '\0';
    int line = 1;
    for (char* start = plan_text; *start != '\0'; line++) {
        char* end = start;
        while (*end != '\0' && *end != '\n') end++;
        const bool last = *end == '\0';
        *end = '\0';
        for (char* c = start; c < end; c++)
            if (*c == '\0') refuse_line(line, {"a NUL byte"});
        read_line(start, line);
        if (last) break;
        start = end + 1;
    }
    if (line_count == 0) refuse({path, " names no test: a line is \"NAME: pairlist_generate WORD...\""}, failed_status);
    *tests = names;
    return line_count;
}

// Looks in the program's own folder first, then in the one beside_program finds. The result points
// to static storage that another call overwrites.
const char* generator_program() {
    static Path found;
    static const char* const places[] = {"generate"};
    found = join({program_folder(), "pairlist_generate"});
    if (kind_of(found.text) == rt::Kind::file) return found.text;
    const char* build = beside_program(places, 1);
    if (build != nullptr) {
        found = join({build, "pairlist_generate"});
        if (kind_of(found.text) == rt::Kind::file) return found.text;
    }
    refuse({"--plan runs pairlist_generate, and there is none beside the program (", program_folder(), ")"},
           failed_status);
}

void make_plan_tests(const Path& folder, const Words& words, const char* const** tests) {
    const char* program = generator_program();
    must(rt::sys_make_folder(folder.text), "create", folder.text);
    rt::Handle nothing = 0;
    must(rt::sys_open_read("/dev/null", &nothing), "open", "/dev/null");
    for (int k = 0; k < line_count; k++) {
        PlanLine& at = lines[k];
        // Slots for the program, 64 shared words, the line's own words and the closing null.
        const char* arguments[1 + 64 + max_line_words + 1];
        int count = 0;
        int used = 0;
        arguments[count++] = program;
        // The recorded command starts with the bare name, not the path found, so its text does not
        // depend on where the generator is installed; the words after it match the arguments one
        // for one.
        add_to_command(at, used, "pairlist_generate");
        for (int w = 0; w < words.count; w++) {
            arguments[count++] = words.word[w];
            add_to_command(at, used, words.word[w]);
        }
        for (int w = 0; w < at.word_count; w++) {
            arguments[count++] = at.words[w];
            add_to_command(at, used, at.words[w]);
        }
        arguments[count] = nullptr;
        const Path shown = concat({plan_path, ":", number_of(at.line), " ", at.name});
        for (int b = 0; b <= rt::text_length(shown.text); b++) at.shown[b] = shown.text[b];

        at.made = concat({join({folder.text, at.name}).text, ".txt"});
        rt::Handle out = 0;
        must(rt::sys_create(at.made.text, &out), "create", at.made.text);
        rt::RunEnd end = {};
        must(rt::sys_run_with(program, arguments, nothing, out, 0, &end), "run", program);
        must(rt::sys_close(out), "close", at.made.text);
        // The first line whose run fails ends everything, and a signal is reported in preference
        // to a status.
        if (end.status != 0 || end.signal != 0)
            refuse_line(at.line, {at.name, ": pairlist_generate ", end.signal != 0 ? "was ended by signal " : "exited with status ",
                                  number_of(end.signal != 0 ? end.signal : end.status),
                                  ", the words refused (above); nothing is written"});
        // Points into the static table, so the path stays valid after this function returns.
        made[k] = at.made.text;
    }
    must(rt::sys_close(nothing), "close", "/dev/null");
    *tests = made;
}

// Compares pointers, not text: a copy of the same path is not found, so callers must pass the
// pointer from the tests array itself.
static int plan_index_of(const char* test) {
    for (int k = 0; k < line_count; k++)
        if (made[k] == test) return k;
    return -1;
}

// Null for a test that did not come from the plan.
const char* plan_command_of(const char* test) {
    const int k = plan_index_of(test);
    return k < 0 ? nullptr : lines[k].command;
}

const char* plan_shown_name_of(const char* test) {
    const int k = plan_index_of(test);
    return k < 0 ? nullptr : lines[k].shown;
}

// Zero when no plan was read; it is the bound for k in the two functions below, which do not check
// it.
int plan_count() { return line_count; }
const char* plan_test_name(int k) { return lines[k].name; }
// Empty until make_plan_tests has run, while the name is there as soon as the plan is read.
const char* plan_test_command(int k) { return lines[k].command; }

}  // namespace package
