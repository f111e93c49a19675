// pairlist_package's command line: its own options beside the family's
// words, and what they ask together, refused before anything is written
// when it cannot be done.
#pragma once

#include "check/check.h"

#include "runtime/options.h"

namespace package {

// The licences the format knows, in the order of --license's words.
inline constexpr const char* licenses = "unknown|public domain|cc0|cc by|cc by-sa|educational|permission";
enum License { unknown_license, public_domain, cc0, cc_by, cc_by_sa, educational, permission, no_license = -1 };

struct Settings {
    validator::Constraints constraints;
    validator::Format source;  // of the tests as they are
    validator::Format format;  // of the tests in the package: the same, with LF line ends
    bool modern;               // 2025-09
    const char* folder;
    bool force;
    // The answers: the solution and its time for each test, or none asked.
    const char* solution;
    int solution_seconds;
    bool no_answers;
    // The tests named as samples; with none, the test named sample.
    const char* const* samples;
    int sample_count;
    // problem.yaml's keys, where given (null, no_license, 0: not given).
    const char* name;
    int license;
    const char* rights_owner;
    const char* const* authors;
    int author_count;
    int time_limit;  // whole seconds
    const char* uuid;
    // --plan: the file of the tests' commands, or null; --zip: the zip of
    // the legacy package to write, or null.
    const char* plan;
    const char* zip;
};

// Reads argv: the settings, the family's words as given into words_given
// (word::count of them), and the tests moved to argv[1] .. argv[count].
Settings read_settings(int argc, char** argv, rt::Given* words_given, int* count);

}  // namespace package
