// The tools' command line: each form an option is given in, the operands
// in their order, the range's words, and each way it ends a run: --help
// and --version on standard output with status 0, a wrong option as one
// line on standard error with status 2, a failed standard output as one
// line with status 2.  Every byte of both streams.
#include "runtime/options.h"
#include "runtime/exit.h"
#include "runtime/output.h"
#include "runtime/start.h"
#include "runtime/tool_output.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A tool's table with one option of each kind.
enum { flag, folder, range, eol, skew, option_count };
// The rows stand in the order of the enum above, because read() below finds what was given to an
// option by its enum name: given[eol] is right only while "eol" is the row at that place. A new
// option needs its name in both, at the same place. The last row also sets its flag for repetition
// to false and its least and most value to -100 and 100.
const rt::Option options[option_count] = {
    {"flag", rt::Takes::nothing, nullptr, "a flag"},
    {"folder", rt::Takes::text, "DIR", "a text"},
    {"range", rt::Takes::range, "MIN..MAX", "a range"},
    {"eol", rt::Takes::choice, "crlf|lf|cr", "a choice"},
    {"skew", rt::Takes::signed_number, "K", "a signed number", false, -100, 100},
};
const char* const about[] = {"The first line about it.", "The second."};
// A shared table whose rows hold more than their option, as a family's
// words do.
struct SharedRow {
    // The table below points at this member and not at the row, so it may stand beside others.
    rt::Option option;
    // The marker makes a row larger than its option. A reading that stepped by the size of an
    // Option would miss the second row, and the cases with --lines would show it.
    int marker;
};
enum { size, lines, shared_count };
// The rows follow the enum above, since shared_given is indexed by the same names.
const SharedRow shared_rows[shared_count] = {
    {{"size", rt::Takes::range, "N|MIN..MAX", "a shared range"}, 7},
    {{"lines", rt::Takes::nothing, nullptr, "a shared flag"}, 8},
};
// The address is that of the first row's option and the last number is the step in bytes from one
// option to the next, so row k's option lies k * sizeof(SharedRow) bytes further on.
const rt::OptionTable shared = {"Shared words:", &shared_rows[0].option, shared_count, sizeof(SharedRow)};
// The 2 is the number of lines in about and has to change with them. The true says that the tool
// takes files, which gives its help the line for "--".
const rt::CommandLine command_line = {"usage: tool [OPTION...] [FILE...]", about, 2, "tool 1.2.3",
                                      options, option_count, true, &shared};

// What one reading gave, as text: the operands joined by "|", then each
// option given: "flag", "folder=TEXT", "range=LEAST..MOST", "eol=PLACE",
// "skew=LEAST..MOST".
std::string read(std::vector<std::string> words) {
    // The word put in front stands where a program's own name stands in argv, so the words under
    // test start at argv[1].
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    // The pointers are taken after the insertion above, which moves the strings and would leave
    // earlier pointers wrong. From here on words must not change, as argv points into its strings
    // until the text is built.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    rt::Given given[option_count];
    rt::Given shared_given[shared_count];
    // The count includes "tool" but not the closing null pointer, as the argc of main does. The
    // two arrays are filled beside the two tables, one entry for each row.
    int operands = rt::read_command_line(command_line, int(words.size()), argv.data(), given, shared_given);
    std::string seen;
    // The reading moves the operands to the front of argv, in their order, and returns how many
    // there are. For a --flag b it returns 2, with a in argv[1] and b in argv[2].
    for (int k = 1; k <= operands; k++) seen += std::string(argv[k]) + "|";
    // A flag has no value, so its text should be null. If it is not, the "=?" makes the comparison
    // with " flag" fail.
    if (given[flag].given) seen += std::string(" flag") + (given[flag].text == nullptr ? "" : "=?");
    if (given[folder].given) seen += std::string(" folder=") + given[folder].text;
    if (given[range].given)
        seen += " range=" + std::to_string(given[range].low) + ".." + std::to_string(given[range].high);
    // The choice is the place of the word in the row's "crlf|lf|cr", counted from 0, so lf gives
    // 1.
    if (given[eol].given) seen += " eol=" + std::to_string(given[eol].choice);
    // A signed number comes back as a range of one value, with low and high the same: -5 is seen
    // as "-5..-5".
    if (given[skew].given)
        seen += " skew=" + std::to_string(given[skew].low) + ".." + std::to_string(given[skew].high);
    if (shared_given[size].given)
        seen += " size=" + std::to_string(shared_given[size].low) + ".." + std::to_string(shared_given[size].high);
    if (shared_given[lines].given) seen += " lines";
    return seen;
}

