// The legacy package as one flat zip, as DOMjudge imports a problem:
// problem.yaml at its root, the problem named after the zip's file name.
#pragma once

#include "tools/package/command_line.h"

namespace package {

// The zip's name is the problem folder's name and ".zip", and the rule of
// every file a tool writes at a name it is given lets it be written (never
// over one of the run's inputs, the tests or the plan): else the run ends
// before anything is read.
void refuse_bad_zip(const Settings& s, const char* const* inputs, int count);

// The problem folder as it now is, every file but those whose name starts
// with '.' (DOMjudge's .timelimit kept), in the order of their paths, at
// fixed times and with each one's mode (run by all, or not), into the zip
// s.zip, whole or not at all.  Says so when the folder's statement is only
// LaTeX, which DOMjudge does not read.
void write_zip(const Settings& s);

}  // namespace package
