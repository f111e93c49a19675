// A folder a tool writes into, reached once by its name and from then on
// by its handle: every name below it is walked one part at a time, and a
// link at any part is never followed (ELOOP, or ENOTDIR, where one is), so
// that nothing done through these reaches past the folder, whatever links
// stand inside it.  The folder itself may be a link: its name is the
// user's.  The POSIX side only: what pairlist_package needs, which the
// Windows edition does not build.
#pragma once

#include "runtime/files.h"

namespace rt {

// The folder at path, links followed: 0 and a handle to close.
int sys_open_folder(const char* path, Handle* folder);

// Below a folder's handle, name is one part or several joined by '/'; none
// of them is a link, and none is "." or "..".

// A folder below: 0 and a handle to close.
int sys_open_folder_in(Handle folder, const char* name, Handle* inner);
// What name is, a link at its end not followed (Kind::link): 0 and its
// kind (none where nothing is there) and, where it is something, its
// identity.
int sys_kind_in(Handle folder, const char* name, Kind* kind, FileIdentity* identity);
int sys_make_folder_in(Handle folder, const char* name);  // EEXIST where something is there
// A new file, never one that was there: 0 and a handle to close.
int sys_create_in(Handle folder, const char* name, Handle* file);
int sys_open_read_in(Handle folder, const char* name, Handle* file);
// A file or a link removed (a link as itself).
int sys_remove_in(Handle folder, const char* name);
// A folder and all it holds (a link as itself), or a file.
int sys_remove_tree_in(Handle folder, const char* name);
// An empty folder: ENOTEMPTY (or EEXIST) where it holds anything.
int sys_remove_folder_in(Handle folder, const char* name);

// The two names' files or folders trade places in one step, so that each
// name holds the one or the other at every moment: 0, or the system's
// error number, ENOSYS, EINVAL or ENOTSUP where the system or the file
// system has no such step.
int sys_exchange_in(Handle from_folder, const char* from, Handle to_folder, const char* to);
// The file or folder from takes the name to, where nothing has it (in one
// step where the system can see to that, else a plain rename).
int sys_move_in(Handle from_folder, const char* from, Handle to_folder, const char* to);

// Whether this process may add and remove names in the folder (it may
// write and search it): 0 and the answer.
int sys_may_change_in(Handle folder, const char* name, bool* may);

// The names in a folder below (name "." for the folder itself), one at a
// time, without "." and "..": sys_entries_next gives 0 and the next
// name, with its kind, a link not followed, until *done.  The name stays
// until the next call.
struct Entries {
    void* stream;
    Handle folder;
};
int sys_entries_open(Handle folder, const char* name, Entries* entries);
int sys_entries_next(Entries* entries, const char** name, Kind* kind, bool* done);
void sys_entries_close(Entries* entries);

// The lock file name in the folder (made where it is not, never through a
// link) taken for this process alone, without waiting: 0 and its handle,
// which holds the lock until it is closed or the process ends; or 0 with
// *busy where another process holds it.  A lock file that another holder
// removed while this one waited is not taken: the lock is taken on the
// file the name has.
int sys_lock_in(Handle folder, const char* name, Handle* lock, bool* busy);

}  // namespace rt
