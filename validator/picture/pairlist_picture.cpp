// pairlist_picture: draws each named pair-list test, or standard input
// when none is named (or for "-"), as one SVG picture: the N x N matrix of
// its pairs, row i from the top and column j from the left, a cell inked
// blue where the pair occurs, red for a pair (i, i), darker where it
// repeats, and white where none is, on the diagonal too; under it each
// weight row as a strip of bars.  Above max_side indices the cells are
// bins of several indices each, shaded by the pair lines that fall in
// them, each bar reaching from the least weight of its bin to the
// greatest, and the picture says so.  A picture goes to standard output
// or, with --out DIR, to DIR/NAME.svg, NAME the file's name without its
// folder and its .txt: written whole under another name first and then
// renamed, so that a picture is never seen cut short, and two files of
// one NAME are refused before anything is drawn.  Each file is first
// checked as pairlist_validate checks it; an invalid or unreadable one
// gets its fault line on standard error and no picture.  Coordinates and
// colours are integers: the same test gives the same bytes everywhere.
// Exit status: 0 every file drawn, 1 some file invalid, 2 some file could
// not be read or its picture not written (or a wrong command line, or a
// refused --out).
#include "validator/check/check.h"
#include "validator/check/format_options.h"
#include "validator/check/test_file.h"

#include "runtime/options.h"
#include "runtime/runtime.h"

#include <bit>
#include <initializer_list>

using namespace validator;

static constexpr int input_block = 131072;  // bytes per read
static constexpr int output_size = 65536;
static constexpr std::int32_t max_side = 512;  // bins per axis: cells of a pixel at most
static constexpr int matrix_span = 512;        // the matrix's side in pixels at most
static constexpr int max_cell = 32;            // pixels per index for a small N
static constexpr int margin = 8;
static constexpr int line_height = 18;
static constexpr int text_rise = 14;  // from a text line's top to its baseline
static constexpr int gap = 8;
static constexpr int strip_height = 40;  // the greatest weight's bar
static constexpr int min_width = 576;    // room for the text lines
static constexpr int swatch = 12;
static constexpr int char_width = 8;  // a generous width of one character of the text

static const char* const stdin_picture = "stdin";  // standard input's NAME under --out
static const char* const picture_start =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" font-size=\"13\" "
    "shape-rendering=\"crispEdges\"";
static const char* const background = "#ffffff";
static const char* const frame_colour = "#808080";
static const char* const diagonal_line = "stroke=\"#c08040\" stroke-opacity=\"0.5\"";
static const char* const strip_colour = "#eeeeee";
static const char* const bar_colour = "#6b8e23";    // up to the least weight of a bin
static const char* const range_colour = "#bcd48c";  // from there to its greatest
// Ink by the pair lines in a cell: level L holds 2^(L-1) .. 2^L - 1 lines,
// the last level all from 128 on; the legend names each by its least.
// Blue for a cell of pairs (i, j), i != j; red for a diagonal cell that
// holds a pair (i, i), shaded by all its lines.  Each scale steps down in
// lightness evenly, its first step the widest, so that one line and two
// read apart at a glance; the red stays red at its darkest, never near
// the blue's.
static constexpr int levels = 8;
static const char* const ink[levels] = {"#91ebfa", "#54bbd5", "#249fc4", "#0084b3",
                                        "#0069a1", "#004f8d", "#003678", "#001f64"};
static const char* const self_ink[levels] = {"#ffb4d8", "#f28cb0", "#e86e91", "#df5272",
                                             "#d63654", "#ca0e35", "#be0015", "#960000"};
static const char* const level_texts[levels] = {"1", "2", "4", "8", "16", "32", "64", "128"};

static constexpr int all_drawn = file_valid;  // then file_invalid
static constexpr int some_failed = file_unreadable;  // or a picture not written

