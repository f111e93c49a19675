// The problem folder, its lock, the staging folder, and the exchange with
// its journal.  The journal is a few lines, the steps in their order:
//   pairlist_package journal
//   staging .pairlist_package.PID.COUNT.tmp
//   folder input_validators                  a folder this run makes
//   exchange data data DEVICE NUMBER         an old part there: the two trade names
//   place problem.yaml problem.yaml DEVICE NUMBER   none there: the new one moved in
//   end
// each step naming its place in the problem folder, its part's name in the
// staging folder and the identity of the new part, by which the next run
// tells what each place holds: where every place holds its new part the
// exchange was done and is kept; else each place that does gives it back
// and takes its old one again.  Where the file system has no exchange, the
// old part first goes aside as STAGED.old, and the journal's reading
// covers that too.  Every step goes through the problem folder's handle
// and the staging folder's, never through a link.
#include "tools/package/exchange.h"

#include "tools/package/folder_walk.h"

#include "runtime/error_text.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/folders.h"
#include "runtime/output.h"
#include "runtime/posix_files.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/stops.h"
#include "runtime/text.h"

#include <cerrno>

namespace package {

static ProblemFolder problem = {nullptr, -1};
static bool made_problem = false;  // this run made it: a failure removes it
static rt::Handle lock = -1;
static Path staging;               // PROBLEM_DIR/.pairlist_package.PID.COUNT.tmp
static const char* staging_name = nullptr;  // its last part
static bool staged = false;

// The end of a run that failed before its exchange: everything of its own
// removed, the problem folder too where it made it.
void give_up(int status) {
    if (staged) {
        const int code = rt::sys_remove_tree(staging.text);
        if (code != 0) rt::diagnose_failure("remove", staging.text, code);
    }
    if (lock >= 0) {
        const int code = rt::sys_remove_in(problem.handle, lock_name);
        if (code != 0) rt::diagnose_failure("remove", join({problem.name, lock_name}).text, code);
    }
    if (made_problem) {
        const int code = rt::sys_remove_tree(problem.name);
        if (code != 0) rt::diagnose_failure("remove", problem.name, code);
    }
    rt::sys_exit(status);
}

// ---- the journal ---------------------------------------------------------

static bool staging_folder_name(const char* name);

enum class How : std::uint8_t { folder, exchange, place };
struct Step {
    How how;
    Path place;   // in the problem folder
    Path staged;  // in the staging folder
    rt::FileIdentity identity;
};
static constexpr int most_steps = 8;
static Step steps[most_steps];
static int step_count = 0;
static Path journal_staging;  // the staging folder the journal names

static const char* const how_words[] = {"folder", "exchange", "place"};
static const char* const journal_start = "pairlist_package journal";

static bool same_identity(rt::FileIdentity a, rt::FileIdentity b) {
    return a.device == b.device && a.number == b.number;
}

// 0, or the failure reported and the journal removed: no step is taken.
static int write_journal() {
    rt::Handle file = -1;
    const Path journal = join({problem.name, journal_name});
    int code = rt::sys_create_in(problem.handle, journal_name, &file);
    if (code != 0) {
        rt::diagnose_failure("create", journal.text, code);
        return code;
    }
    char buffer[4096];
    rt::Output out = rt::output_start(file, buffer, sizeof buffer);
    rt::out_put_text(out, journal_start);
    rt::out_put_text(out, "\nstaging ");
    rt::out_put_text(out, staging_name);
    rt::out_put_text(out, "\n");
    for (int k = 0; k < step_count; k++) {
        rt::Text line = {};
        rt::text_add(line, how_words[int(steps[k].how)]);
        rt::text_add(line, " ");
        rt::text_add(line, steps[k].place.text);
        if (steps[k].how != How::folder) {
            rt::text_add(line, " ");
            rt::text_add(line, steps[k].staged.text);
            rt::text_add(line, " ");
            rt::text_add_count(line, steps[k].identity.device);
            rt::text_add(line, " ");
            rt::text_add_count(line, steps[k].identity.number);
        }
        rt::text_add(line, "\n");
        rt::out_put(out, line.bytes, line.length);
    }
    rt::out_put_text(out, "end\n");
    rt::out_flush(out);
    code = out.error;
    if (code == 0) code = rt::sys_sync(file);
    const int closed = rt::sys_close(file);
    if (code == 0) code = closed;
    if (code == 0) code = rt::sys_sync(problem.handle);
    if (code != 0) {
        rt::diagnose_failure("write", journal.text, code);
        const int removed = rt::sys_remove_in(problem.handle, journal_name);
        if (removed != 0) rt::diagnose_failure("remove", journal.text, removed);
    }
    return code;
}

// The next word of a line, from at: its bytes into word.
static bool next_word(const char*& at, Path& word) {
    while (*at == ' ') at++;
    int size = 0;
    while (*at != ' ' && *at != '\n' && *at != '\0' && size < path_size - 1) word.text[size++] = *at++;
    word.text[size] = '\0';
    return size > 0;
}

static bool next_count(const char*& at, std::uint64_t& count) {
    Path word = {};
    if (!next_word(at, word)) return false;
    count = 0;
    for (const char* digit = word.text; *digit != '\0'; digit++) {
        if (*digit < '0' || *digit > '9') return false;
        count = count * 10 + std::uint64_t(*digit - '0');
    }
    return true;
}

static bool same_word(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) a++, b++;
    return *a == *b;
}

