// What pairlist_package needs of the system beside the files of every
// program: folders, the modes of files, whole paths.  The POSIX side
// only, which the Windows edition does not build: no Windows side stands
// behind these.
#pragma once

#include "runtime/files.h"

#include <cstdint>

namespace rt {

// What a path names, not following a link at its end (Kind::link).
int sys_kind(const char* path, Kind* kind);  // none, with 0, where nothing is there
int sys_make_folder(const char* path);       // a new folder; EEXIST where something is there
// A new folder of this run's own beside `path`, named as
// sys_create_temporary names its file; its name goes into name.
int sys_make_temporary_folder(const char* path, char* name, int size);
// The folder and all it holds, links removed as links, never followed
// (posix_folders.cpp, with the other walks of folders: folders.h).
int sys_remove_tree(const char* path);
int sys_file_size(Handle handle, std::uint64_t* size);
// The file's mode: readable by all, written by its owner, run by all.
int sys_make_executable(Handle handle);
// The mode of the file open as from (who may read, write and run it)
// given to the file open as to: a copy keeps what its original allowed.
int sys_copy_mode(Handle from, Handle to);
// Whether the file open as handle may be run by its owner.
int sys_is_executable(Handle handle, bool* executable);
// The names in the folder at path, "." and ".." left out, each ended by a
// NUL, one after the other into names (size bytes), in the system's order,
// and how many into count: 0, or the system's error number (ENOBUFS where
// they do not fit).
int sys_list_folder(const char* path, char* names, int size, int* count);
// The path with every link and "." and ".." resolved, into real (size
// bytes): 0, or the system's error number (ENOENT where it is not there).
int sys_real_path(const char* path, char* real, int size);
// The folder that holds the running program's own file, into folder (size
// bytes): 0, or the system's error number.
int sys_program_folder(char* folder, int size);

}  // namespace rt
