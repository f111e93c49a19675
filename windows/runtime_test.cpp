// The Windows side of the run-time layer, call by call, where no program
// of the set reaches it: a standard output handle that is invalid or of no
// type, the two ends of a pipe, the bytes on disk, the error texts.  Run
// in an empty current folder; prints one "PASS name" or "FAIL name: why"
// line per check, and when any check failed, their count on standard error
// and exit status 1.
#include "runtime/error_text.h"
#include "runtime/files.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static int failures = 0;

static bool same(const char* a, const char* b) { return lstrcmpA(a, b) == 0; }

static void check(bool ok, const char* name, const char* why) {
    rt::Text line = {};
    rt::text_add(line, ok ? "PASS " : "FAIL ");
    rt::text_add(line, name);
    if (!ok) {
        rt::text_add(line, ": ");
        rt::text_add(line, why);
        failures++;
    }
    rt::text_add(line, "\n");
    rt::Handle out = reinterpret_cast<rt::Handle>(GetStdHandle(STD_OUTPUT_HANDLE));
    if (rt::sys_write(out, line.bytes, line.length) != 0) failures++;
}

// A pipe whose writer has gone reads as the end, after all it held.
static void pipe_end_is_end_of_file() {
    HANDLE reader, writer;
    if (!CreatePipe(&reader, &writer, nullptr, 0)) return check(false, "pipe end", "no pipe");
    DWORD n = 0;
    bool wrote = WriteFile(writer, "12 3", 4, &n, nullptr) && n == 4;
    CloseHandle(writer);
    char buffer[16];
    int got = -1;
    int first = rt::sys_read(reinterpret_cast<rt::Handle>(reader), buffer, sizeof buffer, &got);
    check(wrote && first == 0 && got == 4 && buffer[0] == '1' && buffer[3] == '3',
          "pipe data before its end", "the bytes written were not read back");
    got = -1;
    int second = rt::sys_read(reinterpret_cast<rt::Handle>(reader), buffer, sizeof buffer, &got);
    check(second == 0 && got == 0, "pipe end", "a gone writer is not the end of the file");
    CloseHandle(reader);
}

// Writing into a pipe whose reader has gone fails with the system's number
// (ERROR_NO_DATA), not as a broken pipe of the reading side.
static void pipe_without_reader() {
    HANDLE reader, writer;
    if (!CreatePipe(&reader, &writer, nullptr, 0)) return check(false, "pipe without reader", "no pipe");
    CloseHandle(reader);
    int error = rt::sys_write(reinterpret_cast<rt::Handle>(writer), "12", 2);
    check(error == ERROR_NO_DATA, "pipe without reader", "the write does not fail with 232");
    CloseHandle(writer);
}

// Standard output as the process finds it: no handle, the invalid handle,
// a handle already closed (its file type cannot be determined), and a file.
// A Windows start gives each of them; no shell can, so they are set here.
static int stdout_probe(HANDLE handle, bool* console) {
    HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, handle);
    rt::Handle probed = -1;
    int error = rt::sys_stdout(&probed, console);
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    return error;
}

