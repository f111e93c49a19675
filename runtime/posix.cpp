// The POSIX side of the run-time layer: file descriptors, errno, _exit.
// Two things POSIX has no call for are taken from the system where it
// offers them: the program's own file (Linux names it in /proc) and the
// address the program is loaded at (an ELF linker marks it); elsewhere
// the name the program was started by, and the loader's own answer.
#include "runtime/error_text.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/memory.h"
#include "runtime/posix_files.h"
#include "runtime/programs.h"
#include "runtime/random_bytes.h"
#include "runtime/start.h"
#include "runtime/stops.h"
#include "runtime/temporary_name.h"
#include "runtime/text.h"

#include "runtime/fault_injection.h"
#include "runtime/posix_descriptors.h"

#include <atomic>
#include <initializer_list>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#ifdef __ELF__
extern "C" char __ehdr_start;  // the program's ELF header, where it is loaded
#else
#include <dlfcn.h>
#endif

namespace rt {

// The name the program was started by, without its folder: "" when it was
// started without one.
static const char* started_as = "";
[[maybe_unused]] static const char* started_as_path = "";  // as given, folder and all

// A broken pipe or an exceeded file size limit comes back from the write
// as an error number to report, instead of a signal that kills the process.
void start(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 0 && argv[0] != nullptr) {
        const char* slash = std::strrchr(argv[0], '/');
        started_as = slash != nullptr ? slash + 1 : argv[0];
        started_as_path = argv[0];
    }
}

int sys_stdout(Handle* handle, bool* console) {
    struct stat st;
    if (fstat(STDOUT_FILENO, &st) != 0) return no_usable_output;
    *handle = STDOUT_FILENO;
    *console = isatty(STDOUT_FILENO) == 1;
    return 0;
}

Handle sys_stderr() { return STDERR_FILENO; }

Handle sys_stdin() { return STDIN_FILENO; }

static int open_file(const char* path, int flags, Handle* handle) {
    int fd;
    do fd = open(path, flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) fd = file_descriptor_above_standard(fd);
    if (fd < 0) return errno;
    *handle = fd;
    return 0;
}

int sys_open_read(const char* path, Handle* handle) {
    return open_file(path, O_RDONLY, handle);
}

int sys_create(const char* path, Handle* handle) {
    return open_file(path, O_WRONLY | O_CREAT | O_TRUNC, handle);
}

int sys_create_temporary(const char* path, char* name, int size, Handle* handle) {
    for (unsigned count = 0;; count++) {
        if (!temporary_name(path, std::uint64_t(getpid()), count, name, size)) return ENAMETOOLONG;
        // O_EXCL: a new file, never one that is there nor a link's target.
        int error = open_file(name, O_WRONLY | O_CREAT | O_EXCL, handle);
        if (error != EEXIST || count == 1000) return error;
    }
}

int sys_sync(Handle handle) {
    if (const int fault = injected_fault(Call::sync)) return fault;
    while (fsync(int(handle)) != 0)
        if (errno != EINTR) return errno == EINVAL || errno == EROFS ? 0 : errno;  // nothing to sync there
    return 0;
}

int sys_rename(const char* from, const char* to) {
    if (const int fault = injected_fault(Call::rename)) return fault;
    return rename(from, to) == 0 ? 0 : errno;
}

int sys_remove(const char* path) {
    if (const int fault = injected_fault(Call::remove)) return fault;
    return unlink(path) == 0 ? 0 : errno;
}

