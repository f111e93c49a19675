// The rules of the names.  The format takes a file's name of letters,
// digits, '_', '.' and '-' that starts with none of the last two;
// problemtools takes a test's NAME.in only from a letter or digit to a
// letter or digit: a test's name is held to both, and to the length
// that leaves NAME.desc and NAME.yaml within the format's 255.  The
// problem folder's name is lowercase letters and digits alone.
#include "tools/package/names.h"

#include "check/test_file.h"
#include "runtime/decimal.h"
#include "runtime/posix_files.h"
#include "runtime/text.h"

namespace package {

// Turns the paths of tests and of the problem folder into bare names, refuses with the usage
// status those that break the rules, and tells which tests are samples. Tests are compared by
// their stem, from stem_of, and through same_name, so the check for clashes, the check of --sample
// and is_sample agree on what one name is. No state is kept between calls: a stem is worked out
// from its path each time it is needed.
static constexpr int longest_test_name = 248;  // NAME.in 251, NAME.desc 253
// 2025-09 names a group's settings test_group.yaml, which a test's own
// NAME.yaml would be too.
static const char* const group_settings_name = "test_group";
static const char* const default_sample = "sample";

// The result points into test and lives only as long as it does; a path that ends in '/' gives an
// empty name.
const char* base_of(const char* test) {
    const char* base = test;
    for (const char* p = test; *p != '\0'; p++)
        if (*p == '/') base = p + 1;
    return base;
}

static char lower_case(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Letters A-Z and a-z count as the same. The loop stops at a's end or at the first difference, so
// the last comparison holds only where both texts have ended.
bool same_name(const char* a, const char* b) {
    while (*a != '\0' && lower_case(*a) == lower_case(*b)) a++, b++;
    return *a == *b;
}

static bool ends_with(const char* text, int size, const char* end) {
    const int end_size = rt::text_length(end);
    // A text that is nothing but the ending does not count, so stem_of never leaves an empty name
    // by cutting one: ".in" stays ".in".
    if (size <= end_size) return false;
    for (int k = 0; k < end_size; k++)
        if (text[size - end_size + k] != end[k]) return false;
    return true;
}

Path stem_of(const char* test) {
    Path stem = concat({base_of(test)});
    // The size is taken once, before the loop, so at most one ending goes: "a.in.txt" becomes
    // "a.in", and the second pass, still looking at the old last bytes, finds "txt" there and cuts
    // nothing.
    const int size = rt::text_length(stem.text);
    for (const char* end : {".txt", ".in"})
        if (ends_with(stem.text, size, end)) stem.text[size - rt::text_length(end)] = '\0';
    return stem;
}

static bool letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

static bool test_name(const char* name) {
    const int size = rt::text_length(name);
    if (size < 1 || !letter_or_digit(name[0])) return false;
    for (int k = 1; k < size; k++)
        if (!letter_or_digit(name[k]) && name[k] != '_' && name[k] != '.' && name[k] != '-') return false;
    return true;
}

Path folder_name_of(const char* folder) {
    char real[path_size];
    Path named = concat({folder});
    // Without this base_of would find nothing after a last '/'. The first character is kept, so
    // "/" stays as it is.
    for (int k = rt::text_length(named.text) - 1; k > 0 && named.text[k] == '/'; k--) named.text[k] = '\0';
    if (rt::sys_real_path(named.text, real, path_size) == 0) return concat({base_of(real)});
    const char* name = base_of(named.text);
    // Reached where the real path cannot be had. "." and ".." name no folder by themselves, so
    // they give the empty name, which refuse_bad_folder_name refuses.
    return concat({validator::same_text(name, ".") || validator::same_text(name, "..") ? "" : name});
}

void refuse_bad_folder_name(const char* folder) {
    const Path name = folder_name_of(folder);
    bool good = name.text[0] != '\0';
    for (const char* c = name.text; *c != '\0'; c++) good = good && ((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'));
    if (!good)
        refuse({"the problem folder ", folder, " is named \"", name.text,
                "\", and the format takes only lowercase letters a-z and digits 0-9 in a problem's name"},
               rt::usage_status);
}

void refuse_bad_test_names(const char* const* tests, int count, const Settings& s) {
    for (int t = 0; t < count; t++) {
        const Path stem = stem_of(tests[t]);
        if (!test_name(stem.text))
            refuse({"the test ", tests[t], " would be named ", stem.text,
                    ", not a name the judges take (a letter or digit, then letters, digits, _ . -)"},
                   rt::usage_status);
        const int length = rt::text_length(stem.text);
        if (length > longest_test_name) {
            char count[12];
            count[rt::format_count(std::uint64_t(length), count)] = '\0';
            refuse({"the test ", tests[t], " would have a name of ", count,
                    " characters, and the judges take 248 at most"},
                   rt::usage_status);
        }
        if (s.modern && same_name(stem.text, group_settings_name))
            refuse({"the test ", tests[t], " would be named ", stem.text,
                    ", which 2025-09 keeps for a group's test_group.yaml"},
                   rt::usage_status);
        // Each test is held against those before it, so each pair is compared once: "a/1.in" and
        // "b/1.txt" clash as 1, and so do "A.in" and "a.in".
        for (int u = 0; u < t; u++)
            if (same_name(stem_of(tests[u]).text, stem.text))
                refuse({tests[u], " and ", tests[t], " would both be ", stem.text, "; nothing is written"},
                       rt::usage_status);
    }
    // The words of --sample are matched with stems, without folder or ending. With none given the
    // loop does nothing, so a missing default sample is not refused here.
    for (int k = 0; k < s.sample_count; k++) {
        bool found = false;
        for (int t = 0; t < count && !found; t++) found = same_name(stem_of(tests[t]).text, s.samples[k]);
        if (!found) refuse({"--sample ", s.samples[k], " names no test"}, rt::usage_status);
    }
}

bool is_sample(const char* test, const Settings& s) {
    const Path stem = stem_of(test);
    if (s.sample_count == 0) return same_name(stem.text, default_sample);
    for (int k = 0; k < s.sample_count; k++)
        if (same_name(stem.text, s.samples[k])) return true;
    return false;
}

}  // namespace package
