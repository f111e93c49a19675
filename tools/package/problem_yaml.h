// problem.yaml, written where there is none for the format asked, from
// the options; an existing one is kept as it is, and the run says which
// of its keys the options given disagree with, and which it cannot read.  And the legacy format's
// time limit, which problem.yaml has no key for: DOMjudge's .timelimit.
#pragma once

#include "tools/package/command_line.h"
#include "tools/package/writing.h"
#include "runtime/text.h"

namespace package {

// The new problem.yaml at path, for the problem folder named folder_name.
void write_problem_yaml(const Path& path, const char* folder_name, const Settings& s);

// The keys of the problem.yaml at path that differ from what the options
// given would write, as the line that names them (empty where all agree);
// read before anything is written, said once the package is.
rt::Text compare_problem_yaml(const Path& path, const Settings& s);

// Legacy with --time-limit: the .timelimit file at path, where there is
// none; else, where its seconds differ, a line that says so.
bool timelimit_wanted(const Settings& s);
void write_timelimit(const Path& path, const Settings& s);
rt::Text compare_timelimit(const Path& path, const Settings& s);

// The value of the limits.time_limit of the problem.yaml at path as its
// text (into text, size bytes at most), read as compare_problem_yaml reads
// a key: read, absent (the file or the key not there), or in a form not
// read.
enum class YamlValue { absent, read, unread };
YamlValue problem_yaml_time_limit(const Path& path, char* text, int size);

}  // namespace package
