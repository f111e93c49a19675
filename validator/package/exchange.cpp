// Each step of the exchange is a rename, undone in reverse order when a
// later one fails: the old parts into the staging folder, the new ones in
// their places.
#include "validator/package/exchange.h"

namespace package {

static char staging[path_size];
static bool staged = false;
static const char* const staging_prefix = ".pairlist_package";

void give_up(int status) {
    if (staged) {
        const int code = rt::sys_remove_tree(staging);
        if (code != 0) rt::diagnose_failure("remove", staging, code);
    }
    rt::sys_exit(status);
}

Path begin_staging(const char* folder) {
    must(rt::sys_make_temporary_folder(join({folder, staging_prefix}).text, staging, path_size), "create a folder in",
         folder);
    staged = true;
    return concat({staging});
}

struct Step {
    Path from;
    Path to;
};

static bool exchange(const Step* steps, int count) {
    for (int k = 0; k < count; k++) {
        const int code = rt::sys_rename(steps[k].from.text, steps[k].to.text);
        if (code == 0) continue;
        rt::diagnose_failure("rename", steps[k].from.text, code);
        for (int back = k - 1; back >= 0; back--) {
            const int undone = rt::sys_rename(steps[back].to.text, steps[back].from.text);
            if (undone != 0) rt::diagnose_failure("rename back", steps[back].to.text, undone);
        }
        return false;
    }
    return true;
}

void put_in_place(const Path& validators, const Part* parts, int count) {
    const bool made_validators = kind_of(validators.text) == rt::Kind::none;
    if (made_validators) must(rt::sys_make_folder(validators.text), "create", validators.text);
    Step steps[16] = {};
    int used = 0;
    for (int k = 0; k < count; k++) {
        if (parts[k].aside != nullptr && kind_of(parts[k].place.text) != rt::Kind::none)
            steps[used++] = {parts[k].place, join({staging, parts[k].aside})};
        steps[used++] = {parts[k].staged, parts[k].place};
    }
    if (!exchange(steps, used)) {
        if (made_validators) rt::sys_remove_tree(validators.text);
        give_up(failed_status);
    }
    // The old ones go with the staging folder.
    staged = false;
    must(rt::sys_remove_tree(staging), "remove", staging);
}

}  // namespace package
