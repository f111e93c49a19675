// no_stdout PROGRAM: runs PROGRAM the way Windows starts a process that
// has no standard output (its handle is NULL), and exits with PROGRAM's
// exit status.  Standard input and error are passed on.  A shell cannot
// make this case under Wine: a closed descriptor 1 is taken by Wine's own
// first open file.  (An invalid handle passed this way reaches the child
// as NULL too; runtime_test.cpp sets the other handles in one process.)
// Exit status 250 means the tool itself failed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static void say(const char* text) {
    DWORD n = 0;
    DWORD size = 0;
    while (text[size] != '\0') size++;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, size, &n, nullptr);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        say("usage: no_stdout PROGRAM\n");
        return 250;
    }
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    start.hStdOutput = nullptr;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(argv[1], nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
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
