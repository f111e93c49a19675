// Folders walked by descriptor (folders.h): each part of a name opened
// from the one before with O_NOFOLLOW and O_DIRECTORY, the last one
// reached by the *at call itself, which never follows a link at the end
// of its name (unlinkat, renameat2, mkdirat, fstatat with
// AT_SYMLINK_NOFOLLOW, openat with O_NOFOLLOW).  And a folder's tree
// removed the same way, by path or below a folder.
#include "runtime/folders.h"

#include "runtime/fault_injection.h"
#include "runtime/files.h"
#include "runtime/posix_descriptors.h"
#include "runtime/posix_files.h"
#include "runtime/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// A signal can cut the open short with EINTR, so it is tried again until it ends some other way.
// Every descriptor is close-on-exec, so a program run later does not inherit it. errno survives
// the move above 2, so callers may read it after a negative result. mode counts only with O_CREAT.
int open_at(int folder, const char* name, int flags, int mode = 0) {
    int fd;
    do fd = openat(folder, name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return file_descriptor_above_standard(fd);
}

// The folder that holds a name's last part, reached from the folder part
// by part: its descriptor (the folder's own, or one of the walk's to
// close) and the last part.
struct Walk {
    // Either the caller's own folder or the last one the walk opened, as own tells; only the
    // second may be closed here.
    int parent;
    bool own;
    // Points into parts, so it holds only while this Walk lives and stays where it is.
    const char* last;
    // A writable copy of the name, cut at each slash as the walk goes on.
    char parts[4096];
};

// Refuses an empty part, "." and "..", by length and first bytes, since the part need not end in a
// NUL; "..a" and ".x" pass. Without "..", no part can lead back up out of the folder.
bool proper_part(const char* part, const char* end) {
    const long size = end - part;
    return size > 0 && !(size == 1 && part[0] == '.') && !(size == 2 && part[0] == '.' && part[1] == '.');
}

// For "a/b/c" it opens a from folder, then b from a, closes a, and leaves b as parent with "c" as
// last, which is not looked at. On an error nothing is left open and walk_end must not be called;
// after 0 it must be.
int walk_to(Handle folder, const char* name, Walk& walk) {
    walk.parent = int(folder);
    walk.own = false;
    const int length = text_length(name);
    // 4095 bytes still fit with their NUL; 4096 do not.
    if (length >= int(sizeof walk.parts)) return ENAMETOOLONG;
    std::memcpy(walk.parts, name, std::size_t(length) + 1);
    for (char* part = walk.parts;;) {
        char* slash = std::strchr(part, '/');
        char* end = slash != nullptr ? slash : part + std::strlen(part);
        // An absolute name, a doubled slash, a slash at the end and an empty name all give an
        // empty part, and so EINVAL.
        if (!proper_part(part, end)) {
            if (walk.own) close(walk.parent);
            return EINVAL;
        }
        if (slash == nullptr) {
            walk.last = part;
            return 0;
        }
        *slash = '\0';
        // A link in the middle of the name makes this fail, even one that points to a folder.
        const int inner = open_at(walk.parent, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        // Kept before the close below, which may set errno itself.
        const int error = errno;
        if (walk.own) close(walk.parent);
        if (inner < 0) return error;
        walk.parent = inner;
        walk.own = true;
        part = slash + 1;
    }
}

void walk_end(Walk& walk) {
    if (walk.own) close(walk.parent);
    // A second call then closes nothing, where the number might by then belong to another file.
    walk.own = false;
}

Kind kind_of_mode(mode_t mode) {
    return S_ISREG(mode) ? Kind::file : S_ISDIR(mode) ? Kind::folder : S_ISLNK(mode) ? Kind::link : Kind::other;
}

// What the open folder holds, each entry removed, a folder after what it
// holds; the descriptor is the caller's.
int remove_inside(int folder) {
    // closedir closes the descriptor its stream was made from, so the stream gets a copy and
    // folder stays open for the *at calls and the caller.
    int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    DIR* entries = fdopendir(copy);
    if (entries == nullptr) {
        int error = errno;
        close(copy);
        return error;
    }
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on failure; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        struct dirent* entry = readdir(entries);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat st;
        if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            error = errno;
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            // Between the fstatat and this open the entry may have been swapped for a link;
            // O_NOFOLLOW makes that an error instead of a way out of the tree.
            int inner = open_at(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (inner < 0) {
                error = errno;
                break;
            }
            error = remove_inside(inner);
            close(inner);
            if (error != 0) break;
            if (unlinkat(folder, name, AT_REMOVEDIR) != 0) {
                error = errno;
                break;
            }
        } else if (unlinkat(folder, name, 0) != 0) {
            error = errno;
            break;
        }
    }
    closedir(entries);
    return error;
}

// The name's tree removed from the folder that holds it.
int remove_tree_at(int parent, const char* last) {
    const int folder = open_at(parent, last, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    // ENOTDIR or ELOOP means the name is a file or a link, not a folder, so it is unlinked itself.
    // Any other failure, ENOENT included, goes back as it is.
    if (folder < 0) return errno == ENOTDIR || errno == ELOOP ? (unlinkat(parent, last, 0) == 0 ? 0 : errno) : errno;
    int error = remove_inside(folder);
    close(folder);
    if (error == 0 && unlinkat(parent, last, AT_REMOVEDIR) != 0) error = errno;
    return error;
}

}  // namespace

// path goes to the system whole, not through walk_to, so links in its middle are followed; only
// its last part is not.
int sys_remove_tree(const char* path) {
    if (const int fault = injected_fault(Call::remove)) return fault;
    return remove_tree_at(AT_FDCWD, path);
}

// The starting point for the calls that take a folder: here a link at the end of path is followed,
// and an absolute path is allowed.
int sys_open_folder(const char* path, Handle* folder) {
    const int fd = open_at(AT_FDCWD, path, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    *folder = fd;
    return 0;
}

int sys_open_folder_in(Handle folder, const char* name, Handle* inner) {
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    const int fd = open_at(walk.parent, walk.last, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    error = fd < 0 ? errno : 0;
    walk_end(walk);
    if (error == 0) *inner = fd;
    return error;
}

// A folder missing on the way counts as none, just as a missing last part does. identity is
// written only when something is there.
int sys_kind_in(Handle folder, const char* name, Kind* kind, FileIdentity* identity) {
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error == ENOENT) {
        *kind = Kind::none;
        return 0;
    }
    if (error != 0) return error;
    struct stat st;
    error = fstatat(walk.parent, walk.last, &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    walk_end(walk);
    if (error == ENOENT) {
        *kind = Kind::none;
        return 0;
    }
    if (error != 0) return error;
    *kind = kind_of_mode(st.st_mode);
    *identity = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    return 0;
}

int sys_make_folder_in(Handle folder, const char* name) {
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    error = mkdirat(walk.parent, walk.last, 0777) == 0 ? 0 : errno;
    walk_end(walk);
    return error;
}

// O_EXCL makes this fail with EEXIST for whatever already has the name, a dangling link included,
// so the file is always a new one.
int sys_create_in(Handle folder, const char* name, Handle* file) {
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    const int fd = open_at(walk.parent, walk.last, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    error = fd < 0 ? errno : 0;
    walk_end(walk);
    if (error == 0) *file = fd;
    return error;
}

int sys_open_read_in(Handle folder, const char* name, Handle* file) {
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    // Never waiting for a writer: a FIFO put there is read as it stands.
    const int fd = open_at(walk.parent, walk.last, O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    error = fd < 0 ? errno : 0;
    walk_end(walk);
    if (error != 0) return error;
    // O_NONBLOCK was wanted for the open alone; with it cleared, reads wait for data in the usual
    // way.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        close(fd);
        return error;
    }
    *file = fd;
    return 0;
}

// Without AT_REMOVEDIR, unlinkat refuses a folder; sys_remove_folder_in takes those, and only when
// empty.
int sys_remove_in(Handle folder, const char* name) {
    if (const int fault = injected_fault(Call::remove)) return fault;
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    error = unlinkat(walk.parent, walk.last, 0) == 0 ? 0 : errno;
    walk_end(walk);
    return error;
}

int sys_remove_tree_in(Handle folder, const char* name) {
    if (const int fault = injected_fault(Call::remove)) return fault;
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    error = remove_tree_at(walk.parent, walk.last);
    walk_end(walk);
    return error;
}

int sys_remove_folder_in(Handle folder, const char* name) {
    if (const int fault = injected_fault(Call::remove)) return fault;
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    error = unlinkat(walk.parent, walk.last, AT_REMOVEDIR) == 0 ? 0 : errno;
    walk_end(walk);
    return error;
}

// Both names walked, then the one call.
enum class Step : std::uint8_t { exchange, no_replace };

static int rename_in(Handle from_folder, const char* from, Handle to_folder, const char* to, Step step) {
    Walk source, target;
    int error = walk_to(from_folder, from, source);
    if (error != 0) return error;
    error = walk_to(to_folder, to, target);
    if (error != 0) {
        // The second walk has already closed its own descriptors, so only the first is left to
        // end.
        walk_end(source);
        return error;
    }
#if defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
    // An exchange needs both names to exist; no_replace fails with EEXIST where the target does.
    const unsigned flags = step == Step::exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    error = renameat2(source.parent, source.last, target.parent, target.last, flags) == 0 ? 0 : errno;
    // Where the file system cannot refuse to replace, the plain rename, as
    // folders.h says; an exchange has no such stand-in.
    if (step == Step::no_replace && (error == EINVAL || error == ENOSYS || error == ENOTSUP))
        error = renameat(source.parent, source.last, target.parent, target.last) == 0 ? 0 : errno;
#else
    error = step == Step::exchange ? ENOSYS
                                   : renameat(source.parent, source.last, target.parent, target.last) == 0 ? 0 : errno;
#endif
    walk_end(source);
    walk_end(target);
    return error;
}

int sys_exchange_in(Handle from_folder, const char* from, Handle to_folder, const char* to) {
    if (const int fault = injected_fault(Call::exchange)) return fault;
    return rename_in(from_folder, from, to_folder, to, Step::exchange);
}

int sys_move_in(Handle from_folder, const char* from, Handle to_folder, const char* to) {
    if (const int fault = injected_fault(Call::rename)) return fault;
    return rename_in(from_folder, from, to_folder, to, Step::no_replace);
}

// Adding or removing entries in a folder takes both write and search permission, asked for the
// effective user, as the changes themselves would be judged.
int sys_may_change_in(Handle folder, const char* name, bool* may) {
    Walk walk;
    int error = walk_to(folder, name, walk);
    if (error != 0) return error;
    error = faccessat(walk.parent, walk.last, W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
    walk_end(walk);
    *may = error == 0;
    // A refusal is an answer, not a failure: 0 with may false. Other errors, such as ENOENT, are
    // returned.
    return error == EACCES || error == EROFS || error == EPERM ? 0 : error;
}

int sys_entries_open(Handle folder, const char* name, Entries* entries) {
    Handle inner = -1;
    int error = 0;
    // walk_to refuses ".", so the folder itself is opened as a duplicate, which closing the
    // entries can close without touching the caller's handle.
    if (name[0] == '.' && name[1] == '\0') {
        inner = fcntl(int(folder), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        if (inner < 0) return errno;
    } else if ((error = sys_open_folder_in(folder, name, &inner)) != 0) {
        return error;
    }
    DIR* stream = fdopendir(int(inner));
    if (stream == nullptr) {
        error = errno;
        close(int(inner));
        return error;
    }
    *entries = {stream, inner};
    return 0;
}

// name points into the stream's own entry, good only until the next call or the close. done is
// also set when readdir fails, so the result must be looked at first.
int sys_entries_next(Entries* entries, const char** name, Kind* kind, bool* done) {
    DIR* stream = static_cast<DIR*>(entries->stream);
    for (;;) {
        errno = 0;
        const struct dirent* entry = readdir(stream);
        if (entry == nullptr) {
            *done = true;
            return errno;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat st;
        if (fstatat(int(entries->folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
        *name = entry->d_name;
        *kind = kind_of_mode(st.st_mode);
        *done = false;
        return 0;
    }
}

void sys_entries_close(Entries* entries) {
    if (entries->stream != nullptr) closedir(static_cast<DIR*>(entries->stream));  // its descriptor too
    entries->stream = nullptr;
}

// Never waits: if another holds the lock, it returns 0 with busy true and lock untouched.
// Otherwise the lock lasts as long as the file behind the handle stays open.
int sys_lock_in(Handle folder, const char* name, Handle* lock, bool* busy) {
    *busy = false;
    for (;;) {
        Walk walk;
        int error = walk_to(folder, name, walk);
        if (error != 0) return error;
        const int fd = open_at(walk.parent, walk.last, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
        error = fd < 0 ? errno : 0;
        if (error == 0) {
            while (flock(fd, LOCK_EX | LOCK_NB) != 0 && (error = errno) == EINTR) error = 0;
            if (error == EWOULDBLOCK) *busy = true, error = 0;
        }
        // Taken: the name must still be this file's, not one removed by
        // the holder before (whose lock would be no one's).
        bool same = false;
        // Say this run opened file number 12, and the holder removed it before letting go. The
        // name now gives number 15, or nothing, so same stays false and the loop starts again with
        // the file of that name.
        if (error == 0 && !*busy) {
            struct stat held, named;
            if (fstat(fd, &held) != 0) error = errno;
            else if (fstatat(walk.parent, walk.last, &named, AT_SYMLINK_NOFOLLOW) == 0)
                same = held.st_dev == named.st_dev && held.st_ino == named.st_ino;
            else if (errno != ENOENT) error = errno;
        }
        walk_end(walk);
        if (error != 0 || *busy) {
            if (fd >= 0) close(fd);
            return error;
        }
        if (same) {
            *lock = fd;
            return 0;
        }
        // Closing also gives up the lock on the file that lost its name.
        close(fd);
    }
}

}  // namespace rt
