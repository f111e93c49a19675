// One test into its group of the package: checked, written with LF line
// ends, its picture, what it is, and its answer.
#pragma once

#include "validator/package/command_line.h"
#include "validator/package/validator_folder.h"
#include "validator/package/writing.h"

namespace package {

// The test at path into the group folder as NAME.in (NAME its stem), or
// the end of the run with its fault when it breaks the words.
void package_test(const char* test, const Path& group, const Settings& s);

// The tests into the folder data (made): the samples into sample/, the
// others into secret/; the words where the format asks for them (legacy
// testdata.yaml, 2025-09 each group's test_group.yaml); for 2025-09 the
// invalid inputs, made from the first sample or the first test.
void write_test_data(const Path& data, const char* const* tests, int count, const Settings& s, const Words& words);

}  // namespace package
