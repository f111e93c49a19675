// Each test is read once, into a copy of its own (a pipe, a FIFO or
// /dev/stdin gives its bytes but once), and the copies are checked: an LF
// test's copy is the package's NAME.in; a CR LF one is checked as it came
// (in the line end --eol gives), then copied without its CR bytes into
// NAME.in, which is checked again, so that what the judges read is what
// the check passed.  The check of NAME.in gathers the picture's bins.
#include "tools/package/tests.h"

#include "tools/package/answers.h"
#include "tools/package/invalid_inputs.h"
#include "tools/package/names.h"
#include "tools/package/plan.h"

#include "check/check.h"
#include "check/test_file.h"
#include "tools/picture/drawing.h"
#include "runtime/reports.h"
#include "runtime/text.h"

#include <optional>

namespace package {

using namespace validator;

static PictureRoom picture_room;
static CaseRoom case_room;

// A valid test's check of the file at path: its result.  Anything else
// is reported under the name given, as the validator reports it, and
// ends the run.
static Result check_or_give_up(const char* path, const char* name, const Constraints& constraints,
                               const Format& format, Watcher* watcher, CaseBins* case_bins = nullptr) {
    Options options = {constraints, true, format, watcher};
    if (case_bins != nullptr) {
        options.watcher = case_bins;
        options.case_watcher = case_bins;
    }
    const Result result = check_file(path, input_buffer, input_block, options);
    if (result.verdict == Verdict::valid) return result;
    rt::diagnose(result_line(result, name));
    give_up(result.verdict == Verdict::invalid ? invalid_test_status : failed_status);
}

// What the test is, in a line: its name, its sizes, its weights and its
// pairs, as the check counted them; a file of several tests, T and the
// sums first, then the greatest N and M and the rest over them all.
static void describe_test(rt::Text& line, const char* name, const Tally& t, const Format& format) {
    rt::text_add(line, name);
    if (format.cases) {
        rt::text_add(line, ": T = ");
        rt::text_add_int64(line, t.cases);
        rt::text_add(line, ", sum of N = ");
        rt::text_add_int64(line, t.sum_n);
        rt::text_add(line, ", sum of M = ");
        rt::text_add_int64(line, t.sum_m);
        rt::text_add(line, "; N up to ");
        rt::text_add_int64(line, t.n);
        rt::text_add(line, ", M up to ");
        rt::text_add_int64(line, t.m);
    } else {
        rt::text_add(line, ": N = ");
        rt::text_add_int64(line, t.n);
        rt::text_add(line, ", M = ");
        rt::text_add_int64(line, t.m);
    }
    for (int row = 0; row < format.weight_rows; row++) {
        rt::text_add(line, row == 0 ? "; weights " : " and ");
        rt::text_add_int64(line, t.least[row]);
        rt::text_add(line, " to ");
        rt::text_add_int64(line, t.greatest[row]);
    }
    if (format.pair_weight && t.pair_weight_least >= 0) {
        rt::text_add(line, "; pair weights ");
        rt::text_add_int64(line, t.pair_weight_least);
        rt::text_add(line, " to ");
        rt::text_add_int64(line, t.pair_weight_greatest);
    }
    rt::text_add(line, "; ");
    rt::text_add_int64(line, t.distinct);
    rt::text_add(line, " distinct pairs, ");
    rt::text_add_int64(line, t.repeated);
    rt::text_add(line, " repeated, ");
    rt::text_add_int64(line, t.self_pairs);
    rt::text_add(line, " with i = j");
    line.bytes[line.length < int(sizeof line.bytes) ? line.length : int(sizeof line.bytes) - 1] = '\0';
}

void package_test(const char* test, const Path& group, const Path& as_it_came, const Settings& s) {
    const Path stem = join({group.text, stem_of(test).text});
    PictureBins bins = bins_in(picture_room, s.constraints.unordered);
    std::optional<CaseBins> case_bins;  // a file of several tests alone
    if (s.format.cases) case_bins.emplace(&case_room, s.constraints.unordered);
    const char* shown = plan_shown_name_of(test) != nullptr ? plan_shown_name_of(test) : test;
    const Path input = concat({stem.text, ".in"});
    // Read once, however it comes (a pipe, a FIFO): an LF test straight
    // into the package, checked there; a CR LF one as it came, checked, and
    // then copied without its CR.
    if (s.source.lf) {
        copy_file(test, input, false, false);
    } else {
        copy_file(test, as_it_came, false, false);
        check_or_give_up(as_it_came.text, shown, s.constraints, s.source, nullptr);
        copy_file(as_it_came.text, input, true, false);
        remove_file(as_it_came);
    }
    const Result result =
        check_or_give_up(input.text, shown, s.constraints, s.format, &bins, case_bins ? &*case_bins : nullptr);
    const Path plan_name = stem_of(test);
    const char* name = plan_command_of(test) != nullptr ? plan_name.text : base_of(test);

    // BAPCtools' generate keeps in data/ only what its generators.yaml
    // makes, and a picture it does not: a 2025-09 plan's package has none.
    if (!(s.modern && s.plan != nullptr)) {
        const Path picture = concat({stem.text, ".svg"});
        open_file(picture);
        if (case_bins)
            draw_cases_picture(file_output(), name, result.tally, *case_bins);
        else
            draw_picture(file_output(), name, result.tally, bins, s.format.weight_rows, s.format.pair_weight);
        close_file(picture, false);
    }

    // Legacy: NAME.desc, a line; 2025-09: the description of NAME.yaml.
    rt::Text line = {};
    describe_test(line, name, result.tally, s.format);
    // A plan's test says how it was made, to be made again.
    const char* command = plan_command_of(test);
    const Path described = command == nullptr ? concat({line.bytes}) : concat({line.bytes, "; made by ", command});
    const Path description = concat({stem.text, s.modern ? ".yaml" : ".desc"});
    open_file(description);
    if (s.modern) {
        put("description: ");
        put_yaml_string(described.text);
    } else {
        put(described.text);
    }
    put("\n");
    close_file(description, false);

    if (s.solution != nullptr) write_answer(s.solution, s.solution_seconds, input, concat({stem.text, ".ans"}), test);
}

}  // namespace package