// Whether a journal's step is one a run takes: a fixed part into its
// place (fixed_places), by an exchange only where it replaces an old one;
// or the folder of one of them.  A journal that names another is none of
// this program's: nothing that it names is moved.
static bool step_of_a_run(const Step& step) {
    for (const FixedPlace& fixed : fixed_places) {
        const char* place = fixed.part.place;
        if (step.how == How::folder) {
            // The place's folder: its name up to its last '/'.
            int size = 0;
            for (int k = 0; place[k] != '\0'; k++)
                if (place[k] == '/') size = k;
            bool same = size > 0 && rt::text_length(step.place.text) == size;
            for (int k = 0; same && k < size; k++) same = step.place.text[k] == place[k];
            if (same) return true;
        } else if (same_word(step.place.text, place) && same_word(step.staged.text, fixed.part.staged)) {
            return step.how == How::place || fixed.replaces;
        }
    }
    return false;
}

// The journal's steps into steps: true when it is whole (its end line
// there); false when it was cut off while it was written, before any
// step was taken.  One that is not a journal ends the run.
static bool read_journal(const Path& journal) {
    rt::Handle file = -1;
    must(rt::sys_open_read_in(problem.handle, journal_name, &file), "open", journal.text);
    static char text[8192];
    int size = 0;
    for (;;) {
        int got = 0;
        must(rt::sys_read(file, text + size, int(sizeof text) - 1 - size, &got), "read", journal.text);
        if (got == 0 || size + got == int(sizeof text) - 1) {
            size += got;
            break;
        }
        size += got;
    }
    must(rt::sys_close(file), "close", journal.text);
    text[size] = '\0';
    step_count = 0;
    bool whole = false;
    int line_number = 0;
    for (const char* line = text; *line != '\0' && !whole;) {
        const char* end = line;
        while (*end != '\n' && *end != '\0') end++;
        if (*end == '\0') break;  // a last line without its end: cut off
        const char* at = line;
        Path word = {};
        bool good = next_word(at, word);
        if (line_number == 0) {
            good = end - line == rt::text_length(journal_start);
            for (int k = 0; good && journal_start[k] != '\0'; k++) good = line[k] == journal_start[k];
            at = end;
        } else if (line_number == 1) {
            good = good && same_word(word.text, "staging") && next_word(at, journal_staging) &&
                   staging_folder_name(journal_staging.text);
        } else if (good && same_word(word.text, "end")) {
            whole = true;
        } else if (good && step_count < most_steps) {
            Step& step = steps[step_count];
            int how = -1;
            for (int k = 0; k < 3; k++)
                if (same_word(word.text, how_words[k])) how = k;
            step.how = How(how < 0 ? 0 : how);
            good = how >= 0 && next_word(at, step.place);
            if (good && step.how != How::folder)
                good = next_word(at, step.staged) && next_count(at, step.identity.device) &&
                       next_count(at, step.identity.number);
            good = good && step_of_a_run(step);
            step_count++;
        } else {
            good = false;
        }
        if (!good || at > end) refuse({journal.text, " is not the journal pairlist_package writes; nothing is written"},
                                      failed_status);
        line_number++;
        line = end + 1;
    }
    return whole;
}

