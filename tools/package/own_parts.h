// What of a problem folder this program wrote, and may replace: data/
// lists what it holds in data/.pairlist_package; the validator's folder
// holds what this program writes there (validator_folder.h).  Anything
// else in their places is the setter's, and is refused, named, unless
// --force; a link there is never followed.
#pragma once

#include "tools/package/exchange.h"

namespace package {

inline constexpr const char* data_list_name = ".pairlist_package";

// data/'s list of what it holds, written last into the staged folder
// into (data/ itself; a 2025-09 plan's generators/, as BAPCtools' generate
// would move it out of data/): a first line that marks it, then each file
// and folder below data/ (a folder's name ends with '/'), sorted by their
// bytes.
void write_data_list(const Path& data, const Path& into);

// Before anything is written: data/ and input_validators/pairlist/, where
// they are there, are this program's own (or force says to replace them);
// input_validators/ is a folder, never a link; generators/, where it is
// there, is this program's and generators says it is replaced (a package
// of another kind has none, and this program does not remove it); and the
// old parts can be removed once they are replaced.  Else one line, and
// the end.
void refuse_parts_not_own(const ProblemFolder& problem, bool force, bool generators);

}  // namespace package
