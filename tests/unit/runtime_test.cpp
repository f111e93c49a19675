// The run-time layer: number text, the failure reports' exact bytes and
// exit statuses, and the buffered writer over a descriptor the test owns.
#include "runtime/decimal.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/stops.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string format(std::int64_t v) {
    char digits[20];
    return std::string(digits, rt::format_int(v, digits));
}

TEST(FormatInt, PlainDecimalAtEveryEdge) {
    const struct { std::int64_t value; const char* text; } cases[] = {
        {0, "0"}, {1, "1"}, {9, "9"}, {10, "10"}, {99, "99"}, {100, "100"}, {999, "999"},
        {1000, "1000"}, {12345, "12345"}, {1000000, "1000000"}, {999999999, "999999999"},
        {1000000000, "1000000000"}, {1000000007, "1000000007"},
        {-1, "-1"}, {-10, "-10"}, {-99, "-99"}, {-100, "-100"}, {-1000000000, "-1000000000"},
        {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
        {INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.value), c.text) << c.value;
}

// The digit count and the formatter on each side of every power of ten
// and at the ends of 32 and 64 bits, against the C++ library's own text,
// each in no more room than the formatter says it may use.
TEST(PutDecimal, EachSideOfEveryLength) {
    std::vector<std::uint64_t> values = {0, UINT32_MAX, std::uint64_t(UINT32_MAX) + 1, UINT64_MAX};
    for (std::uint64_t power = 10; power <= 10000000000000000000u; power *= 10) {
        values.push_back(power - 1);
        values.push_back(power);
        if (power > UINT64_MAX / 10) break;
    }
    ASSERT_EQ(values.size(), 4u + 2 * 19);
    for (std::uint64_t v : values) {
        std::vector<char> text(std::size_t(rt::decimal_room_64), 'x');
        const int length = rt::put_decimal(v, text.data());
        EXPECT_EQ(std::string(text.data(), std::size_t(length)), std::to_string(v)) << v;
        EXPECT_EQ(rt::decimal_digits(v), int(std::to_string(v).size())) << v;
        if (v > UINT32_MAX) continue;
        // The same in 32 bits, in its smaller room.
        const std::uint32_t v32 = std::uint32_t(v);
        std::vector<char> text32(std::size_t(rt::decimal_room), 'x');
        const int length32 = rt::put_decimal(v32, text32.data());
        EXPECT_EQ(std::string(text32.data(), std::size_t(length32)), std::to_string(v)) << v;
        EXPECT_EQ(rt::decimal_digits(v32), int(std::to_string(v).size())) << v;
        if (v < 100) {
            char two[rt::short_decimal_room];
            EXPECT_EQ(std::string(two, std::size_t(rt::put_short_decimal(v32, two))), std::to_string(v)) << v;
        }
    }
}

TEST(Text, SixtyFourBitNumbers) {
    const struct { std::int64_t value; const char* text; } cases[] = {
        {0, "0"}, {7, "7"}, {-7, "-7"}, {2147483647, "2147483647"}, {2147483648, "2147483648"},
        {4294967297, "4294967297"}, {-2147483649, "-2147483649"},
        {INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        rt::Text text = {};
        rt::text_add_int64(text, c.value);
        EXPECT_EQ(std::string(text.bytes, size_t(text.length)), c.text);
    }
}

TEST(FormatCount, PlainDecimalUpToSixtyFourBits) {
    const struct { std::uint64_t value; const char* text; } cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {2147483648u, "2147483648"}, {4294967296u, "4294967296"},
        {UINT64_MAX, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        rt::Text text = {};
        rt::text_add_count(text, c.value);
        EXPECT_EQ(std::string(text.bytes, text.length), c.text) << c.value;
    }
}

TEST(Text, HexIsEightUppercaseDigits) {
    rt::Text text = {};
    rt::text_add_hex8(text, 0x0001abcf);
    rt::text_add_hex8(text, 0xFFFFFFFF);
    EXPECT_EQ(std::string(text.bytes, text.length), "0001ABCFFFFFFFFF");
}

TEST(Text, TooLongALineIsCutNotOverrun) {
    rt::Text text = {};
    for (int i = 0; i < 100; i++) rt::text_add(text, "0123456789");
    EXPECT_EQ(text.length, int(sizeof text.bytes));
}

TEST(ReportCode, LowByteAndNeverZero) {
    EXPECT_EQ(rt::report_code(28), 28);
    EXPECT_EQ(rt::report_code(239), 239);
    EXPECT_EQ(rt::report_code(0x170), 0x70);
    EXPECT_EQ(rt::report_code(0x200), 255);  // its low byte would say success
}

// The exception report's message for each fault a write of standard
// output meets, the fault made for real and its number as the system
// gives it: none of them has a name of the exception report's table, so each is "I/O
// error N" with that number; so is no usable output, 105.  And the
// number is taken whole, never by its low byte: 258 is not 2's "File not
// found".  (The table's names are for numbers no write meets here.)
std::string message_of(int code) {
    rt::Text text = {};
    rt::io_error_message(text, code);
    return std::string(text.bytes, text.length);
}

int write_to_a_pipe_without_a_reader() {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    close(pipe_fds[0]);
    const int error = rt::sys_write(pipe_fds[1], "x", 1);
    close(pipe_fds[1]);
    return error;
}

int write_to_a_full_device() {
    const int fd = open("/dev/full", O_WRONLY);
    if (fd < 0) return -1;
    const int error = rt::sys_write(fd, "x", 1);
    close(fd);
    return error;
}

int write_past_the_file_size_limit() {
    char path[] = "/tmp/limit-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1;
    unlink(path);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = {0, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int error = rt::sys_write(fd, "x", 1);
    setrlimit(RLIMIT_FSIZE, &saved);
    close(fd);
    return error;
}

int write_to_a_closed_handle() {
    const int fd = dup(STDERR_FILENO);
    if (fd < 0) return -1;
    close(fd);
    return rt::sys_write(fd, "x", 1);
}

TEST(IoErrorMessage, TheFaultsOfAWriteByTheirNumbers) {
    const struct { const char* fault; int (*make)(); int code; } faults[] = {
        {"a pipe without a reader", write_to_a_pipe_without_a_reader, EPIPE},
        {"a full device", write_to_a_full_device, ENOSPC},
        {"past the file size limit", write_past_the_file_size_limit, EFBIG},
        {"a closed handle", write_to_a_closed_handle, EBADF},
    };
    for (const auto& f : faults) {
        const int code = f.make();
        EXPECT_EQ(code, f.code) << f.fault;
        EXPECT_EQ(message_of(code), "I/O error " + std::to_string(f.code)) << f.fault;
    }
    EXPECT_EQ(message_of(rt::no_usable_output), "I/O error 105");
    EXPECT_EQ(message_of(256 + 2), "I/O error 258");
}

// Runs `report` in a child whose standard output is a fresh file, and
// returns what the child wrote there.
class ReportTest : public ::testing::Test {
protected:
    char path[32] = "/tmp/report-XXXXXX";
    void SetUp() override { close(mkstemp(path)); }
    void TearDown() override { unlink(path); }
    void redirect_stdout() {
        int fd = open(path, O_WRONLY | O_TRUNC);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
    std::string written() {
        std::string bytes;
        char buffer[512];
        int fd = open(path, O_RDONLY);
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
        close(fd);
        return bytes;
    }
    static std::string hex_of(const void* where) {
        rt::Text text = {};
        rt::text_add_hex8(text, rt::code_offset(where));
        return std::string(text.bytes, text.length);
    }
};

TEST_F(ReportTest, RuntimeErrorRightAlignsTheCodeAndExitsWithIt) {
    const struct { int code; const char* prefix; int status; } cases[] = {
        {2, "Runtime error   2 at ", 2},
        {28, "Runtime error  28 at ", 28},
        {239, "Runtime error 239 at ", 239},
        {0x11C, "Runtime error  28 at ", 28},
    };
    const void* where = reinterpret_cast<const void*>(&rt::runtime_error);
    for (const auto& c : cases) {
        EXPECT_EXIT((redirect_stdout(), rt::runtime_error(c.code, where)),
                    ::testing::ExitedWithCode(c.status), "");
        EXPECT_EQ(written(), c.prefix + hex_of(where) + "\r\n");
    }
}

TEST_F(ReportTest, RuntimeErrorWritesPendingOutputFirst) {
    EXPECT_EXIT((redirect_stdout(), rt::out_put(rt::standard_output(), "1 2", 3),
                 rt::runtime_error(106, nullptr)),
                ::testing::ExitedWithCode(106), "");
    EXPECT_EQ(written().substr(0, 21), "1 2Runtime error 106 ");
}

TEST_F(ReportTest, IoExceptionNamesTheModuleAndEndsTheMessageWithAStop) {
    const void* where = reinterpret_cast<const void*>(&rt::io_exception);
    const struct { int code; const char* message; } cases[] = {
        {28, "I/O error 28."}, {105, "I/O error 105."}, {101, "Disk full."},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((redirect_stdout(), rt::io_exception(c.code, where)),
                    ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(written(), std::string("Exception EInOutError in module ") +
                                 rt::program_name() + " at " + hex_of(where) + ".\n" +
                                 c.message + "\r\n");
    }
}

// The program's own file name, as the system knows it, is the name it was
// started by, without the folder.
TEST(ProgramName, IsTheFileNameWithoutItsFolder) {
    EXPECT_STREQ(rt::program_name(), program_invocation_short_name);
    EXPECT_EQ(std::strchr(rt::program_name(), '/'), nullptr);
}

// In a process whose signals are as the system hands them over, a write
// to a pipe without a reader and one past the file size limit: after
// rt::start() each comes back as its error number, the process lives on.
static int write_faults_after_start() {
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    rt::start(0, nullptr);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return 3;
    close(pipe_fds[0]);
    int broken = rt::sys_write(pipe_fds[1], "x", 1);
    char path[] = "/tmp/limit-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return 3;
    unlink(path);
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    int too_large = rt::sys_write(fd, "x", 1);
    return broken == EPIPE && too_large == EFBIG ? 0 : 1;
}

TEST(Start, WriteFaultsAreErrorNumbersNotSignals) {
    EXPECT_EXIT(rt::sys_exit(write_faults_after_start()), ::testing::ExitedWithCode(0), "");
}

TEST(Output, HandsOverFullBlocksAndKeepsTheRest) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    char storage[8];
    rt::Output out = rt::output_start(pipe_fds[1], storage, 8);
    rt::out_put(out, "0123456789", 10);  // one block of 8 goes at once
    char got[16];
    ASSERT_EQ(read(pipe_fds[0], got, sizeof got), 8);
    EXPECT_EQ(std::string(got, 8), "01234567");
    EXPECT_EQ(out.fill, 2);
    rt::out_flush(out);
    ASSERT_EQ(read(pipe_fds[0], got, sizeof got), 2);
    EXPECT_EQ(out.error, 0);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}

TEST(Output, AFailedBlockIsDroppedAndTheErrorSticks) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    close(pipe_fds[0]);  // no reader: a write fails with EPIPE
    char storage[4];
    rt::Output out = rt::output_start(pipe_fds[1], storage, 4);
    rt::out_put(out, "abcdef", 6);
    EXPECT_EQ(out.error, EPIPE);
    EXPECT_EQ(out.fill, 0);
    rt::out_put(out, "gh", 2);
    EXPECT_EQ(out.fill, 0);
    close(pipe_fds[1]);
}

// A file size limit cuts a write short, then refuses the next: the rest of
// a short write is handed over, and only the real error is reported.
TEST(Output, AShortWriteIsFinishedAndOnlyARealErrorFails) {
    char path[] = "/tmp/short-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = {300, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    char bytes[1000] = {};
    int first = rt::sys_write(fd, bytes, 200);  // within the limit
    int second = rt::sys_write(fd, bytes, 200);  // 100 go, then EFBIG
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, EFBIG);
    struct stat st;
    fstat(fd, &st);
    EXPECT_EQ(st.st_size, 300);
    close(fd);
    unlink(path);
}

TEST(Files, OpenedFilesNeverTakeTheStandardNumbers) {
    int saved = dup(STDIN_FILENO);
    close(STDIN_FILENO);
    rt::Handle handle = -1;
    EXPECT_EQ(rt::sys_open_read("/dev/null", &handle), 0);
    EXPECT_GT(handle, 2);
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFD), -1);  // still closed
    rt::sys_close(handle);
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_EQ(rt::sys_open_read("/nonexistent/file", &handle), ENOENT);
}

