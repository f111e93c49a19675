// The test set beside the program, for a run that names no test: the one
// installed with it, or the one its build wrote.
#pragma once

namespace package {

// The folder that holds the running program, found once.
const char* program_folder();

// The folder above the program's with place under it (a folder there),
// or null: where the installed or built parts beside the program are.
const char* beside_program(const char* const* places, int count);

// The tests of the test set, in the order of its SHA256SUMS: their
// paths into *tests; returns how many.  None there ends the run.
int testset_beside_program(const char* const** tests);

}  // namespace package