// ---- the steps, and their undoing ------------------------------------------

// Where the system or the file system has no exchange of two names.
static bool no_exchange(int code) { return code == ENOSYS || code == EINVAL || code == ENOTSUP || code == EOPNOTSUPP; }

static Path in_problem(const char* name) { return join({problem.name, name}); }

// What name is in the folder (named so in a failure's line).
static rt::Kind kind_in(rt::Handle folder, const char* name, const char* named, rt::FileIdentity* identity) {
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity ignored = {};
    must(rt::sys_kind_in(folder, name, &kind, identity != nullptr ? identity : &ignored), "look at", named);
    return kind;
}

// The same, for the steps and their undoing, which must not end the run
// halfway: false, the failure reported, where the system cannot say.
static bool look(rt::Handle folder, const char* name, const char* named, rt::Kind* kind, rt::FileIdentity* identity) {
    const int code = rt::sys_kind_in(folder, name, kind, identity);
    if (code != 0) rt::diagnose_failure("look at", named, code);
    return code == 0;
}

// One step: 0, or the failure reported.
static int take_step(const Step& step, rt::Handle staging_folder) {
    const Path place = in_problem(step.place.text);
    int code = 0;
    if (step.how == How::folder) {
        code = rt::sys_make_folder_in(problem.handle, step.place.text);
        if (code != 0) rt::diagnose_failure("create", place.text, code);
        return code;
    }
    if (step.how == How::exchange) {
        code = rt::sys_exchange_in(staging_folder, step.staged.text, problem.handle, step.place.text);
        if (code == 0 || !no_exchange(code)) {
            if (code != 0) rt::diagnose_failure("exchange the new and the old", place.text, code);
            return code;
        }
        // No exchange here: the old part aside first, then the new one in.
        const Path aside = concat({step.staged.text, ".old"});
        code = rt::sys_move_in(problem.handle, step.place.text, staging_folder, aside.text);
        if (code != 0) {
            rt::diagnose_failure("move aside", place.text, code);
            return code;
        }
    }
    code = rt::sys_move_in(staging_folder, step.staged.text, problem.handle, step.place.text);
    if (code != 0) rt::diagnose_failure("move into place", place.text, code);
    return code;
}

// How many places hold their new part, and how many do not hold their
// old one (the new one, or none where the old went aside).
static int places_in_place(int* moved) {
    int count = 0;
    *moved = 0;
    for (int k = 0; k < step_count; k++) {
        if (steps[k].how == How::folder) continue;
        rt::FileIdentity identity = {};
        const rt::Kind kind = kind_in(problem.handle, steps[k].place.text, in_problem(steps[k].place.text).text, &identity);
        const bool in_place = kind != rt::Kind::none && same_identity(identity, steps[k].identity);
        count += in_place;
        *moved += in_place || (kind == rt::Kind::none && steps[k].how == How::exchange);
    }
    return count;
}

static int places_of_steps() {
    int count = 0;
    for (int k = 0; k < step_count; k++) count += steps[k].how != How::folder;
    return count;
}

