// TestWriter, the pair-list writer: the line writer through which every
// generator writes its test, in the pair-list format, to standard output.
// Bytes go through the run-time layer's 128-byte standard output buffer;
// the output's error state is checked at the end of every statement (a
// line end, or each piece of a weight row), and a failure ends the run at
// once through the program's failure report.
#pragma once

#include <cstdint>

namespace kit {

enum class FailureReport {
    runtime_error,  // "Runtime error NNN at ...", exit status = the code
    io_exception,   // "Exception EInOutError in module ...", exit status 1
};

// Which report ends the run on a failed write; runtime_error until set.
void use_failure_report(FailureReport report);

void write_int(std::int32_t v);
void write_space();
void end_line();  // CR LF, and the end of a statement
void write_row(const std::int32_t* values, int count);
void write_text_line(const char* text);

// The final hand-over of whatever is still buffered, checked like every
// other: a test that never reached its file is a failure, not a success.
void finish_test();

}  // namespace kit
