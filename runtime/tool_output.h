// A tool's standard output, and the tool's one end when it fails.
#pragma once

#include "runtime/output.h"

namespace rt {

// The one way a tool of ours (the validator, the picture program) ends when
// its standard output fails: "PROGRAM: cannot write standard output:
// REASON" on standard error, and exit status 2.  The generators and the
// solver end through their reports instead (reports.h).
inline constexpr int output_failed_status = 2;
[[noreturn]] void output_failed(int code);

// out over standard output as the process has it; the end above when
// there is none usable.
void use_standard_output(Output& out);

// Hands out's buffer over to standard output; the end above when that, or
// an earlier hand-over, failed.
void flush_standard_output(Output& out);

}  // namespace rt
