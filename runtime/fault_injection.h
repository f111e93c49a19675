// The project's own fault injection, for the tests of what a tool leaves
// when a call to the system fails or the process dies at it.  Only a build
// with the test suite (BUILD_TESTING, on the POSIX side) has it: there the
// environment variable PAIRLIST_FAULTS names calls to fail or to stop at,
// items apart by commas, each CALL:COUNT:WHAT:
//   CALL   rename (every rename, and every exchange that an exchange's
//          own fault leaves to be made), exchange (an exchange of two
//          names alone), write, sync, remove (a file, a link, a folder or
//          a tree: one call each)
//   COUNT  the call's number among those of its kind, from 1; * for each
//   WHAT   stop: the process ends by SIGKILL before the call is made, as a
//          power cut or kill -9 would end it; or an error number's name
//          (EIO, ENOSPC, EACCES, EPERM, EINVAL, EROFS, ENOSYS): the call
//          is not made and fails with it
// A released program (BUILD_TESTING off) has none of it: the calls below
// are constants there, and the variable is never read.  Even where it is
// read it can only take away: a call not made, or the process ended, each
// a thing that can happen to any run, which the tool must survive anyway.
#pragma once

#include <cstdint>

namespace rt {

enum class Call : std::uint8_t { rename, exchange, write, sync, remove };

#ifdef PAIRLIST_FAULT_INJECTION
// 0, or the error number the call is to fail with; never returns at a
// stop.  A PAIRLIST_FAULTS that does
// not read as above ends the run, one line and status 2.
int injected_fault(Call call);
#else
constexpr int injected_fault(Call) { return 0; }
#endif

}  // namespace rt
