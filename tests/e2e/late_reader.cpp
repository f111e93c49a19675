// late_reader: runs a program with its standard output a non-blocking pipe
// of one page, as some process managers hand it over, and starts reading
// only after a delay, so that the program meets a full pipe; copies what
// it reads to standard output and exits with the program's status (125
// when the run cannot be set up, 126 when the program ends by a signal).
//   late_reader DELAY_MS PROGRAM [ARGS...]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int fault(const char* what) {
    perror(what);
    return 125;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: late_reader DELAY_MS PROGRAM [ARGS...]\n");
        return 125;
    }
    int ends[2];
    if (pipe(ends) != 0) return fault("late_reader: pipe");
    if (fcntl(ends[1], F_SETPIPE_SZ, 4096) < 0) return fault("late_reader: F_SETPIPE_SZ");
    int flags = fcntl(ends[1], F_GETFL);
    if (flags < 0 || fcntl(ends[1], F_SETFL, flags | O_NONBLOCK) != 0) return fault("late_reader: O_NONBLOCK");

    pid_t child = fork();
    if (child < 0) return fault("late_reader: fork");
    if (child == 0) {
        if (dup2(ends[1], STDOUT_FILENO) < 0) _exit(125);
        close(ends[0]);
        close(ends[1]);
        execv(argv[2], argv + 2);
        perror("late_reader: exec");
        _exit(125);
    }
    close(ends[1]);

    long delay = atol(argv[1]);
    struct timespec wait = {delay / 1000, (delay % 1000) * 1000000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}

    char block[4096];
    for (;;) {
        ssize_t n = read(ends[0], block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fault("late_reader: read");
        if (n == 0) break;
        if (fwrite(block, 1, size_t(n), stdout) != size_t(n)) return fault("late_reader: write");
    }
    if (fflush(stdout) != 0) return fault("late_reader: write");
    int status;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return fault("late_reader: wait");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
