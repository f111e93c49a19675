// The package's options, and the refusals of what they ask together.
#include "tools/package/command_line.h"

#include "check/task_words.h"

namespace package {

namespace opt {
// Turns the command line into one Settings value, or ends the run with a usage error where a value
// or a combination of options cannot stand. These enumerators index both the option table and the
// array of given values, so the table's rows must keep this order. read_settings has the shared
// reader fill that array, then checks single values with the helpers and the options against one
// another. Fields set early, such as modern and solution, decide later checks.
enum {
    package_format, solution, solution_time, no_answers, sample, name, license, rights_owner, author,
    time_limit, uuid, out, force, plan, zip, count
};
}
// A row missing here would still compile, leaving an empty last entry and shifting the options
// after the gap. The trailing true marks an option that may be repeated, read through values and
// count instead of text.
static const rt::Option options[opt::count] = {
    {"package-format", rt::Takes::choice, "legacy|2025-09", "the package format's version (legacy unless given)"},
    {"solution", rt::Takes::text, "PROGRAM", "run PROGRAM on each test for its answer NAME.ans"},
    {"solution-time", rt::Takes::text, "SECONDS", "end a run of the solution past SECONDS (60)"},
    {"no-answers", rt::Takes::nothing, nullptr, "no --solution: the answers NAME.ans come later"},
    {"sample", rt::Takes::text, "NAME", "the test NAME is a sample, again for more (the test sample)", true},
    {"name", rt::Takes::text, "TITLE", "problem.yaml's name, the problem's title (the folder's name)"},
    {"license", rt::Takes::choice, licenses, "problem.yaml's license"},
    {"rights-owner", rt::Takes::text, "OWNER", "problem.yaml's rights_owner"},
    {"author", rt::Takes::text, "NAME", "an author, again for more (legacy author, 2025-09 credits)", true},
    {"time-limit", rt::Takes::text, "SECONDS", "the time limit (2025-09 limits.time_limit, legacy .timelimit)"},
    {"uuid", rt::Takes::text, "UUID", "2025-09 problem.yaml's uuid (one drawn at random)"},
    {"out", rt::Takes::text, "PROBLEM_DIR", "the problem folder to write into"},
    {"force", rt::Takes::nothing, nullptr, "replace a data/ or input_validators/pairlist/ that is not pairlist_package's as it wrote it"},
    {"plan", rt::Takes::text, "FILE", "make the tests by FILE's lines \"NAME: pairlist_generate WORD...\""},
    {"zip", rt::Takes::text, "FILE", "the legacy package also as the zip FILE, PROBLEM_DIR's name and .zip"},
};
static const char* const about[] = {
    "Puts each TEST (with none, the test set installed or built beside the program) into the",
    "problem folder PROBLEM_DIR of the ICPC problem-package format, each checked as",
    "pairlist_validate checks it under the task's words, with its answer from --solution,",
    "and its input validator with the words.  The package's tests have LF line ends, as the",
    "format asks, whatever --eol the tests have.  problem.yaml is written where there is none.",
    "A value is given as --NAME VALUE or --NAME=VALUE; MIN and MAX are decimal from 0 to 2147483647.",
};
// The 6 is the number of lines in about and must change with them.
static const rt::CommandLine command_line = {
    "usage: pairlist_package [OPTION...] (--solution PROGRAM | --no-answers) --out PROBLEM_DIR [--plan FILE | TEST...]",
    about, 6, "pairlist_package " PAIRLIST_VERSION, options, opt::count, true, &validator::task_words,
};

// The help text of --solution-time states this 60 too.
static constexpr int default_solution_seconds = 60;

// Whole seconds from 1 to 2147483647, or a usage error naming the option.
static int seconds_of(const rt::Given& given, const char* name) {
    std::int64_t seconds = 0;
    const char* p = given.text;
    // The bound in the condition stops the loop once the value passes the largest, so at most one
    // digit is added beyond it and 64 bits cannot overflow: 99999999999 stops at 9999999999, with
    // a digit still unread.
    for (; *p >= '0' && *p <= '9' && seconds <= validator::largest_value; p++) seconds = seconds * 10 + (*p - '0');
    // A sign, a blank or a unit stops the digits early and is refused here, as in "5s"; leading
    // zeros pass, so "007" is 7.
    if (*p != '\0' || p == given.text || seconds < 1 || seconds > validator::largest_value)
        rt::usage_error({"--", name, " takes whole seconds from 1 to 2147483647, not "}, given.text);
    return int(seconds);
}

// A text the format can hold: not empty, and UTF-8 (every text file of a
// package is).
static const char* text_of(const char* value, const char* name) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass for
    // ASCII below.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(value);
    if (*p == '\0') rt::usage_error({"--", name, " is empty"});
    while (*p != '\0') {
        // The lead byte tells how many bytes follow: 0xC3 gives 1, so 0xC3 0xA9 is one character.
        // A byte that cannot lead, such as 0x80, gives -1.
        const int follow = *p < 0x80 ? 0 : (*p & 0xE0) == 0xC0 ? 1 : (*p & 0xF0) == 0xE0 ? 2 : (*p & 0xF8) == 0xF0 ? 3 : -1;
        // The mask catches 0xC0 and 0xC1, which could only encode ASCII in two bytes.
        if (follow < 0 || (*p & 0xFE) == 0xC0) rt::usage_error({"--", name, " is not UTF-8 text: "}, value);
        p++;
        // The terminating zero fails this test too, so a character cut off at the end is refused
        // before p can step past the text.
        for (int k = 0; k < follow; k++, p++)
            if ((*p & 0xC0) != 0x80) rt::usage_error({"--", name, " is not UTF-8 text: "}, value);
    }
    return value;
}

