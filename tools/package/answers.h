// The answers: each test's NAME.ans, the solution's output on it; or,
// with --no-answers, what each judge will miss without them.
#pragma once

#include "tools/package/writing.h"

namespace package {

// Runs the program (no shell, no search of PATH) with the test at input
// on its standard input, its standard output into answer, for at most
// seconds.  A run that fails, or is ended at the limit, ends the whole
// command, the test named.
void write_answer(const char* program, int seconds, const Path& input, const Path& answer, const char* test);

// The line a run with --no-answers ends with: what each judge does with
// tests that have no answer.
void note_no_answers();

}  // namespace package
