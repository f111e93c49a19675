// The number reader over every form of number text, read from memory and
// from a real file through blocks as small as one byte, so that every
// number also crosses a block boundary somewhere.
#include "solver/reader.h"
#include "tests/solver/layouts.h"
#include "runtime/files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace solver;

namespace {

// What one call of read_number must give. With code 0 the value and at_end are compared, with 106
// only the text, so the fields of the other outcome are never looked at.
struct Read {
    int code;           // 0 or 106
    std::int32_t value; // for code 0
    bool at_end;
    std::string text;   // for code 106: the text at fault
};

Read V(std::int32_t value) { return {0, value, false, ""}; }
Read Bad(const std::string& text) { return {106, 0, false, text}; }
// The end is told by at_end, not by a code: the call still returns 0 and the value must be 0. A
// table row may list it several times to check that reading on at the end changes nothing.
const Read End = {0, 0, true, ""};

// One input and the outcomes of the calls made on it in order. No call is made past the list, so
// in "0x 5" the 5 is never asked for.
struct Case {
    const char* name;
    std::string input;
    std::vector<Read> reads;  // a 106 ends the case
};

// Builds runs of an exact length around the 32 characters that the reader takes as one number at
// most.
std::string zeros(int count) { return std::string(size_t(count), '0'); }

// Bytes 0 to 32 are 33 values; leaving one out gives 32 numbers, which is why the table pairs this
// with one_to(32). The first byte is a zero byte, so the text must be passed on with its size and
// not as a C string.
std::string every_separator() {  // the numbers 1 .. 32, each after one separator byte
    std::string s;
    int number = 1;
    for (int byte = 0; byte <= 32; byte++) {
        // 26 is Ctrl-Z, which ends the input: with it in, every number from there on would be
        // lost. It has table rows of its own.
        if (byte == 26) continue;
        s += char(byte);
        s += std::to_string(number++);
    }
    return s;
}

std::vector<Read> one_to(int last) {
    std::vector<Read> reads;
    for (int i = 1; i <= last; i++) reads.push_back(V(i));
    // Ending with End also checks that nothing is left over after the last number.
    reads.push_back(End);
    return reads;
}

const std::vector<Case>& cases() {
    // Long runs are cut after 32 characters and the rest is read as a new number: 31 zeros and
    // "12" give 1 (31 zeros and the 1), then 2. "$", 30 zeros and "AB" give 0xA, then "B", which
    // has lost its prefix and is refused. Hex is taken as a 32-bit pattern, so $80000000 is
    // INT_MIN, while decimal 2147483648 is out of range. Literals such as "\x1a" "34" are split
    // because a \x escape swallows every hex digit that follows it.
    static const std::vector<Case> table = {
        {"empty file", "", {End, End, End}},
        {"separators only", " \r\n\t ", {End, End}},
        {"plain decimal", "0 7 42 1000000000", {V(0), V(7), V(42), V(1000000000), End}},
        {"every length of a plain number", "1 12 123 1234 12345 123456 1234567 12345678 987654321 1234567890",
         {V(1), V(12), V(123), V(1234), V(12345), V(123456), V(1234567), V(12345678), V(987654321),
          V(1234567890), End}},
        {"eight digits, then one more than ten", "98765432 12345678901", {V(98765432), Bad("12345678901")}},
        {"signs", "+5 -5 +0 -0 -1", {V(5), V(-5), V(0), V(0), V(-1), End}},
        {"leading zeros stay decimal", "007 -010 +00 0000000009", {V(7), V(-10), V(0), V(9), End}},
        {"decimal edges", "2147483647 -2147483648 +2147483647 02147483647",
         {V(INT_MAX), V(INT_MIN), V(INT_MAX), V(INT_MAX), End}},
        {"decimal one above the top", "1 2147483648", {V(1), Bad("2147483648")}},
        {"decimal one below the bottom", "-2147483649", {Bad("-2147483649")}},
        {"decimal far above", "99999999999", {Bad("99999999999")}},
        {"every hex prefix", "$1f x1F X1f 0x1F 0X1f", {V(31), V(31), V(31), V(31), V(31), End}},
        {"hex digits of both cases", "$aBcDeF $ABCDEF $0123 x9", {V(0xABCDEF), V(0xABCDEF), V(0x123), V(9), End}},
        {"hex edges and negatives", "$0 $7FFFFFFF $80000000 $FFFFFFFF 0xfffffffe",
         {V(0), V(INT_MAX), V(INT_MIN), V(-1), V(-2), End}},
        {"hex above 32 bits", "$100000000", {Bad("$100000000")}},
        {"hex leading zeros within 32 characters", "$" + zeros(23) + "FFFFFFFF", {V(-1), End}},
        {"dollar alone", "$", {Bad("$")}},
        {"x alone", "x", {Bad("x")}},
        {"0x alone", "0x 5", {Bad("0x")}},
        {"plus alone", "+", {Bad("+")}},
        {"minus alone", "3 -", {V(3), Bad("-")}},
        {"sign before a dollar", "-$5", {Bad("-$5")}},
        {"sign before 0x", "+0x5", {Bad("+0x5")}},
        {"sign before x", "-x5", {Bad("-x5")}},
        {"two signs", "--5", {Bad("--5")}},
        {"sign after a prefix", "$-1", {Bad("$-1")}},
        {"letter after digits", "12a", {Bad("12a")}},
        {"hex digit in decimal", "1f", {Bad("1f")}},
        {"no prefix, hex letters", "ff", {Bad("ff")}},
        {"not a hex digit", "0x1g", {Bad("0x1g")}},
        {"two prefixes", "0x0x1", {Bad("0x0x1")}},
        {"dollar twice", "$$1", {Bad("$$1")}},
        {"a point", "1.5", {Bad("1.5")}},
        {"an exponent", "1e3", {Bad("1e3")}},
        {"a binary prefix", "0b1", {Bad("0b1")}},
        {"inner sign", "1-2", {Bad("1-2")}},
        {"a 32-character number", zeros(31) + "9 8", {V(9), V(8), End}},
        {"a 33-character run is two numbers", zeros(31) + "12", {V(1), V(2), End}},
        {"a 64-character run is two numbers", zeros(32) + zeros(31) + "7", {V(0), V(7), End}},
        {"the rest of a cut run keeps its sign", zeros(32) + "-5 6", {V(0), V(-5), V(6), End}},
        {"the rest of a cut run is checked", zeros(32) + "z", {V(0), Bad("z")}},
        {"a cut hex number", "$" + zeros(30) + "AB", {V(0xA), Bad("B")}},
        {"32 digits too large", std::string(32, '1') + "5", {Bad(std::string(32, '1'))}},
        {"every control byte but Ctrl-Z separates", every_separator(), one_to(32)},
        {"Ctrl-Z between numbers", "1 2\x1a 3", {V(1), V(2), End, End}},
        {"Ctrl-Z inside a number", "12\x1a" "34", {V(12), End, End}},
        {"Ctrl-Z inside a hex number", "$1\x1a" "f", {V(1), End}},
        {"Ctrl-Z first", "\x1a" "5", {End, End}},
        {"Ctrl-Z after a bad number", "1x\x1a", {Bad("1x")}},
        {"DEL is no separator", "1\x7f", {Bad("1\x7f")}},
        {"a byte above 127 alone", "\x80", {Bad("\x80")}},
        {"a byte above 127 after digits", "1\xff 2", {Bad("1\xff")}},
        {"a UTF-8 letter", "\xc3\xa9", {Bad("\xc3\xa9")}},
        {"reads at the end stay 0", "5", {V(5), End, End, End}},
        {"every length of a plain number, CR LF",
         "1\r\n12\r\n123\r\n1234\r\n12345\r\n123456\r\n1234567\r\n12345678\r\n123456789\r\n1234567890\r\n",
         {V(1), V(12), V(123), V(1234), V(12345), V(123456), V(1234567), V(12345678), V(123456789),
          V(1234567890), End}},
        {"the top after a CR LF, then one above it", "2147483647\r\n2147483648\r\n", {V(INT_MAX), Bad("2147483648")}},
        {"ten digits with no line end", "9876543210", {Bad("9876543210")}},
        {"nine and ten digits, the last at the end", "3\r\n987654321 1000000000", {V(3), V(987654321), V(1000000000), End}},
        {"digits in every byte of a word", "10203040 50607080\r\n90", {V(10203040), V(50607080), V(90), End}},
    };
    return table;
}

// The caller must unlink the file. The checks are EXPECT and not ASSERT, since a failing ASSERT
// returns without a value and does not compile in a function that returns one.
std::string temp_file(const std::string& bytes) {
    // An array and not a pointer to a literal, because mkstemp writes the chosen name over the
    // X's.
    char path[] = "/tmp/reader_test_XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);
    return path;
}

// Runs the case's reads on a reader and checks every outcome.
void expect_reads(const Case& c, Reader& in, const std::string& mode) {
    for (size_t i = 0; i < c.reads.size(); i++) {
        const Read& want = c.reads[i];
        // Cleared for each read, so that a result left from the read before cannot pass for this
        // one.
        Number number = {};
        int code = read_number(in, number);
        // The trace lasts to the end of this turn of the loop and so names the case, mode and
        // read, counted from 1, in any failure below.
        SCOPED_TRACE(std::string(c.name) + ", " + mode + ", read " + std::to_string(i + 1));
        // A failure here leaves only this function; the calling test goes on with its next case.
        ASSERT_EQ(code, want.code);
        if (code == 106) {
            // The text at fault is taken by its length, not up to a zero byte.
            EXPECT_EQ(std::string(number.text, size_t(number.length)), want.text);
            return;
        }
        EXPECT_EQ(number.value, want.value);
        EXPECT_EQ(number.at_end, want.at_end);
    }
}

// Every case in every layout: the separators change, the numbers do not.
TEST(Reader, EveryCaseFromMemory) {
    for (const Case& c : cases()) for (const layouts::Layout& layout : layouts::all()) {
        const std::string input = layouts::input(layout, c.input);
        // The reader gets a writable copy of its own, as it puts an end mark behind the input.
        std::vector<char> bytes(input.begin(), input.end());
        bytes.resize(bytes.size() + reader_padding);  // room for the end mark
        Reader in = {};
        // The length is that of the input alone; the padding added above is not counted.
        reader_start_memory(in, bytes.data(), int(input.size()));
        expect_reads(c, in, std::string("memory, ") + layout.name);
    }
}

TEST(Reader, EveryCaseFromAFileInBlocksOfEverySize) {
    for (const Case& c : cases()) for (const layouts::Layout& layout : layouts::all()) {
        std::string path = temp_file(layouts::input(layout, c.input));
        // Blocks of 1 cut between any two bytes, 31 to 33 lie around the 32-character limit of a
        // number, and 65536 holds each of these inputs whole.
        for (int capacity : {1, 2, 3, 5, 31, 32, 33, 65536}) {
            // Each block size opens the file anew, so that reading starts again from its first
            // byte.
            rt::Handle handle = -1;
            ASSERT_EQ(rt::sys_open_read(path.c_str(), &handle), 0);
            // The buffer is larger than the capacity told to the reader by reader_padding bytes,
            // as in the memory test.
            std::vector<char> buffer(size_t(capacity) + reader_padding);
            Reader in = {};
            reader_start(in, handle, buffer.data(), capacity);
            expect_reads(c, in, "blocks of " + std::to_string(capacity) + ", " + layout.name);
            // The test owns the handle, and the close must succeed, so the reader may not have
            // closed it at the end of the input.
            EXPECT_EQ(rt::sys_close(handle), 0);
        }
        // Only after the last block size, as each of them opens the file by its path.
        unlink(path.c_str());
    }
}

TEST(Reader, LineOfEachNumberAcrossBlocks) {
    const std::string written = "1\n\n 2\r\n3 4\n\n\n5\n";
    const std::int32_t lines[] = {1, 3, 4, 4, 7};
    for (const layouts::Layout& layout : layouts::all()) {
        std::string path = temp_file(layouts::input(layout, written));
        for (int capacity : {1, 2, 4, 65536}) {
            rt::Handle handle = -1;
            ASSERT_EQ(rt::sys_open_read(path.c_str(), &handle), 0);
            std::vector<char> buffer(size_t(capacity) + reader_padding);
            Reader in = {};
            reader_start(in, handle, buffer.data(), capacity);
            for (std::int32_t want : lines) {
                Number number = {};
                ASSERT_EQ(read_number(in, number), 0);
                EXPECT_EQ(number.line, layout.one_line ? 1 : want)
                    << "value " << number.value << ", blocks of " << capacity << ", " << layout.name;
            }
            Number number = {};
            ASSERT_EQ(read_number(in, number), 0);
            EXPECT_TRUE(number.at_end);
            EXPECT_EQ(number.line, layout.one_line ? 1 : 8) << layout.name;
            rt::sys_close(handle);
        }
        unlink(path.c_str());
    }
}

// The line counter has 64 bits: past 2^31 line feeds it still counts on.
TEST(Reader, LinesPastTwoToTheThirtyOne) {
    std::string input = "1\n\n2\r\n3\n";
    std::vector<char> bytes(input.begin(), input.end());
    bytes.resize(bytes.size() + reader_padding);
    Reader in = {};
    reader_start_memory(in, bytes.data(), int(input.size()));
    // Set after the start and before the first read, so that the count goes on from here without a
    // file of that length.
    in.line = 2147483647;  // as after 2^31 - 2 line feeds
    // Two feeds lie between 1 and 2, the first of which already passes the top of a signed 32-bit
    // count; one more comes before 3 and a last one before the end.
    const std::int64_t lines[] = {2147483647, 2147483649, 2147483650};
    for (std::int64_t want : lines) {
        Number number = {};
        ASSERT_EQ(read_number(in, number), 0);
        EXPECT_EQ(number.line, want) << number.value;
    }
    Number number = {};
    ASSERT_EQ(read_number(in, number), 0);
    EXPECT_TRUE(number.at_end);
    EXPECT_EQ(number.line, 2147483651);
}

TEST(Reader, AFailedReadGivesTheSystemErrorNumber) {
    rt::Handle handle = -1;
    ASSERT_EQ(rt::sys_open_read("/tmp", &handle), 0);  // a directory opens but does not read
    char buffer[16 + reader_padding];
    Reader in = {};
    reader_start(in, handle, buffer, 16);
    Number number = {};
    // The error number of the failed read comes back as the code itself, in the place of 0 or 106.
    EXPECT_EQ(read_number(in, number), 21);  // EISDIR
    rt::sys_close(handle);
}

TEST(ConvertNumber, NothingIsNoNumber) {
    // 77 is a mark: it must still be there after a refusal and be overwritten by 0 after the
    // conversion that succeeds.
    std::int32_t value = 77;
    EXPECT_EQ(convert_number("", 0, &value), Conversion::not_a_number);
    EXPECT_EQ(value, 77);
    // Cut to two characters the text is "-0", a plain zero; taken whole it would have a sign
    // before a prefix, which the reader refuses.
    EXPECT_EQ(convert_number("-0x", 2, &value), Conversion::number);  // only the first two characters count
    EXPECT_EQ(value, 0);
}

// A number as it is written whose value needs more than 32 bits is told
// from text that is no number; a stray character after the digits makes
// it no number, however many digits come first.
TEST(ConvertNumber, OutsideThirtyTwoBits) {
    // read_number answers 106 both for a number too large and for text that is none; only
    // convert_number tells them apart. No text here is longer than 32 characters, the most that
    // the reader takes as one number.
    const struct { std::string text; Conversion conversion; } cases[] = {
        {"2147483647", Conversion::number},
        {"2147483648", Conversion::out_of_32_bits},
        {"-2147483648", Conversion::number},
        {"-2147483649", Conversion::out_of_32_bits},
        {"+99999999999999", Conversion::out_of_32_bits},
        {"$FFFFFFFF", Conversion::number},
        {"$100000000", Conversion::out_of_32_bits},
        {"0x" + std::string(30, 'f'), Conversion::out_of_32_bits},
        {std::string(32, '9'), Conversion::out_of_32_bits},
        {"99999999999999x", Conversion::not_a_number},
        {"$FFFFFFFFFFg", Conversion::not_a_number},
    };
    for (const auto& c : cases) {
        std::int32_t value = 0;
        // Only the kind of outcome is checked here; the values themselves are covered by the
        // reader's table.
        EXPECT_EQ(convert_number(c.text.data(), int(c.text.size()), &value), c.conversion) << c.text;
    }
}

}  // namespace
