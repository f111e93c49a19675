// The parts a run replaces, looked at through the problem folder's handle
// (runtime/folders.h), a link never followed: what they hold against what
// this program wrote there, and whether this user may remove what they
// hold once they are replaced (a folder made read-only would leave the old
// part behind, the new one in place).
#include "tools/package/own_parts.h"

#include "tools/package/folder_walk.h"
#include "tools/package/generators_folder.h"

#include "tools/package/validator_folder.h"

#include "check/test_file.h"

#include "runtime/files.h"
#include "runtime/folders.h"
#include "runtime/posix_files.h"
#include "runtime/text.h"

#include <algorithm>

namespace package {

// data/'s list starts with this line.  1.0.0 wrote a line alone ("This
// data/ was written by pairlist_package, which replaces it whole when it
// runs again."), the mark of a data/ that is replaced whole, as 1.0.0 did.
static const char* const list_start =
    "This data/ was written by pairlist_package, which replaces it when it runs again; "
    "it holds what follows, and anything else is someone else's.\n";

// The paths below a folder, in room taken once.
struct Names {
    char* text;
    std::uint64_t used;
    const char** at;
    std::int64_t count;
};
static constexpr std::uint64_t names_room = std::uint64_t(16) << 20;
static constexpr std::int64_t most_names = std::int64_t(1) << 18;

static Names take_names() {
    return {take_memory(names_room, "the names of the package's files"), 0,
            reinterpret_cast<const char**>(take_memory(most_names * sizeof(const char*), "the names of the package's files")),
            0};
}

static void add_name(Names& names, const char* path, bool folder) {
    std::uint64_t size = std::uint64_t(rt::text_length(path));
    if (names.used + size + 2 > names_room || names.count == most_names)
        refuse({"too many files in the package, at ", path}, failed_status);
    char* at = names.text + names.used;
    for (std::uint64_t k = 0; k < size; k++) at[k] = path[k];
    if (folder) at[size++] = '/';
    at[size] = '\0';
    names.at[names.count++] = at;
    names.used += size + 1;
}

static bool before(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

static bool listed(const Names& names, const char* name) {
    const char** end = names.at + names.count;
    const char** found = std::lower_bound(names.at, end, name, before);
    return found != end && !before(name, *found);
}


void write_data_list(const Path& data, const Path& into) {
    rt::Handle top = -1;
    must(rt::sys_open_folder(data.text, &top), "open", data.text);
    Names names = take_names();
    auto list = [&names](const char* path, rt::Kind kind) {
        add_name(names, path, kind == rt::Kind::folder);
        return true;
    };
    walk_folder(top, "", data.text, list);
    must(rt::sys_close(top), "close", data.text);
    std::sort(names.at, names.at + names.count, before);
    const Path path = join({into.text, data_list_name});
    open_file(path);
    put(list_start);
    for (std::int64_t k = 0; k < names.count; k++) {
        put(names.at[k]);
        put("\n");
    }
    close_file(path, false);
}

// What a refused part holds that this program did not write, named in
// the order of their bytes: the first few, and how many more.
[[noreturn]] static void refuse_extras(const char* part, Names& extras) {
    std::sort(extras.at, extras.at + extras.count, before);
    rt::Text line = {};
    for (std::int64_t k = 0; k < extras.count && k < 4; k++) {
        if (k > 0) rt::text_add(line, ", ");
        rt::text_add(line, extras.at[k]);
    }
    if (extras.count > 4) {
        rt::text_add(line, ", and ");
        rt::text_add_int64(line, extras.count - 4);
        rt::text_add(line, " more");
    }
    line.bytes[line.length < int(sizeof line.bytes) ? line.length : int(sizeof line.bytes) - 1] = '\0';
    refuse({part, " holds what pairlist_package did not write: ", line.bytes, "; --force replaces it all"},
           failed_status);
}

// Every folder of the part, and the part itself, one that this user may
// change: where one is not, its old files would stay once it is replaced.
static void refuse_fixed(rt::Handle problem, const char* part, const char* named, const char* what) {
    bool may = false;
    must(rt::sys_may_change_in(problem, part, &may), "look at", named);
    if (!may) refuse({named, " may not be changed by this user, so the old ", what, " would stay once replaced; nothing is written"}, failed_status);
}

// data/'s list, where it has one, into names: 0 when there is none, 1
// for the mark alone, 2 for a list.
static int read_data_list(rt::Handle data, const char* shown, Names& names) {
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity identity = {};
    const Path path = join({shown, data_list_name});
    must(rt::sys_kind_in(data, data_list_name, &kind, &identity), "look at", path.text);
    if (kind != rt::Kind::file) return 0;
    rt::Handle in = -1;
    must(rt::sys_open_read_in(data, data_list_name, &in), "open", path.text);
    std::uint64_t size = 0;
    must(rt::sys_file_size(in, &size), "read", path.text);
    char* text = take_memory(size + 1, path.text);
    std::uint64_t at = 0;
    for (;;) {
        int got = 0;
        const std::uint64_t left = size - at;
        must(rt::sys_read(in, text + at, left < input_block ? int(left) : input_block, &got), "read", path.text);
        if (got == 0 || (at += std::uint64_t(got)) == size) break;
    }
    must(rt::sys_close(in), "close", path.text);
    text[at] = '\0';
    const int start = rt::text_length(list_start);
    for (int k = 0; k < start; k++)
        if (text[k] != list_start[k]) return 1;
    for (char* line = text + start; *line != '\0';) {
        char* end = line;
        while (*end != '\n' && *end != '\0') end++;
        const bool last = *end == '\0';
        *end = '\0';
        if (*line != '\0') {
            if (names.count == most_names) refuse({path.text, " lists too many files"}, failed_status);
            names.at[names.count++] = line;
        }
        line = last ? end : end + 1;
    }
    std::sort(names.at, names.at + names.count, before);
    return 2;
}

// Whether the folder's run is this program's, by its first bytes.
static bool own_run_script(rt::Handle folder, const char* shown) {
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity identity = {};
    const Path path = join({shown, "run"});
    must(rt::sys_kind_in(folder, "run", &kind, &identity), "look at", path.text);
    if (kind != rt::Kind::file) return false;
    rt::Handle in = -1;
    must(rt::sys_open_read_in(folder, "run", &in), "open", path.text);
    const char* start = run_script_first_bytes();
    const int size = rt::text_length(start);
    char head[512];
    int have = 0;
    for (int got = 1; have < size && got > 0;) {
        must(rt::sys_read(in, head + have, size - have, &got), "read", path.text);
        have += got;
    }
    must(rt::sys_close(in), "close", path.text);
    for (int k = 0; k < size; k++)
        if (k >= have || head[k] != start[k]) return false;
    return true;
}

// What stands at a part of the problem folder that the package replaces
// whole (data/, the validator's folder, generators/), looked at without
// following a link; shown is its name as a message gives it.
static rt::Kind kind_of_part(const ProblemFolder& problem, const char* name, const Path& shown) {
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity identity = {};
    must(rt::sys_kind_in(problem.handle, name, &kind, &identity), "look at", shown.text);
    return kind;
}

// Such a part that is there: a folder is opened into *top (true); a link
// or anything else is the package's to replace only under --force,
// refused without it, and nothing to look into with it (false).
static bool open_part(const ProblemFolder& problem, const char* name, const Path& shown, rt::Kind kind, bool force,
                      rt::Handle* top) {
    if (kind == rt::Kind::link && !force)
        refuse({shown.text, " is a link, which pairlist_package did not write; --force replaces the link, never what "
                            "it points to"},
               failed_status);
    if (kind != rt::Kind::folder) {
        if (!force) refuse({shown.text, " was not written by pairlist_package; --force replaces it"}, failed_status);
        return false;
    }
    must(rt::sys_open_folder_in(problem.handle, name, top), "open", shown.text);
    return true;
}

static void look_at_data(const ProblemFolder& problem, bool force) {
    const Path data = join({problem.name, "data"});
    const rt::Kind kind = kind_of_part(problem, "data", data);
    if (kind == rt::Kind::none) return;
    rt::Handle top = -1;
    if (!open_part(problem, "data", data, kind, force, &top)) return;
    Names names = take_names();
    int list = read_data_list(top, data.text, names);
    if (list == 0) {
        // A 2025-09 plan's list, in generators/ (an earlier run's, in data/,
        // is read above).
        const Path shown = join({problem.name, generators_folder_name});
        if (kind_of_part(problem, generators_folder_name, shown) == rt::Kind::folder) {
            rt::Handle folder = -1;
            must(rt::sys_open_folder_in(problem.handle, generators_folder_name, &folder), "open", shown.text);
            list = read_data_list(folder, shown.text, names);
            must(rt::sys_close(folder), "close", shown.text);
        }
    }
    if (list == 0 && !force) refuse({data.text, " was not written by pairlist_package; --force replaces it"}, failed_status);
    refuse_fixed(problem.handle, "data", data.text, "data/");
    Names extras = take_names();
    auto look = [&](const char* path, rt::Kind entry) {
        if (validator::same_text(path, data_list_name)) return false;
        if (list == 2 && !force) {
            const Path name = entry == rt::Kind::folder ? concat({path, "/"}) : concat({path});
            if (!listed(names, name.text)) {
                add_name(extras, path, entry == rt::Kind::folder);
                return false;
            }
        }
        if (entry == rt::Kind::folder) refuse_fixed(top, path, join({data.text, path}).text, "data/");
        return true;
    };
    walk_folder(top, "", data.text, look);
    must(rt::sys_close(top), "close", data.text);
    if (extras.count > 0) refuse_extras(data.text, extras);
}

static void look_at_validator(const ProblemFolder& problem, bool force) {
    const Path validators = join({problem.name, "input_validators"});
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity identity = {};
    must(rt::sys_kind_in(problem.handle, "input_validators", &kind, &identity), "look at", validators.text);
    if (kind == rt::Kind::none) return;
    if (kind == rt::Kind::link)
        refuse({validators.text, " is a link, and pairlist_package writes nothing through a link: make it a folder of "
                                 "the problem's own"},
               failed_status);
    if (kind != rt::Kind::folder) refuse({validators.text, " is not a folder"}, failed_status);
    const Path name = concat({"input_validators/", validator_name});
    const Path folder = join({problem.name, name.text});
    kind = kind_of_part(problem, name.text, folder);
    if (kind == rt::Kind::none) return;
    rt::Handle top = -1;
    if (!open_part(problem, name.text, folder, kind, force, &top)) return;
    if (!force && !own_run_script(top, folder.text))
        refuse({folder.text, " was not written by pairlist_package; --force replaces it"}, failed_status);
    refuse_fixed(problem.handle, name.text, folder.text, "validator's folder");
    Names extras = take_names();
    auto look = [&](const char* path, rt::Kind entry) {
        bool top_level = true;
        for (const char* c = path; *c != '\0'; c++) top_level = top_level && *c != '/';
        if (top_level && !force && !own_validator_name(path, entry)) {
            add_name(extras, path, entry == rt::Kind::folder);
            return false;
        }
        if (entry == rt::Kind::folder) refuse_fixed(top, path, join({folder.text, path}).text, "validator's folder");
        return true;
    };
    walk_folder(top, "", folder.text, look);
    must(rt::sys_close(top), "close", folder.text);
    if (extras.count > 0) refuse_extras(folder.text, extras);
}

static void look_at_generators(const ProblemFolder& problem, bool force, bool generators) {
    const Path folder = join({problem.name, generators_folder_name});
    const rt::Kind kind = kind_of_part(problem, generators_folder_name, folder);
    if (kind == rt::Kind::none) return;
    if (!generators)
        refuse({folder.text, " is there, and this package has none (only a 2025-09 --plan package has one); remove it "
                             "first, or give --plan with --package-format 2025-09"},
               failed_status);
    rt::Handle top = -1;
    if (!open_part(problem, generators_folder_name, folder, kind, force, &top)) return;
    Names unused = take_names();
    if (!force && read_data_list(top, folder.text, unused) != 2)
        refuse({folder.text, " was not written by pairlist_package; --force replaces it"}, failed_status);
    refuse_fixed(problem.handle, generators_folder_name, folder.text, "generators/");
    Names extras = take_names();
    auto look = [&](const char* path, rt::Kind entry) {
        if (!force && !own_generators_name(path, entry)) {
            add_name(extras, path, entry == rt::Kind::folder);
            return false;
        }
        if (entry == rt::Kind::folder) refuse_fixed(top, path, join({folder.text, path}).text, "generators/");
        return true;
    };
    walk_folder(top, "", folder.text, look);
    must(rt::sys_close(top), "close", folder.text);
    if (extras.count > 0) refuse_extras(folder.text, extras);
}

void refuse_parts_not_own(const ProblemFolder& problem, bool force, bool generators) {
    look_at_data(problem, force);
    look_at_validator(problem, force);
    look_at_generators(problem, force, generators);
}

}  // namespace package
