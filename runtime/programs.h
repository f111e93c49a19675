// Running another program and waiting for it (the POSIX side only, for
// pairlist_package's answers).
#pragma once

#include "runtime/files.h"

namespace rt {

// Runs the program at path (no shell, no search of PATH) with the one
// argument path, standard input from in and standard output into out,
// standard error the caller's, in a process group of its own, and waits
// for it, at most seconds (0: as long as it runs): 0 and how it ended
// (its exit status, or the signal that ended it, the other 0), or the
// system's error number when it could not be started.  A program still
// running at the limit is ended with its group (what it started too), and
// timed_out says so.
struct RunEnd {
    int status;
    int signal;
    bool timed_out;
};
int sys_run(const char* path, Handle in, Handle out, int seconds, RunEnd* end);
// The same with the argument list arguments (its first the program's
// name, null at its end), each handed over as it is: no shell between.
int sys_run_with(const char* path, const char* const* arguments, Handle in, Handle out, int seconds, RunEnd* end);

}  // namespace rt
