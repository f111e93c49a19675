// The instance check from bytes in memory: each constraint, the order in
// which they are checked, the line for a person, and the choice of gap.
#include "solver/instance.h"
#include "tests/solver/layouts.h"
#include "runtime/files.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace solver;

namespace {

// Indexed by point number from 1, so it has one element more than max_points and positions[0] is
// unused. Every check in these tests fills this same array: a test has to look at its positions
// before it runs the next check.
std::int32_t positions[max_points + 1];

// Leading zeros use up characters of a run without changing the value, which puts a chosen digit
// at the limit of 32: in zeros(31) + "75" the first number takes 31 zeros and the 7, and the 5 is
// left over as the next number.
std::string zeros(int count) { return std::string(size_t(count), '0'); }

// Holds copies only: Check keeps the text of the number at fault in its own array, so an outcome
// stays valid after the reader and its buffer are gone. On success line stays empty.
struct Outcome {
    int code;
    Check check;
    std::string line;
};

// The check on a started reader, and the line for a person on a failure.
Outcome check_reader(Reader& in) {
    // Starts zeroed, so a field that the check leaves alone compares as 0, or as Fault::none, and
    // not as a leftover.
    Outcome outcome = {};
    outcome.code = check_instance(in, positions, outcome.check);
    if (outcome.code != 0) {
        rt::Text line = {};
        // Has to run before another check: a line such as "position 5 of point 3 is not greater
        // than 5 of point 2" needs the position of the earlier point, and describe is handed the
        // shared array for it.
        describe(outcome.check, positions, "highways.in", line);
        outcome.line.assign(line.bytes, size_t(line.length));
    }
    return outcome;
}

// The input is copied because the reader writes into its buffer: take_block puts the end mark
// right behind the last byte, or over the first Ctrl-Z.
Outcome check_bytes(const std::string& input) {
    std::vector<char> bytes(input.begin(), input.end());
    // Room for the end mark and for the eight-byte loads that run past it. The size given to the
    // reader below is still that of the input, so the padding is not read as text.
    bytes.resize(bytes.size() + reader_padding);
    Reader in = {};
    reader_start_memory(in, bytes.data(), int(input.size()));
    return check_reader(in);
}

// The same check through a real file read in blocks of capacity bytes.
Outcome check_file(const std::string& path, int capacity) {
    // A handle below 0 tells reader_start that no block follows; if it stayed at -1, the check
    // would see an empty input.
    rt::Handle handle = -1;
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_EQ(rt::sys_open_read(path.c_str(), &handle), 0);
    // A read brings up to capacity bytes and the end mark goes behind them, so even a block of one
    // byte needs the padding.
    std::vector<char> buffer(size_t(capacity) + reader_padding);
    Reader in = {};
    reader_start(in, handle, buffer.data(), capacity);
    Outcome outcome = check_reader(in);
    // Closed only now, because next_block goes on reading through the handle while the check runs.
    rt::sys_close(handle);
    return outcome;
}

// The common line, up to ten digits and a CR LF or a blank, is read at once:
// each case from memory and from a file in blocks of every size up to 24
// bytes, so that every number, digit and separator meets a block's end
// somewhere.  Numbers of every length stand at every place in a word.
TEST(CheckInstance, TheCommonLineAtEveryBlockEnd) {
    // Ten numbers of 1 to 10 digits, which become points 2 to 11 and so go with N = 11. They reach
    // each way out of plain_number with a number: up to seven digits, eight, nine and ten.
    const std::string lengths = "1\r\n12\r\n123\r\n1234\r\n12345\r\n123456\r\n1234567\r\n12345678\r\n123456789\r\n1000000000\r\n";
    // Point 1 is not in the input; its 0 comes first here.
    const std::vector<std::int32_t> by_length = {0, 1, 12, 123, 1234, 12345, 123456, 1234567, 12345678, 123456789,
                                                 1000000000};
    // In a success row k is 0 when N is below 4, as there is no inner gap to choose. The rows with
    // zeros(...) place the cut by counting: 27 zeros and 50001 make 32 characters, so the 9 after
    // them is cut off N, and a run of 65 characters is read as 32, 32 and 1.
    const struct {
        std::string input;
        int code;
        std::string line;  // the diagnostic, for a failure
        std::vector<std::int32_t> positions;  // for success
        std::int32_t k;
    } cases[] = {
        {"5\r\n3\r\n7\r\n8\r\n12\r\n", 0, "", {0, 3, 7, 8, 12}, 4},
        {"11\r\n" + lengths, 0, "", by_length, 3},
        {"11 1 12 123 1234 12345 123456 1234567 12345678 123456789 1000000000", 0, "", by_length, 3},
        {"11\r\n" + lengths.substr(0, lengths.size() - 2), 0, "", by_length, 3},
        {"4\r\n10\r\n20\r\n25\r\n", 0, "", {0, 10, 20, 25}, 3},
        {"5\r\n1\r\n2\r\n4\r\n5\r\n", 0, "", {0, 1, 2, 4, 5}, 3},
        {"5\r\n10\r\n30\r\n40\r\n41\r\n", 0, "", {0, 10, 30, 40, 41}, 4},
        {"5\r\n1\r\n30\r\n40\r\n60\r\n", 0, "", {0, 1, 30, 40, 60}, 4},
        {"4\r\n5\r\n7\r\n8\x1a", 0, "", {0, 5, 7, 8}, 3},
        {"4\n5\n7\t8\n", 0, "", {0, 5, 7, 8}, 3},
        {"3\r\n999999999\r\n1000000000\r\n", 0, "", {0, 999999999, 1000000000}, 0},
        {"2\r\n2147483647\r\n", 239, "highways.in:2: position 2147483647 of point 2 is above 1000000000", {}, 0},
        {"2\r\n2147483648\r\n", 106, "highways.in:2: position \"2147483648\" of point 2 is outside the 32-bit range", {}, 0},
        {"3\r\n1000000000\r\n999999999\r\n", 239,
         "highways.in:3: position 999999999 of point 3 is not greater than 1000000000 of point 2", {}, 0},
        {"3 5 5", 239, "highways.in:1: position 5 of point 3 is not greater than 5 of point 2", {}, 0},
        {"3 5\r\n2\r\n", 239, "highways.in:2: position 2 of point 3 is not greater than 5 of point 2", {}, 0},
        {"3\r\n\r\n5\r\n\r\n5\r\n", 239, "highways.in:5: position 5 of point 3 is not greater than 5 of point 2",
         {}, 0},
        {"4\r\n5 1000000001\r\n1000000002\r\n", 239, "highways.in:2: position 1000000001 of point 3 is above 1000000000",
         {}, 0},
        {"4\r\n5\r\n1000000001 1000000002\r\n", 239,
         "highways.in:3: position 1000000001 of point 3 is above 1000000000", {}, 0},
        {"4\r\n5\n\n1000000001\r\n1000000002", 239, "highways.in:4: position 1000000001 of point 3 is above 1000000000",
         {}, 0},
        {"3\r\n5\r\n12a\r\n", 106, "highways.in:3: position \"12a\" of point 3 is not a number", {}, 0},
        {"3\r\n5\r\n", 239, "highways.in:3: the file ends before the position of point 3 (N = 3)", {}, 0},
        {"3\r\n5", 239, "highways.in:2: the file ends before the position of point 3 (N = 3)", {}, 0},
        // A run longer than a number, cut anywhere across the blocks: the
        // cut and the rest are each told as such.
        {"2\r\n" + zeros(32) + "5\r\n", 239,
         "highways.in:2: position 0 of point 2, the first 32 characters of a longer run, is not greater than 0 of point 1",
         {}, 0},
        {"3\r\n" + zeros(31) + "75\r\n", 239,
         "highways.in:2: position 5 of point 3, the rest of a run after its first 32 characters, is not greater than 7"
         " of point 2", {}, 0},
        {"3\r\n" + zeros(31) + "75", 239,
         "highways.in:2: position 5 of point 3, the rest of a run after its first 32 characters, is not greater than 7"
         " of point 2", {}, 0},
        {"3\r\n" + zeros(31) + "7" + zeros(31) + "5\r\n", 239,
         "highways.in:2: position 5 of point 3, the rest of a run after its first 32 characters, is not greater than 7"
         " of point 2", {}, 0},
        {"4\r\n1\r\n" + zeros(31) + "7" + zeros(31) + "5" + "9\r\n", 239,
         "highways.in:3: position 5 of point 4, characters 33 .. 64 of a longer run, is not greater than 7 of point 3",
         {}, 0},
        {"3\r\n" + zeros(31) + "7" + zeros(31) + "9\r\n", 0, "", {0, 7, 9}, 0},
        {"2\r\n" + zeros(22) + "1000000001" + "0\r\n", 239,
         "highways.in:2: position 1000000001 of point 2, the first 32 characters of a longer run, is above 1000000000",
         {}, 0},
        {"3\r\n" + zeros(31) + "1" + "1000000001\r\n", 239,
         "highways.in:2: position 1000000001 of point 3, the rest of a run after its first 32 characters, is above"
         " 1000000000", {}, 0},
        {"2\r\n" + zeros(31) + "x5\r\n", 106,
         "highways.in:2: position \"" + zeros(31) + "x\" of point 2, the first 32 characters of a longer run, is not a"
         " number", {}, 0},
        {"3\r\n" + zeros(31) + "1x\r\n", 106,
         "highways.in:2: position \"x\" of point 3, the rest of a run after its first 32 characters, is not a number",
         {}, 0},
        {zeros(27) + "500019\r\n", 239,
         "highways.in:1: N = 50001, the first 32 characters of a longer run, is outside 1 .. 50000", {}, 0},
        {zeros(31) + "36\r\n7\r\n", 0, "", {0, 6, 7}, 0},
        {zeros(31) + "3" + "0\r\n1\r\n", 239,
         "highways.in:1: position 0 of point 2, the rest of a run after its first 32 characters, is not greater than 0 of"
         " point 1", {}, 0},
    };
    // The input and the expected line are both passed through the same layout, so a row is written
    // once and checked in each of them.
    for (const auto& c : cases) for (const layouts::Layout& layout : layouts::all()) {
        const std::string input = layouts::input(layout, c.input);
        // A fresh writable array for each round, because mkstemp replaces the X's with the name it
        // has chosen.
        char path[] = "/tmp/instance_test_XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        // A short write fails here, before a truncated file could pass for a fault of the reader.
        ASSERT_EQ(write(fd, input.data(), input.size()), ssize_t(input.size()));
        close(fd);
        // At capacity 1 a digit has the end mark behind it and never a separator, so every number
        // goes through read_number_slowly. Larger blocks mix the two paths. From a file N is
        // always read the slow way, since reader_start leaves the buffer empty; only from memory
        // can the fast path take it.
        for (int capacity = 0; capacity <= 25; capacity++) {
            // 0: from memory; 25: one block for all.
            Outcome outcome = capacity == 0 ? check_bytes(input) : check_file(path, capacity == 25 ? 65536 : capacity);
            SCOPED_TRACE(input + " (" + layout.name + "), blocks of " + std::to_string(capacity));
            EXPECT_EQ(outcome.code, c.code);
            EXPECT_EQ(outcome.line, layouts::diagnostic(layout, c.line));
            // After a failure the positions may be filled only in part and k has no meaning, so
            // the rest is for valid instances.
            if (c.code != 0) continue;
            // Fatal, because the loop below indexes the expected positions up to check.n and would
            // run past their end if n were larger. They count from 0 and the points from 1, hence
            // the p - 1.
            ASSERT_EQ(outcome.check.n, std::int32_t(c.positions.size()));
            for (std::int32_t p = 1; p <= outcome.check.n; p++) EXPECT_EQ(positions[p], c.positions[size_t(p) - 1]) << p;
            EXPECT_EQ(outcome.check.k, c.k);
            // choose_gap needs at least four points. The k kept while reading has to agree with
            // the one found afterwards from the finished array, ties included.
            if (outcome.check.n >= 4) {
                EXPECT_EQ(outcome.check.k, choose_gap(positions, outcome.check.n));
            }
        }
        // Only after the last capacity, as check_file opens the file by its name each time.
        unlink(path);
    }
}

// The line of the diagnostic has 64 bits: past 2^31 line feeds it is still
// the line, on the common path and the careful one.
TEST(CheckInstance, ALinePastTwoToTheThirtyOne) {
    // As written, the 5 at fault in the first row has a separator behind it and is a plain number;
    // the 1000000001 in the last row meets the end mark and takes the careful path.
    const struct { std::string input; const char* line; } cases[] = {
        {"3\r\n5\r\n5\r\n", "highways.in:2147483649: position 5 of point 3 is not greater than 5 of point 2"},
        {"3\n5\n\n5\n", "highways.in:2147483650: position 5 of point 3 is not greater than 5 of point 2"},
        {"2\r\n\r\n1000000001", "highways.in:2147483649: position 1000000001 of point 2 is above 1000000000"},
    };
    for (const auto& c : cases) for (const layouts::Layout& layout : layouts::all()) {
        const std::string input = layouts::input(layout, c.input);
        std::vector<char> bytes(input.begin(), input.end());
        bytes.resize(bytes.size() + reader_padding);
        Reader in = {};
        reader_start_memory(in, bytes.data(), int(input.size()));
        // Has to follow reader_start_memory, which sets line to 1. line_of adds the line feeds it
        // counts to this value: two of them before the last 5 of the first row give 2147483649,
        // which is 2^31 + 1.
        in.line = 2147483647;  // as after 2^31 - 2 line feeds
        Outcome outcome = check_reader(in);
        EXPECT_EQ(outcome.code, 239) << input;
        // The last argument repeats the starting line set above, so the two have to change
        // together.
        EXPECT_EQ(outcome.line, layouts::diagnostic(layout, c.line, "2147483647")) << layout.name;
    }
}

// Reads from memory only; what block ends do to a number is covered by the test of the common
// line.
TEST(CheckInstance, EveryFaultAndItsLine) {
    // Literals are split after a hex escape where a digit follows, since "\x1a5" would take the 5
    // into the escape. "$FFFFFFFF" fills all 32 bits and reads as -1. "99999999999999x" is not a
    // number rather than too large, because convert_number looks at the digits past the limit too.
    // The byte-order mark is named only when the number starts at the first byte: one blank before
    // it gives the ordinary line. The byte FF inside "1\xff" equals the end mark and is still
    // text, because the careful path goes by its place.
    const struct { std::string input; int code; std::string line; } cases[] = {
        {"", 239, "highways.in:1: the file ends before N"},
        {" \r\n\r\n", 239, "highways.in:3: the file ends before N"},
        {"\x1a" "5 1 2 3 4", 239, "highways.in:1: the file ends before N"},
        {"0", 239, "highways.in:1: N = 0 is outside 1 .. 50000"},
        {"\n\n-3", 239, "highways.in:3: N = -3 is outside 1 .. 50000"},
        {"50001\n1 2", 239, "highways.in:1: N = 50001 is outside 1 .. 50000"},
        {"x", 106, "highways.in:1: N \"x\" is not a number"},
        {"3\r\n5\r\n5\r\n", 239, "highways.in:3: position 5 of point 3 is not greater than 5 of point 2"},
        {"3 5 4", 239, "highways.in:1: position 4 of point 3 is not greater than 5 of point 2"},
        {"2 0", 239, "highways.in:1: position 0 of point 2 is not greater than 0 of point 1"},
        {"2 -1", 239, "highways.in:1: position -1 of point 2 is not greater than 0 of point 1"},
        {"2 $FFFFFFFF", 239, "highways.in:1: position -1 of point 2 is not greater than 0 of point 1"},
        {"4\n1\n2\n", 239, "highways.in:4: the file ends before the position of point 4 (N = 4)"},
        {"4 1 2\x1a 3", 239, "highways.in:1: the file ends before the position of point 4 (N = 4)"},
        {"5\r\n1 2 8\r\n", 239, "highways.in:3: the file ends before the position of point 5 (N = 5)"},
        {"50000\n1\n2\n3", 239, "highways.in:4: the file ends before the position of point 5 (N = 50000)"},
        {"2\n1000000001", 239, "highways.in:2: position 1000000001 of point 2 is above 1000000000"},
        {"4\n5\n\n1000000001\n1000000002\n", 239, "highways.in:4: position 1000000001 of point 3 is above 1000000000"},
        {"3\n12a 5", 106, "highways.in:2: position \"12a\" of point 2 is not a number"},
        {"2 1\xff", 106, "highways.in:1: position \"1\\xFF\" of point 2 is not a number"},
        {"2 " + std::string(32, '9'), 106,
         "highways.in:1: position \"99999999999999999999999999999999\" of point 2 is outside the 32-bit range"
         " (a number ends after 32 characters)"},
        {"2 " + std::string(31, '9') + "x", 106,
         "highways.in:1: position \"" + std::string(31, '9') + "x\" of point 2 is not a number"
         " (a number ends after 32 characters)"},
        {"5\n1 2 3\n99999999999999", 106,
         "highways.in:3: position \"99999999999999\" of point 5 is outside the 32-bit range"},
        {"2 -2147483649", 106, "highways.in:1: position \"-2147483649\" of point 2 is outside the 32-bit range"},
        {"2 $100000000", 106, "highways.in:1: position \"$100000000\" of point 2 is outside the 32-bit range"},
        {"2 99999999999999x", 106, "highways.in:1: position \"99999999999999x\" of point 2 is not a number"},
        {"\xEF\xBB\xBF" "4\r\n1 2 3\r\n", 106,
         "highways.in:1: N \"\\xEF\\xBB\\xBF4\" is not a number: the file starts with a UTF-8 byte-order mark (EF BB BF)"},
        {"\xEF\xBB\xBF\r\n4\r\n", 106,
         "highways.in:1: N \"\\xEF\\xBB\\xBF\" is not a number: the file starts with a UTF-8 byte-order mark (EF BB BF)"},
        {" \xEF\xBB\xBF" "4", 106, "highways.in:1: N \"\\xEF\\xBB\\xBF4\" is not a number"},
    };
    for (const auto& c : cases) for (const layouts::Layout& layout : layouts::all()) {
        const std::string input = layouts::input(layout, c.input);
        Outcome outcome = check_bytes(input);
        EXPECT_EQ(outcome.code, c.code) << input << " (" << layout.name << ")";
        EXPECT_EQ(outcome.line, layouts::diagnostic(layout, c.line)) << input << " (" << layout.name << ")";
    }
}

// Each row holds more than one possible fault, or text that would be a fault if it were read, so
// the result shows which check came first. In "3 1000000001 5 x" point 2 is out of range, yet the
// 5 is reported, since the range waits until all positions are read.
TEST(CheckInstance, OrderOfTheChecks) {
    const struct { const char* input; int code; Fault fault; const char* why; } cases[] = {
        {"0 12a", 239, Fault::count_out_of_range, "nothing after a bad N is read"},
        {"50001 x", 239, Fault::count_out_of_range, "nothing after a bad N is read"},
        {"3 5 4 12a", 239, Fault::not_increasing, "a position is checked as it comes"},
        {"3 1000000001 5 x", 239, Fault::not_increasing, "increase before range"},
        {"3 1000000001 1000000002 x", 239, Fault::above_range, "the text after the last position is never read"},
        {"3 5 9 x", 0, Fault::none, "the text after the last position is never read"},
        {"4 1000000001 1000000002 x", 106, Fault::not_a_number, "the range waits for all reading"},
        {"2 5 garbage", 0, Fault::none, "nothing after the last position is read"},
        {"1 -$", 0, Fault::none, "N = 1 reads no position"},
    };
    for (const auto& c : cases) {
        Outcome outcome = check_bytes(c.input);
        EXPECT_EQ(outcome.code, c.code) << c.input << ": " << c.why;
        // The code cannot settle the order alone: a bad count, a position that does not increase
        // and one above the range all give 239.
        EXPECT_EQ(outcome.check.fault, c.fault) << c.input << ": " << c.why;
    }
}

TEST(CheckInstance, AValidInstanceFillsThePositions) {
    // Mixes blanks and line ends as separators and ends with a hexadecimal position: x1000 is 16 *
    // 16 * 16 = 4096.
    Outcome outcome = check_bytes("5\r\n3 7\r\n8 x1000\r\n");
    ASSERT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.check.n, 5);
    const std::int32_t want[] = {0, 3, 7, 8, 4096};
    for (int p = 1; p <= 5; p++) EXPECT_EQ(positions[p], want[p - 1]) << p;
}

