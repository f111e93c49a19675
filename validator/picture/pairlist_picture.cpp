// pairlist_picture: draws each named pair-list test, or standard input
// when none is named (or for "-"), as one SVG picture: the N x N matrix of
// its pairs, row i from the top and column j from the left, a cell inked
// where the pair occurs and darker where it repeats, the diagonal i = j
// tinted; under it each weight row as a strip of bars.  Above max_side
// indices the cells are bins of several indices each, shaded by the pair
// lines that fall in them, and the picture says so.  A picture goes to
// standard output or, with --out DIR, to DIR/NAME.svg, NAME the file's
// name without its folder and its .txt.  Each file is first checked as
// pairlist_validate checks it; an invalid or unreadable one gets its fault
// line on standard error and no picture.  Coordinates and colours are
// integers: the same test gives the same bytes everywhere.
// Exit status: 0 every file drawn, 1 some file invalid, 2 some file could
// not be read or its picture not written (or a wrong command line).
#include "validator/check/check.h"
#include "validator/check/test_file.h"

#include "runtime/runtime.h"

#include <bit>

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
static const char* const usage_text = "usage: pairlist_picture [--out DIR] [FILE...]";
static const char* const picture_start =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" font-size=\"13\" "
    "shape-rendering=\"crispEdges\"";
static const char* const background = "#ffffff";
static const char* const frame_colour = "#808080";
static const char* const diagonal_tint = "#f5deb3";
static const char* const diagonal_line = "stroke=\"#c08040\" stroke-opacity=\"0.5\"";
static const char* const strip_colour = "#eeeeee";
static const char* const bar_colour = "#6b8e23";
// Ink by the pair lines in a cell: level L holds 2^(L-1) .. 2^L - 1 lines,
// the last level all from 128 on; the legend names each by its least.
static constexpr int levels = 8;
static const char* const ink[levels] = {"#9ab8e0", "#6f96cc", "#4a78b8", "#2f5e9f",
                                        "#1f4885", "#15366a", "#0c2550", "#051634"};
static const char* const level_texts[levels] = {"1", "2", "4", "8", "16", "32", "64", "128"};

static constexpr int all_drawn = file_valid;  // then file_invalid
static constexpr int some_failed = file_unreadable;  // or a picture not written

static char input_buffer[input_block + lookahead];
static char output_buffer[output_size];
static std::uint32_t pair_bins[max_side * max_side];
static std::uint32_t self_pair_bins[max_side];
static std::int32_t lightest_bins[2][max_side];
static std::int32_t heaviest_bins[2][max_side];
static char picture_file[4096];  // DIR/NAME.svg
static rt::Output out = rt::output_start(-1, output_buffer, output_size);

[[noreturn]] static void usage() {
    rt::Text line = {};
    rt::text_add(line, usage_text);
    rt::diagnose(line);
    rt::sys_exit(some_failed);
}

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