// The command line: its options, in the order --help lists them.
namespace opt {
enum { out, eol, weight_rows, pair_weight, count };
}
static const rt::Option options[opt::count] = {
    {"out", rt::Takes::text, "DIR", "write each picture to DIR/NAME.svg, not to standard output"},
    eol_option,
    weight_rows_option,
    pair_weight_option,
};
static_assert(opt::pair_weight - opt::eol + 1 == format_option_count, "the format's options side by side");
static const char* const about[] = {
    "Draws each FILE (standard input when none is given, or for -) that is a valid pair-list test",
    "as an SVG picture of its pairs and weights.  A value is given as --NAME VALUE or --NAME=VALUE.",
};
static const rt::CommandLine command_line = {
    "usage: pairlist_picture [--out DIR] [OPTION...] [FILE...]", about, 2, "pairlist_picture " PAIRLIST_VERSION,
    options, opt::count,
};

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static std::uint32_t pair_bins[max_side * max_side];
static std::uint32_t self_pair_bins[max_side];
static std::int32_t lightest_bins[2][max_side];
static std::int32_t heaviest_bins[2][max_side];
static std::uint16_t row_levels[max_side];  // bit L: the row has a cell of level L
static char picture_file[4096];  // DIR/NAME.svg
static char temporary_file[4096 + 64];  // DIR/NAME.svg.PID.COUNT.tmp, while it is written
static rt::Output out = rt::output_start(-1, output_buffer, output_size);

static void put(const char* s) { rt::out_put_text(out, s); }

static void put_number(std::int64_t v) {
    char digits[21];
    int size = 0;
    if (v < 0) digits[size++] = '-';
    size += rt::format_count(v < 0 ? 0u - std::uint64_t(v) : std::uint64_t(v), digits + size);
    rt::out_put(out, digits, size);
}

// Text of a file's name inside the picture: the five marks XML reserves
// as entities, any other byte that is not printable ASCII as '?'.
static void put_escaped(const char* s) {
    for (; *s != '\0'; s++) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (c == '&') put("&amp;");
        else if (c == '<') put("&lt;");
        else if (c == '>') put("&gt;");
        else if (c == '"') put("&quot;");
        else if (c == '\'') put("&#39;");
        else if (c < ' ' || c > '~') put("?");
        else rt::out_put(out, s, 1);
    }
}

static void put_rect(int x, int y, int width, int height, const char* fill) {
    put("<rect x=\"");
    put_number(x);
    put("\" y=\"");
    put_number(y);
    put("\" width=\"");
    put_number(width);
    put("\" height=\"");
    put_number(height);
    put("\" fill=\"");
    put(fill);
    put("\"/>\n");
}

static void put_text_start(int x, int top) {
    put("<text x=\"");
    put_number(x);
    put("\" y=\"");
    put_number(top + text_rise);
    put("\">");
}

// One rectangle of a path's outline, from its top left corner.
static void put_box(int x, int y, int width, int height) {
    put("M");
    put_number(x);
    put(" ");
    put_number(y);
    put("h");
    put_number(width);
    put("v");
    put_number(height);
    put("h-");
    put_number(width);
    put("z");
}

static int level_of(std::uint32_t lines) {
    int level = int(std::bit_width(lines));
    return level < levels ? level : levels;
}

// A bar's height in the strip: in proportion to the row's greatest
// weight, rounded up, so that every weight has a pixel at least.
static int bar_height(std::int32_t weight, std::int32_t greatest) {
    return int((weight * std::int64_t(strip_height) + greatest - 1) / greatest);
}

// The faint line of the diagonal, from (x, y) over size pixels each way.
static void put_diagonal(int x, int y, int size) {
    put("<path fill=\"none\" ");
    put(diagonal_line);
    put(" d=\"M");
    put_number(x);
    put(" ");
    put_number(y);
    put("l");
    put_number(size);
    put(" ");
    put_number(size);
    put("\"/>\n");
}

// A line of the legend: its text, then a swatch of each level's colour
// with the level's least count; returns where it ends.
static int put_legend(int top, const char* text, const char* const* colours) {
    put_text_start(margin, top);
    put(text);
    put("</text>\n");
    int x = margin + 29 * char_width;
    for (int level = 0; level < levels; level++) {
        put_rect(x, top + 2, swatch, swatch, colours[level]);
        put_text_start(x + swatch + 2, top);
        put(level_texts[level]);
        put("</text>\n");
        x += swatch + 2 + (rt::text_length(level_texts[level]) + 1) * char_width;
    }
    return x;
}

