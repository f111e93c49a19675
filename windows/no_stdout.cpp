// no_stdout PROGRAM [ARG...]: runs PROGRAM with ARGs the way Windows starts
// a process that has no standard output (its handle is NULL), and exits
// with PROGRAM's exit status.  Standard input and error are passed on.  A
// shell cannot make this case under Wine: a closed descriptor 1 is taken by
// Wine's own first open file.  (An invalid handle passed this way reaches
// the child as NULL too; runtime_test.cpp sets the other handles in one
// process.)  Exit status 250 means the tool itself failed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static constexpr int command_line_size = 32768;  // the most CreateProcess takes
static char command_line[command_line_size];
static int command_line_length = 0;

static void say(const char* text) {
    DWORD n = 0;
    DWORD size = 0;
    while (text[size] != '\0') size++;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, size, &n, nullptr);
}

static bool add_char(char c) {
    if (command_line_length >= command_line_size - 1) return false;
    command_line[command_line_length++] = c;
    return true;
}

// One argument in double quotes, as the C runtime's parser splits it back:
// backslashes are doubled where a quote follows them, a quote is escaped.
static bool add_argument(const char* arg) {
    if (command_line_length > 0 && !add_char(' ')) return false;
    if (!add_char('"')) return false;
    for (;;) {
        int backslashes = 0;
        while (*arg == '\\') arg++, backslashes++;
        int copies = *arg == '\0' || *arg == '"' ? 2 * backslashes : backslashes;
        for (int k = 0; k < copies; k++)
            if (!add_char('\\')) return false;
        if (*arg == '\0') break;
        if (*arg == '"' && !add_char('\\')) return false;
        if (!add_char(*arg++)) return false;
    }
    if (!add_char('"')) return false;
    command_line[command_line_length] = '\0';
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        say("usage: no_stdout PROGRAM [ARG...]\n");
        return 250;
    }
    for (int a = 1; a < argc; a++) {
        if (!add_argument(argv[a])) {
            say("no_stdout: the command line is too long\n");
            return 250;
        }
    }
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    start.hStdOutput = nullptr;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(argv[1], command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &process)) {
        say("no_stdout: cannot start the program\n");
        return 250;
    }
    DWORD status = 250;
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &status)) {
        say("no_stdout: cannot wait for the program\n");
        status = 250;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
