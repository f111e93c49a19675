// solver_layouts INPUT LINE: one case of highways.sh in every layout of
// layouts.h, for the program as a judge runs it, so that the end-to-end
// script and the unit tests share one table and one way to apply it.
// INPUT holds the case's highways.in as written, LINE its diagnostic; in
// the current folder, for the K-th layout (from 1, the first as written),
// K.in is the input in that layout, K.line the diagnostic as it reads
// there and K.name the layout's name.  Exits 1 when a file cannot be read
// or written, 2 on a wrong command line.
#include "tests/solver/layouts.h"

#include <cstdio>
#include <string>

namespace {

bool read_file(const char* path, std::string& text) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    char block[4096];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    const bool read = std::ferror(file) == 0;
    return std::fclose(file) == 0 && read;
}

bool write_file(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: solver_layouts INPUT LINE\n", stderr);
        return 2;
    }
    std::string input, line;
    if (!read_file(argv[1], input) || !read_file(argv[2], line)) {
        std::fprintf(stderr, "solver_layouts: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    int k = 0;
    for (const layouts::Layout& layout : layouts::all()) {
        const std::string stem = std::to_string(++k);
        if (!write_file(stem + ".in", layouts::input(layout, input)) ||
            !write_file(stem + ".line", layouts::diagnostic(layout, line)) ||
            !write_file(stem + ".name", layout.name)) {
            std::fprintf(stderr, "solver_layouts: cannot write %s.*\n", stem.c_str());
            return 1;
        }
    }
    return 0;
}
