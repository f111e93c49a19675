// The family's words, a row each: the word as the parser reads it, and
// what it sets in a Task.
#include "task_words.h"
#include "runtime/decimal.h"

namespace validator {

namespace {

// A range word's bound in force: its range within the format's.  None
// left is a usage error.
Range within(const rt::Given& given, Range format, const char* name, const char* what) {
    // Only the low end is raised to the format's: with a format from 1, a given 0..5 becomes 1..5,
    // while 0..0 becomes 1..0, which is empty and caught below.
    const Range bound = {given.low > format.low ? given.low : format.low, given.high};
    if (bound.low > bound.high) {
        char low[12];
        // format_count writes the digits and returns how many, without ending the string, so the
        // end is put behind them here.
        low[rt::format_count(std::uint64_t(format.low), low)] = '\0';
        rt::usage_error({"--", name, " ", given.text, " leaves no ", what, ": every ", what, " is ", low,
                         " or more"});
    }
    return bound;
}

// A word that takes one number, MAX: its value; a range is a usage error.
std::int32_t one_number(const rt::Given& given, const char* name, const char* what) {
    // The parser gives a single number V as V..V, so unequal ends mean that a range was typed.
    if (given.low != given.high) rt::usage_error({"--", name, " takes one number ", what, ", not "}, given.text);
    return given.high;
}

// A row joins what the parser matches with the function that stores the result, so that a new word
// needs no change in task_of. The functions capture nothing, which lets them be plain pointers in
// a constant table.
struct TaskWord {
    rt::Option option;  // first: the parser reads the rows as options
    void (*set)(Task& task, const rt::Given& given);
};

// The row number is the word's identity: task_of pairs rows[k] with given[k], and word_name and
// word_value take the same number. The order here therefore has to agree with the numbering in
// word, and a row left out would end the table with a null set.
const TaskWord rows[word::count] = {
    {{"n", rt::Takes::range, "N|MIN..MAX", "N, the size: N, or from MIN to MAX"},
     [](Task& t, const rt::Given& g) { t.constraints.n = within(g, format_n, "n", "N"); }},
    {{"m", rt::Takes::range, "M|MIN..MAX", "M, the pair lines: M, or from MIN to MAX"},
     [](Task& t, const rt::Given& g) { t.constraints.m = within(g, format_m, "m", "M"); }},
    {{"weight", rt::Takes::range, "W|MIN..MAX", "every weight of every row from MIN to MAX"},
     [](Task& t, const rt::Given& g) { t.constraints.weight = within(g, format_weight, "weight", "weight"); }},
    {{"no-self-pairs", rt::Takes::nothing, nullptr, "no pair line with i = j"},
     [](Task& t, const rt::Given&) { t.constraints.no_self_pairs = true; }},
    {{"no-repeated-pairs", rt::Takes::nothing, nullptr, "no pair line whose pair came before"},
     [](Task& t, const rt::Given&) { t.constraints.no_repeated_pairs = true; }},
    {{"unordered", rt::Takes::nothing, nullptr, "i j and j i are the same pair, for --no-repeated-pairs and the counts"},
     [](Task& t, const rt::Given&) { t.constraints.unordered = true; }},
    {{"connected", rt::Takes::nothing, nullptr, "the pairs, as undirected edges, join every index 1 .. N"},
     [](Task& t, const rt::Given&) { t.constraints.connected = true; }},
    {{"tree", rt::Takes::nothing, nullptr, "M = N - 1 and the pairs connected: no cycle, no loop, no pair twice"},
     [](Task& t, const rt::Given&) { t.constraints.tree = true; }},
    {{"max-degree", rt::Takes::range, "D", "no index in more than D pair lines, a pair i i counting twice"},
     [](Task& t, const rt::Given& g) {
         // The degree bound is taken as typed, without within(), so no format range is applied to
         // it here.
         t.constraints.max_degree = one_number(g, "max-degree", "D");
     }},
    {{"bipartite", rt::Takes::nothing, nullptr, "the pairs, as undirected edges, close no odd cycle (a pair i i is one)"},
     [](Task& t, const rt::Given&) { t.constraints.bipartite = true; }},
    {{"components", rt::Takes::range, "K|MIN..MAX", "the pairs, as undirected edges, make K components, or MIN to MAX"},
     [](Task& t, const rt::Given& g) {
         t.constraints.components = within(g, format_components, "components", "number of components");
     }},
    {{"acyclic", rt::Takes::nothing, nullptr, "the pairs, as directed edges i -> j, close no directed cycle"},
     [](Task& t, const rt::Given&) { t.constraints.acyclic = true; }},
    {{"eol", rt::Takes::choice, "crlf|lf", "the line end after every line (crlf unless given)"},
     [](Task& t, const rt::Given& g) { t.format.lf = g.choice == 1; }},
    {{"weight-rows", rt::Takes::choice, "0|1|2", "the rows of N weights after the first line (2 unless given)"},
     [](Task& t, const rt::Given& g) { t.format.weight_rows = g.choice; }},
    {{"pair-weight", rt::Takes::range, "W|MIN..MAX", "each pair line is i j w, w from MIN to MAX"},
     [](Task& t, const rt::Given& g) {
         // The flag changes the layout of a pair line and the range bounds its third number, so
         // the one word sets both.
         t.format.pair_weight = true;
         t.format.pair_weights = within(g, format_pair_weight, "pair-weight", "pair weight");
     }},
    {{"cases", rt::Takes::range, "T|MIN..MAX", "the first line is T, then T tests, each in the layout the other words give"},
     [](Task& t, const rt::Given& g) {
         // As with pair-weight, the word switches the layout on as well as bounding the number it
         // adds.
         t.format.cases = true;
         t.constraints.cases = within(g, format_cases, "cases", "T");
     }},
    {{"sum-n", rt::Takes::range, "MAX", "with --cases, the sum of N over the file at most MAX"},
     [](Task& t, const rt::Given& g) { t.constraints.sum_n = one_number(g, "sum-n", "MAX"); }},
    {{"sum-m", rt::Takes::range, "MAX", "with --cases, the sum of M over the file at most MAX"},
     [](Task& t, const rt::Given& g) { t.constraints.sum_m = one_number(g, "sum-m", "MAX"); }},
};

}  // namespace

// The parser walks the options by address: it starts at the first row's option and steps by the
// size of a whole TaskWord, past each set pointer. This holds only while option is the first
// member.
const rt::OptionTable task_words = {
    "The task's words (the same in every tool; a number V is V..V):", &rows[0].option, word::count,
    sizeof(TaskWord)};

// Builds the Task from its defaults, changed only by the words that were given. given must hold
// word::count entries in the order of rows.
Task task_of(const rt::Given* given) {
    Task task;
    // The words are applied in table order, whatever order they were typed in. Checks that involve
    // two words come after the loop, when both have had their effect.
    for (int k = 0; k < word::count; k++)
        if (given[k].given) rows[k].set(task, given[k]);
    // Direction is what acyclic is about: i j and j i close a directed cycle, yet as unordered
    // pairs they are one and the same pair.
    if (task.constraints.acyclic && task.constraints.unordered)
        rt::usage_error({"--acyclic takes the pairs as directed edges, not with --unordered: an undirected graph "
                         "without a cycle is a forest (--components K with M = N - K, or --tree)"});
    // A sum bound below 0 stands for one not given, so a bound of 0 that was typed is still
    // refused without --cases. Where both sums were given, the message names --sum-n.
    if (!task.format.cases && (task.constraints.sum_n >= 0 || task.constraints.sum_m >= 0))
        rt::usage_error({task.constraints.sum_n >= 0 ? "--sum-n" : "--sum-m",
                         " bounds a sum over a file of several tests: it takes --cases"});
    return task;
}

// row is not checked, so it must be from 0 to word::count - 1.
const char* word_name(int row) { return rows[row].option.name; }

// The word's value as text, or null where it takes none. A range is written into the caller's text
// and lives as long as that buffer; the other kinds return the parser's own string and leave text
// untouched.
const char* word_value(int row, const rt::Given& given, char* text, int size) {
    switch (rows[row].option.takes) {
    case rt::Takes::nothing: return nullptr;
    case rt::Takes::range: {
        // Two numbers of ten digits, the two dots and the ending zero take 10 + 2 + 10 + 1 = 23
        // bytes. A smaller buffer gets null rather than a shortened value.
        if (size < 24) return nullptr;
        // The bounds are written as the parser holds them, before within() raises the low one, and
        // a single number shows both ends: 5 becomes 5..5.
        int at = rt::format_count(std::uint64_t(given.low), text);
        text[at++] = '.';
        text[at++] = '.';
        at += rt::format_count(std::uint64_t(given.high), text + at);
        text[at] = '\0';
        return text;
    }
    case rt::Takes::text:
    case rt::Takes::choice:
    case rt::Takes::signed_number: return given.text;
    }
    // Each case above returns, so this is reached only by a takes value that is none of those
    // listed.
    return nullptr;
}

}  // namespace validator
