// pairlist_picture: draws each named pair-list test, or standard input
// when none is named (or for "-"), as one SVG picture: the N x N matrix of
// its pairs, row i from the top and column j from the left, a cell inked
// blue where the pair occurs, red for a pair (i, i), darker where it
// repeats, and white where none is, on the diagonal too; under it each
// weight row as a strip of bars; a file of several tests (--cases), its
// first tests side by side, each a small matrix, and how many are left
// out.  Above picture_max_side (512) indices the cells are
// bins of several indices each, shaded by the pair lines that fall in
// them, each bar reaching from the least weight of its bin to the
// greatest, and the picture says so.  A picture goes to standard output
// or, with --out DIR, to DIR/NAME.svg, NAME the file's name without its
// folder and its .txt, by the rule for every file a tool writes
// (written_file.h: a file written whole under another name first and then
// renamed, so that a picture is never seen cut short), and two files of
// one NAME are refused before anything is drawn.  Each file is first
// checked as pairlist_validate checks it; an invalid or unreadable one
// gets its fault line on standard error and no picture; the task's words
// are held as the validator holds them.  Coordinates and
// colours are integers: the same test gives the same bytes everywhere.
// Exit status: 0 every file drawn, 1 some file invalid, 2 some file could
// not be read or its picture not written (or a wrong command line, or a
// refused --out).
#include "check/check.h"
#include "check/task_words.h"
#include "check/test_file.h"
#include "tools/picture/drawing.h"

#include "runtime/options.h"
#include "runtime/exit.h"
#include "runtime/memory.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"
#include "runtime/tool_output.h"
#include "runtime/written_file.h"

#include <initializer_list>
#include <optional>

using namespace validator;

static constexpr int input_block = 131072;  // bytes per read
static constexpr int output_size = 65536;
static const char* const stdin_picture = "stdin";  // standard input's NAME under --out

static constexpr int all_drawn = file_valid;  // then file_invalid
static constexpr int some_failed = file_unreadable;  // or a picture not written

// The command line: the picture's own words, then the family's.
namespace opt {
enum { out, count };
}
static const rt::Option options[opt::count] = {
    {"out", rt::Takes::text, "DIR", "write each picture to DIR/NAME.svg, not to standard output"},
};
static const char* const about[] = {
    "Draws each FILE (standard input when none is given, or for -) that is a valid pair-list test",
    "under the task's words as an SVG picture of its pairs and weights.  A value is given as",
    "--NAME VALUE or --NAME=VALUE.",
};
static const rt::CommandLine command_line = {
    "usage: pairlist_picture [--out DIR] [OPTION...] [FILE...]", about, 3, "pairlist_picture " PAIRLIST_VERSION,
    options, opt::count, true, &task_words,
};

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static PictureRoom picture_room;
static CaseRoom case_room;
static char picture_file[4096];  // DIR/NAME.svg
static rt::WrittenFile picture_written;  // DIR/NAME.svg while it is written
static rt::Output out = rt::output_start(-1, output_buffer, output_size);

// The part of a file's name that names its picture: from after the last
// folder mark, without a .txt at its end; "stdin" for standard input.
struct Stem {
    const char* start;
    int size;
};

static Stem picture_stem(const char* path) {
    if (file_name(path) != path) return {stdin_picture, rt::text_length(stdin_picture)};
    const char* base = path;
    for (const char* p = path; *p != '\0'; p++)
        if (*p == '/' || *p == '\\') base = p + 1;
    int size = rt::text_length(base);
    if (size > 4 && same_text(base + size - 4, ".txt")) size -= 4;
    return {base, size};
}

// The picture's file under --out: DIR/NAME.svg.  False when the path is
// too long for its buffer.
static bool picture_path(const char* folder, const char* path) {
    const Stem stem = picture_stem(path);
    const int folder_size = rt::text_length(folder);
    if (folder_size + 1 + stem.size + 5 > int(sizeof picture_file)) return false;
    int at = 0;
    for (int k = 0; k < folder_size; k++) picture_file[at++] = folder[k];
    picture_file[at++] = '/';
    for (int k = 0; k < stem.size; k++) picture_file[at++] = stem.start[k];
    for (const char* s = ".svg"; *s != '\0'; s++) picture_file[at++] = *s;
    picture_file[at] = '\0';
    return true;
}

static unsigned char lower_case(char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// Two stems as one name, letters of either case alike: so they are in a
// folder on Windows or macOS.
static bool same_stem(Stem a, Stem b) {
    if (a.size != b.size) return false;
    for (int k = 0; k < a.size; k++)
        if (lower_case(a.start[k]) != lower_case(b.start[k])) return false;
    return true;
}

// The stems of the files drawn, argv[1] .. argv[files], in a table of at
// least twice as many slots, each the number of its argument or 0: the
// slot that holds a stem like the one given, or the empty one where it
// would go.
static std::uint64_t stem_slot(const std::int32_t* table, std::uint64_t slots, char** argv, Stem stem) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (int k = 0; k < stem.size; k++) hash = (hash ^ lower_case(stem.start[k])) * 16777619u;
    std::uint64_t slot = hash & (slots - 1);
    while (table[slot] != 0 && !same_stem(picture_stem(argv[table[slot]]), stem)) slot = (slot + 1) & (slots - 1);
    return slot;
}

