// A test file as the validator's programs take it from their command
// line: a path, or "-" for standard input; opened, checked to its end and
// closed, each failure reported on standard error.
#pragma once

#include "validator/check/check.h"

namespace validator {

// A file's verdict, as the programs' exit statuses take it: the worst one
// of a run is its status.
inline constexpr int file_valid = 0;
inline constexpr int file_invalid = 1;     // its first fault reported
inline constexpr int file_unreadable = 2;  // the system's reason reported

inline int file_status(Verdict verdict) {
    return verdict == Verdict::valid ? file_valid : verdict == Verdict::invalid ? file_invalid : file_unreadable;
}

// The name a file goes by in messages: the path, or "<stdin>" for
// standard input (a null path or "-").
const char* file_name(const char* path);

bool same_text(const char* a, const char* b);

// Checks the file (null or "-": standard input) through the buffer, as
// check_test does, and reports what fails: "NAME:LINE:COLUMN: expected
// ..." for a fault, "PROGRAM: cannot open/read/close NAME: reason" for the
// system's failures ("cannot get memory for the pairs of NAME" when the
// pairs' table cannot have its memory).  A file that cannot be opened or
// closed is read_failed.
Result check_file(const char* path, char* buffer, int capacity, const Options& options);

}  // namespace validator
