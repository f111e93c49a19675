// The failure reports: a line on standard error for the person at the
// terminal, and the generators' and the solver's reports on standard
// output with their exit.
#pragma once

#include "runtime/text.h"

namespace rt {

// One line on standard error, for the person at the terminal; a line end
// is added.
void diagnose(const Text& line);

// A line of a tool's own that starts "PROGRAM: ", the program's name: the
// one start of every such line, a failure's or a refusal's.
Text program_line();

// "PROGRAM: cannot ACTION OBJECT: the system's message".
Text failure_line(const char* action, const char* object, int code);

// failure_line on standard error.
void diagnose_failure(const char* action, const char* object, int code);

// An error number as the one-byte code the reports and the exit use.  A
// code whose low byte is 0 would read as success, so it becomes 255.
int report_code(int code);

// "Runtime error NNN at XXXXXXXX" CR LF on standard output, then exit with
// the code.  Buffered output goes out first.
[[noreturn]] void runtime_error(int code, const void* where);

// The exception report of an I/O error: "Exception EInOutError in module
// NAME at XXXXXXXX." LF message CR LF on standard output, then exit 1.
[[noreturn]] void io_exception(int code, const void* where);

// The exception report's message for an I/O error number.
void io_error_message(Text& text, int code);

}  // namespace rt
