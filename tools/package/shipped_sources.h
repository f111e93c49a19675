// A program's folder in the package, as a judge builds it: the static
// program beside its sources, named flat, and a build script that keeps
// the program where it runs and compiles the sources where it does not.
// The validator's folder and the generator's are both written so.
#pragma once

#include "tools/package/writing.h"

namespace package {

struct ShippedProgram {
    const char* name;  // the program, "pairlist_validate"
    // Its sources, listed in sources.txt, in the first of these folders
    // above this program's: installed, or written by the build.
    const char* source_places[2];
    // The first parts of its sources' flat names (a folder of the project
    // and '.'), those of earlier versions too; null-ended.
    const char* const* flat_prefixes;
};

// The program's sources from their list, each flat (its path with '.'
// for '/') in folder, and its build script, folder/build.
void write_sources_and_build(const Path& folder, const ShippedProgram& program);

// A name at the top of such a folder this program writes (run, build,
// README, the program, a source's flat name), or one its build makes
// (src/, PROGRAM.new).
bool own_shipped_name(const char* name, rt::Kind kind, const ShippedProgram& program);

// The folder its build lays the sources out in, whatever lies below it.
inline constexpr const char* shipped_sources_folder = "src";

}  // namespace package