TEST(CheckInstance, TheLargestInstance) {
    std::string input = "50000\n";
    // Consecutive positions that end exactly at the limit: point 2 is at 1000000000 - 49998 =
    // 999950002 and point 50000 at 1000000000.
    for (int p = 2; p <= max_points; p++) input += std::to_string(max_position - (max_points - p)) + "\n";
    Outcome outcome = check_bytes(input);
    ASSERT_EQ(outcome.code, 0) << outcome.line;
    EXPECT_EQ(outcome.check.n, max_points);
    EXPECT_EQ(positions[max_points], max_position);
    EXPECT_EQ(positions[2], max_position - (max_points - 2));

    // One more point is too many, and a last position one higher is out of range.
    outcome = check_bytes("50001" + input.substr(5));
    // N is refused before a position is read, so the lines after it play no part.
    EXPECT_EQ(outcome.check.fault, Fault::count_out_of_range);
    // The last line is ten digits and a line feed, 11 bytes; the digits are replaced and the line
    // feed stays. The new value is still greater than the 999999999 before it, so only the range
    // is broken.
    input.replace(input.size() - 11, 10, "1000000001");
    outcome = check_bytes(input);
    EXPECT_EQ(outcome.check.fault, Fault::above_range);
    EXPECT_EQ(outcome.check.point, max_points);
    EXPECT_EQ(outcome.check.line, max_points);
}

