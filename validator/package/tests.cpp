// Each test is checked twice, as it comes (in the line end --eol gives)
// and as written into the package (LF), so that what the judges read is
// what the check passed; the second check gathers the picture's bins.
#include "validator/package/tests.h"

#include "validator/package/answers.h"
#include "validator/package/invalid_inputs.h"
#include "validator/package/names.h"
#include "validator/package/plan.h"

#include "validator/check/check.h"
#include "validator/check/test_file.h"
#include "validator/picture/drawing.h"

namespace package {

using namespace validator;

static PictureRoom picture_room;

// A valid test's check of the file at path: its result.  Anything else
// is reported under the name given, as the validator reports it, and
// ends the run.
static Result check_or_give_up(const char* path, const char* name, const Constraints& constraints,
                               const Format& format, Watcher* watcher) {
    const Result result = check_file(path, input_buffer, input_block, {constraints, true, format, watcher});
    if (result.verdict == Verdict::valid) return result;
    rt::diagnose(result_line(result, name));
    give_up(result.verdict == Verdict::invalid ? invalid_test_status : failed_status);
}

// What the test is, in a line: its name, its sizes, its weights and its
// pairs, as the check counted them.
static void describe_test(rt::Text& line, const char* name, const Tally& t, const Format& format) {
    rt::text_add(line, name);
    rt::text_add(line, ": N = ");
    rt::text_add_int64(line, t.n);
    rt::text_add(line, ", M = ");
    rt::text_add_int64(line, t.m);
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

void package_test(const char* test, const Path& group, const Settings& s) {
    const Path stem = join({group.text, stem_of(test).text});
    PictureBins bins = bins_in(picture_room, s.constraints.unordered);
    const char* shown = plan_shown_name_of(test) != nullptr ? plan_shown_name_of(test) : test;
    check_or_give_up(test, shown, s.constraints, s.source, nullptr);
    const Path input = concat({stem.text, ".in"});
    copy_file(test, input, !s.source.lf, false);
    const Result result = check_or_give_up(input.text, shown, s.constraints, s.format, &bins);
    const Path plan_name = stem_of(test);
    const char* name = plan_command_of(test) != nullptr ? plan_name.text : base_of(test);

    // BAPCtools' generate keeps in data/ only what its generators.yaml
    // makes, and a picture it does not: a 2025-09 plan's package has none.
    if (!(s.modern && s.plan != nullptr)) {
        const Path picture = concat({stem.text, ".svg"});
        open_file(picture);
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

void write_test_data(const Path& data, const char* const* tests, int count, const Settings& s, const Words& words) {
    const Path sample_group = join({data.text, "sample"});
    const Path secret_group = join({data.text, "secret"});
    must(rt::sys_make_folder(data.text), "create", data.text);
    must(rt::sys_make_folder(secret_group.text), "create", secret_group.text);
    int first_sample = -1;
    for (int t = 0; t < count; t++) {
        const bool sample = is_sample(tests[t], s);
        if (sample && first_sample < 0) {
            first_sample = t;
            must(rt::sys_make_folder(sample_group.text), "create", sample_group.text);
        }
        package_test(tests[t], sample ? sample_group : secret_group, s);
    }
    if (!s.modern) {
        write_testdata_yaml(data, words);
        return;
    }
    if (first_sample >= 0) write_test_group_yaml(sample_group, words);
    write_test_group_yaml(secret_group, words);
    if (count == 0) return;
    const int from = first_sample >= 0 ? first_sample : 0;
    const Path group = first_sample >= 0 ? sample_group : secret_group;
    const Path invalid = join({data.text, "invalid_input"});
    write_invalid_inputs(invalid, concat({join({group.text, stem_of(tests[from]).text}).text, ".in"}), s);
    write_test_group_yaml(invalid, words);
}

}  // namespace package
