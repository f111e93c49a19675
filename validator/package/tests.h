// One test into its group of the package: checked, written with LF line
// ends, its picture, what it is, and its answer.
#pragma once

#include "validator/package/command_line.h"
#include "validator/package/writing.h"

namespace package {

// The test at path into the group folder as NAME.in (NAME its stem), or
// the end of the run with its fault when it breaks the words.
void package_test(const char* test, const Path& group, const Settings& s);

}  // namespace package
