// The command line of a tool of ours (the validator, the picture program,
// and those that take the same words): a table of the tool's options, read
// in one pass over argv.  An option is --NAME, or --NAME VALUE, or
// --NAME=VALUE; a value given twice counts as given last.  "--" ends the
// options; "-" alone, and anything after "--", is an operand (a file, "-"
// standard input).  --help and --version are every tool's: each writes its
// text on standard output and ends the run with status 0.  A wrong option
// is one line on standard error that names it, and the run ends with
// status 2 before anything else is done.
#pragma once

#include <cstdint>

namespace rt {

// What an option takes after its name.
enum class Takes {
    nothing,  // a flag
    text,     // any text, as given
    range,    // MIN..MAX: decimal from 0 to 2147483647 each, MIN not above MAX
    choice,   // one of the words of its value, "crlf|lf": Given::least is its place, from 0
};

struct Option {
    const char* name;   // without its "--"
    Takes takes;
    const char* value;  // what --help and the messages call the value ("DIR", "MIN..MAX"),
                        // or a choice's words, "crlf|lf"
    const char* help;   // its line of --help
};

// A tool's command line: its words for --help and --version, and its
// options.
struct CommandLine {
    const char* usage;          // the first line of --help: "usage: ..."
    const char* const* about;   // the lines after it, before the options
    int about_lines;
    const char* version;        // the line --version writes: "PROGRAM VERSION"
    const Option* options;
    int option_count;
    bool takes_files;           // operands after the options: --help says what "--" does
};

// What the command line gave for one option.
struct Given {
    bool given;
    const char* text;    // the value as given; null for a flag
    std::int32_t least;  // a range's ends; a choice's word's place
    std::int32_t most;
    int at;              // its place in argv, as given last: of two spellings of one option, the later counts
};

// Reads argv in one pass by the table: given[k] is what option k of the
// table got (given false where it is absent).  The operands, in their
// order, are moved to argv[1] .. argv[count]; returns count.  --help,
// --version and a wrong option end the run as said above, in the order
// they come: what stands before them is read first.
int read_command_line(const CommandLine& line, int argc, char** argv, Given* given);

// "MIN..MAX", each decimal from 0 to 2147483647 (no sign; leading zeros
// are fine), MIN not above MAX: true and both ends, or false.
bool parse_range(const char* text, std::int32_t* least, std::int32_t* most);

// The exit status of a wrong command line.
inline constexpr int usage_status = 2;

}  // namespace rt
