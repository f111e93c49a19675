// The problem folder as one run holds it, and the exchange.  The folder is
// opened once, by the name given (it may be a link); everything below it
// is reached through its handle, part by part, never through a link
// (runtime/folders.h).  A lock in it keeps a second run out while this
// one works.  Everything new is written into a staging folder of its own
// inside it; each fixed place (data/, input_validators/pairlist/,
// problem.yaml and .timelimit where there are none) then takes its new
// part in one step, an exchange of the two names, so that it holds the
// old or the new at every moment.  A journal, on the device before the
// first step, names the steps, so that the next run puts back a half-done
// exchange of a run that was killed (or finishes one that was all done).
#pragma once

#include "tools/package/writing.h"
#include "runtime/files.h"

namespace package {

// The problem folder's lock file, journal, and staging folders' names.
inline constexpr const char* lock_name = ".pairlist_package.lock";
inline constexpr const char* journal_name = ".pairlist_package.journal";
inline constexpr const char* staging_prefix = ".pairlist_package";

// A neither-nor end: the exchange half done, and its undoing failed; the
// journal stays for the next run, which puts the old package back.
inline constexpr int unsettled_status = 3;

struct ProblemFolder {
    const char* name;  // as given, for the messages
    rt::Handle handle;
};

// The problem folder, made where it is not (a run that fails removes
// it), its lock taken (another run at work is refused), an exchange that
// an earlier run left half done put back or finished (one line says
// which), and the staging folders of earlier runs that were killed
// removed.  A name that is not a folder ends the run.
const ProblemFolder& open_problem_folder(const char* folder);

// The staging folder, made inside the problem folder: PROBLEM_DIR/
// .pairlist_package.PID.COUNT.tmp.  From here on a failure, or a stop
// from outside, removes it.
Path begin_staging();

// A part of the package staged (its name in the staging folder), and the
// place it takes in the problem folder.
struct Part {
    const char* staged;
    const char* place;
};
// The fixed places, the only ones a run (or a journal) puts a part into:
// data/ and the validator's folder, whose old part the new one replaces,
// and problem.yaml and .timelimit, written only where there are none.  A
// place another part of the package takes is one more line here.
inline constexpr Part data_part = {"data", "data"};
inline constexpr Part validator_part = {"pairlist", "input_validators/pairlist"};
inline constexpr Part problem_yaml_part = {"problem.yaml", "problem.yaml"};
inline constexpr Part timelimit_part = {"timelimit", ".timelimit"};
// A 2025-09 plan's: BAPCtools' generators/, and the .gitignore it would
// otherwise write itself.
inline constexpr Part generators_part = {"generators", "generators"};
inline constexpr Part gitignore_part = {"gitignore", ".gitignore"};
struct FixedPlace {
    Part part;
    bool replaces;  // an old part there; else only where there is none
};
inline constexpr FixedPlace fixed_places[] = {
    {data_part, true},      {validator_part, true},  {problem_yaml_part, false},
    {timelimit_part, false}, {generators_part, true}, {gitignore_part, false}};

// The parts (of the fixed ones) into their places, in order,
// input_validators/ made first where it is not; a failure puts every old part back and ends the run
// with status 2, a failure to put them back with unsettled_status.  Once
// all are in place, the old parts go with the staging folder, and the
// lock; the run then goes on to say what is left to say and ends with 0.
void put_in_place(const Part* parts, int count);

}  // namespace package