// Each step undone, the last first, from what the places hold: a place
// that holds its new part gives it back to the staging folder and takes
// its old one again; a folder the run made goes where it is empty.
// False, each failure reported, where one is left undone.
static bool put_back(rt::Handle staging_folder, const char* staging_path) {
    bool all = true;
    for (int k = step_count - 1; k >= 0; k--) {
        const Step& step = steps[k];
        const Path place = in_problem(step.place.text);
        int code = 0;
        if (step.how == How::folder) {
            code = rt::sys_remove_folder_in(problem.handle, step.place.text);
            if (code != 0 && code != ENOENT && code != ENOTEMPTY && code != EEXIST) {
                rt::diagnose_failure("remove", place.text, code);
                all = false;
            }
            continue;
        }
        rt::FileIdentity identity = {}, ignored = {};
        rt::Kind kind = rt::Kind::none, staged_kind = rt::Kind::none, aside_kind = rt::Kind::none;
        const Path aside = concat({step.staged.text, ".old"});
        const Path staged = join({staging_path, step.staged.text});
        if (!look(problem.handle, step.place.text, place.text, &kind, &identity) ||
            !look(staging_folder, step.staged.text, staged.text, &staged_kind, &ignored)) {
            all = false;
            continue;
        }
        if (kind != rt::Kind::none && same_identity(identity, step.identity)) {
            if (step.how == How::exchange && staged_kind != rt::Kind::none) {
                // The old part under the staged name, by an exchange: exchanged back.
                code = rt::sys_exchange_in(staging_folder, step.staged.text, problem.handle, step.place.text);
                if (code == 0) continue;
                if (!no_exchange(code)) {
                    rt::diagnose_failure("exchange back", place.text, code);
                    all = false;
                    continue;
                }
                // No exchange here: the old part aside, as the step without one leaves it.
                code = rt::sys_move_in(staging_folder, step.staged.text, staging_folder, aside.text);
                if (code != 0) {
                    rt::diagnose_failure("move aside", staged.text, code);
                    all = false;
                    continue;
                }
            }
            code = rt::sys_move_in(problem.handle, step.place.text, staging_folder, step.staged.text);
            if (code != 0) {
                rt::diagnose_failure("move back", place.text, code);
                all = false;
                continue;
            }
            kind = rt::Kind::none;
        }
        // The old part, where it went aside, back in its place.
        if (step.how != How::exchange || kind != rt::Kind::none) continue;
        if (!look(staging_folder, aside.text, join({staging_path, aside.text}).text, &aside_kind, &ignored)) {
            all = false;
            continue;
        }
        if (aside_kind == rt::Kind::none) continue;
        code = rt::sys_move_in(staging_folder, aside.text, problem.handle, step.place.text);
        if (code != 0) {
            rt::diagnose_failure("put back", place.text, code);
            all = false;
        }
    }
    return all;
}

// The folders whose names the steps changed, down to the device: the
// problem folder, and input_validators/ where a step is in it.
static int sync_places() {
    int code = rt::sys_sync(problem.handle);
    for (int k = 0; k < step_count && code == 0; k++) {
        bool inner = false;
        for (const char* c = steps[k].place.text; *c != '\0'; c++) inner = inner || *c == '/';
        if (!inner || steps[k].how == How::folder) continue;
        Path folder = steps[k].place;
        int end = rt::text_length(folder.text);
        while (end > 0 && folder.text[end - 1] != '/') end--;
        folder.text[end - 1] = '\0';
        rt::Handle handle = -1;
        code = rt::sys_open_folder_in(problem.handle, folder.text, &handle);
        if (code == 0) {
            code = rt::sys_sync(handle);
            rt::sys_close(handle);
        }
    }
    return code;
}

// ---- the problem folder ----------------------------------------------------

