// The tools' command line: each form an option is given in, the operands
// in their order, the range's words, and each way it ends a run: --help
// and --version on standard output with status 0, a wrong option as one
// line on standard error with status 2, a failed standard output as one
// line with status 2.  Every byte of both streams.
#include "runtime/options.h"
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A tool's table with one option of each kind.
enum { flag, folder, range, eol, option_count };
const rt::Option options[option_count] = {
    {"flag", rt::Takes::nothing, nullptr, "a flag"},
    {"folder", rt::Takes::text, "DIR", "a text"},
    {"range", rt::Takes::range, "MIN..MAX", "a range"},
    {"eol", rt::Takes::choice, "crlf|lf|cr", "a choice"},
};
const char* const about[] = {"The first line about it.", "The second."};
const rt::CommandLine command_line = {"usage: tool [OPTION...] [FILE...]", about, 2, "tool 1.2.3",
                                      options, option_count, true};

// What one reading gave, as text: the operands joined by "|", then each
// option given: "flag", "folder=TEXT", "range=LEAST..MOST", "eol=PLACE".
std::string read(std::vector<std::string> words) {
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    rt::Given given[option_count];
    int operands = rt::read_command_line(command_line, int(words.size()), argv.data(), given);
    std::string seen;
    for (int k = 1; k <= operands; k++) seen += std::string(argv[k]) + "|";
    if (given[flag].given) seen += std::string(" flag") + (given[flag].text == nullptr ? "" : "=?");
    if (given[folder].given) seen += std::string(" folder=") + given[folder].text;
    if (given[range].given)
        seen += " range=" + std::to_string(given[range].least) + ".." + std::to_string(given[range].most);
    if (given[eol].given) seen += " eol=" + std::to_string(given[eol].least);
    return seen;
}

TEST(CommandLine, EachFormAndTheOperandsInOrder) {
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
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& word : c.words) words += "[" + word + "]";
        EXPECT_EQ(read(c.words), c.seen) << words;
    }
}

