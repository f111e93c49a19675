// The sources of a program the package ships, and the build script that
// compiles them where the static program does not run: a judge on any
// machine with a C++20 compiler can then run it.
#include "tools/package/shipped_sources.h"

#include "tools/package/testset.h"

#include "check/test_file.h"

namespace package {

static const char* const source_list = "sources.txt";
static constexpr int sources_size = 1 << 16;  // the list's bytes at most
static constexpr int max_sources = 256;
static char sources_text[sources_size];

// A source's name in the program's folder, which the judges take flat
// (BAPCtools builds a program from its folder's files alone): its path
// with '.' for '/', "runtime.options.cpp".
static Path flat_name(const char* path) {
    Path name = concat({path});
    for (char* c = name.text; *c != '\0'; c++)
        if (*c == '/') *c = '.';
    return name;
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
static void write_build_script(const Path& path, const char* name, const char* const* sources, int count) {
    open_file(path);
    put("#!/bin/sh\n# Keeps ");
    put(name);
    put(" where it runs here; else compiles it from the\n"
        "# sources beside it with the first of g++, clang++ and c++ there is (README).\n"
        "cd \"$(dirname \"$0\")\" || exit 1\n"
        "[ \"$(./");
    put(name);
    put(" --version 2> /dev/null)\" = \"");
    put(name);
    put(" " PAIRLIST_VERSION "\" ] && exit 0\n"
        "for compiler in g++ clang++ c++; do\n"
        "    command -v \"$compiler\" > /dev/null 2>&1 || continue\n"
        "    echo \"build: ");
    put(name);
    put(" does not run here: compiling its sources with $compiler\" >&2\n");
    // Each folder once, in the order of the list.
    for (int k = 0; k < count; k++) {
        const int size = folder_size(sources[k]);
        bool seen = size == 0;
        for (int j = 0; j < k && !seen; j++) seen = same_folder(sources[j], sources[k]);
        if (seen) continue;
        put("    mkdir -p ");
        put(shipped_sources_folder);
        put("/");
        put_bytes(sources[k], size);
        put(" || exit 1\n");
    }
    for (int k = 0; k < count; k++) {
        put("    cp ");
        put(flat_name(sources[k]).text);
        put(" ");
        put(shipped_sources_folder);
        put("/");
        put(sources[k]);
        put(" || exit 1\n");
    }
    put("    \"$compiler\" -std=c++20 -O2 -pthread -I");
    put(shipped_sources_folder);
    put(" -DPAIRLIST_VERSION='\"" PAIRLIST_VERSION "\"' \\\n");
    for (int k = 0; k < count; k++) {
        if (!ends_with(sources[k], ".cpp")) continue;
        put("        ");
        put(shipped_sources_folder);
        put("/");
        put(sources[k]);
        put(" \\\n");
    }
    put("        -o ");
    put(name);
    put(".new || exit 1\n    exec mv ");
    put(name);
    put(".new ");
    put(name);
    put("\ndone\necho \"build: ");
    put(name);
    put(" does not run here, and there is no g++, clang++ or c++ for its sources\" >&2\n"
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

void write_sources_and_build(const Path& folder, const ShippedProgram& program) {
    const char* source_root = beside_program(program.source_places, 2);
    if (source_root == nullptr)
        refuse({"no sources of ", program.name, " beside the program (", program.source_places[0], ")"}, failed_status);
    const Path root = concat({source_root});
    const char* sources[max_sources];
    const int count = read_source_list(join({root.text, source_list}), sources, max_sources);
    for (int k = 0; k < count; k++)
        copy_file(join({root.text, sources[k]}).text, join({folder.text, flat_name(sources[k]).text}), false, true);
    write_build_script(join({folder.text, "build"}), program.name, sources, count);
}

bool own_shipped_name(const char* name, rt::Kind kind, const ShippedProgram& program) {
    if (kind == rt::Kind::folder) return validator::same_text(name, shipped_sources_folder);
    if (kind != rt::Kind::file) return false;
    const Path made = concat({program.name, ".new"});
    for (const char* own : {"run", "build", "README", program.name, static_cast<const char*>(made.text)})
        if (validator::same_text(name, own)) return true;
    if (!ends_with(name, ".cpp") && !ends_with(name, ".h")) return false;
    for (const char* const* prefix = program.flat_prefixes; *prefix != nullptr; prefix++)
        if (starts_with(name, *prefix)) return true;
    return false;
}

}  // namespace package