// The journal an earlier run left: its exchange finished or undone, one
// line saying which, and the journal removed.
static void settle_journal() {
    const Path journal = in_problem(journal_name);
    if (kind_in(problem.handle, journal_name, journal.text, nullptr) == rt::Kind::none) return;
    if (read_journal(journal)) {
        rt::Handle staging_folder = -1;
        const Path staging_path = in_problem(journal_staging.text);
        const int opened = rt::sys_open_folder_in(problem.handle, journal_staging.text, &staging_folder);
        if (opened != 0 && opened != ENOENT) must(opened, "open", staging_path.text);
        // Without its staging folder nothing can go back: what stands stays.
        int moved = 0;
        const bool done = opened == ENOENT || places_in_place(&moved) == places_of_steps();
        if (!done && !put_back(staging_folder, staging_path.text)) {
            rt::Text line = {};
            rt::text_add(line, rt::program_name());
            rt::text_add(line, ": ");
            rt::text_add(line, problem.name);
            rt::text_add(line, ": the exchange an earlier run left half done cannot be put back (");
            rt::text_add(line, journal.text);
            rt::text_add(line, "); nothing is written");
            rt::diagnose(line);
            rt::sys_close(lock);
            rt::sys_exit(unsettled_status);
        }
        if (staging_folder >= 0) rt::sys_close(staging_folder);
        must(sync_places(), "write", problem.name);
        rt::Text line = {};
        rt::text_add(line, rt::program_name());
        rt::text_add(line, ": ");
        rt::text_add(line, problem.name);
        rt::text_add(line, done        ? ": an earlier run was stopped once its package was in place, which is kept"
                           : moved > 0 ? ": an earlier run was stopped while it put its package in place: the old one is put back"
                                       : ": an earlier run was stopped before it put its package in place: the old one stands");
        rt::diagnose(line);
    }
    must(rt::sys_remove_in(problem.handle, journal_name), "remove", journal.text);
    must(rt::sys_sync(problem.handle), "write", problem.name);
}

// A staging folder's name: .pairlist_package. then anything, then .tmp.
static bool staging_folder_name(const char* name) {
    const int prefix = rt::text_length(staging_prefix);
    for (int k = 0; k < prefix; k++)
        if (name[k] != staging_prefix[k]) return false;
    const int size = rt::text_length(name);
    return name[prefix] == '.' && size > prefix + 5 && name[size - 4] == '.' && name[size - 3] == 't' &&
           name[size - 2] == 'm' && name[size - 1] == 'p';
}

// The staging folders that runs killed before this one left (this run
// holds the lock: no other is at work).
static void remove_left_staging() {
    for (;;) {
        // The folder is listed anew after each removal: a listing does not
        // outlast a change of what it lists.
        Path left = {};
        auto first_staging = [&](const char* name, rt::Kind kind) {
            if (left.text[0] == '\0' && kind == rt::Kind::folder && staging_folder_name(name)) left = concat({name});
            return false;  // the problem folder's own entries only
        };
        walk_folder(problem.handle, "", problem.name, first_staging);
        if (left.text[0] == '\0') return;
        const int code = rt::sys_remove_tree_in(problem.handle, left.text);
        if (code != 0) {
            rt::Text line = {};
            rt::text_add(line, rt::program_name());
            rt::text_add(line, ": cannot remove ");
            rt::text_add(line, in_problem(left.text).text);
            rt::text_add(line, ", which a run that was stopped left: ");
            char reason[256];
            rt::text_add(line, rt::sys_error_text(code, reason, sizeof reason));
            rt::text_add(line, "; nothing is written");
            rt::diagnose(line);
            give_up(failed_status);
        }
    }
}

const ProblemFolder& open_problem_folder(const char* folder) {
    problem = {folder, -1};
    if (kind_of(folder) == rt::Kind::none) {
        must(rt::sys_make_folder(folder), "create", folder);
        made_problem = true;
        must(rt::sys_note_made(folder), "keep the name of", folder);
    }
    const int code = rt::sys_open_folder(folder, &problem.handle);
    if (code == ENOTDIR) refuse({folder, " is not a folder"}, failed_status);
    must(code, "open", folder);
    bool busy = false;
    const Path lock_path = in_problem(lock_name);
    must(rt::sys_lock_in(problem.handle, lock_name, &lock, &busy), "lock", lock_path.text);
    if (busy)
        refuse({folder, " is being written by another run of pairlist_package, which holds ", lock_path.text,
                "; nothing is written"},
               failed_status);
    must(rt::sys_note_made(lock_path.text), "keep the name of", lock_path.text);
    settle_journal();
    remove_left_staging();
    return problem;
}

Path begin_staging() {
    must(rt::sys_make_temporary_folder(in_problem(staging_prefix).text, staging.text, path_size), "create a folder in",
         problem.name);
    staged = true;
    must(rt::sys_note_made(staging.text), "keep the name of", staging.text);
    staging_name = staging.text + rt::text_length(problem.name) + 1;
    return staging;
}

