// The command line of a tool of ours: a table of the tool's own options,
// and the table of the words a family of tools shares, read in one pass
// over argv.  An option is --NAME, or --NAME VALUE, or --NAME=VALUE; a
// value given twice counts as given last.  @FILE in place of words reads
// them from FILE: blank-separated, "#" to the end of a line a comment,
// another @FILE among them read in its place (GCC's and javac's argument
// files); a words file holds options only.  "--" ends the options; "-"
// alone, and anything after "--", is an operand (a file, "-" standard
// input).  --help and --version are every tool's: each writes its text on
// standard output and ends the run with status 0.  A wrong word is one
// line on standard error that names it (and the words file and line it
// stands on), and the run ends with status 2 before anything else is done.
// The messages are made here alone, so the same mistake reads the same in
// every tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace rt {

// What an option takes after its name.
enum class Takes {
    nothing,  // a flag
    text,     // any text, as given
    range,    // V or MIN..MAX: decimal from 0 to 2147483647 each, MIN not above MAX; V is V..V
    choice,   // one of the words of its value, "crlf|lf": Given::choice is its place, from 0
    signed_number,  // K: decimal with a sign or none, from Option::low to Option::high; Given::low
                    // and Given::high are K
};

struct Option {
    const char* name;   // without its "--"
    Takes takes;
    const char* value;  // what --help calls the value ("DIR", "N|MIN..MAX"), or a choice's
                        // words, "crlf|lf"; the messages read "|" as "or"
    const char* help;   // its line of --help
    bool repeated = false;  // given again, it adds a value (Given::values) in place of the
                            // last one: a list, such as a problem's authors
    std::int32_t low = 0;  // a signed number's bounds, both included
    std::int32_t high = 0;
};

// A table of options that several tools share, listed in --help under
// its heading after the tool's own.  Its rows may be larger than an
// Option, each starting with one: what the option sets stands beside it,
// in its row.
struct OptionTable {
    const char* heading;
    const Option* options;  // the first row's
    int count;
    std::size_t stride = sizeof(Option);  // bytes from one row's Option to the next's
};

// A tool's command line: its words for --help and --version, and its
// options.
struct CommandLine {
    const char* usage;          // the first line of --help: "usage: ..."
    const char* const* about;   // the lines after it, before the options
    int about_lines;
    const char* version;        // the line --version writes: "PROGRAM VERSION"
    const Option* options;      // the tool's own
    int option_count;
    bool takes_files;           // operands after the options: --help says what "--" does
    const OptionTable* shared = nullptr;  // the family's words, or none
};

// What the command line gave for one option.
struct Given {
    bool given;
    const char* text;    // the value as given; null for a flag
    std::int32_t low;    // a range's ends, as a check's Range has them
    std::int32_t high;
    int choice;          // a choice's word's place, from 0
    int at;              // its place among the words read, as given last: of two
                         // spellings of one option, the later counts
    // A repeated option's values, each as given, in the order given: count
    // of them (1 for any other option given, whose one value is text).
    const char* const* values;
    int count;
};

// Reads argv in one pass by the tables: given[k] is what the tool's option
// k got, shared_given[k] what the shared table's option k got (given false
// where it is absent).  The operands, in their order, are moved to
// argv[1] .. argv[count]; returns count.  --help, --version and a wrong
// word end the run as said above, in the order they come: what stands
// before them is read first.
int read_command_line(const CommandLine& line, int argc, char** argv, Given* given, Given* shared_given = nullptr);

// "V" or "MIN..MAX", each decimal from 0 to 2147483647 (no sign; leading
// zeros are fine), MIN not above MAX: true and both ends, or false.
bool parse_range(const char* text, std::int32_t* low, std::int32_t* high);

// "K", "-K" or "+K", K decimal (leading zeros are fine), from low to
// high: true and its value, or false.
bool parse_signed(const char* text, std::int32_t low, std::int32_t high, std::int32_t* value);

// The exit status of a wrong command line.
inline constexpr int usage_status = 2;

// Ends the run as a wrong command line does: "PROGRAM: " and the parts on
// standard error, the last one in quotes when given; status 2.  For a
// tool's own check of what its words ask together.
[[noreturn]] void usage_error(std::initializer_list<const char*> parts, const char* quoted = nullptr);

}  // namespace rt