TEST(CommandLine, EachFormAndTheOperandsInOrder) {
    // The expected text follows the order in which read() builds it, not that of the words: first
    // the operands, then the tool's options in their table's order, then the shared ones. So
    // --flag -- --range=1..2 gives "--range=1..2| flag", the flag last though it was given first.
    const struct { std::vector<std::string> words; const char* seen; } cases[] = {
        {{}, ""},
        {{"a", "b"}, "a|b|"},
        {{"--flag"}, " flag"},
        {{"a", "--flag", "b"}, "a|b| flag"},
        {{"--folder", "out", "a"}, "a| folder=out"},
        {{"--folder=out", "a"}, "a| folder=out"},
        {{"--folder="}, " folder="},
        {{"--folder=a=b"}, " folder=a=b"},
        {{"--folder", "--flag"}, " folder=--flag"},  // a value is the next word, whatever it is
        {{"--folder", "-"}, " folder=-"},
        {{"--folder", "--"}, " folder=--"},
        {{"--range", "1..5"}, " range=1..5"},
        {{"--eol", "crlf"}, " eol=0"},
        {{"--eol=lf"}, " eol=1"},
        {{"--eol", "cr", "a"}, "a| eol=2"},
        {{"--eol", "lf", "--eol=crlf"}, " eol=0"},
        {{"--range=1..5"}, " range=1..5"},
        {{"--range", "0..2147483647"}, " range=0..2147483647"},
        {{"--range", "007..7"}, " range=7..7"},
        {{"--range", "1..5", "--range=2..3"}, " range=2..3"},  // given twice: the last counts
        {{"--folder", "x", "--folder", "y"}, " folder=y"},
        {{"--flag", "--flag"}, " flag"},
        {{"-"}, "-|"},  // standard input
        {{"a", "-", "b"}, "a|-|b|"},
        {{"--", "--flag", "-x", "--", "-"}, "--flag|-x|--|-|"},
        {{"a", "--", "--flag"}, "a|--flag|"},
        {{"--flag", "--", "--range=1..2"}, "--range=1..2| flag"},
        {{""}, "|"},  // an empty word is an operand too
        {{"--size", "5", "--lines", "a"}, "a| size=5..5 lines"},  // the shared table's rows
        {{"--size=2..9", "--flag", "--size", "3"}, " flag size=3..3"},
        {{"--", "--size", "1"}, "--size|1|"},
        {{"@", "a"}, "@|a|"},  // no file's name: an operand
        {{"--", "@nowhere"}, "@nowhere|"},
        {{"--skew", "-5"}, " skew=-5..-5"},  // a sign is no option's dash there
        {{"--skew=+7"}, " skew=7..7"},
        {{"--skew", "0"}, " skew=0..0"},
        {{"--skew", "-100", "--skew=100"}, " skew=100..100"},
        {{"--skew", "-0007"}, " skew=-7..-7"},
    };
    for (const auto& c : cases) {
        std::string words;
        // The brackets show where a word starts and ends in a failure's message; an empty word is
        // seen as [].
        for (const std::string& word : c.words) words += "[" + word + "]";
        EXPECT_EQ(read(c.words), c.seen) << words;
    }
}

TEST(ParseRange, DecimalEndsFromZeroTo2147483647) {
    // The low and high of a row that is not valid are fillers and are not compared. The value of
    // twenty nines is too large even for 64 bits, so it also catches a sum that wraps round before
    // it is checked against the bound.
    const struct { const char* text; bool valid; std::int32_t low, high; } cases[] = {
        {"0..0", true, 0, 0}, {"1..5", true, 1, 5}, {"5..5", true, 5, 5},
        {"0..2147483647", true, 0, INT32_MAX}, {"2147483647..2147483647", true, INT32_MAX, INT32_MAX},
        {"00000000000002..3", true, 2, 3},
        {"5..3", false, 0, 0}, {"1..", false, 0, 0}, {"..1", false, 0, 0}, {"..", false, 0, 0},
        {"1", true, 1, 1}, {"0", true, 0, 0}, {"2147483647", true, INT32_MAX, INT32_MAX},  // V is V..V
        {"", false, 0, 0}, {"2147483648", false, 0, 0}, {"1.5", false, 0, 0}, {"1...5", false, 0, 0},
        {"1..5..7", false, 0, 0}, {"-1..3", false, 0, 0}, {"+1..3", false, 0, 0},
        {"1..-3", false, 0, 0}, {"0..2147483648", false, 0, 0}, {"2147483648..2147483649", false, 0, 0},
        {"0..99999999999999999999", false, 0, 0}, {" 1..3", false, 0, 0}, {"1..3 ", false, 0, 0},
        {"1 ..3", false, 0, 0}, {"0x1..3", false, 0, 0}, {"1..3x", false, 0, 0},
    };
    for (const auto& c : cases) {
        // No valid range has an end below 0, so -7 can't come from a reading, and finding it
        // afterwards shows that nothing was stored.
        std::int32_t low = -7, high = -7;
        EXPECT_EQ(rt::parse_range(c.text, &low, &high), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(low, c.low) << c.text;
            EXPECT_EQ(high, c.high) << c.text;
        } else {
            EXPECT_EQ(low, -7) << c.text;  // untouched
            EXPECT_EQ(high, -7) << c.text;
        }
    }
}