TEST(ParseRange, DecimalEndsFromZeroTo2147483647) {
    const struct { const char* text; bool valid; std::int32_t least, most; } cases[] = {
        {"0..0", true, 0, 0}, {"1..5", true, 1, 5}, {"5..5", true, 5, 5},
        {"0..2147483647", true, 0, INT32_MAX}, {"2147483647..2147483647", true, INT32_MAX, INT32_MAX},
        {"00000000000002..3", true, 2, 3},
        {"5..3", false, 0, 0}, {"1..", false, 0, 0}, {"..1", false, 0, 0}, {"..", false, 0, 0},
        {"", false, 0, 0}, {"1", false, 0, 0}, {"1.5", false, 0, 0}, {"1...5", false, 0, 0},
        {"1..5..7", false, 0, 0}, {"-1..3", false, 0, 0}, {"+1..3", false, 0, 0},
        {"1..-3", false, 0, 0}, {"0..2147483648", false, 0, 0}, {"2147483648..2147483649", false, 0, 0},
        {"0..99999999999999999999", false, 0, 0}, {" 1..3", false, 0, 0}, {"1..3 ", false, 0, 0},
        {"1 ..3", false, 0, 0}, {"0x1..3", false, 0, 0}, {"1..3x", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::int32_t least = -7, most = -7;
        EXPECT_EQ(rt::parse_range(c.text, &least, &most), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(least, c.least) << c.text;
            EXPECT_EQ(most, c.most) << c.text;
        } else {
            EXPECT_EQ(least, -7) << c.text;  // untouched
            EXPECT_EQ(most, -7) << c.text;
        }
    }
}

// Runs a reading that ends the run in a child whose standard output and
// error are files of their own; the bytes of each are read back after.
class EndTest : public ::testing::Test {
protected:
    char out_path[32] = "/tmp/options-out-XXXXXX";
    char err_path[32] = "/tmp/options-err-XXXXXX";
    void SetUp() override {
        close(mkstemp(out_path));
        close(mkstemp(err_path));
    }
    void TearDown() override {
        unlink(out_path);
        unlink(err_path);
    }
    void redirect(const char* out, const char* err) {
        int fd = open(out, O_WRONLY | O_TRUNC);
        dup2(fd, STDOUT_FILENO);
        close(fd);
        fd = open(err, O_WRONLY | O_TRUNC);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    // --help of a command line of its own, in a child.
    void help_in_child(const rt::CommandLine& line) {
        redirect(out_path, err_path);
        char name[] = "tool", help[] = "--help";
        char* argv[] = {name, help, nullptr};
        rt::Given given[1];
        rt::read_command_line(line, 2, argv, given);
        rt::sys_exit(99);  // not ended by the reading
    }
    void read_in_child(std::vector<std::string> words, const char* out = nullptr) {
        redirect(out != nullptr ? out : out_path, err_path);
        read(std::move(words));
        rt::sys_exit(99);  // not ended by the reading
    }
    static std::string bytes_of(const char* path) {
        std::string bytes;
        char buffer[512];
        int fd = open(path, O_RDONLY);
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
        close(fd);
        return bytes;
    }
    std::string out() { return bytes_of(out_path); }
    std::string err() { return bytes_of(err_path); }
};

const char* const help_text =
    "usage: tool [OPTION...] [FILE...]\n"
    "The first line about it.\n"
    "The second.\n"
    "  --flag                a flag\n"
    "  --folder DIR          a text\n"
    "  --range MIN..MAX      a range\n"
    "  --eol crlf|lf|cr      a choice\n"
    "  --help                this text\n"
    "  --version             the program's version\n"
    "  --                    what follows are files, even if they start with -\n";

TEST_F(EndTest, HelpAndVersionOnStandardOutputWithStatusZero) {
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
        EXPECT_EXIT(read_in_child(c.words), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(out(), c.out) << c.words[0];
        EXPECT_EQ(err(), "");
    }
}

// A name longer than the help column still gets two blanks before its text.
TEST_F(EndTest, ALongNameKeepsTwoBlanksBeforeItsHelp) {
    const rt::Option long_one[] = {{"a-very-long-option-name", rt::Takes::text, "VALUE", "its help"}};
    const rt::CommandLine line = {"usage: long", nullptr, 0, "long 1", long_one, 1, true};
    EXPECT_EXIT(help_in_child(line), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(out(), "usage: long\n"
                     "  --a-very-long-option-name VALUE  its help\n"
                     "  --help                this text\n"
                     "  --version             the program's version\n"
                     "  --                    what follows are files, even if they start with -\n");
}

// A tool that takes no files has no "--" line to tell what follows it.
TEST_F(EndTest, AToolWithoutFilesListsNoEndOfOptions) {
    const rt::Option one[] = {{"seed", rt::Takes::text, "S", "the seed"}};
    const rt::CommandLine line = {"usage: draw", nullptr, 0, "draw 1", one, 1, false};
    EXPECT_EXIT(help_in_child(line), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(out(), "usage: draw\n"
                     "  --seed S              the seed\n"
                     "  --help                this text\n"
                     "  --version             the program's version\n");
}

TEST_F(EndTest, AWrongOptionIsOneLineNamingItAndStatusTwo) {
    const std::string p = std::string(rt::program_name()) + ": ";
    const std::string range_words = " takes MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not ";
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
        {{"--eol", "crlf2"}, p + "--eol takes crlf|lf|cr, not \"crlf2\""},
        {{"--eol=c"}, p + "--eol takes crlf|lf|cr, not \"c\""},
        {{"--eol="}, p + "--eol takes crlf|lf|cr, not \"\""},
        {{"--eol", "LF"}, p + "--eol takes crlf|lf|cr, not \"LF\""},
        {{"--eol", "lf|cr"}, p + "--eol takes crlf|lf|cr, not \"lf|cr\""},
        {{"--eol"}, p + "--eol needs crlf|lf|cr"},
        // The first wrong one counts, and what comes after is not read.
        {{"--range", "5..3", "--bogus"}, p + "--range" + range_words + "\"5..3\""},
        {{"a", "--bogus", "--help"}, p + "--bogus is no option (--help lists them)"},
        {{"--flag=1", "--folder"}, p + "--flag takes no value, not \"1\""},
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
    const std::string line = std::string(rt::program_name()) + ": cannot write standard output: " +
                             "No space left on device\n";
    for (const char* word : {"--help", "--version"}) {
        EXPECT_EXIT(read_in_child({word}, "/dev/full"), ::testing::ExitedWithCode(2), "");
        EXPECT_EQ(err(), line) << word;
    }
    auto summary_to_full = [&] {
        redirect("/dev/full", err_path);
        char buffer[16];
        rt::Output out = rt::output_start(-1, buffer, sizeof buffer);
        rt::use_standard_output(out);
        rt::out_put_text(out, "a line\n");
        rt::flush_standard_output(out);
        rt::sys_exit(99);
    };
    EXPECT_EXIT(summary_to_full(), ::testing::ExitedWithCode(rt::output_failed_status), "");
    EXPECT_EQ(err(), line);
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
        close(STDOUT_FILENO);
        char buffer[16];
        rt::Output out = rt::output_start(-1, buffer, sizeof buffer);
        if (write) rt::use_standard_output(out);
        rt::flush_standard_output(out);  // nothing held: nothing to fail
        rt::sys_exit(99);
    };
    EXPECT_EXIT(without_stdout(true), ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(err(), line);
    EXPECT_EXIT(without_stdout(false), ::testing::ExitedWithCode(99), "");
    EXPECT_EQ(err(), "");
    EXPECT_EXIT((redirect(out_path, err_path), close(STDOUT_FILENO), read({"--version"})),
                ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(err(), line);
}

}  // namespace
