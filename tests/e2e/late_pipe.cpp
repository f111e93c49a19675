// late_pipe: runs a program with its standard output, or its standard
// input, a non-blocking pipe of one page, as some process managers hand
// them over, whose other end starts only after a delay, so that the
// program meets a full pipe (out) or an empty one (in).
//   late_pipe out DELAY_MS PROGRAM [ARGS...]       copies what it reads to standard output
//   late_pipe in DELAY_MS FILE PROGRAM [ARGS...]   writes FILE into the pipe
// Exits with the program's status (125 when the run cannot be set up, 126
// when the program ends by a signal).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int fault(const char* what) {
    perror(what);
    return 125;
}

static void sleep_ms(long delay) {
    struct timespec wait = {delay / 1000, (delay % 1000) * 1000000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

int main(int argc, char** argv) {
    const bool output = argc >= 4 && strcmp(argv[1], "out") == 0;
    const bool input = argc >= 5 && strcmp(argv[1], "in") == 0;
    if (!output && !input) {
        fprintf(stderr, "usage: late_pipe out DELAY_MS PROGRAM [ARGS...]\n"
                        "       late_pipe in DELAY_MS FILE PROGRAM [ARGS...]\n");
        return 125;
    }
    char** program = argv + (output ? 3 : 4);
    int ends[2];
    if (pipe(ends) != 0) return fault("late_pipe: pipe");
    // The program's end: the write end for its output, the read end for its input.
    const int theirs = output ? ends[1] : ends[0];
    const int ours = output ? ends[0] : ends[1];
    if (fcntl(ends[1], F_SETPIPE_SZ, 4096) < 0) return fault("late_pipe: F_SETPIPE_SZ");
    int flags = fcntl(theirs, F_GETFL);
    if (flags < 0 || fcntl(theirs, F_SETFL, flags | O_NONBLOCK) != 0) return fault("late_pipe: O_NONBLOCK");
    FILE* file = input ? fopen(argv[3], "rb") : nullptr;
    if (input && file == nullptr) return fault("late_pipe: FILE");
    signal(SIGPIPE, SIG_IGN);  // a program that stops reading early ends the copy, not this tool

    pid_t child = fork();
    if (child < 0) return fault("late_pipe: fork");
    if (child == 0) {
        if (dup2(theirs, output ? STDOUT_FILENO : STDIN_FILENO) < 0) _exit(125);
        close(ends[0]);
        close(ends[1]);
        execv(program[0], program);
        perror("late_pipe: exec");
        _exit(125);
    }
    close(theirs);
    sleep_ms(atol(argv[2]));

    char block[4096];
    for (;;) {
        ssize_t n;
        if (output) {
            n = read(ours, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fault("late_pipe: read");
            if (n == 0) break;
            if (fwrite(block, 1, size_t(n), stdout) != size_t(n)) return fault("late_pipe: write");
        } else {
            n = ssize_t(fread(block, 1, sizeof block, file));
            if (n == 0) break;
            for (ssize_t done = 0; done < n;) {
                ssize_t w = write(ours, block + done, size_t(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) break;  // the program has stopped reading
                done += w;
            }
        }
    }
    if (output && fflush(stdout) != 0) return fault("late_pipe: write");
    if (input) {
        if (ferror(file)) return fault("late_pipe: FILE");
        fclose(file);
    }
    close(ours);
    int status;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return fault("late_pipe: wait");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