TEST(ChooseGap, ShortestInnerGapLowestOnTies) {
    // In {0, 10, 12, 20, 22, 23} the candidates k = 3, 4 and 5 have gaps of 2, 8 and 2, so 3 wins;
    // the gap of 1 at the end does not count. Each list needs at least four points, as choose_gap
    // requires.
    const struct { std::vector<std::int32_t> points; std::int32_t k; } cases[] = {
        {{0, 1, 3, 4}, 3},                 // the only candidate
        {{0, 3, 7, 8, 12}, 4},
        {{0, 1, 2, 3, 4, 5}, 3},           // all equal: the lowest
        {{0, 10, 12, 20, 22, 23}, 3},      // 2 at k = 3 and k = 5: the lowest
        {{0, 1, 100, 101, 200}, 4},        // the first gap is no candidate
        {{0, 50, 100, 150, 151}, 3},       // nor is the last
        {{0, 5, 9, 12, 14, 15, 40}, 6},    // shrinking to the last candidate
    };
    for (const auto& c : cases) {
        // Moves the list up by one, so that point 1 is at index 1 as choose_gap expects; the count
        // passed below is that of the points, without the unused element 0.
        std::vector<std::int32_t> at(c.points.size() + 1);
        for (size_t i = 0; i < c.points.size(); i++) at[i + 1] = c.points[i];
        EXPECT_EQ(choose_gap(at.data(), std::int32_t(c.points.size())), c.k);
    }
}

}  // namespace
