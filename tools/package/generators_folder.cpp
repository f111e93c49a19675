// generators.yaml in BAPCtools' map form, read back from the staged data/
// so that each rule makes the bytes the package holds: a plan's test its
// command (generate:, the words as the package ran them, no {seed}, so
// that the seed is the line's own --seed), an invalid input its bytes
// (in:), every test its NAME.yaml (yaml:), every group its
// test_group.yaml.  BAPCtools writes a group's test_group.yaml as ruamel
// dumps the map it read, quotes kept: the map here is the package's file
// itself, indented, which dumps back to the same bytes.
#include "tools/package/generators_folder.h"

#include "tools/package/folder_walk.h"
#include "tools/package/plan.h"
#include "tools/package/shipped_sources.h"
#include "tools/package/testset.h"
#include "tools/package/validator_folder.h"

#include "check/test_file.h"

#include "runtime/posix_files.h"

#include <algorithm>

namespace package {

static const char* const generator_program_name = "pairlist_generate";
static const char* const stripped_folder = "stripped";

// The groups in the order BAPCtools makes them.
static const char* const groups[] = {"sample", "secret", "invalid_input"};

static const char* const run_script =
    "#!/bin/sh\n"
    "# The generator of the tests of generators.yaml: pairlist_generate beside this\n"
    "# script, the test on standard output.\n"
    "exec \"$(dirname \"$0\")/pairlist_generate\" \"$@\"\n";

static const char* const readme_text =
    "pairlist_generate: the generator of generators.yaml's tests, written by\n"
    "pairlist_package with the package.\n"
    "\n"
    "run     runs pairlist_generate beside it with the rule's words: the test on\n"
    "        standard output, the same bytes for the same words on every machine.\n"
    "build   keeps pairlist_generate where it runs on the judge's machine (it is a\n"
    "        static Linux program for one processor); anywhere else it lays the\n"
    "        sources beside it out in src/ and compiles them into pairlist_generate\n"
    "        with the first of g++, clang++ and c++ that is there (C++20, POSIX;\n"
    "        nothing but the compiler's own library).\n"
    "*.cpp, *.h  the generator's sources, each named by its path in the project\n"
    "        with '.' for '/': tools.generate.pairlist_generate.cpp, the drawing\n"
    "        (kit.*), the task's words (check.*) and the run-time layer (runtime.*).\n";

// Its sources beside this program, and their flat names' first parts.
static const char* const flat_prefixes[] = {"runtime.", "check.", "kit.", "tools.", nullptr};
static const ShippedProgram shipped = {
    generator_program_name, {"share/pairlist-testset/generator-source", "generator-source"}, flat_prefixes};

bool writes_generators(const Settings& s) { return s.modern && s.plan != nullptr; }

// The rest of path below folder ("folder/REST"); null where it is not below it.
static const char* below_folder(const char* path, const char* folder) {
    for (; *folder != '\0'; folder++, path++)
        if (*path != *folder) return nullptr;
    return *path == '/' ? path + 1 : nullptr;
}

static bool has_slash(const char* path) {
    for (; *path != '\0'; path++)
        if (*path == '/') return true;
    return false;
}

bool own_generators_name(const char* path, rt::Kind kind) {
    if (kind == rt::Kind::folder && validator::same_text(path, generator_folder_name)) return true;
    for (const char* own : {"generators.yaml", ".pairlist_package"})
        if (kind == rt::Kind::file && validator::same_text(path, own)) return true;
    // In the generator's folder: what this program writes at its top, and
    // whatever its build lays out in src/.
    const char* name = below_folder(path, generator_folder_name);
    if (name == nullptr) return false;
    if (below_folder(name, shipped_sources_folder) != nullptr) return kind == rt::Kind::file || kind == rt::Kind::folder;
    return !has_slash(name) && own_shipped_name(name, kind, shipped);
}

const char* accepted_solution(const ProblemFolder& problem) {
    static Path line;
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity identity = {};
    const char* accepted = "submissions/accepted";
    const Path shown = join({problem.name, accepted});
    must(rt::sys_kind_in(problem.handle, accepted, &kind, &identity), "look at", shown.text);
    if (kind != rt::Kind::folder) return nullptr;
    rt::Handle top = -1;
    must(rt::sys_open_folder_in(problem.handle, accepted, &top), "open", shown.text);
    int count = 0;
    auto look = [&](const char* path, rt::Kind entry) {
        if (path[0] != '.' && (entry == rt::Kind::file || entry == rt::Kind::folder)) {
            if (count++ == 0) line = concat({"/", accepted, "/", path});
        }
        return false;
    };
    walk_folder(top, "", shown.text, look);
    must(rt::sys_close(top), "close", shown.text);
    return count == 1 ? line.text : nullptr;
}

// The bytes of a staged file, NUL-ended (a valid test holds no NUL).
static const char* read_whole(const Path& path) {
    rt::Handle in = -1;
    must(rt::sys_open_read(path.text, &in), "open", path.text);
    std::uint64_t size = 0;
    must(rt::sys_file_size(in, &size), "read", path.text);
    char* text = take_memory(size + 1, path.text);
    std::uint64_t at = 0;
    while (at < size) {
        int got = 0;
        const std::uint64_t left = size - at;
        must(rt::sys_read(in, text + at, left < input_block ? int(left) : input_block, &got), "read", path.text);
        if (got == 0) refuse({path.text, " was cut short while it was read"}, failed_status);
        at += std::uint64_t(got);
    }
    must(rt::sys_close(in), "close", path.text);
    text[size] = '\0';
    return text;
}

static bool before(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// Each line of text with indent before it.
static void put_indented(const char* text, const char* indent) {
    for (const char* line = text; *line != '\0';) {
        const char* end = line;
        while (*end != '\0' && *end != '\n') end++;
        put(indent);
        put_bytes(line, int(end - line));
        put("\n");
        line = *end == '\0' ? end : end + 1;
    }
}

// A plan's test's command, by its name; null for another test.
static const char* command_named(const char* name) {
    for (int k = 0; k < plan_count(); k++)
        if (validator::same_text(plan_test_name(k), name)) return plan_test_command(k);
    return nullptr;
}

static void put_group(const Path& data, const char* group) {
    const Path folder = join({data.text, group});
    if (kind_of(folder.text) != rt::Kind::folder) return;
    // The tests' names, NAME of each NAME.in, in the order of their bytes.
    static char names_text[1 << 16];
    static const char* names[1024];
    int count = 0, used = 0;
    rt::Handle top = -1;
    must(rt::sys_open_folder(folder.text, &top), "open", folder.text);
    auto look = [&](const char* path, rt::Kind kind) {
        const int size = rt::text_length(path);
        if (kind != rt::Kind::file || size < 4 || !validator::same_text(path + size - 3, ".in")) return false;
        if (count == 1024 || used + size > int(sizeof names_text)) refuse({folder.text, " holds too many tests"}, failed_status);
        for (int k = 0; k < size - 3; k++) names_text[used + k] = path[k];
        names_text[used + size - 3] = '\0';
        names[count++] = names_text + used;
        used += size - 2;
        return false;
    };
    walk_folder(top, "", folder.text, look);
    must(rt::sys_close(top), "close", folder.text);
    std::sort(names, names + count, before);

    put("  ");
    put(group);
    put(":\n");
    const Path group_yaml = join({folder.text, "test_group.yaml"});
    if (kind_of(group_yaml.text) == rt::Kind::file) {
        put("    test_group.yaml:\n");
        put_indented(read_whole(group_yaml), "      ");
    }
    put("    data:\n");
    for (int k = 0; k < count; k++) {
        const Path stem = join({folder.text, names[k]});
        put("      ");
        put(names[k]);
        put(":\n");
        const char* command = command_named(names[k]);
        if (command != nullptr) {
            put("        generate: ");
            put_yaml_string(command);
        } else {
            put("        in: ");
            put_yaml_string(read_whole(concat({stem.text, ".in"})));
        }
        put("\n");
        const Path yaml = concat({stem.text, ".yaml"});
        if (kind_of(yaml.text) == rt::Kind::file) {
            put("        yaml: ");
            put_yaml_string(read_whole(yaml));
            put("\n");
        }
    }
}

// The generator's folder: the program (stripped, as the packages ship
// it), run, README, and its sources with their build script.
static void write_generator_folder(const Path& folder) {
    make_folder(folder);
    write_text(join({folder.text, "run"}), run_script, true);
    write_text(join({folder.text, "README"}), readme_text, false);
    const char* program = generator_program();
    Path stripped = concat({program});
    int slash = -1;
    for (int k = 0; stripped.text[k] != '\0'; k++)
        if (stripped.text[k] == '/') slash = k;
    stripped.text[slash + 1] = '\0';
    stripped = concat({stripped.text, stripped_folder, "/", generator_program_name});
    copy_file(kind_of(stripped.text) == rt::Kind::file ? stripped.text : program,
              join({folder.text, generator_program_name}), false, true);
    write_sources_and_build(folder, shipped);
}

void write_generators(const Path& folder, const Path& data, const char* solution) {
    make_folder(folder);
    write_generator_folder(join({folder.text, generator_folder_name}));
    const Path yaml = join({folder.text, "generators.yaml"});
    open_file(yaml);
    put("# Written by pairlist_package with data/, which BAPCtools' generate (bt generate)\n"
        "# makes again from it, byte for byte; pairlist_package replaces generators/ whole\n"
        "# when it runs again.\n");
    if (solution != nullptr) {
        put("solution: ");
        put_yaml_string(solution);
        put("\n");
    }
    put("data:\n");
    for (const char* group : groups) put_group(data, group);
    close_file(yaml, false);
}

}  // namespace package
