// What of a problem folder this program wrote, and may replace: data/
// lists what it holds in data/.pairlist_package; the validator's folder
// holds what this program writes there (validator_folder.h).  Anything
// else in their places is the setter's, and is refused, named, unless
// --force; a link there is never followed.
#pragma once

#include "tools/package/exchange.h"

namespace package {

inline constexpr const char* data_list_name = ".pairlist_package";

// data/'s list of what it holds, written into the staged data/ last: a
// first line that marks it, then each file and folder below it (a
// folder's name ends with '/'), sorted by their bytes.
void write_data_list(const Path& data);

// Before anything is written: data/ and input_validators/pairlist/, where
// they are there, are this program's own (or force says to replace them);
// input_validators/ is a folder, never a link; and the old parts can be
// removed once they are replaced.  Else one line, and the end.
void refuse_parts_not_own(const ProblemFolder& problem, bool force);

}  // namespace package