void put_in_place(const Part* parts, int count) {
    rt::Handle staging_folder = -1;
    must(rt::sys_open_folder_in(problem.handle, staging_name, &staging_folder), "open", staging.text);
    step_count = 0;
    for (int k = 0; k < count; k++) {
        // input_validators/ first, where a part goes into it and it is not there.
        const char* slash = nullptr;
        for (const char* c = parts[k].place; *c != '\0'; c++)
            if (*c == '/') slash = c;
        if (slash != nullptr) {
            Path folder = concat({parts[k].place});
            folder.text[slash - parts[k].place] = '\0';
            bool listed = false;
            for (int j = 0; j < step_count; j++) listed = listed || same_word(steps[j].place.text, folder.text);
            if (!listed && kind_in(problem.handle, folder.text, in_problem(folder.text).text, nullptr) == rt::Kind::none)
                steps[step_count++] = {How::folder, folder, {}, {}};
        }
        Step& step = steps[step_count++];
        step.place = concat({parts[k].place});
        step.staged = concat({parts[k].staged});
        const rt::Kind old = kind_in(problem.handle, parts[k].place, in_problem(parts[k].place).text, nullptr);
        step.how = old == rt::Kind::none ? How::place : How::exchange;
        kind_in(staging_folder, parts[k].staged, join({staging.text, parts[k].staged}).text, &step.identity);
    }

    // From the journal on, the steps are not cut apart by a stop from
    // outside, and a stop no longer removes what the staging folder holds,
    // which becomes the old parts step by step.
    rt::sys_hold_stops();
    if (write_journal() != 0) give_up(failed_status);
    bool taken = true;
    for (int k = 0; k < step_count && taken; k++) taken = take_step(steps[k], staging_folder) == 0;
    int synced = taken ? sync_places() : 0;
    if (synced != 0) rt::diagnose_failure("write", problem.name, synced);
    if (!taken || synced != 0) {
        if (!put_back(staging_folder, staging.text)) {
            rt::Text line = {};
            rt::text_add(line, rt::program_name());
            rt::text_add(line, ": ");
            rt::text_add(line, problem.name);
            rt::text_add(line, " holds parts of the old package and of the new: the next run puts the old one back (");
            rt::text_add(line, in_problem(journal_name).text);
            rt::text_add(line, ")");
            rt::diagnose(line);
            rt::sys_exit(unsettled_status);
        }
        rt::sys_close(staging_folder);
        const int code = rt::sys_remove_in(problem.handle, journal_name);
        if (code != 0) rt::diagnose_failure("remove", in_problem(journal_name).text, code);
        rt::Text line = {};
        rt::text_add(line, rt::program_name());
        rt::text_add(line, ": the old package stands; nothing is written");
        rt::diagnose(line);
        give_up(failed_status);
    }
    rt::sys_close(staging_folder);

    // Done: the journal goes, and with it the way back.  What is left to
    // clean up is said, but the new package stands, and says so.
    rt::sys_forget_made();
    staged = false;
    made_problem = false;
    const Path journal = in_problem(journal_name);
    int code = rt::sys_remove_in(problem.handle, journal_name);
    if (code == 0) code = rt::sys_sync(problem.handle);
    if (code != 0) rt::diagnose_failure("remove", journal.text, code);
    code = rt::sys_remove_tree(staging.text);
    if (code != 0) {
        rt::Text line = {};
        rt::text_add(line, rt::program_name());
        rt::text_add(line, ": the package is in place, but the old one is left in ");
        rt::text_add(line, staging.text);
        rt::text_add(line, " (");
        char reason[256];
        rt::text_add(line, rt::sys_error_text(code, reason, sizeof reason));
        rt::text_add(line, "), which the next run removes");
        rt::diagnose(line);
    }
    code = rt::sys_remove_in(problem.handle, lock_name);
    if (code != 0) rt::diagnose_failure("remove", in_problem(lock_name).text, code);
    rt::sys_close(lock);
    lock = -1;
}

}  // namespace package
