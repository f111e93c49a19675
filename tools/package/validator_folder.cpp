// The validator's folder: the static program beside this one (stripped,
// as the packages ship it), and its sources with a build script that
// keeps the program where it runs and compiles the sources where it does
// not, so that a judge on any machine with a C++20 compiler can run it.
#include "tools/package/validator_folder.h"

#include "tools/package/shipped_sources.h"
#include "tools/package/testset.h"

#include "check/task_words.h"
#include "check/test_file.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace package {

static const char* const validator_program = "pairlist_validate";
// The program as the packages ship it: in a build, the stripped copy in
// stripped/ beside the whole one; installed, the program itself.
static const char* const stripped_folder = "stripped";
// Its sources beside this program, and their flat names' first parts:
// the project's runtime/, check/ and tools/ files, and validator/ where
// an earlier version kept the check.
static const char* const flat_prefixes[] = {"runtime.", "check.", "tools.", "validator.", nullptr};
static const ShippedProgram shipped = {
    validator_program, {"share/pairlist-testset/validator-source", "validator-source"}, flat_prefixes};

// The run script: the validator beside it, the judges' exit statuses, the
// constraints, then what the judge passes (BAPCtools: --constraints_file
// PATH, which it passes to a validator whose files name constraints_file).
static const char* const run_script_start =
    "#!/bin/sh\n"
    "# The input validator: pairlist_validate beside this script, exit 42 for a valid\n"
    "# input and 43 for an invalid one (--icpc), under the task's constraints; then\n"
    "# what the judge passes, such as --constraints_file PATH.\n"
    "exec \"$(dirname \"$0\")/pairlist_validate\" --icpc";

static const char* const readme_text =
    "pairlist: the input validator of this problem, written by pairlist_package.\n"
    "\n"
    "run     runs pairlist_validate with --icpc and the task's words: exit 42 for a\n"
    "        valid input on standard input, 43 for an invalid one (its fault on\n"
    "        standard error), then the arguments the judge passes (BAPCtools:\n"
    "        --constraints_file PATH, the bounds each test reached).\n"
    "build   keeps pairlist_validate where it runs on the judge's machine (it is a\n"
    "        static Linux program for one processor); anywhere else it lays the\n"
    "        sources beside it out in src/ and compiles them into pairlist_validate\n"
    "        with the first of g++, clang++ and c++ that is there (C++20, POSIX;\n"
    "        nothing but the compiler's own library).\n"
    "*.cpp, *.h  the validator's sources, each named by its path in the project\n"
    "        with '.' for '/': tools.validate.pairlist_validate.cpp, the check\n"
    "        it makes (check.*) and the run-time layer under it (runtime.*).\n";

Words validator_words_of(const rt::Given* given) {
    Words words = {};
    auto add = [&words](const char* word) {
        char* at = words.text + words.used;
        const int length = rt::text_length(word);
        for (int k = 0; k <= length; k++) at[k] = word[k];
        words.used += length + 1;
        words.word[words.count++] = at;
    };
    for (int k = 0; k < validator::word::count; k++) {
        if (!given[k].given && k != validator::word::eol) continue;
        const Path name = concat({"--", validator::word_name(k)});
        add(name.text);
        char value[32];
        const char* text = k == validator::word::eol ? "lf" : validator::word_value(k, given[k], value, sizeof value);
        if (text != nullptr) add(text);
    }
    return words;
}

static void put_words(const Words& words, const char* before, const char* between, const char* after) {
    for (int k = 0; k < words.count; k++) {
        put(k == 0 ? before : between);
        put(words.word[k]);
    }
    if (words.count > 0) put(after);
}

bool own_validator_name(const char* name, rt::Kind kind) { return own_shipped_name(name, kind, shipped); }

const char* run_script_first_bytes() { return run_script_start; }

void write_validator(const Path& folder, const Words& words) {
    make_folder(folder);
    const Path run = join({folder.text, "run"});
    open_file(run);
    put(run_script_start);
    put_words(words, " ", " ", "");
    put(" \"$@\"\n");
    close_file(run, true);
    write_text(join({folder.text, "README"}), readme_text, false);

    const Path stripped = join({program_folder(), stripped_folder, validator_program});
    const Path program = kind_of(stripped.text) == rt::Kind::file ? stripped : join({program_folder(), validator_program});
    copy_file(program.text, join({folder.text, validator_program}), false, true);

    write_sources_and_build(folder, shipped);
}

void write_testdata_yaml(const Path& data, const Words& words) {
    const Path yaml = join({data.text, "testdata.yaml"});
    open_file(yaml);
    put("input_validator_flags: \"");
    put_words(words, "", " ", "");
    put("\"\n");
    close_file(yaml, false);
}

void write_test_group_yaml(const Path& group, const Words& words) {
    const Path yaml = join({group.text, "test_group.yaml"});
    open_file(yaml);
    put("input_validator_args:\n  ");
    put(validator_name);
    put(": [");
    put_words(words, "\"", "\", \"", "\"");
    put("]\n");
    close_file(yaml, false);
}

}  // namespace package