static void standard_output_handles() {
    bool console = true;
    check(stdout_probe(nullptr, &console) == rt::no_usable_output, "no stdout handle",
          "a NULL handle is taken as usable");
    check(stdout_probe(INVALID_HANDLE_VALUE, &console) == rt::no_usable_output,
          "invalid stdout handle", "INVALID_HANDLE_VALUE is taken as usable");
    HANDLE closed = CreateFileA("closed.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(closed);
    check(closed != INVALID_HANDLE_VALUE &&
              stdout_probe(closed, &console) == rt::no_usable_output,
          "stdout handle of unknown type", "a closed handle is taken as usable");
    HANDLE file = CreateFileA("closed.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    console = true;
    check(file != INVALID_HANDLE_VALUE && stdout_probe(file, &console) == 0 && !console,
          "stdout to a file", "a file handle is not usable output, or is taken as a console");
    CloseHandle(file);
    DeleteFileA("closed.txt");
}

// What is written reaches the file byte for byte: no CR is added before a
// LF, none is dropped, and create truncates.
static void file_bytes_untranslated() {
    const char bytes[] = "1\n2\r\n\x1a" "3\r";
    const int size = sizeof bytes - 1;
    rt::Handle file = -1;
    bool ok = rt::sys_create("bytes.txt", &file) == 0 &&
              rt::sys_write(file, "a much longer earlier content", 29) == 0 &&
              rt::sys_close(file) == 0 && rt::sys_create("bytes.txt", &file) == 0 &&
              rt::sys_write(file, bytes, size) == 0 && rt::sys_close(file) == 0;
    char back[64];
    int got = 0;
    ok = ok && rt::sys_open_read("bytes.txt", &file) == 0 &&
         rt::sys_read(file, back, sizeof back, &got) == 0 && rt::sys_close(file) == 0;
    bool equal = ok && got == size;
    for (int i = 0; equal && i < size; i++) equal = back[i] == bytes[i];
    check(equal, "file bytes", "the file does not hold exactly the bytes written");
    DeleteFileA("bytes.txt");
}

static void open_errors() {
    rt::Handle file = -1;
    check(rt::sys_open_read("no such file.in", &file) == ERROR_FILE_NOT_FOUND, "missing file",
          "opening a missing file does not give 2");
    check(rt::sys_open_read("no such folder\\x.in", &file) == ERROR_PATH_NOT_FOUND,
          "missing folder", "opening in a missing folder does not give 3");
}

// The system's text, without the line end and full stop it comes with.
static void error_texts() {
    char buffer[128];
    const char* text = rt::sys_error_text(ERROR_FILE_NOT_FOUND, buffer, sizeof buffer);
    int length = lstrlenA(text);
    bool clean = length > 0 && text[length - 1] != '.' && text[length - 1] != '\n' &&
                 text[length - 1] != '\r' && text[length - 1] != ' ';
    check(clean, "error text", text);
    text = rt::sys_error_text(0x2bad0000, buffer, sizeof buffer);
    check(same(text, "error 732758016"), "error without text", text);
    text = rt::sys_error_text(rt::no_usable_output, buffer, sizeof buffer);
    check(same(text, "standard output is not usable"), "error 105 text", text);
}

// What rt::start() set, as main called it first: a drive without its medium
// fails the open instead of waiting on a message box.
static void started() {
    check((GetErrorMode() & SEM_FAILCRITICALERRORS) != 0, "start: error mode",
          "critical errors still show a message box");
}

static void names_and_locations() {
    check(same(rt::program_name(), "runtime_test.exe"), "program name", rt::program_name());
    HMODULE image = GetModuleHandleA(nullptr);
    const char* base = reinterpret_cast<const char*>(image);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    std::uint32_t offset = rt::code_offset(reinterpret_cast<const void*>(&names_and_locations));
    check(offset > 0 && offset < nt->OptionalHeader.SizeOfImage, "code offset",
          "a function's offset lies outside the loaded image");
}

// A file written whole under a name of its own, then renamed onto a file
// that is there: a new file each time (a taken name counts up), and the
// rename replaces the old file in one step.
static void temporary_and_rename() {
    rt::Handle file = -1;
    bool ok = rt::sys_create("x.svg", &file) == 0 && rt::sys_write(file, "old", 3) == 0 && rt::sys_close(file) == 0;
    rt::Text taken = {};
    rt::text_add(taken, "x.svg.");
    rt::text_add_count(taken, GetCurrentProcessId());
    rt::text_add(taken, ".0.tmp");
    taken.bytes[taken.length] = '\0';
    ok = ok && rt::sys_create(taken.bytes, &file) == 0 && rt::sys_close(file) == 0;
    char name[512];
    ok = ok && rt::sys_create_temporary("x.svg", name, sizeof name, &file) == 0;
    taken.bytes[taken.length - 5] = '1';  // x.svg.PID.1.tmp
    check(ok && same(name, taken.bytes), "temporary name", "a taken name was not counted up");
    ok = ok && rt::sys_write(file, "new!", 4) == 0 && rt::sys_sync(file) == 0 && rt::sys_close(file) == 0 &&
         rt::sys_rename(name, "x.svg") == 0;
    char back[16];
    int got = 0;
    ok = ok && rt::sys_open_read("x.svg", &file) == 0 && rt::sys_read(file, back, sizeof back, &got) == 0 &&
         rt::sys_close(file) == 0;
    check(ok && got == 4 && back[0] == 'n' && back[3] == '!', "rename replaces", "x.svg is not the new file");
    check(GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES, "rename moves", "the temporary file is still there");
    taken.bytes[taken.length - 5] = '0';
    check(rt::sys_remove("x.svg") == 0 && rt::sys_remove(taken.bytes) == 0 &&
              rt::sys_remove("x.svg") == ERROR_FILE_NOT_FOUND,
          "remove", "a file is not removed, or a missing one does not give 2");
    char short_name[8];
    check(rt::sys_create_temporary("x.svg", short_name, sizeof short_name, &file) == ERROR_FILENAME_EXCED_RANGE,
          "temporary name too long", "a name without room is not refused");
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    started();
    standard_output_handles();
    pipe_end_is_end_of_file();
    pipe_without_reader();
    file_bytes_untranslated();
    open_errors();
    temporary_and_rename();
    error_texts();
    names_and_locations();
    if (failures == 0) return 0;
    // Like every program here, a failure says so on standard error too.
    rt::Text line = {};
    rt::text_add_int(line, failures);
    rt::text_add(line, " checks failed");
    rt::diagnose(line);
    return 1;
}
