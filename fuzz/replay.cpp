// The fuzz targets' committed seeds as plain regression inputs, in the
// test builds: each file of each folder named is read whole and handed to
// the target's LLVMFuzzerTestOneInput, as libFuzzer hands it an input, in
// the order of the files' names; a broken invariant aborts there.  This
// main takes libFuzzer's place, so that any compiler builds it.  A folder
// that cannot be read or holds no file fails the run.
//   NAME_replay FOLDER...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

static bool read_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::uint8_t block[4096];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
    const bool read = std::ferror(file) == 0;
    return std::fclose(file) == 0 && read;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: NAME_replay FOLDER...\n", stderr);
        return 2;
    }
    for (int a = 1; a < argc; a++) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(argv[a], error), end; !error && entry != end;
             entry.increment(error))
            if (entry->is_regular_file()) files.push_back(entry->path());
        if (error || files.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[a], error ? error.message().c_str() : "no input in the folder");
            return 1;
        }
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            std::vector<std::uint8_t> bytes;
            bytes.reserve(1);  // as from libFuzzer, a pointer to memory even for no bytes
            if (!read_file(file, bytes)) {
                std::fprintf(stderr, "%s: cannot read it\n", file.c_str());
                return 1;
            }
            std::printf("%s\n", file.filename().c_str());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
        std::printf("%zu inputs of %s replayed\n", files.size(), argv[a]);
    }
    return 0;
}
