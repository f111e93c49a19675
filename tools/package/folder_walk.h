// A walk over a folder of the problem's, through the handle it was opened
// by: every name below it read as the system lists it, no link followed.
#pragma once

#include "tools/package/writing.h"

#include "runtime/files.h"
#include "runtime/folders.h"

namespace package {

// Each entry below the folder top (below: a path from it, "" for top
// itself) handed to visit with its path from top and its kind; visit says
// whether to go into a folder.
template <typename Visit>
inline void walk_folder(rt::Handle top, const char* below, const char* shown, Visit& visit) {
    const Path named = below[0] != '\0' ? join({shown, below}) : concat({shown});
    rt::Entries entries = {};
    must(rt::sys_entries_open(top, below[0] != '\0' ? below : ".", &entries), "read", named.text);
    for (;;) {
        const char* name = nullptr;
        rt::Kind kind = rt::Kind::none;
        bool done = false;
        const int code = rt::sys_entries_next(&entries, &name, &kind, &done);
        if (code != 0) {
            rt::sys_entries_close(&entries);
            must(code, "read", named.text);
        }
        if (done) break;
        const Path path = below[0] != '\0' ? join({below, name}) : concat({name});
        if (visit(path.text, kind) && kind == rt::Kind::folder) walk_folder(top, path.text, shown, visit);
    }
    rt::sys_entries_close(&entries);
}

}  // namespace package