// 8-4-4-4-12 hexadecimal digits.
static bool is_uuid(const char* text) {
    int k = 0;
    for (; text[k] != '\0'; k++) {
        const char c = text[k];
        // The dashes follow 8, 4, 4 and 4 digits, hence 8, 13, 18 and 23; 32 digits and 4 dashes
        // make the 36 checked at the end, which refuses shorter and longer texts.
        const bool dash = k == 8 || k == 13 || k == 18 || k == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return k == 36;
}

Settings read_settings(int argc, char** argv, rt::Given* words_given, int* count) {
    rt::Given given[opt::count];
    *count = rt::read_command_line(command_line, argc, argv, given, words_given);
    // Needs words_given filled, so it comes after the command line is read.
    const validator::Task task = validator::task_of(words_given);
    Settings s = {};
    s.constraints = task.constraints;
    s.source = task.format;
    s.format = task.format;
    s.format.lf = true;
    // Choice 1 is the second word of "legacy|2025-09"; without the option the package is legacy.
    s.modern = given[opt::package_format].given && given[opt::package_format].choice == 1;
    s.folder = given[opt::out].text;
    if (s.folder == nullptr || s.folder[0] == '\0') rt::usage_error({"--out PROBLEM_DIR names no folder"});
    s.force = given[opt::force].given;

    s.solution = given[opt::solution].text;
    s.no_answers = given[opt::no_answers].given;
    if (s.solution != nullptr && s.no_answers) rt::usage_error({"--solution and --no-answers: give one of them"});
    // With the check before it, exactly one of --solution and --no-answers gets past here.
    if (s.solution == nullptr && !s.no_answers)
        rt::usage_error({"each test needs its answer NAME.ans, as the format and the judges ask: "
                         "give --solution PROGRAM, or --no-answers to add the answers later"});
    if (s.solution != nullptr && s.solution[0] == '\0') rt::usage_error({"--solution names no program"});
    s.solution_seconds = default_solution_seconds;
    if (given[opt::solution_time].given) {
        if (s.solution == nullptr) rt::usage_error({"--solution-time is the time of --solution, which is not given"});
        s.solution_seconds = seconds_of(given[opt::solution_time], "solution-time");
    }

    s.samples = given[opt::sample].values;
    s.sample_count = given[opt::sample].count;

    if (given[opt::name].given) s.name = text_of(given[opt::name].text, "name");
    // The choice is a position in licenses, whose words stand in the order of License: "cc0" gives
    // 2. Not given is -1, since 0 already means "unknown".
    s.license = given[opt::license].given ? given[opt::license].choice : no_license;
    if (given[opt::rights_owner].given)
        s.rights_owner = text_of(given[opt::rights_owner].text, "rights-owner");
    s.authors = given[opt::author].values;
    s.author_count = given[opt::author].count;
    // Called for its checks alone; one bad author among several ends the run.
    for (int k = 0; k < s.author_count; k++) text_of(s.authors[k], "author");
    if (s.license == public_domain && s.rights_owner != nullptr)
        rt::usage_error({"--rights-owner with --license \"public domain\": the format gives such a problem no "
                         "rights owner"});
    // Takes in cc0 through permission. "unknown", "public domain" and no license at all need no
    // owner; "cc by" passes with a single --author.
    if (s.license > public_domain && s.rights_owner == nullptr && s.author_count == 0)
        rt::usage_error({"--license ", given[opt::license].text,
                         " needs a rights owner: give --rights-owner, or --author (the authors own the rights)"});
    // Stays 0 when not given, which no given value can be, as seconds_of refuses 0.
    if (given[opt::time_limit].given) s.time_limit = seconds_of(given[opt::time_limit], "time-limit");
    s.uuid = given[opt::uuid].text;
    // Tested before the form, so a malformed UUID with the legacy format is told about the format.
    if (s.uuid != nullptr && !s.modern)
        rt::usage_error({"--uuid is for --package-format 2025-09: the legacy problem.yaml has no uuid"});
    if (s.uuid != nullptr && !is_uuid(s.uuid))
        rt::usage_error({"--uuid takes a UUID, 8-4-4-4-12 hexadecimal digits, not "}, s.uuid);
    s.plan = given[opt::plan].text;
    if (s.plan != nullptr && s.plan[0] == '\0') rt::usage_error({"--plan names no file"});
    // count holds the tests named on the command line, so a plan is accepted only when there are
    // none.
    if (s.plan != nullptr && *count > 0) rt::usage_error({"--plan and tests named: the plan's lines are the tests"});
    // The plan's tests come from pairlist_generate with LF line ends.
    if (s.plan != nullptr) s.source.lf = true;
    s.zip = given[opt::zip].text;
    if (s.zip != nullptr && s.modern)
        rt::usage_error({"--zip is the legacy package, as DOMjudge imports it: not with --package-format 2025-09"});
    if (s.zip != nullptr && s.zip[0] == '\0') rt::usage_error({"--zip names no file"});
    return s;
}

}  // namespace package
