// The validator's folder: the static program beside this one (stripped,
// as the packages ship it), and its sources with a build script that
// keeps the program where it runs and compiles the sources where it does
// not, so that a judge on any machine with a C++20 compiler can run it.
#include "tools/package/validator_folder.h"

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
// The validator's sources, listed in sources.txt, from the folder above
// this program's: installed, or written by the build.
static const char* const source_places[] = {"share/pairlist-testset/validator-source", "validator-source"};
static const char* const source_list = "sources.txt";
static const char* const sources_folder = "src";  // where build lays the sources out
static constexpr int sources_size = 1 << 16;      // the list's bytes at most
static char sources_text[sources_size];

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

// A source's name in the validator's folder, which the judges take flat
// (BAPCtools builds a program from its folder's files alone): its path
// with '.' for '/', "runtime.options.cpp".
static Path flat_name(const char* path) {
    Path name = concat({path});
    for (char* c = name.text; *c != '\0'; c++)
        if (*c == '/') *c = '.';
    return name;
}

static bool is_source(const char* path) {
    const int size = rt::text_length(path);
    return size > 4 && path[size - 4] == '.' && path[size - 3] == 'c' && path[size - 2] == 'p' && path[size - 1] == 'p';
}

// The bytes of a path before its last '/': its folder's; 0 for none.
static int folder_size(const char* path) {
    int size = 0;
    for (int k = 0; path[k] != '\0'; k++)
        if (path[k] == '/') size = k;
    return size;
}

static bool same_folder(const char* a, const char* b) {
    const int size = folder_size(a);
    if (size != folder_size(b)) return false;
    for (int k = 0; k < size; k++)
        if (a[k] != b[k]) return false;
    return true;
}

// The build script: the shipped program kept where it says its version
// here; else the sources laid out in src/ as the project has them (their
// includes name "runtime/output.h") and compiled by the first compiler
// there is.
static void write_build_script(const Path& path, const char* const* sources, int count) {
    open_file(path);
    put("#!/bin/sh\n"
        "# Keeps pairlist_validate where it runs here; else compiles it from the\n"
        "# sources beside it with the first of g++, clang++ and c++ there is (README).\n"
        "cd \"$(dirname \"$0\")\" || exit 1\n"
        "[ \"$(./pairlist_validate --version 2> /dev/null)\" = \"pairlist_validate " PAIRLIST_VERSION "\" ] && exit 0\n"
        "for compiler in g++ clang++ c++; do\n"
        "    command -v \"$compiler\" > /dev/null 2>&1 || continue\n"
        "    echo \"build: pairlist_validate does not run here: compiling its sources with $compiler\" >&2\n");
    // Each folder once, in the order of the list.
    for (int k = 0; k < count; k++) {
        const int size = folder_size(sources[k]);
        bool seen = size == 0;
        for (int j = 0; j < k && !seen; j++) seen = same_folder(sources[j], sources[k]);
        if (seen) continue;
        put("    mkdir -p ");
        put(sources_folder);
        put("/");
        put_bytes(sources[k], size);
        put(" || exit 1\n");
    }
    for (int k = 0; k < count; k++) {
        put("    cp ");
        put(flat_name(sources[k]).text);
        put(" ");
        put(sources_folder);
        put("/");
        put(sources[k]);
        put(" || exit 1\n");
    }
    put("    \"$compiler\" -std=c++20 -O2 -pthread -I");
    put(sources_folder);
    put(" -DPAIRLIST_VERSION='\"" PAIRLIST_VERSION "\"' \\\n");
    for (int k = 0; k < count; k++) {
        if (!is_source(sources[k])) continue;
        put("        ");
        put(sources_folder);
        put("/");
        put(sources[k]);
        put(" \\\n");
    }
    put("        -o pairlist_validate.new || exit 1\n"
        "    exec mv pairlist_validate.new pairlist_validate\n"
        "done\n"
        "echo \"build: pairlist_validate does not run here, and there is no g++, clang++ or c++ for its sources\" >&2\n"
        "exit 1\n");
    close_file(path, true);
}

// A path of folders and a file below the list's folder, each part a
// name the format takes: never "..", never from the top.
static bool relative_name(const char* path) {
    bool part_start = true;
    for (const char* c = path; *c != '\0'; c++) {
        const bool letter_or_digit = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (*c == '/') {
            if (part_start) return false;
            part_start = true;
            continue;
        }
        if (!letter_or_digit && (part_start || (*c != '_' && *c != '.' && *c != '-'))) return false;
        part_start = false;
    }
    return !part_start;
}

// The sources' list, a path under the sources' folder on each line, into
// sources (at most max of them); returns how many.
static int read_source_list(const Path& list, const char** sources, int max) {
    rt::Handle in = 0;
    must(rt::sys_open_read(list.text, &in), "open", list.text);
    int size = 0;
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, sources_text + size, sources_size - 1 - size, &got), "read", list.text);
        if (got == 0) break;
        size += got;
        if (size == sources_size - 1) refuse({list.text, " is too long"}, failed_status);
    }
    must(rt::sys_close(in), "close", list.text);
    sources_text[size] = '\0';
    int count = 0;
    for (char* line = sources_text; *line != '\0';) {
        char* end = line;
        while (*end != '\0' && *end != '\n') end++;
        const bool last = *end == '\0';
        *end = '\0';
        if (*line != '\0') {
            if (count == max) refuse({list.text, " lists too many files"}, failed_status);
            if (!relative_name(line)) refuse({list.text, " lists ", line, ", not a path inside its folder"}, failed_status);
            sources[count++] = line;
        }
        line = last ? end : end + 1;
    }
    return count;
}

static bool ends_with(const char* text, const char* end) {
    const int size = rt::text_length(text), end_size = rt::text_length(end);
    if (size < end_size) return false;
    for (int k = 0; k < end_size; k++)
        if (text[size - end_size + k] != end[k]) return false;
    return true;
}

static bool starts_with(const char* text, const char* start) {
    for (; *start != '\0'; text++, start++)
        if (*text != *start) return false;
    return true;
}

bool own_validator_name(const char* name, rt::Kind kind) {
    if (kind == rt::Kind::folder) return validator::same_text(name, sources_folder);
    if (kind != rt::Kind::file) return false;
    for (const char* own : {"run", "build", "README", validator_program, "pairlist_validate.new"})
        if (validator::same_text(name, own)) return true;
    // A source's flat name: the project's runtime/, check/ and tools/
    // files, and validator/ where an earlier version kept the check.
    return (starts_with(name, "runtime.") || starts_with(name, "check.") || starts_with(name, "tools.") ||
            starts_with(name, "validator.")) &&
           (ends_with(name, ".cpp") || ends_with(name, ".h"));
}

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

    const char* source_root = beside_program(source_places, 2);
    if (source_root == nullptr)
        refuse({"no validator sources beside the program (", source_places[0], ")"}, failed_status);
    const Path root = concat({source_root});
    const char* sources[256];
    const int count = read_source_list(join({root.text, source_list}), sources, 256);
    for (int k = 0; k < count; k++)
        copy_file(join({root.text, sources[k]}).text, join({folder.text, flat_name(sources[k]).text}), false, true);
    write_build_script(join({folder.text, "build"}), sources, count);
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
