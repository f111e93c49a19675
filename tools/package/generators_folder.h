// BAPCtools' generators/ for a 2025-09 plan's package: generators.yaml,
// whose rules make data/ again byte for byte (bt generate), and the
// generator's folder generators/pairlist_generate/ that its commands name.
// BAPCtools' generate moves to its trash every file of data/ its rules do
// not make, so what it would not make is not in such a data/: no
// pictures, and data/'s list of what it holds is generators/.pairlist_package.
#pragma once

#include "tools/package/command_line.h"
#include "tools/package/exchange.h"
#include "tools/package/writing.h"

namespace package {

inline constexpr const char* generators_folder_name = "generators";
inline constexpr const char* generator_folder_name = "pairlist_generate";

// Whether the package has generators/: a 2025-09 plan's.
bool writes_generators(const Settings& s);

// The accepted submission BAPCtools answers the tests with, as its
// solution: line names it ("/submissions/accepted/NAME"): the only one in
// the problem folder's submissions/accepted/; null where there is none or
// more than one (then bt generate picks one and writes its line into
// generators.yaml, and the run says so).
const char* accepted_solution(const ProblemFolder& problem);

// The folder at folder from the staged data/ (its tests, descriptions and
// test_group.yaml, read back): generators.yaml, the generator's folder,
// the solution's line where solution is not null.
void write_generators(const Path& folder, const Path& data, const char* solution);

// A generators/ this program wrote holds nothing but these names below it.
bool own_generators_name(const char* path, rt::Kind kind);

}  // namespace package