// The picture of a valid test whose bins the check has filled, with a
// strip for each weight row it has (rows of them).
static void put_picture(const char* name, const Tally& t, const PictureBins& bins, int rows) {
    const int side = bins.side;
    const bool binned = side < t.n;
    int cell = matrix_span / side;
    cell = cell < max_cell ? cell : max_cell;
    const int span = side * cell;
    const int width = 2 * margin + (span + 2 > min_width ? span + 2 : min_width);
    const int matrix_top = margin + 2 * line_height + gap / 2;
    const int x0 = margin + 1;  // the matrix inside its frame
    const int y0 = matrix_top + 1;
    const int strips_top = matrix_top + span + 2 + gap;
    const int strip_step = line_height + strip_height + gap;
    const int legend_top = strips_top + rows * strip_step;
    const int height = legend_top + 2 * line_height + margin;

    put(picture_start);
    put(" width=\"");
    put_number(width);
    put("\" height=\"");
    put_number(height);
    put("\" viewBox=\"0 0 ");
    put_number(width);
    put(" ");
    put_number(height);
    put("\">\n<title>");
    put_escaped(name);
    put("</title>\n");
    put_rect(0, 0, width, height, background);

    put_text_start(margin, margin);
    put_escaped(name);
    put(": N = ");
    put_number(t.n);
    put(", M = ");
    put_number(t.m);
    put("</text>\n");
    put_text_start(margin, margin + line_height);
    if (binned) {
        put("binned: ");
        put_number(side);
        put(" x ");
        put_number(side);
        put(" bins for N = ");
        put_number(t.n);
        put(", shaded by the pair lines in each bin</text>\n");
    } else {
        put("pair (i, j) at row i from the top, column j from the left; darker: repeated</text>\n");
    }

    put_rect(margin, matrix_top, span + 2, span + 2, frame_colour);
    put_rect(x0, y0, span, span, background);
    // Under the ink, the diagonal as a faint line: seen where its cells
    // are empty, never over a cell's colour.
    put_diagonal(x0, y0, span);

    // Each level's cells as one path, a row's run of equal cells one box;
    // a diagonal cell that holds a pair (i, i) is red and none of these.
    // The levels of each row are found first, in one pass, so that a
    // level's pass looks only at the rows that have it.
    for (int row = 0; row < side; row++) {
        const std::uint32_t* counts = bins.pairs + std::int64_t(row) * side;
        unsigned found = 0;
        for (int column = 0; column < side; column++) found |= 1u << level_of(counts[column]);
        row_levels[row] = std::uint16_t(found);
    }
    for (int level = 1; level <= levels; level++) {
        bool any = false;
        for (int row = 0; row < side; row++) {
            if ((row_levels[row] >> level & 1) == 0) continue;
            const std::uint32_t* counts = bins.pairs + std::int64_t(row) * side;
            const int red = bins.self_pairs[row] != 0 ? row : -1;
            for (int column = 0; column < side;) {
                if (level_of(counts[column]) != level || column == red) {
                    column++;
                    continue;
                }
                int end = column + 1;
                while (end < side && level_of(counts[end]) == level && end != red) end++;
                if (!any) {
                    put("<path fill=\"");
                    put(ink[level - 1]);
                    put("\" d=\"");
                    any = true;
                }
                put_box(x0 + column * cell, y0 + row * cell, (end - column) * cell, cell);
                column = end;
            }
        }
        if (any) put("\"/>\n");
    }
    for (int level = 1; level <= levels; level++) {
        bool any = false;
        for (int k = 0; k < side; k++) {
            if (bins.self_pairs[k] == 0 || level_of(bins.pairs[std::int64_t(k) * side + k]) != level) continue;
            if (!any) {
                put("<path fill=\"");
                put(self_ink[level - 1]);
                put("\" d=\"");
                any = true;
            }
            put_box(x0 + k * cell, y0 + k * cell, cell, cell);
        }
        if (any) put("\"/>\n");
    }
    // The weight rows: each bin's bar in proportion to the row's greatest
    // weight, dark up to the least weight in the bin and light from there
    // to its greatest (one weight a bin: dark only); a run of equal bars
    // is one box.
    for (int row = 0; row < rows; row++) {
        const int top = strips_top + row * strip_step;
        const int bottom = top + line_height + strip_height;
        const std::int32_t* lightest = bins.lightest[row];
        const std::int32_t* heaviest = bins.heaviest[row];
        const std::int32_t greatest = t.greatest[row];
        put_text_start(margin, top);
        put("weights, row ");
        put_number(row + 1);
        put(": ");
        put_number(t.least[row]);
        put(" to ");
        put_number(t.greatest[row]);
        put(binned ? "; each bin dark to its least, light to its greatest</text>\n" : "</text>\n");
        put_rect(x0, top + line_height, span, strip_height, strip_colour);
        put("<path fill=\"");
        put(bar_colour);
        put("\" d=\"");
        for (int k = 0; k < side;) {
            const int low = bar_height(lightest[k], greatest);
            int end = k + 1;
            while (end < side && bar_height(lightest[end], greatest) == low) end++;
            put_box(x0 + k * cell, bottom - low, (end - k) * cell, low);
            k = end;
        }
        put("\"/>\n");
        bool any = false;
        for (int k = 0; k < side;) {
            const int low = bar_height(lightest[k], greatest);
            const int high = bar_height(heaviest[k], greatest);
            int end = k + 1;
            while (end < side && bar_height(lightest[end], greatest) == low &&
                   bar_height(heaviest[end], greatest) == high)
                end++;
            if (high > low) {
                if (!any) {
                    put("<path fill=\"");
                    put(range_colour);
                    put("\" d=\"");
                    any = true;
                }
                put_box(x0 + k * cell, bottom - high, (end - k) * cell, high - low);
            }
            k = end;
        }
        if (any) put("\"/>\n");
    }

    // The legend: the ink of each level, blue and red, and the diagonal.
    put_legend(legend_top, binned ? "lines in a bin, at least:" : "lines of a pair, at least:", ink);
    const int x = put_legend(legend_top + line_height, binned ? "in a bin with a pair (i, i):" : "lines of a pair (i, i):",
                             self_ink);
    put_diagonal(x, legend_top + line_height + 2, swatch);
    put_text_start(x + swatch + 2, legend_top + line_height);
    put("i = j</text>\n");
    put("</svg>\n");
}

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
    rt::Text line = {};
    rt::text_add(line, rt::program_name());
    for (const char* text : texts) rt::text_add(line, text);
    rt::diagnose(line);
    rt::sys_exit(some_failed);
}

