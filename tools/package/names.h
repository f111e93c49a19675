// The names the package gives: the problem folder's, each test's, and
// which tests are samples, each held to the rule the format and the
// judges' tools both take before anything is written.
#pragma once

#include "tools/package/command_line.h"
#include "tools/package/writing.h"

namespace package {

// A test's file name without its folder.
const char* base_of(const char* test);

// A test's name in the package: its file's name without its folder and
// without a .txt or .in at its end.
Path stem_of(const char* test);

// Two names as one, letters of either case alike: so they are in a
// folder on Windows or macOS.
bool same_name(const char* a, const char* b);

// The problem folder's own name: the last folder reached, links
// followed; for one yet to be made, the last part of the path given.
Path folder_name_of(const char* folder);

// The folder's name is lowercase letters and digits, or the run ends.
void refuse_bad_folder_name(const char* folder);

// Each test's name is one the format and problemtools both take, and not
// one 2025-09 keeps for itself; no two tests share one; each --sample
// names a test.
void refuse_bad_test_names(const char* const* tests, int count, const Settings& s);

// Whether the test is a sample: one --sample names, or with none given,
// the test named sample.
bool is_sample(const char* test, const Settings& s);

}  // namespace package