// The picture of a valid test whose bins the check has filled.
static void put_picture(const char* name, const Tally& t, const PictureBins& bins) {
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
    const int legend_top = strips_top + 2 * strip_step;
    const int height = legend_top + line_height + margin;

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
    put("<path fill=\"");
    put(diagonal_tint);
    put("\" d=\"");
    for (int k = 0; k < side; k++) put_box(x0 + k * cell, y0 + k * cell, cell, cell);
    put("\"/>\n");
    // Each level's cells as one path, a row's run of equal cells one box.
    for (int level = 1; level <= levels; level++) {
        bool any = false;
        for (int row = 0; row < side; row++) {
            const std::uint32_t* counts = bins.pairs + std::int64_t(row) * side;
            for (int column = 0; column < side;) {
                if (level_of(counts[column]) != level) {
                    column++;
                    continue;
                }
                int end = column + 1;
                while (end < side && level_of(counts[end]) == level) end++;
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
    // Over the ink, the diagonal as a faint line: seen where its cells
    // have pairs, too.
    put("<path fill=\"none\" ");
    put(diagonal_line);
    put(" d=\"M");
    put_number(x0);
    put(" ");
    put_number(y0);
    put("l");
    put_number(span);
    put(" ");
    put_number(span);
    put("\"/>\n");

    // The weight rows: each bin's bar in proportion to the row's greatest
    // weight, at least a pixel high; a run of equal bars is one box.
    for (int row = 0; row < 2; row++) {
        const int top = strips_top + row * strip_step;
        const int bottom = top + line_height + strip_height;
        put_text_start(margin, top);
        put("weights, row ");
        put_number(row + 1);
        put(": ");
        put_number(t.least[row]);
        put(" to ");
        put_number(t.greatest[row]);
        put(binned ? ", the greatest of each bin</text>\n" : "</text>\n");
        put_rect(x0, top + line_height, span, strip_height, strip_colour);
        put("<path fill=\"");
        put(bar_colour);
        put("\" d=\"");
        const std::int64_t greatest = t.greatest[row];
        for (int k = 0; k < side;) {
            const std::int64_t bar = (bins.heaviest[row][k] * std::int64_t(strip_height) + greatest - 1) / greatest;
            int end = k + 1;
            while (end < side && (bins.heaviest[row][end] * std::int64_t(strip_height) + greatest - 1) / greatest == bar)
                end++;
            put_box(x0 + k * cell, bottom - int(bar), (end - k) * cell, int(bar));
            k = end;
        }
        put("\"/>\n");
    }

    // The legend: the diagonal's tint, then the ink of each level.
    int x = margin;
    put_rect(x, legend_top + 2, swatch, swatch, diagonal_tint);
    put_text_start(x + swatch + 4, legend_top);
    put("i = j</text>\n");
    x += swatch + 4 + 6 * char_width;
    put_text_start(x, legend_top);
    put(binned ? "lines in a bin, at least:</text>\n" : "lines of a pair, at least:</text>\n");
    x += 26 * char_width;
    for (int level = 0; level < levels; level++) {
        put_rect(x, legend_top + 2, swatch, swatch, ink[level]);
        put_text_start(x + swatch + 2, legend_top);
        put(level_texts[level]);
        put("</text>\n");
        x += swatch + 2 + (rt::text_length(level_texts[level]) + 1) * char_width;
    }
    put("</svg>\n");
}

// The picture's file under --out: DIR/NAME.svg, NAME the file's name
// without its folder and without a .txt at its end.  False when the path
// is too long for its buffer.
static bool picture_path(const char* folder, const char* name) {
    const char* base = name;
    for (const char* p = name; *p != '\0'; p++)
        if (*p == '/' || *p == '\\') base = p + 1;
    int stem = rt::text_length(base);
    if (stem > 4 && same_text(base + stem - 4, ".txt")) stem -= 4;
    const int folder_size = rt::text_length(folder);
    if (folder_size + 1 + stem + 5 > int(sizeof picture_file)) return false;
    int at = 0;
    for (int k = 0; k < folder_size; k++) picture_file[at++] = folder[k];
    picture_file[at++] = '/';
    for (int k = 0; k < stem; k++) picture_file[at++] = base[k];
    for (const char* s = ".svg"; *s != '\0'; s++) picture_file[at++] = *s;
    picture_file[at] = '\0';
    return true;
}

// One file (null or "-": standard input): checked, then drawn to
// standard output or into folder; its verdict as an exit status.
static int draw_one(const char* path, const char* folder) {
    PictureBins bins = {pair_bins, self_pair_bins, {lightest_bins[0], lightest_bins[1]},
                        {heaviest_bins[0], heaviest_bins[1]}, max_side, 0};
    const Options options = {Constraints{}, false, &bins};
    const Result result = check_file(path, input_buffer, input_block, options);
    if (result.verdict != Verdict::valid) return file_status(result.verdict);
    const char* name = file_name(path);
    int code = 0;

    if (folder == nullptr) {
        if (out.handle == -1) code = rt::sys_stdout(&out.handle, &out.console);
        if (code != 0) {
            rt::diagnose_failure("write", "standard output", code);
            rt::sys_exit(some_failed);
        }
        put_picture(name, result.tally, bins);
        rt::out_flush(out);
        if (out.error != 0) {
            rt::diagnose_failure("write", "standard output", out.error);
            rt::sys_exit(some_failed);
        }
        return all_drawn;
    }
    if (!picture_path(folder, name == path ? path : stdin_picture)) {  // a path is its own name
        rt::Text line = {};
        rt::text_add(line, rt::program_name());
        rt::text_add(line, ": the path of the picture of ");
        rt::text_add(line, name);
        rt::text_add(line, " is too long");
        rt::diagnose(line);
        return some_failed;
    }
    rt::Output file = rt::output_start(-1, output_buffer, output_size);
    code = rt::sys_create(picture_file, &file.handle);
    if (code != 0) {
        rt::diagnose_failure("create", picture_file, code);
        return some_failed;
    }
    out = file;
    put_picture(name, result.tally, bins);
    rt::out_flush(out);
    code = out.error;
    int closed = rt::sys_close(out.handle);
    if (code != 0 || closed != 0) {
        rt::diagnose_failure(code != 0 ? "write" : "close", picture_file, code != 0 ? code : closed);
        return some_failed;
    }
    return all_drawn;
}

int main(int argc, char** argv) {
    rt::start();
    const char* folder = nullptr;
    int files = 0;
    bool options = true;
    for (int a = 1; a < argc; a++) {
        const char* arg = argv[a];
        if (options && same_text(arg, "--")) {
            options = false;
        } else if (options && same_text(arg, "--out")) {
            if (++a == argc) usage();
            folder = argv[a];
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            usage();
        } else {
            files++;
        }
    }

    int status = all_drawn;
    if (files == 0) status = draw_one(nullptr, folder);
    options = true;
    for (int a = 1; a < argc; a++) {
        const char* arg = argv[a];
        if (options && same_text(arg, "--")) {
            options = false;
            continue;
        }
        if (options && same_text(arg, "--out")) {
            a++;
            continue;
        }
        int verdict = draw_one(arg, folder);
        status = verdict > status ? verdict : status;
    }
    return status;
}