TEST(ParseSigned, ASignOrNoneThenDecimalWithinTheBounds) {
    // The bounds are part of each row. The text -2147483648 is valid though its digits alone are
    // one more than INT32_MAX, so the digits can't be gathered in a positive 32-bit number before
    // the sign is applied. The rows with 4 and 9 have a least value above 0: 3 is refused and 4,
    // the bound itself, is taken.
    const struct { const char* text; std::int32_t least, most; bool valid; std::int32_t value; } cases[] = {
        {"0", -100, 100, true, 0}, {"-0", -100, 100, true, 0}, {"+0", -100, 100, true, 0},
        {"5", -100, 100, true, 5}, {"+5", -100, 100, true, 5}, {"-5", -100, 100, true, -5},
        {"100", -100, 100, true, 100}, {"-100", -100, 100, true, -100}, {"007", -100, 100, true, 7},
        {"101", -100, 100, false, 0}, {"-101", -100, 100, false, 0},
        {"", -100, 100, false, 0}, {"-", -100, 100, false, 0}, {"+", -100, 100, false, 0},
        {"--5", -100, 100, false, 0}, {"+-5", -100, 100, false, 0}, {"5-", -100, 100, false, 0},
        {" 5", -100, 100, false, 0}, {"5 ", -100, 100, false, 0}, {"1.5", -100, 100, false, 0},
        {"0x5", -100, 100, false, 0}, {"1..2", -100, 100, false, 0},
        {"2147483647", INT32_MIN, INT32_MAX, true, INT32_MAX}, {"-2147483648", INT32_MIN, INT32_MAX, true, INT32_MIN},
        {"2147483648", INT32_MIN, INT32_MAX, false, 0}, {"-2147483649", INT32_MIN, INT32_MAX, false, 0},
        {"99999999999999999999", INT32_MIN, INT32_MAX, false, 0},
        {"3", 4, 9, false, 0}, {"4", 4, 9, true, 4},
    };
    for (const auto& c : cases) {
        // No row expects -7, so the comparison below tells a value that was stored from one left
        // alone, for the valid rows as for the wrong ones.
        std::int32_t value = -7;
        EXPECT_EQ(rt::parse_signed(c.text, c.least, c.most, &value), c.valid) << c.text;
        EXPECT_EQ(value, c.valid ? c.value : -7) << c.text;  // untouched where wrong
    }
}