int sys_file_identity(const char* path, FileIdentity* identity, bool* exists) {
    struct stat status;
    *exists = stat(path, &status) == 0;
    if (!*exists) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    *identity = {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
    return 0;
}

int sys_handle_identity(Handle handle, FileIdentity* identity) {
    struct stat status;
    if (fstat(int(handle), &status) != 0) return errno;
    *identity = {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
    return 0;
}

int sys_file_status(const char* path, Kind* kind, FileIdentity* identity, bool* identified) {
    struct stat status;
    *identified = false;
    if (stat(path, &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return errno;
        *kind = Kind::none;
        return 0;
    }
    *kind = S_ISREG(status.st_mode) ? Kind::file : S_ISDIR(status.st_mode) ? Kind::folder : Kind::other;
    *identity = {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
    *identified = true;
    return 0;
}

// As the system follows links (40 of them at most), but by hand: the
// name itself is wanted, to put a file of the same folder in its place.
int sys_final_name(const char* path, char* final, int size) {
    const int length = text_length(path);
    if (length >= size) return ENAMETOOLONG;
    std::memcpy(final, path, std::size_t(length) + 1);
    for (int links = 0;; links++) {
        struct stat status;
        if (lstat(final, &status) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        if (links == 40) return ELOOP;
        char target[4096];
        const ssize_t got = readlink(final, target, sizeof target);
        if (got < 0) return errno;
        if (got == ssize_t(sizeof target)) return ENAMETOOLONG;
        // A relative target is from the link's own folder: what stands
        // before its last slash is kept.
        int keep = 0;
        if (target[0] != '/')
            for (int k = 0; final[k] != '\0'; k++)
                if (final[k] == '/') keep = k + 1;
        if (keep + int(got) >= size) return ENAMETOOLONG;
        std::memcpy(final + keep, target, std::size_t(got));
        final[keep + got] = '\0';
    }
}

// Added at the end: a file that stands for a stream keeps what was written
// there before.
int sys_open_write(const char* path, Handle* handle) { return open_file(path, O_WRONLY | O_APPEND | O_NOCTTY, handle); }

// What a stop removes, and the handler that does so: unlink, rmdir and
// kill are safe in a handler, and so is a lock-free atomic.  The stop's
// own action then ends the process as it would have without the handler.
static std::atomic<const char*> removed_at_stop{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);
// The run's own files and folders (sys_note_made): the text of each path
// in room, where each starts in starts, and how many there are; the count
// goes up only once a path is whole, so that a stop sees whole ones.
static struct {
    char* room;
    std::uint64_t used;
    std::uint32_t* starts;
    std::atomic<std::uint64_t> count;
} made;
static constexpr std::uint64_t made_room = 32u << 20, most_made = 1u << 20;
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
// The process group of the program sys_run is running, or 0.
static std::atomic<pid_t> running_group{0};

static void remove_and_stop(int stop) {
    const pid_t group = running_group.load();
    if (group > 0) kill(-group, SIGKILL);
    const char* path = removed_at_stop.load();
    if (path != nullptr) unlink(path);
    for (std::uint64_t k = made.count.load(); k > 0; k--) {
        const char* own = made.room + made.starts[k - 1];
        if (unlink(own) != 0 && (errno == EISDIR || errno == EPERM)) rmdir(own);
    }
    std::signal(stop, SIG_DFL);
    raise(stop);  // delivered as the handler returns
}

static void handle_stops() {
    static bool handled = false;
    if (handled) return;
    handled = true;
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction was;
        if (sigaction(stop, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = remove_and_stop;
        sigemptyset(&action.sa_mask);
        sigaction(stop, &action, nullptr);
    }
}

void sys_remove_on_stop(const char* path) {
    handle_stops();
    removed_at_stop.store(path);
}

int sys_note_made(const char* path) {
    handle_stops();
    if (made.room == nullptr) {
        void* room = nullptr;
        void* starts = nullptr;
        int error = sys_reserve(made_room, &room);
        if (error == 0 && (error = sys_reserve(most_made * sizeof(std::uint32_t), &starts)) != 0)
            sys_release(room, made_room);
        if (error != 0) return error;
        made.room = static_cast<char*>(room);
        made.starts = static_cast<std::uint32_t*>(starts);
    }
    const std::uint64_t size = std::uint64_t(text_length(path)) + 1;
    const std::uint64_t count = made.count.load();
    if (made.used + size > made_room || count == most_made) return ENOMEM;
    std::memcpy(made.room + made.used, path, size);
    made.starts[count] = std::uint32_t(made.used);
    made.used += size;
    made.count.store(count + 1);
    return 0;
}

void sys_forget_made() {
    made.count.store(0);
    made.used = 0;
}

void sys_hold_stops() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, stop);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
}

// After a read or write that failed: 0 when the call is to be made again,
// else the error to report.  An interrupted call is made again; so is one
// on a descriptor its owner made non-blocking, which says "not now" where
// another would wait (a full pipe, an empty one): the wait happens here,
// until it is ready for what (POLLIN or POLLOUT).  Whatever the wait
// itself meets (a gone reader, a bad descriptor) the next call reports.
static int again_or_error(int fd, short what) {
    if (errno == EINTR) return 0;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    struct pollfd ready = {fd, what, 0};
    while (poll(&ready, 1, -1) < 0)
        if (errno != EINTR) return errno;
    return 0;
}

int sys_read(Handle handle, char* buffer, int size, int* got) {
    for (;;) {  // nothing to read yet is not an error either
        ssize_t n = read(int(handle), buffer, size_t(size));
        if (n < 0) {
            int error = again_or_error(int(handle), POLLIN);
            if (error != 0) return error;
            continue;
        }
        *got = int(n);
        return 0;
    }
}

int sys_write(Handle handle, const char* bytes, int size) {
    if (const int fault = injected_fault(Call::write)) return fault;
    while (size > 0) {  // a short write is not an error: hand over the rest
        ssize_t n = write(int(handle), bytes, size_t(size));
        if (n < 0) {
            int error = again_or_error(int(handle), POLLOUT);
            if (error != 0) return error;
            continue;
        }
        if (n == 0) return EIO;
        bytes += n;
        size -= int(n);
    }
    return 0;
}

int sys_close(Handle handle) {
    // After EINTR the descriptor is gone on Linux: never close it twice.
    if (close(int(handle)) != 0 && errno != EINTR) return errno;
    return 0;
}

// The write behind: a thread of its own for each block, which the wait
// joins.  A thread a block costs some microseconds against the milliseconds
// a block of a megabyte takes, and needs no lock: the job is the thread's
// alone until it is joined.
static struct {
    Handle handle;
    const char* bytes;
    int size;
    int error;
    bool running;  // a thread to join; else error is the write's result
    pthread_t thread;
} behind;

static void* write_behind(void*) {
    behind.error = sys_write(behind.handle, behind.bytes, behind.size);
    return nullptr;
}

void sys_write_behind(Handle handle, const char* bytes, int size) {
    behind.handle = handle;
    behind.bytes = bytes;
    behind.size = size;
    behind.error = 0;
    pthread_attr_t attributes;
    behind.running = pthread_attr_init(&attributes) == 0;
    if (behind.running) {
        pthread_attr_setstacksize(&attributes, 64 * 1024);  // a write's few frames
        behind.running = pthread_create(&behind.thread, &attributes, write_behind, nullptr) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!behind.running) write_behind(nullptr);  // no thread to be had: at once
}

int sys_write_wait() {
    if (behind.running && pthread_join(behind.thread, nullptr) != 0) return EIO;
    behind.running = false;
    return behind.error;
}

int sys_reserve(std::uint64_t bytes, void** memory) {
    if (bytes > SIZE_MAX) return ENOMEM;
    void* at = mmap(nullptr, std::size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return errno;
    *memory = at;
    return 0;
}

void sys_release(void* memory, std::uint64_t bytes) { munmap(memory, std::size_t(bytes)); }

// The first bytes of a small file of the system's (in /proc, /sys) into
// buffer, NUL-ended: their count, or -1 where it cannot be read.
static int read_small_file(const char* path, char* buffer, int size) {
    Handle file = -1;
    if (sys_open_read(path, &file) != 0) return -1;
    int length = 0, got = 0;
    while (length < size - 1 && sys_read(file, buffer + length, size - 1 - length, &got) == 0 && got > 0)
        length += got;
    sys_close(file);
    buffer[length] = '\0';
    return length;
}

// The least memory.max of the process's control group and the groups
// above it, in the unified hierarchy (the line "0::PATH" of
// /proc/self/cgroup); "max", or no such file, is no limit.
static std::uint64_t control_group_limit() {
    static const char mount[] = "/sys/fs/cgroup";
    char groups[4096];
    if (read_small_file("/proc/self/cgroup", groups, sizeof groups) < 0) return UINT64_MAX;
    const char* line = groups;
    while (std::strncmp(line, "0::", 3) != 0) {
        line = std::strchr(line, '\n');
        if (line == nullptr) return UINT64_MAX;
        line++;
    }
    line += 3;
    const int path_length = int(std::strcspn(line, "\n"));
    char file[sizeof mount + sizeof groups + 16];
    std::memcpy(file, mount, sizeof mount - 1);
    std::memcpy(file + sizeof mount - 1, line, std::size_t(path_length));
    int end = int(sizeof mount - 1) + path_length;  // the group's folder
    std::uint64_t least = UINT64_MAX;
    for (;;) {
        while (end > int(sizeof mount - 1) && file[end - 1] == '/') end--;
        std::memcpy(file + end, "/memory.max", 12);
        char text[32];
        if (read_small_file(file, text, sizeof text) > 0 && text[0] >= '0' && text[0] <= '9') {
            std::uint64_t limit = 0;
            for (const char* digit = text; *digit >= '0' && *digit <= '9'; digit++) limit = limit * 10 + std::uint64_t(*digit - '0');
            if (limit < least) least = limit;
        }
        if (end == int(sizeof mount - 1)) return least;
        while (end > int(sizeof mount - 1) && file[end - 1] != '/') end--;  // the group above
    }
}

MemoryLimit sys_memory_limit(std::uint64_t* bytes) {
    MemoryLimit which = MemoryLimit::none;
    std::uint64_t least = UINT64_MAX;
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    if (pages > 0 && page > 0) least = std::uint64_t(pages) * std::uint64_t(page), which = MemoryLimit::physical;
    struct rlimit space;
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY && std::uint64_t(space.rlim_cur) < least)
        least = std::uint64_t(space.rlim_cur), which = MemoryLimit::address_space;
    const std::uint64_t group = control_group_limit();
    if (group < least) least = group, which = MemoryLimit::control_group;
    *bytes = least;
    return which;
}

void sys_advise_large_pages(void* table, std::uint64_t bytes) {
#ifdef MADV_HUGEPAGE
    madvise(table, std::size_t(bytes), MADV_HUGEPAGE);  // advice: its failure changes nothing
#else
    (void)table, (void)bytes;
#endif
}

int sys_kind(const char* path, Kind* kind) {
    struct stat st;
    if (lstat(path, &st) != 0) {
        if (errno != ENOENT) return errno;
        *kind = Kind::none;
        return 0;
    }
    *kind = S_ISREG(st.st_mode)   ? Kind::file
            : S_ISDIR(st.st_mode) ? Kind::folder
            : S_ISLNK(st.st_mode) ? Kind::link
                                  : Kind::other;
    return 0;
}

int sys_make_folder(const char* path) { return mkdir(path, 0777) == 0 ? 0 : errno; }

int sys_make_temporary_folder(const char* path, char* name, int size) {
    for (unsigned count = 0;; count++) {
        if (!temporary_name(path, std::uint64_t(getpid()), count, name, size)) return ENAMETOOLONG;
        int error = sys_make_folder(name);
        if (error != EEXIST || count == 1000) return error;
    }
}

int sys_file_size(Handle handle, std::uint64_t* size) {
    struct stat st;
    if (fstat(int(handle), &st) != 0) return errno;
    *size = std::uint64_t(st.st_size);
    return 0;
}

int sys_make_executable(Handle handle) { return fchmod(int(handle), 0755) == 0 ? 0 : errno; }

int sys_program_folder(char* folder, int size) {
#ifdef __linux__
    ssize_t n = readlink("/proc/self/exe", folder, std::size_t(size - 1));
    if (n < 0) return errno;
    if (n >= size - 1) return ENAMETOOLONG;
    folder[n] = '\0';
#else
    if (std::strchr(started_as_path, '/') == nullptr) return ENOENT;
    if (text_length(started_as_path) >= size) return ENAMETOOLONG;
    std::strcpy(folder, started_as_path);
#endif
    char* slash = std::strrchr(folder, '/');
    if (slash == nullptr) return ENOENT;
    *slash = '\0';
    if (slash == folder) std::strcpy(folder, "/");
    return 0;
}

extern "C" char** environ;

// The time since some fixed moment, in milliseconds, never set back.
static std::int64_t monotonic_milliseconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int sys_run(const char* path, Handle in, Handle out, int seconds, RunEnd* end) {
    const char* const arguments[] = {path, nullptr};
    return sys_run_with(path, arguments, in, out, seconds, end);
}

int sys_run_with(const char* path, const char* const* arguments, Handle in, Handle out, int seconds, RunEnd* end) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int error = posix_spawn_file_actions_init(&actions);
    if (error != 0) return error;
    if ((error = posix_spawnattr_init(&attributes)) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    // The child takes the two handles as 0 and 1, and the signals this
    // process ignores (a broken pipe, a file size limit) as they are by
    // default; its own process group, so that a time limit ends all it
    // started.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    if ((error = posix_spawn_file_actions_adddup2(&actions, int(in), STDIN_FILENO)) == 0 &&
        (error = posix_spawn_file_actions_adddup2(&actions, int(out), STDOUT_FILENO)) == 0 &&
        (error = posix_spawnattr_setsigdefault(&attributes, &defaults)) == 0 &&
        (error = posix_spawnattr_setpgroup(&attributes, 0)) == 0)
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t child = 0;
    // posix_spawn takes char* const[] for C's sake; it writes none of them.
    if (error == 0)
        error = posix_spawn(&child, path, &actions, &attributes, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return error;
    running_group.store(child);
    *end = {0, 0, false};
    const std::int64_t deadline = monotonic_milliseconds() + std::int64_t(seconds) * 1000;
    int wait_status = 0;
    // Without a limit, one wait; with one, a look every few milliseconds
    // (fewer while it runs long), and at the limit the group ended.
    for (long pause = 1000000;; pause = pause < 32000000 ? pause * 2 : pause) {
        const pid_t done = waitpid(child, &wait_status, seconds > 0 ? WNOHANG : 0);
        if (done == child) break;
        if (done < 0 && errno != EINTR) {
            running_group.store(0);
            return errno;
        }
        if (done != 0) continue;
        if (monotonic_milliseconds() >= deadline) {
            end->timed_out = true;
            kill(-child, SIGKILL);
            while (waitpid(child, &wait_status, 0) < 0)
                if (errno != EINTR) {
                    running_group.store(0);
                    return errno;
                }
            break;
        }
        const struct timespec nap = {0, pause};
        nanosleep(&nap, nullptr);
    }
    running_group.store(0);
    end->status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 0;
    end->signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
    return 0;
}

int sys_copy_mode(Handle from, Handle to) {
    struct stat st;
    if (fstat(int(from), &st) != 0) return errno;
    return fchmod(int(to), st.st_mode & 0777) == 0 ? 0 : errno;
}

int sys_is_executable(Handle handle, bool* executable) {
    struct stat st;
    if (fstat(int(handle), &st) != 0) return errno;
    *executable = (st.st_mode & S_IXUSR) != 0;
    return 0;
}

int sys_list_folder(const char* path, char* names, int size, int* count) {
    DIR* folder = opendir(path);
    if (folder == nullptr) return errno;
    int used = 0;
    *count = 0;
    int error = 0;
    for (;;) {
        errno = 0;
        const struct dirent* entry = readdir(folder);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        const int length = text_length(name) + 1;
        if (used + length > size) {
            error = ENOBUFS;
            break;
        }
        std::memcpy(names + used, name, std::size_t(length));
        used += length;
        ++*count;
    }
    if (closedir(folder) != 0 && error == 0) error = errno;
    return error;
}

int sys_real_path(const char* path, char* real, int size) {
    char resolved[PATH_MAX];
    if (realpath(path, resolved) == nullptr) return errno;
    if (text_length(resolved) >= size) return ENAMETOOLONG;
    std::strcpy(real, resolved);
    return 0;
}

int sys_random_bytes(void* bytes, int size) {
    Handle source = 0;
    int error = sys_open_read("/dev/urandom", &source);
    if (error != 0) return error;
    for (int at = 0; at < size && error == 0;) {
        int got = 0;
        error = sys_read(source, static_cast<char*>(bytes) + at, size - at, &got);
        if (error == 0 && got == 0) error = EIO;
        at += got;
    }
    const int closed = sys_close(source);
    return error != 0 ? error : closed;
}

// strerror_r comes in two forms: POSIX's returns 0 with the text in the
// buffer, GNU's (glibc's, which C++ compilers there always declare)
// returns the text, which may be a constant of its own.  Each form's
// result goes to its overload: null when the POSIX form found no text.
[[maybe_unused]] static const char* error_text(int status, char* buffer) { return status == 0 ? buffer : nullptr; }
[[maybe_unused]] static const char* error_text(char* text, char*) { return text; }

const char* sys_error_text(int code, char* buffer, int size) {
    if (code == no_usable_output) return "standard output is not usable";
    buffer[0] = '\0';
    const char* text = error_text(strerror_r(code, buffer, std::size_t(size)), buffer);
    if (text != nullptr) return text;
    // No text for the number, or not all of it: the systems write their
    // "Unknown error N", or what fits, into the buffer all the same.
    return buffer[0] != '\0' ? buffer : "Unknown error";
}

// The program's file as Linux names it: the name under which it was
// started may be a link's, or made up by the one who started it.
static const char* file_name_from_system() {
#ifdef __linux__
    static char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return nullptr;  // no /proc (a bare chroot)
    path[n] = '\0';
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
#else
    return nullptr;
#endif
}

const char* program_name() {
    static const char* name = nullptr;
    if (name != nullptr) return name;
    name = file_name_from_system();
    if (name == nullptr) name = started_as;
    return name;
}

std::uint32_t code_offset(const void* address) {
#ifdef __ELF__
    const void* base = &__ehdr_start;
#else
    Dl_info image;  // the image that holds the address, as the loader has it
    const void* base = dladdr(address, &image) != 0 ? image.dli_fbase : nullptr;
#endif
    return std::uint32_t(reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(base));
}

void sys_exit(int status) { _exit(status); }

}  // namespace rt
