// The test set beside the program: the first of its places that holds a
// SHA256SUMS, its tests in its order.
#include "tools/package/testset.h"

#include "tools/package/writing.h"
#include "runtime/files.h"
#include "runtime/posix_files.h"
#include "runtime/start.h"
#include "runtime/text.h"

namespace package {

static constexpr int max_tests = 1024;     // in the test set's SHA256SUMS
static constexpr int sums_size = 1 << 18;  // its bytes at most, and its tests' paths
// From the folder above the program's: installed (bin/ beside share/), or
// in the build that made it (validator/ beside testset/).
static const char* const testset_places[] = {"share/pairlist-testset/testset", "testset"};

static char sums_text[sums_size];
static char testset_paths[sums_size];
static const char* testset_tests[max_tests];

const char* program_folder() {
    static char folder[path_size];
    if (folder[0] == '\0') must(rt::sys_program_folder(folder, path_size), "find the folder of", rt::program_name());
    return folder;
}

// The folder above the program's, with its '/' ("./" at the top).
static Path above_program() {
    Path above = concat({program_folder()});
    for (int k = rt::text_length(above.text) - 1; k >= 0 && above.text[k] != '/'; k--) above.text[k] = '\0';
    if (above.text[0] == '\0') above = concat({"./"});
    return above;
}

const char* beside_program(const char* const* places, int count) {
    static Path found;
    const Path above = above_program();
    for (int k = 0; k < count; k++) {
        found = concat({above.text, places[k]});
        if (kind_of(found.text) == rt::Kind::folder) return found.text;
    }
    return nullptr;
}

int testset_beside_program(const char* const** tests) {
    const Path above = above_program();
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
                const int length = rt::text_length(test.text) + 1;
                if (used + length > sums_size) refuse({sums.text, " names too many tests"}, failed_status);
                for (int k = 0; k < length; k++) testset_paths[used + k] = test.text[k];
                testset_tests[count++] = testset_paths + used;
                used += length;
            }
            line = last ? end : end + 1;
        }
        *tests = testset_tests;
        return count;
    }
    refuse({"no test named, and no test set beside the program (", above.text, testset_places[0], ")"},
           failed_status);
}

}  // namespace package