// The folder part of a path, "." for none, into folder_part: true when it
// has room.
static char folder_part[4096];
static bool folder_of(const char* path) {
    int end = -1;
    for (int k = 0; path[k] != '\0'; k++)
        if (path[k] == '/' || path[k] == '\\') end = k;
    if (end >= int(sizeof folder_part) - 1) return false;
    if (end < 0) {
        folder_part[0] = '.', folder_part[1] = '\0';
    } else {
        for (int k = 0; k < end; k++) folder_part[k] = path[k];
        folder_part[end == 0 ? 1 : end] = '\0';
        if (end == 0) folder_part[0] = '/';
    }
    return true;
}

static bool same_file(rt::FileIdentity a, rt::FileIdentity b) { return a.device == b.device && a.number == b.number; }

// Under --out, what would lose a file, or write a picture where none was
// meant, is refused before anything is drawn, in one line with exit
// status 2: a folder of no name; two files of one picture NAME, the second
// of which would replace the first's picture; and a picture whose name in
// the folder is one of the files drawn (`--out . a.txt a.svg`), which it
// would replace.  A link in a picture's place is no such file: the
// picture replaces the link, never what it points to.
static void refuse_lost_pictures(const char* folder, int files, char** argv) {
    if (folder == nullptr) return;
    if (folder[0] == '\0') refuse({": --out names no folder"});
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
            refuse({": ", file_name(before), " and ", file_name(argv[a]), " would both be drawn to ", both,
                    "; nothing is drawn"});
        }
        table[slot] = a;
    }
    // A file drawn that stands in the folder under a picture's name.
    rt::FileIdentity drawn_into = {};
    bool exists = false;
    if (rt::sys_file_identity(folder, &drawn_into, &exists) == 0 && exists) {
        for (int a = 1; a <= files; a++) {
            const char* path = argv[a];
            const Stem base = picture_stem(path);
            if (file_name(path) != path || base.size < 4 || !same_stem({base.start + base.size - 4, 4}, {".svg", 4}))
                continue;
            const std::uint64_t slot = stem_slot(table, slots, argv, {base.start, base.size - 4});
            rt::FileIdentity folder_identity = {};
            if (table[slot] == 0 || rt::sys_file_identity(path, &folder_identity, &exists) != 0 || !exists ||
                !folder_of(path) ||
                rt::sys_file_identity(folder_part, &folder_identity, &exists) != 0 || !exists ||
                !same_file(folder_identity, drawn_into))
                continue;
            const char* picture = picture_path(folder, argv[table[slot]]) ? picture_file : "its picture";
            refuse({": the picture of ", file_name(argv[table[slot]]), ", ", picture, ", would replace ", path,
                    ", a file to draw; nothing is drawn"});
        }
    }
    rt::sys_release(memory, slots * sizeof(std::int32_t));
}

