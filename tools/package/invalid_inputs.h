// 2025-09's data/invalid_input/: inputs made from the sample that the
// words must reject, one for each constraint in force, each checked to be
// rejected before it is written, with what it is and why it fails.
#pragma once

#include "tools/package/command_line.h"
#include "tools/package/writing.h"

namespace package {

// The invalid inputs into the folder (made), from the valid test at
// sample_path as it is in the package (LF).
void write_invalid_inputs(const Path& folder, const Path& sample_path, const Settings& s);

}  // namespace package