[[noreturn]] static void refuse(std::initializer_list<const char*> texts) {
    rt::Text line = rt::program_line();
    for (const char* text : texts) rt::text_add(line, text);
    rt::diagnose(line);
    rt::sys_exit(some_failed);
}

// Under --out, what would lose a file, or write a picture where none was
// meant, is refused before anything is drawn, in one line with exit
// status 2: a folder of no name; two files of one picture NAME, the second
// of which would replace the first's picture; and each picture by the
// rule for every file a tool writes (written_file.h): never one of the
// files drawn (`--out . a.txt a.svg`, or a link to one), never a folder.
static void refuse_lost_pictures(const char* folder, int files, char** argv) {
    if (folder == nullptr) return;
    if (folder[0] == '\0') refuse({"--out names no folder"});
    std::uint64_t slots = 1;
    while (slots < 2 * std::uint64_t(files + 1)) slots *= 2;
    void* memory = nullptr;
    const int code = rt::sys_reserve(slots * sizeof(std::int32_t), &memory);
    if (code != 0) {
        rt::diagnose_failure("get memory for", "the names of the pictures", code);
        rt::sys_exit(some_failed);
    }
    std::int32_t* table = static_cast<std::int32_t*>(memory);
    for (int a = 1; a <= files; a++) {
        const std::uint64_t slot = stem_slot(table, slots, argv, picture_stem(argv[a]));
        if (table[slot] != 0) {
            const char* before = argv[table[slot]];
            const char* both = picture_path(folder, before) ? picture_file : "one file";
            refuse({file_name(before), " and ", file_name(argv[a]), " would both be drawn to ", both,
                    "; nothing is drawn"});
        }
        table[slot] = a;
    }
    rt::sys_release(memory, slots * sizeof(std::int32_t));
    rt::Inputs inputs = {};
    if (!rt::inputs_of(inputs, files, argv)) rt::sys_exit(some_failed);
    for (int a = files == 0 ? 0 : 1; a <= files; a++) {
        const char* path = files == 0 ? nullptr : argv[a];
        if (!picture_path(folder, path)) continue;  // draw_one says so
        rt::Text what = {};
        rt::text_add(what, "the picture of ");
        rt::text_add(what, file_name(path));
        rt::check_written_file(picture_file, inputs, {what, "draw", "drawn", "picture", "<svg "});
    }
    rt::inputs_release(inputs);
}

// A file's picture: of its one test, or of its several side by side.
static void draw(rt::Output& to, const char* name, const Tally& tally, const PictureBins& bins,
                 const std::optional<CaseBins>& case_bins, const Format& format) {
    if (case_bins)
        draw_cases_picture(to, name, tally, *case_bins);
    else
        draw_picture(to, name, tally, bins, format.weight_rows, format.pair_weight);
}

// One file (null or "-": standard input): checked, then drawn to
// standard output or into folder; its verdict as an exit status.
static int draw_one(const char* path, const char* folder, const Task& task) {
    const Format& format = task.format;
    PictureBins bins = bins_in(picture_room, task.constraints.unordered);
    // Made only for a file of several tests: a single one's run is as it was.
    std::optional<CaseBins> case_bins;
    Options options = {task.constraints, false, format, &bins};
    if (format.cases) {
        case_bins.emplace(&case_room, task.constraints.unordered);
        options.watcher = &*case_bins;
        options.case_watcher = &*case_bins;
    }
    const Result result = check_file(path, input_buffer, input_block, options);
    const char* name = file_name(path);
    if (result.verdict != Verdict::valid) {
        rt::diagnose(result_line(result, name));
        return file_status(result.verdict);
    }

    if (folder == nullptr) {
        if (out.handle == -1) rt::use_standard_output(out);
        draw(out, name, result.tally, bins, case_bins, format);
        rt::flush_standard_output(out);
        return all_drawn;
    }
    if (!picture_path(folder, path)) {
        rt::Text line = rt::program_line();
        rt::text_add(line, "the path of the picture of ");
        rt::text_add(line, name);
        rt::text_add(line, " is too long");
        rt::diagnose(line);
        return some_failed;
    }
    // By the rule for every file a tool writes: a file there, or none, is
    // replaced whole, through a link; a device is written as it stands.
    if (!rt::written_file_start(picture_written, picture_file, output_buffer, output_size)) return some_failed;
    draw(picture_written.out, name, result.tally, bins, case_bins, format);
    return rt::written_file_end(picture_written) ? all_drawn : some_failed;
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    rt::Given given[opt::count];
    rt::Given words[word::count];
    const int files = rt::read_command_line(command_line, argc, argv, given, words);
    const char* folder = given[opt::out].text;  // null without --out
    const Task task = task_of(words);

    refuse_lost_pictures(folder, files, argv);
    int status = all_drawn;
    if (files == 0) status = draw_one(nullptr, folder, task);
    for (int f = 1; f <= files; f++) {
        int verdict = draw_one(argv[f], folder, task);
        status = verdict > status ? verdict : status;
    }
    return status;
}