// One file (null or "-": standard input): checked, then drawn to
// standard output or into folder; its verdict as an exit status.
static int draw_one(const char* path, const char* folder, const Format& format) {
    PictureBins bins = {pair_bins, self_pair_bins, {lightest_bins[0], lightest_bins[1]},
                        {heaviest_bins[0], heaviest_bins[1]}, max_side, 0};
    const Options options = {Constraints{}, false, &bins, format};
    const Result result = check_file(path, input_buffer, input_block, options);
    if (result.verdict != Verdict::valid) return file_status(result.verdict);
    const char* name = file_name(path);
    int code = 0;

    if (folder == nullptr) {
        if (out.handle == -1) rt::use_standard_output(out);
        put_picture(name, result.tally, bins, format.weight_rows);
        rt::flush_standard_output(out);
        return all_drawn;
    }
    if (!picture_path(folder, path)) {
        rt::Text line = {};
        rt::text_add(line, rt::program_name());
        rt::text_add(line, ": the path of the picture of ");
        rt::text_add(line, name);
        rt::text_add(line, " is too long");
        rt::diagnose(line);
        return some_failed;
    }
    // Written whole under a name of its own, then renamed: DIR/NAME.svg
    // is the old picture or the new one, never a part of either; and
    // where it is a link, the link is replaced, not what it points to.
    // The part is removed when anything fails, or the run is stopped.
    rt::Output file = rt::output_start(-1, output_buffer, output_size);
    code = rt::sys_create_temporary(picture_file, temporary_file, sizeof temporary_file, &file.handle);
    if (code != 0) {
        rt::diagnose_failure("create", picture_file, code);
        return some_failed;
    }
    rt::sys_remove_on_stop(temporary_file);
    out = file;
    put_picture(name, result.tally, bins, format.weight_rows);
    rt::out_flush(out);
    const char* failed = nullptr;
    code = out.error;
    if (code == 0) code = rt::sys_sync(out.handle);
    if (code != 0) failed = "write";
    const int closed = rt::sys_close(out.handle);
    if (failed == nullptr && closed != 0) {
        failed = "close";
        code = closed;
    }
    if (failed == nullptr) {
        code = rt::sys_rename(temporary_file, picture_file);
        if (code != 0) failed = "create";
    }
    if (failed != nullptr) {
        rt::diagnose_failure(failed, picture_file, code);
        const int removed = rt::sys_remove(temporary_file);
        if (removed != 0) rt::diagnose_failure("remove", temporary_file, removed);
    }
    rt::sys_remove_on_stop(nullptr);
    return failed != nullptr ? some_failed : all_drawn;
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    rt::Given given[opt::count];
    const int files = rt::read_command_line(command_line, argc, argv, given);
    const char* folder = given[opt::out].text;  // null without --out
    const Format format = format_of(&given[opt::eol]);

    refuse_lost_pictures(folder, files, argv);
    int status = all_drawn;
    if (files == 0) status = draw_one(nullptr, folder, format);
    for (int f = 1; f <= files; f++) {
        int verdict = draw_one(argv[f], folder, format);
        status = verdict > status ? verdict : status;
    }
    return status;
}
