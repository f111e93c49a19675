// pairlist_package: puts a task's tests into a problem folder of the ICPC
// problem-package format (legacy, or 2025-09) that the judges' tools take
// as it is: each test checked as pairlist_validate checks it under the
// task's words, written with LF line ends, with its picture, what it is
// and the solution's answer; the samples; the input validator, shipped
// and as sources, with the words where the format passes them; for
// 2025-09 the invalid inputs the words reject; problem.yaml where there is
// none.  With no test named, the test set installed or built beside the
// program.
//
// Everything is written into a staging folder inside PROBLEM_DIR, which
// takes the place of data/ and input_validators/pairlist/ only when all of
// it is written (exchange.h): a failure leaves the old folder as it was.
// It never rewrites problem.yaml, the statement or the submissions, and it
// refuses a data/ it did not write (the mark data/.pairlist_package)
// unless --force.  The same tests and options give the same bytes (but
// for a new 2025-09 problem.yaml's uuid, drawn at random).
// Exit status: 0 the package written, 1 a test invalid under the words
// given, 2 anything else (a wrong command line or name, a file that
// cannot be read or written, a solution that failed).
#include "validator/package/answers.h"
#include "validator/package/command_line.h"
#include "validator/package/exchange.h"
#include "validator/package/names.h"
#include "validator/package/plan.h"
#include "validator/package/problem_yaml.h"
#include "validator/package/tests.h"
#include "validator/package/testset.h"
#include "validator/package/validator_folder.h"
#include "validator/package/writing.h"
#include "validator/package/zip.h"

#include "validator/check/task_words.h"

#include "runtime/runtime.h"

using namespace package;

static const char* const marker_name = ".pairlist_package";
static const char* const marker_text =
    "This data/ was written by pairlist_package, which replaces it whole when it runs again.\n";

// Whether path is a link whose end is a folder: the problem folder may
// be given as one.
static bool links_to_folder(const char* path) {
    char real[path_size];
    return rt::sys_real_path(path, real, path_size) == 0 && kind_of(real) == rt::Kind::folder;
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    rt::Given words_given[validator::word::count];
    int tests = 0;
    const Settings s = read_settings(argc, argv, words_given, &tests);
    const Words words = validator_words_of(words_given);
    const char* const* test_paths = argv + 1;
    if (s.plan != nullptr) tests = read_plan(s.plan, &test_paths);
    else if (tests == 0) tests = testset_beside_program(&test_paths);
    refuse_bad_test_names(test_paths, tests, s);
    refuse_bad_folder_name(s.folder);
    if (s.plan != nullptr) refuse_bad_zip(s, &s.plan, 1);
    else refuse_bad_zip(s, test_paths, tests);

    // The problem folder, made where it is not; a data/ not of ours is
    // refused.
    const char* folder = s.folder;
    const rt::Kind folder_kind = kind_of(folder);
    if (folder_kind == rt::Kind::none) must(rt::sys_make_folder(folder), "create", folder);
    else if (folder_kind != rt::Kind::folder && !links_to_folder(folder)) refuse({folder, " is not a folder"}, failed_status);
    const Path data = join({folder, "data"});
    const Path problem_yaml = join({folder, "problem.yaml"});
    const Path timelimit = join({folder, ".timelimit"});
    if (kind_of(data.text) != rt::Kind::none && !s.force && kind_of(join({data.text, marker_name}).text) != rt::Kind::file)
        refuse({data.text, " was not written by pairlist_package; --force replaces it"}, failed_status);

    // problem.yaml and .timelimit only where there are none; else what
    // of them differs from the options is said once the package is written.
    const bool new_problem_yaml = kind_of(problem_yaml.text) == rt::Kind::none;
    const bool new_timelimit = timelimit_wanted(s) && kind_of(timelimit.text) == rt::Kind::none;
    const rt::Text yaml_differs = new_problem_yaml ? rt::Text{} : compare_problem_yaml(problem_yaml, s);
    const rt::Text timelimit_differs =
        timelimit_wanted(s) && !new_timelimit ? compare_timelimit(timelimit, s) : rt::Text{};

    const Path staging = begin_staging(folder);
    if (s.plan != nullptr) make_plan_tests(join({staging.text, "plan"}), words, &test_paths);
    const Path new_data = join({staging.text, "data"});
    write_test_data(new_data, test_paths, tests, s, words);
    write_text(join({new_data.text, marker_name}), marker_text, false);
    const Path new_validator = join({staging.text, validator_name});
    write_validator(new_validator, words);

    const Path staged_problem_yaml = join({staging.text, "problem.yaml"});
    if (new_problem_yaml) write_problem_yaml(staged_problem_yaml, folder_name_of(folder).text, s);
    const Path staged_timelimit = join({staging.text, "timelimit"});
    if (new_timelimit) write_timelimit(staged_timelimit, s);

    const Path validators = join({folder, "input_validators"});
    Part parts[4] = {};
    int count = 0;
    parts[count++] = {new_data, data, "old-data"};
    parts[count++] = {new_validator, join({validators.text, validator_name}), "old-validator"};
    if (new_problem_yaml) parts[count++] = {staged_problem_yaml, problem_yaml, nullptr};
    if (new_timelimit) parts[count++] = {staged_timelimit, timelimit, nullptr};
    put_in_place(validators, parts, count);
    write_zip(s);

    if (yaml_differs.length > 0) rt::diagnose(yaml_differs);
    if (timelimit_differs.length > 0) rt::diagnose(timelimit_differs);
    if (s.no_answers) note_no_answers();
    return 0;
}
