// Each test is read once, into a copy of its own (a pipe, a FIFO or
// /dev/stdin gives its bytes but once), and the copies are checked: an LF
// test's copy is the package's NAME.in; a CR LF one is checked as it came
// (in the line end --eol gives), then copied without its CR bytes into
// NAME.in, which is checked again, so that what the judges read is what
// the check passed.  The check of NAME.in gathers the picture's bins.
#include "validator/package/tests.h"

#include "validator/package/answers.h"
#include "validator/package/names.h"

#include "validator/check/check.h"
#include "validator/check/test_file.h"
#include "validator/picture/drawing.h"

namespace package {

using namespace validator;

static PictureRoom picture_room;

// A valid test's check of the file at path: its result.  A fault is
// reported under the name given, and ends the run.
static Result check_or_give_up(const char* path, const char* name, const Constraints& constraints,
                               const Format& format, PictureBins* bins) {
    rt::Handle in = 0;
    must(rt::sys_open_read(path, &in), "open", path);
    const Options options = {constraints, true, bins, format};
    const Result result = check_test(in, input_buffer, input_block, options);
    must(rt::sys_close(in), "close", path);
    if (result.verdict == Verdict::read_failed) must(result.error, "read", path);
    if (result.verdict == Verdict::memory_failed) must(result.error, "get memory for the pairs of", name);
    if (result.verdict == Verdict::invalid) {
        rt::Text line = {};
        describe(result.finding, name, line);
        rt::diagnose(line);
        give_up(invalid_test_status);
    }
    return result;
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

void package_test(const char* test, const Path& group, const Path& as_it_came, const Settings& s) {
    const Path stem = join({group.text, stem_of(test).text});
    PictureBins bins = bins_in(picture_room);
    const Path input = concat({stem.text, ".in"});
    if (s.source.lf) {
        copy_file(test, input, false, false);
    } else {
        copy_file(test, as_it_came, false, false);
        check_or_give_up(as_it_came.text, test, s.constraints, s.source, nullptr);
        copy_file(as_it_came.text, input, true, false);
        remove_file(as_it_came);
    }
    const Result result = check_or_give_up(input.text, test, s.constraints, s.format, &bins);
    const char* name = base_of(test);

    const Path picture = concat({stem.text, ".svg"});
    open_file(picture);
    draw_picture(file_output(), name, result.tally, bins, s.format.weight_rows);
    close_file(picture, false);

    // Legacy: NAME.desc, a line; 2025-09: the description of NAME.yaml.
    rt::Text line = {};
    describe_test(line, name, result.tally, s.format);
    const Path description = concat({stem.text, s.modern ? ".yaml" : ".desc"});
    open_file(description);
    if (s.modern) {
        put("description: ");
        put_yaml_string(line.bytes);
    } else {
        put(line.bytes);
    }
    put("\n");
    close_file(description, false);

    if (s.solution != nullptr) write_answer(s.solution, s.solution_seconds, input, concat({stem.text, ".ans"}), test);
}

}  // namespace package
