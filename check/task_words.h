// The family's words: the one table of the words that say what a task's
// tests are, their layout and their constraints, which every tool that
// reads or writes a test takes through the one option parser.  A word
// means the same in every tool: it describes the test as it is.  A new
// word is its row in task_words.cpp, its field of Task, and what only it
// has (its rule in the check, its drawing in the generator).
#pragma once

#include "check/check.h"

#include "runtime/options.h"

namespace validator {

// The rows, in the order of the table; a tool names one only for what it
// alone does with it (the generator asks whether --m was given).
namespace word {
enum { n, m, weight, no_self_pairs, no_repeated_pairs, unordered, connected, tree, max_degree, bipartite, components, acyclic, eol, weight_rows, pair_weight, cases, sum_n, sum_m, count };
}

// The table as the option parser reads it, listed under its heading in
// every tool's --help; shared_given[k] of read_command_line is row k's.
extern const rt::OptionTable task_words;

// The Task the words given make: the bound in force for each value, the
// word's within the format's.  A word whose bound leaves no value the
// format allows is a usage error, the same in every tool.
Task task_of(const rt::Given* given);

// A word's value as a validator's command line takes it back: a range as
// "MIN..MAX" (null for a flag), into text.
const char* word_value(int row, const rt::Given& given, char* text, int size);

// The row's name, without its "--".
const char* word_name(int row);

}  // namespace validator
