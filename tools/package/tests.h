// One test into its group of the package: checked, written with LF line
// ends, its picture, what it is, and its answer.
#pragma once

#include "tools/package/command_line.h"
#include "tools/package/validator_folder.h"
#include "tools/package/writing.h"

namespace package {

// The test at path into the group folder as NAME.in (NAME its stem), or
// the end of the run with its fault when it breaks the words; a CR LF test
// goes through the file as_it_came on its way (outside the group).
void package_test(const char* test, const Path& group, const Path& as_it_came, const Settings& s);

}  // namespace package
