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
// Everything is written into a staging folder inside PROBLEM_DIR, and
// each fixed place takes its new part in one step only when all of it is
// written (exchange.h): a failure, or a stop, leaves the old package as it
// was.  Nothing is written or removed but inside PROBLEM_DIR, and never
// through a link below it.  It never rewrites problem.yaml, the statement
// or the submissions, and it refuses a data/ or an
// input_validators/pairlist/ it did not write, or one that holds more than
// it wrote, unless --force (own_parts.h).  The same tests and options
// give the same bytes (but for a new 2025-09 problem.yaml's uuid, drawn at
// random).
// Exit status: 0 the new package in place, 1 a test invalid under the
// words given, 2 anything else (a wrong command line or name, a refused
// folder, a file that cannot be read or written, a solution that failed),
// the old package in place; 3 the exchange cut off and not put back, which
// the next run puts back.
#include "tools/package/answers.h"
#include "tools/package/command_line.h"
#include "tools/package/exchange.h"
#include "tools/package/generators_folder.h"
#include "tools/package/invalid_inputs.h"
#include "tools/package/names.h"
#include "tools/package/own_parts.h"
#include "tools/package/plan.h"
#include "tools/package/problem_yaml.h"
#include "tools/package/tests.h"
#include "tools/package/testset.h"
#include "tools/package/validator_folder.h"
#include "tools/package/writing.h"
#include "tools/package/zip.h"

#include "check/task_words.h"

#include "runtime/files.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"

using namespace package;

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

    // The problem folder, made where it is not, and held by this run; its
    // parts that are not this program's refused.
    const char* folder = s.folder;
    const ProblemFolder& problem = open_problem_folder(folder);
    const bool generators = writes_generators(s);
    refuse_parts_not_own(problem, s.force, generators);
    const Path problem_yaml = join({folder, "problem.yaml"});
    const Path timelimit = join({folder, ".timelimit"});

    // problem.yaml and .timelimit only where there are none; else what
    // of them differs from the options is said once the package is written.
    const bool new_problem_yaml = kind_of(problem_yaml.text) == rt::Kind::none;
    const bool new_timelimit = timelimit_wanted(s) && kind_of(timelimit.text) == rt::Kind::none;
    const rt::Text yaml_differs = new_problem_yaml ? rt::Text{} : compare_problem_yaml(problem_yaml, s);
    const rt::Text timelimit_differs =
        timelimit_wanted(s) && !new_timelimit ? compare_timelimit(timelimit, s) : rt::Text{};
    // BAPCtools' generate writes a .gitignore where there is none.
    const bool new_gitignore = generators && kind_of(join({folder, ".gitignore"}).text) == rt::Kind::none;
    const char* solution = generators ? accepted_solution(problem) : nullptr;

    const Path staging = begin_staging();
    if (s.plan != nullptr) make_plan_tests(join({staging.text, "plan"}), words, &test_paths);
    const Path new_data = join({staging.text, data_part.staged});
    const Path sample_group = join({new_data.text, "sample"});
    const Path secret_group = join({new_data.text, "secret"});
    const Path as_it_came = join({staging.text, "test.txt"});
    make_folder(new_data);
    make_folder(secret_group);
    int first_sample = -1;
    for (int t = 0; t < tests; t++) {
        const bool sample = is_sample(test_paths[t], s);
        if (sample && first_sample < 0) {
            first_sample = t;
            make_folder(sample_group);
        }
        package_test(test_paths[t], sample ? sample_group : secret_group, as_it_came, s);
    }
    if (s.modern) {
        if (first_sample >= 0) write_test_group_yaml(sample_group, words);
        write_test_group_yaml(secret_group, words);
        // From the first sample, or where there is none from the first test.
        const int from = first_sample >= 0 ? first_sample : 0;
        const Path group = first_sample >= 0 ? sample_group : secret_group;
        const Path invalid = join({new_data.text, "invalid_input"});
        if (tests > 0) {
            write_invalid_inputs(invalid, concat({join({group.text, stem_of(test_paths[from]).text}).text, ".in"}), s);
            write_test_group_yaml(invalid, words);
        }
    } else {
        write_testdata_yaml(new_data, words);
    }
    if (generators) {
        const Path staged = join({staging.text, generators_part.staged});
        write_generators(staged, new_data, solution);
        write_data_list(new_data, staged);
    } else {
        write_data_list(new_data, new_data);
    }
    if (new_gitignore)
        write_text(join({staging.text, gitignore_part.staged}),
                   "# Written by pairlist_package: data/ but its samples is made by generators/generators.yaml\n"
                   "# (bt generate).\n"
                   "data/*\n"
                   "!data/sample/\n",
                   false);
    write_validator(join({staging.text, validator_part.staged}), words);
    if (new_problem_yaml) write_problem_yaml(join({staging.text, problem_yaml_part.staged}), folder_name_of(folder).text, s);
    if (new_timelimit) write_timelimit(join({staging.text, timelimit_part.staged}), s);

    Part parts[6] = {};
    int count = 0;
    parts[count++] = data_part;
    parts[count++] = validator_part;
    if (new_problem_yaml) parts[count++] = problem_yaml_part;
    if (new_timelimit) parts[count++] = timelimit_part;
    if (generators) parts[count++] = generators_part;
    if (new_gitignore) parts[count++] = gitignore_part;
    put_in_place(parts, count);
    write_zip(s);

    if (yaml_differs.length > 0) rt::diagnose(yaml_differs);
    if (timelimit_differs.length > 0) rt::diagnose(timelimit_differs);
    if (generators && solution == nullptr) {
        rt::Text line = {};
        for (const char* part : {rt::program_name(), ": ", folder, "/generators/generators.yaml names no solution, as ",
                                 folder, "/submissions/accepted/ holds not one alone: bt generate will pick one and "
                                         "write its line there"})
            rt::text_add(line, part);
        rt::diagnose(line);
    }
    if (s.no_answers) note_no_answers();
    return 0;
}
