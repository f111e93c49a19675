// A test file as the tools take it from their command line: a path, or
// "-" for standard input; opened, checked to its end and closed; and the
// one line each tool reports a file's result by.
#pragma once

#include "check/check.h"
#include "runtime/text.h"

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
// check_test does: a file that cannot be opened or closed is read_failed,
// its step open or close.  Nothing is reported here.
Result check_file(const char* path, char* buffer, int capacity, const Options& options);

// The line that reports a result that is not valid, for standard error:
// "NAME:LINE:COLUMN: expected ..." for a fault, "PROGRAM: cannot
// open/read/close NAME: REASON" for the system's failures ("cannot get
// memory for the pairs of NAME" where a table could not have its memory).
rt::Text result_line(const Result& result, const char* name);

}  // namespace validator