// Runs a reading that ends the run in a child whose standard output and
// error are files of their own; the bytes of each are read back after.
class EndTest : public ::testing::Test {
protected:
    // mkstemp writes the file's name over the six X, so the path must be an array that can be
    // written to. Every test gets a fixture object of its own and so starts from the pattern
    // again.
    char out_path[32] = "/tmp/options-out-XXXXXX";
    char err_path[32] = "/tmp/options-err-XXXXXX";
    void SetUp() override {
        // mkstemp creates the file and returns it open. Just the name is needed here, as the child
        // opens the file again by its path, so the descriptor is closed at once.
        close(mkstemp(out_path));
        close(mkstemp(err_path));
    }
    void TearDown() override {
        unlink(out_path);
        unlink(err_path);
    }
    // Call this in the child alone: it replaces the standard output and error of the whole
    // process, and in the parent the test program's own report would go to these files.
    void redirect(const char* out, const char* err) {
        // Without O_CREAT the file must be there already, as those made by SetUp and /dev/full
        // are. O_TRUNC drops what an earlier case of the same test wrote, so that the loops can
        // compare whole files case by case.
        int fd = open(out, O_WRONLY | O_TRUNC);
        dup2(fd, STDOUT_FILENO);
        // After dup2 the stream has its own descriptor for the file, so this one is no longer
        // needed.
        close(fd);
        fd = open(err, O_WRONLY | O_TRUNC);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    // --help of a command line of its own, in a child.
    void help_in_child(const rt::CommandLine& line) {
        redirect(out_path, err_path);
        // argv holds pointers to char that is not const, so the words are arrays here and not
        // string literals.
        char name[] = "tool", help[] = "--help";
        char* argv[] = {name, help, nullptr};
        // One entry is enough for a command line with one option. A line with more rows, or with a
        // shared table, needs more room than this.
        rt::Given given[1];
        rt::read_command_line(line, 2, argv, given);
        rt::sys_exit(99);  // not ended by the reading
    }
    // Without a path for out, standard output goes to the fixture's file; a test of failing writes
    // passes /dev/full instead.
    void read_in_child(std::vector<std::string> words, const char* out = nullptr) {
        redirect(out != nullptr ? out : out_path, err_path);
        read(std::move(words));
        // The status 99 is neither 0 nor 2, the two with which a reading ends the run, so a
        // reading that returns can't pass for one that ended. Where a test expects the reading to
        // go on, 99 is the status it asks for.
        rt::sys_exit(99);  // not ended by the reading
    }
    static std::string bytes_of(const char* path) {
        std::string bytes;
        char buffer[512];
        int fd = open(path, O_RDONLY);
        // The :: is needed because the read() above, which takes words, hides the system call of
        // that name. The loop ends at the end of the file, and also at an error, which then shows
        // as missing bytes.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
        close(fd);
        return bytes;
    }
    // Ask for this after EXPECT_EXIT has returned: the child has ended by then and its bytes are
    // in the file.
    std::string out() { return bytes_of(out_path); }
    std::string err() { return bytes_of(err_path); }
};

// The order is the usage, the lines about the tool, its own options, the shared table under its
// heading, and last the words that the reading itself knows. The texts start after 24 characters:
// "  --folder DIR" takes 14 and is followed by 10 blanks. A change to the tables at the top has to
// be made here too.
const char* const help_text =
    "usage: tool [OPTION...] [FILE...]\n"
    "The first line about it.\n"
    "The second.\n"
    "  --flag                a flag\n"
    "  --folder DIR          a text\n"
    "  --range MIN..MAX      a range\n"
    "  --eol crlf|lf|cr      a choice\n"
    "  --skew K              a signed number\n"
    "Shared words:\n"
    "  --size N|MIN..MAX     a shared range\n"
    "  --lines               a shared flag\n"
    "  --help                this text\n"
    "  --version             the program's version\n"
    "  @FILE                 the words in FILE, blank-separated, # to a line's end a comment\n"
    "  --                    what follows are files, even if they start with -\n";

TEST_F(EndTest, HelpAndVersionOnStandardOutputWithStatusZero) {
    // A null out marks a case in which the reading returns, so the child ends with 99. Of --help
    // and --version the one that comes first decides, as the last two rows show from both sides.
    const struct { std::vector<std::string> words; const char* out; } cases[] = {
        {{"--help"}, help_text},
        {{"a", "--flag", "--help", "--bogus"}, help_text},  // what comes after is not read
        {{"--", "x", "--help"}, nullptr},                   // an operand: no help
        {{"--version"}, "tool 1.2.3\n"},
        {{"--range", "1..2", "--version", "--help"}, "tool 1.2.3\n"},
        {{"--help", "--version"}, help_text},
    };
    for (const auto& c : cases) {
        if (c.out == nullptr) {
            EXPECT_EXIT(read_in_child(c.words), ::testing::ExitedWithCode(99), "");
            EXPECT_EQ(out(), "");
            continue;
        }
        // The empty pattern matches whatever the death test itself sees of standard error. The
        // child has sent that stream to the fixture's file, so the exact bytes are compared below.
        EXPECT_EXIT(read_in_child(c.words), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(out(), c.out) << c.words[0];
        EXPECT_EQ(err(), "");
    }
}

// A name longer than the help column still gets two blanks before its text.
TEST_F(EndTest, ALongNameKeepsTwoBlanksBeforeItsHelp) {
    // The name with its dashes, its value and the two blanks in front takes 33 characters, past
    // the 24 at which the texts start, so there is no column left to fill up to.
    const rt::Option long_one[] = {{"a-very-long-option-name", rt::Takes::text, "VALUE", "its help"}};
    // A null about goes with the count 0, and there is no shared table, so the options follow the
    // usage line directly and no heading is printed.
    const rt::CommandLine line = {"usage: long", nullptr, 0, "long 1", long_one, 1, true};
    EXPECT_EXIT(help_in_child(line), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(out(), "usage: long\n"
                     "  --a-very-long-option-name VALUE  its help\n"
                     "  --help                this text\n"
                     "  --version             the program's version\n"
                     "  @FILE                 the words in FILE, blank-separated, # to a line's end a comment\n"
                     "  --                    what follows are files, even if they start with -\n");
}

// A tool that takes no files has no "--" line to tell what follows it.
TEST_F(EndTest, AToolWithoutFilesListsNoEndOfOptions) {
    const rt::Option one[] = {{"seed", rt::Takes::text, "S", "the seed"}};
    // The closing false says that the tool takes no files. That drops the line for "--" from the
    // help, while the one for @FILE stays.
    const rt::CommandLine line = {"usage: draw", nullptr, 0, "draw 1", one, 1, false};
    EXPECT_EXIT(help_in_child(line), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(out(), "usage: draw\n"
                     "  --seed S              the seed\n"
                     "  --help                this text\n"
                     "  --version             the program's version\n"
                     "  @FILE                 the words in FILE, blank-separated, # to a line's end a comment\n");
}

TEST_F(EndTest, AWrongOptionIsOneLineNamingItAndStatusTwo) {
    // The name at the start of the line is asked of the run-time layer and is not the "tool" that
    // the readings get as argv[0], so the rows hold under whatever name the test program runs.
    const std::string p = std::string(rt::program_name()) + ": ";
    // It starts and ends with a blank, to stand between the option's name and the quoted value.
    // The shared --size takes a single N as well and has other words, so its row spells them out.
    const std::string range_words = " takes MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not ";
    // The messages make words of the row's bars: "crlf|lf|cr" becomes "crlf, lf or cr", and
    // "N|MIN..MAX" becomes "N or MIN..MAX". A value is the next word whatever it is, so --range
    // --flag complains of the value "--flag"; an option needs a value just where no word is left
    // after it.
    const struct { std::vector<std::string> words; std::string err; } cases[] = {
        {{"--bogus"}, p + "--bogus is no option (--help lists them)"},
        {{"--bogus=1"}, p + "--bogus=1 is no option (--help lists them)"},
        {{"-x", "a"}, p + "-x is no option (--help lists them)"},
        {{"-flag"}, p + "-flag is no option (--help lists them)"},
        {{"---flag"}, p + "---flag is no option (--help lists them)"},
        {{"--fla"}, p + "--fla is no option (--help lists them)"},
        {{"--flags"}, p + "--flags is no option (--help lists them)"},
        {{"--FLAG"}, p + "--FLAG is no option (--help lists them)"},
        {{"--=x"}, p + "--=x is no option (--help lists them)"},
        {{"--folder"}, p + "--folder needs DIR"},
        {{"a", "--range"}, p + "--range needs MIN..MAX"},
        {{"--flag=yes"}, p + "--flag takes no value, not \"yes\""},
        {{"--flag="}, p + "--flag takes no value, not \"\""},
        {{"--help=1"}, p + "--help takes no value, not \"1\""},
        {{"--version="}, p + "--version takes no value, not \"\""},
        {{"--range", "5..3"}, p + "--range" + range_words + "\"5..3\""},
        {{"--range=1.."}, p + "--range" + range_words + "\"1..\""},
        {{"--range="}, p + "--range" + range_words + "\"\""},
        {{"--range", "0..2147483648"}, p + "--range" + range_words + "\"0..2147483648\""},
        {{"--range", "--flag"}, p + "--range" + range_words + "\"--flag\""},
        {{"--eol", "crlf2"}, p + "--eol takes crlf, lf or cr, not \"crlf2\""},
        {{"--eol=c"}, p + "--eol takes crlf, lf or cr, not \"c\""},
        {{"--eol="}, p + "--eol takes crlf, lf or cr, not \"\""},
        {{"--eol", "LF"}, p + "--eol takes crlf, lf or cr, not \"LF\""},
        {{"--eol", "lf|cr"}, p + "--eol takes crlf, lf or cr, not \"lf|cr\""},
        {{"--eol"}, p + "--eol needs crlf, lf or cr"},
        {{"--skew", "101"}, p + "--skew takes K, a whole number from -100 to 100, not \"101\""},
        {{"--skew=-101"}, p + "--skew takes K, a whole number from -100 to 100, not \"-101\""},
        {{"--skew", "--flag"}, p + "--skew takes K, a whole number from -100 to 100, not \"--flag\""},
        {{"--skew", "1..2"}, p + "--skew takes K, a whole number from -100 to 100, not \"1..2\""},
        {{"--skew"}, p + "--skew needs K"},
        // The first wrong one counts, and what comes after is not read.
        {{"--range", "5..3", "--bogus"}, p + "--range" + range_words + "\"5..3\""},
        {{"a", "--bogus", "--help"}, p + "--bogus is no option (--help lists them)"},
        {{"--flag=1", "--folder"}, p + "--flag takes no value, not \"1\""},
        {{"--size", "x"}, p + "--size takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not \"x\""},
        {{"--size"}, p + "--size needs N or MIN..MAX"},
        {{"--lines=1"}, p + "--lines takes no value, not \"1\""},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(read_in_child(c.words), ::testing::ExitedWithCode(rt::usage_status), "");
        // The comparison is with the whole stream, so a second line of complaint would fail it as
        // much as a wrong first one.
        EXPECT_EQ(err(), c.err + "\n") << c.words[0];
        EXPECT_EQ(out(), "") << c.words[0];
    }
}

// Words files: their words read in their place, among the others and in
// one another, the last given counting; a wrong word named with its file
// and line.
class WordsFileTest : public EndTest {
protected:
    char folder[32] = "/tmp/options-words-XXXXXX";
    // The paths of the files made by file(), kept so that TearDown can remove them.
    std::vector<std::string> files;
    void SetUp() override {
        // The base's SetUp has to be called by hand, since this one overrides it; without it the
        // child would have no files for its streams.
        EndTest::SetUp();
        // An assertion that fails here ends the set-up, and the test's body is then not run, so no
        // test goes on without its folder.
        ASSERT_NE(mkdtemp(folder), nullptr);
    }
    void TearDown() override {
        // The files go first because rmdir removes an empty folder only.
        for (const std::string& file : files) unlink(file.c_str());
        rmdir(folder);
        EndTest::TearDown();
    }
    // Writes a words file into the test's folder and returns its full path, ready to be put after
    // an "@". The text is written byte for byte, so a test decides itself on line ends and on
    // whether the last line has one.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = std::string(folder) + "/" + name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
        close(fd);
        files.push_back(path);
        return path;
    }
};

TEST_F(WordsFileTest, ItsWordsAreReadInItsPlace) {
    // The three options come to the same as --size 1..5 --lines --eol=lf: runs of blanks, a tab
    // and line ends all part words, and a # drops the rest of its line.
    const std::string task = file("task", "# the task\n--size 1..5   --lines\n\t--eol=lf # a comment to the end\n");
    // The lines end in two different ways, and the value 3 stands on the line after its option: a
    // line's end parts words as a blank does, and does not end an option.
    const std::string inner = file("inner", "--flag\r\n--size\n3\n");
    // The inner file is named between two options, so the case passes only if the reading comes
    // back to the outer file and still finds --range after it.
    const std::string outer = file("outer", "--folder x @" + inner + " --range 2..4\n");
    const std::string empty = file("empty", "  \n# nothing\n");
    // A file's words count from the place where it is named. With --size 9 in front, the file's
    // 1..5 comes later and stays; with --size=9 behind it, the 9 does.
    const struct { std::vector<std::string> words; std::string seen; } cases[] = {
        {{"@" + task, "a"}, "a| eol=1 size=1..5 lines"},
        {{"--size", "9", "@" + task}, " eol=1 size=1..5 lines"},  // the last given counts
        {{"@" + task, "--size=9"}, " eol=1 size=9..9 lines"},
        {{"@" + outer}, " flag folder=x range=2..4 size=3..3"},  // one in another
        {{"@" + empty, "b"}, "b|"},
        {{"--", "@" + task}, "@" + task + "|"},  // after --: a file
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.words), c.seen) << c.words[0];
}

// A repeated option: every value it is given counts, in the order given,
// whether from the command line or a words file, each option's own
// beside the others; an option that is not repeated keeps its last.
enum { author, sample, title, repeated_count };
// The last field of the first two rows lets the option keep more than one value; title leaves it
// out. As above, the rows must stay in the enum's order.
const rt::Option repeated_options[repeated_count] = {
    {"author", rt::Takes::text, "NAME", "an author, again for more", true},
    {"sample", rt::Takes::text, "NAME", "a sample, again for more", true},
    {"title", rt::Takes::text, "TITLE", "one title"},
};
// The count 0 goes with about, so none of its lines belong to this command line. It names no
// shared table either, and the call below passes no array for one.
const rt::CommandLine repeated_line = {"usage: tool [OPTION...]", about, 0, "tool 1.2.3",
                                       repeated_options, repeated_count, true};

// Each option given: "NAME=VALUE,VALUE (COUNT)"; then the operands.
std::string read_repeated(std::vector<std::string> words) {
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    rt::Given given[repeated_count];
    const int operands = rt::read_command_line(repeated_line, int(words.size()), argv.data(), given);
    std::string seen;
    for (int k = 0; k < repeated_count; k++) {
        if (!given[k].given) continue;
        seen += std::string(repeated_options[k].name) + "=";
        // The values are read in this way for an option that is not repeated too: after --title a
        // --title b its count is 1 and its one value is b.
        for (int v = 0; v < given[k].count; v++) seen += std::string(v > 0 ? "," : "") + given[k].values[v];
        // The count tells cases apart that the commas alone do not: one empty value gives "author=
        // (1) ", while an option that was not given leaves no text at all.
        seen += " (" + std::to_string(given[k].count) + ") ";
    }
    for (int k = 1; k <= operands; k++) seen += std::string(argv[k]) + "|";
    return seen;
}

TEST_F(WordsFileTest, ARepeatedOptionKeepsEveryValueInOrder) {
    // The file gives author two values with a sample between them. Named between --author A and
    // --author E, it makes the list A,C,D,E with the count 4, so its values go in at its place and
    // not at the end.
    const std::string more = file("more", "--author C --sample s2\n--author=D\n");
    const struct { std::vector<std::string> words; std::string seen; } cases[] = {
        {{}, ""},
        {{"--author", "A"}, "author=A (1) "},
        {{"--author", "A", "--author=B"}, "author=A,B (2) "},
        {{"--author", "A", "--sample", "x", "--author", "B", "--sample=y", "f"}, "author=A,B (2) sample=x,y (2) f|"},
        {{"--author", "A", "@" + more, "--author", "E"}, "author=A,C,D,E (4) sample=s2 (1) "},
        {{"--title", "a", "--title", "b"}, "title=b (1) "},  // not repeated: the last counts
        {{"--author", "--title"}, "author=--title (1) "},   // a value is the next word, whatever it is
        {{"--author", "", "--author", "A"}, "author=,A (2) "},
        {{"--", "--author", "A"}, "--author|A|"},
    };
    // The first case has no words, so its words[0] must not be touched.
    for (const auto& c : cases) EXPECT_EQ(read_repeated(c.words), c.seen) << (c.words.empty() ? "" : c.words[0]);
}

// Both readings run in one process. If the values of the first were still held, the second would
// give author=A,B,C (3). The second also shows that the text follows the table, with author first
// though sample was given first.
TEST(CommandLine, RepeatedValuesOfOneReadingAreNotAnothers) {
    EXPECT_EQ(read_repeated({"--author", "A", "--author", "B"}), "author=A,B (2) ");
    EXPECT_EQ(read_repeated({"--sample", "s", "--author", "C"}), "author=C (1) sample=s (1) ");
}

TEST_F(WordsFileTest, AWrongWordNamesItsFileAndLine) {
    const std::string p = std::string(rt::program_name()) + ": ";
    const std::string wrong = file("wrong", "--flag\n\n# a comment --bogus\n  --size 1..2 --bogus\n");
    const std::string value = file("value", "--eol\ncrlf2\n");
    // There is no line end after the last word, and the option at the file's end still lacks its
    // value.
    const std::string last = file("last", "--size");
    const std::string operand = file("operand", "--flag a.txt\n");
    const std::string end = file("end", "--\n");
    const std::string nested = file("nested", "--flag\n@" + wrong + "\n");
    // The path is put together by hand, since the text must hold it before file() can return it.
    // The file names itself, so the limit on the depth is what ends the reading.
    const std::string self = file("self", "@" + std::string(folder) + "/self\n");
    // This file is never made. The word that names it stands on the command line, so the message
    // has no file and line in front.
    const std::string missing = std::string(folder) + "/missing";
    const struct { std::vector<std::string> words; std::string err; } cases[] = {
        {{"@" + wrong}, p + wrong + ":4: --bogus is no option (--help lists them)"},
        {{"@" + value}, p + value + ":2: --eol takes crlf, lf or cr, not \"crlf2\""},
        {{"@" + last}, p + last + ":1: --size needs N or MIN..MAX"},  // a value does not come from what follows
        {{"@" + operand}, p + operand + ":1: a words file holds options, not \"a.txt\""},
        {{"@" + end}, p + end + ":1: a words file holds options, not \"--\""},
        {{"@" + nested}, p + wrong + ":4: --bogus is no option (--help lists them)"},
        {{"@" + self}, p + self + ":1: @" + self + ": words files nest more than 8 deep"},
        {{"@" + missing}, p + "cannot read the words of @" + missing + ": No such file or directory"},
        {{"@" + nested, "--bogus"}, p + wrong + ":4: --bogus is no option (--help lists them)"},  // the first counts
        {{"@" + file("flag", "--flag\n"), "--bogus"}, p + "--bogus is no option (--help lists them)"},  // back on the command line
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(read_in_child(c.words), ::testing::ExitedWithCode(rt::usage_status), "");
        EXPECT_EQ(err(), c.err + "\n") << c.words[0];
        EXPECT_EQ(out(), "") << c.words[0];
    }
}

// Standard output a full device: --help, --version and a tool's own
// output all end in the one line and status 2.
TEST_F(EndTest, AFailedStandardOutputIsOneLineAndStatusTwo) {
    // A write to /dev/full fails with the error for a full device, whose text ends the line.
    const std::string line = std::string(rt::program_name()) + ": cannot write standard output: " +
                             "No space left on device\n";
    for (const char* word : {"--help", "--version"}) {
        EXPECT_EXIT(read_in_child({word}, "/dev/full"), ::testing::ExitedWithCode(2), "");
        EXPECT_EQ(err(), line) << word;
    }
    auto summary_to_full = [&] {
        redirect("/dev/full", err_path);
        char buffer[16];
        // The output starts with -1 in the descriptor's place and is given standard output by the
        // next call. The line's 7 bytes fit in the buffer's 16, so the flush must not be left out:
        // without it the run could reach 99 with the failed write unseen.
        rt::Output out = rt::output_start(-1, buffer, sizeof buffer);
        rt::use_standard_output(out);
        rt::out_put_text(out, "a line\n");
        rt::flush_standard_output(out);
        rt::sys_exit(99);
    };
    EXPECT_EXIT(summary_to_full(), ::testing::ExitedWithCode(rt::output_failed_status), "");
    EXPECT_EQ(err(), line);
    // Here the failure is reported directly, with the error number of a broken pipe, and no write
    // takes place. The inner parentheses keep the comma from parting the macro's arguments.
    EXPECT_EXIT((redirect(out_path, err_path), rt::output_failed(32)), ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(err(), std::string(rt::program_name()) + ": cannot write standard output: Broken pipe\n");
}

// No standard output at all: the tool's output ends in the same line, and
// a run that writes nothing there does not need one.
TEST_F(EndTest, NoStandardOutputIsOneLineAndStatusTwo) {
    const std::string line = std::string(rt::program_name()) + ": cannot write standard output: " +
                             "standard output is not usable\n";
    auto without_stdout = [&](bool write) {
        redirect(out_path, err_path);
        // This has to come after redirect, which would give the process a standard output again.
        close(STDOUT_FILENO);
        char buffer[16];
        rt::Output out = rt::output_start(-1, buffer, sizeof buffer);
        // No text is put into the output in either run, so with true the run must end in the line
        // even before there is a byte to write.
        if (write) rt::use_standard_output(out);
        rt::flush_standard_output(out);  // nothing held: nothing to fail
        rt::sys_exit(99);
    };
    EXPECT_EXIT(without_stdout(true), ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(err(), line);
    EXPECT_EXIT(without_stdout(false), ::testing::ExitedWithCode(99), "");
    EXPECT_EQ(err(), "");
    // No exit with 99 follows the reading here. If it returned, the statement would end with the
    // child still alive, which the death test counts as a failure by itself.
    EXPECT_EXIT((redirect(out_path, err_path), close(STDOUT_FILENO), read({"--version"})),
                ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(err(), line);
}

}  // namespace