// A file written whole under a name of its own, then renamed onto its
// place: a new file each time (a taken name counts up, a link there is
// never followed), the rename replacing a link rather than its target.
TEST(Files, ATemporaryFileIsNewAndItsRenameReplacesALink) {
    char folder[] = "/tmp/rename-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string place = std::string(folder) + "/x.svg";
    const std::string target = std::string(folder) + "/target";
    const std::string first = place + "." + std::to_string(getpid()) + ".0.tmp";
    const std::string second = place + "." + std::to_string(getpid()) + ".1.tmp";
    ASSERT_EQ(symlink(target.c_str(), first.c_str()), 0);  // the first name taken, by a link
    ASSERT_EQ(symlink(target.c_str(), place.c_str()), 0);
    char name[4096];
    rt::Handle handle = -1;
    ASSERT_EQ(rt::sys_create_temporary(place.c_str(), name, sizeof name, &handle), 0);
    EXPECT_EQ(std::string(name), second);
    EXPECT_EQ(access(target.c_str(), F_OK), -1);  // the link was not followed
    EXPECT_EQ(rt::sys_write(handle, "new", 3), 0);
    EXPECT_EQ(rt::sys_sync(handle), 0);
    EXPECT_EQ(rt::sys_close(handle), 0);
    EXPECT_EQ(rt::sys_rename(name, place.c_str()), 0);
    struct stat st;
    ASSERT_EQ(lstat(place.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 3);
    EXPECT_EQ(access(target.c_str(), F_OK), -1);  // nor written through
    EXPECT_EQ(rt::sys_remove(place.c_str()), 0);
    EXPECT_EQ(rt::sys_remove(place.c_str()), ENOENT);
    EXPECT_EQ(rt::sys_remove(first.c_str()), 0);
    char short_name[8];
    EXPECT_EQ(rt::sys_create_temporary(place.c_str(), short_name, sizeof short_name, &handle), ENAMETOOLONG);
    EXPECT_EQ(rt::sys_rename((place + ".none").c_str(), place.c_str()), ENOENT);
    EXPECT_EQ(rmdir(folder), 0);  // nothing left in it
}

// The file named for a stop is removed by SIGTERM, which then ends the
// process as SIGTERM does; taken back, it stays.
TEST(Files, AStopRemovesTheNamedFileAndEndsAsTheSignalDoes) {
    char path[] = "/tmp/stop-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EXIT(
        {
            rt::sys_remove_on_stop(path);
            raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(access(path, F_OK), -1);
    fd = open(path, O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EXIT(
        {
            rt::sys_remove_on_stop(path);
            rt::sys_remove_on_stop(nullptr);
            raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(access(path, F_OK), 0);
    unlink(path);
}

}  // namespace
