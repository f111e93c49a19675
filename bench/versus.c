/* versus: times two commands as whole processes, A and B in turn, and
 * prints each one's median wall time and the median of the ratios A/B.
 * Each run is fork + exec; "-o FILE" before a command makes its standard
 * output FILE, created or truncated in the child as a shell's "> FILE"
 * would, so the cost of that is the command's own; "-p" makes it a pipe
 * that versus reads to its end and throws away, as a reader of the
 * command's output would, and the run ends when both the command has
 * ended and its output is read.  Without either it is /dev/null.
 *   versus RUNS [-o FILE | -p] A ARGS... -- [-o FILE | -p] B ARGS...
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

struct command {
    const char *output;
    int piped;
    char **argv;
};

static double now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static double run(const struct command *c) {
    static char drained[65536];
    int ends[2] = {-1, -1};
    double start = now_us();
    if (c->piped && pipe(ends) < 0) { perror("versus: pipe"); exit(2); }
    pid_t pid = fork();
    if (pid < 0) { perror("versus: fork"); exit(2); }
    if (pid == 0) {
        int fd = c->piped ? ends[1] : open(c->output ? c->output : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, 1) < 0) { perror("versus: output"); _exit(127); }
        close(fd);
        if (c->piped) close(ends[0]);
        execvp(c->argv[0], c->argv);
        perror("versus: exec");
        _exit(127);
    }
    if (c->piped) {
        close(ends[1]);
        ssize_t got;
        while ((got = read(ends[0], drained, sizeof drained)) != 0)
            if (got < 0) { perror("versus: read"); exit(2); }
        close(ends[0]);
    }
    int status;
    if (waitpid(pid, &status, 0) < 0) { perror("versus: wait"); exit(2); }
    double elapsed = now_us() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "versus: %s failed\n", c->argv[0]);
        exit(2);
    }
    return elapsed;
}

static int by_value(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *values, int count) {
    qsort(values, count, sizeof *values, by_value);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static char **parse(char **argv, struct command *c) {
    c->output = NULL;
    c->piped = 0;
    if (argv[0] && strcmp(argv[0], "-o") == 0 && argv[1]) {
        c->output = argv[1];
        argv += 2;
    } else if (argv[0] && strcmp(argv[0], "-p") == 0) {
        c->piped = 1;
        argv++;
    }
    c->argv = argv;
    while (*argv && strcmp(*argv, "--") != 0) argv++;
    if (*argv) *argv++ = NULL;
    return argv;
}

int main(int argc, char **argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: versus RUNS [-o FILE | -p] A ARGS... -- [-o FILE | -p] B ARGS...\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    struct command a, b;
    char **rest = parse(argv + 2, &a);
    parse(rest, &b);
    if (runs < 1 || !a.argv[0] || !b.argv[0]) { fprintf(stderr, "versus: bad arguments\n"); return 2; }

    double *ta = malloc(runs * sizeof *ta), *tb = malloc(runs * sizeof *tb), *ratio = malloc(runs * sizeof *ratio);
    if (!ta || !tb || !ratio) { perror("versus"); return 2; }
    for (int i = 0; i < 10; i++) run(&a), run(&b);  /* warm-up */
    for (int i = 0; i < runs; i++) {
        ta[i] = run(&a);
        tb[i] = run(&b);
        ratio[i] = ta[i] / tb[i];
    }
    double ratio_median = median(ratio, runs);
    printf("%.0f %.0f %.3f\n", median(ta, runs), median(tb, runs), ratio_median);
    return 0;
}
