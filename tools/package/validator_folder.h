// The input validator as the judges take it, input_validators/pairlist/,
// and the family's words where each format passes them to it.
#pragma once

#include "tools/package/writing.h"

#include "runtime/files.h"
#include "runtime/options.h"

namespace package {

// The validator's name in the package: its folder under input_validators/.
inline constexpr const char* validator_name = "pairlist";

// The family's words as given, each an argument of its own: "--n",
// "1..100000", "--no-self-pairs"; the line end always LF, the package's
// own.  The same arguments for the run script, the legacy string and
// the 2025-09 list.
struct Words {
    char text[1024];
    const char* word[64];
    int count;
    int used;
};
Words validator_words_of(const rt::Given* words_given);

// The validator's folder at folder: the program, its sources, build, run
// and README.
void write_validator(const Path& folder, const Words& words);

// A validator's folder that holds what this program writes there, and
// nothing more, is its own: a name of this program's (run, build, README,
// the program, a source's flat name), or one that its build script makes
// (src/, pairlist_validate.new) where the program does not run.
bool own_validator_name(const char* name, rt::Kind kind);
// And its run script starts as this program's does, which every version
// has written alike: these bytes.
const char* run_script_first_bytes();

// Legacy: data/testdata.yaml, whose input_validator_flags every group
// under data/ takes, as one string.
void write_testdata_yaml(const Path& data, const Words& words);

// 2025-09: GROUP/test_group.yaml, input_validator_args as a map of the
// validator's name to its arguments (the format's list form would pass
// them to every input validator of the problem, another's too).
void write_test_group_yaml(const Path& group, const Words& words);

}  // namespace package
