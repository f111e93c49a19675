// A plan of generated tests (--plan FILE): one line a test, "NAME:
// pairlist_generate WORDS", '#' comments and blank lines between.  Each
// line is run as pairlist_generate beside this program with the task's
// words and then its own (the later of two counts), no shell between, so
// that every test is made, checked and packaged in one run, and the
// command goes into the test's description.
#pragma once

#include "tools/package/validator_folder.h"
#include "tools/package/writing.h"

namespace package {

// The plan at path read and held to its form; a bad line ends the run
// with its line number.  The tests' names into *tests (as NAME, which
// names.h takes as a test's path), their count returned.
int read_plan(const char* path, const char* const** tests);

// The generator this program runs: the pairlist_generate installed or
// built beside it, or the end of the run.
const char* generator_program();

// Each test of the plan made into the folder (made) as NAME.txt, the
// paths into *tests in the plan's order; a generator that fails ends the
// run, naming the line.
void make_plan_tests(const Path& folder, const Words& words, const char* const** tests);

// For a test of the plan (a path make_plan_tests gave): the command that
// made it, "pairlist_generate WORD...", and the name a fault names it by,
// "PLAN:LINE NAME"; null for any other test.
const char* plan_command_of(const char* test);
const char* plan_shown_name_of(const char* test);

// The plan's tests, for the generators' own file: how many, and each one's
// name, the words of its line and the command.
int plan_count();
const char* plan_test_name(int k);
const char* plan_test_command(int k);

}  // namespace package
