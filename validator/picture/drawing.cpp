// The SVG picture of a checked pair-list test: the matrix of its pairs,
// its weight rows as strips of bars, and the legend of the ink.  Every
// coordinate and colour is an integer: the same bins give the same bytes
// everywhere.
#include "drawing.h"

#include <bit>

namespace validator {

namespace {

constexpr int matrix_span = 512;  // the matrix's side in pixels at most
constexpr int max_cell = 32;      // pixels per index for a small N
constexpr int margin = 8;
constexpr int line_height = 18;
constexpr int text_rise = 14;  // from a text line's top to its baseline
constexpr int gap = 8;
constexpr int strip_height = 40;  // the greatest weight's bar
constexpr int min_width = 576;    // room for the text lines
constexpr int swatch = 12;
constexpr int char_width = 8;  // a generous width of one character of the text

const char* const picture_start =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" font-size=\"13\" "
    "shape-rendering=\"crispEdges\"";
const char* const background = "#ffffff";
const char* const frame_colour = "#808080";
const char* const diagonal_line = "stroke=\"#c08040\" stroke-opacity=\"0.5\"";
const char* const strip_colour = "#eeeeee";
const char* const bar_colour = "#6b8e23";    // up to the least weight of a bin
const char* const range_colour = "#bcd48c";  // from there to its greatest
// Ink by the pair lines in a cell: level L holds 2^(L-1) .. 2^L - 1 lines,
// the last level all from 128 on; the legend names each by its least.
// Blue for a cell of pairs (i, j), i != j; red for a diagonal cell that
// holds a pair (i, i), shaded by all its lines.  Each scale steps down in
// lightness evenly, its first step the widest, so that one line and two
// read apart at a glance; the red stays red at its darkest, never near
// the blue's.
constexpr int levels = 8;
const char* const ink[levels] = {"#91ebfa", "#54bbd5", "#249fc4", "#0084b3",
                                 "#0069a1", "#004f8d", "#003678", "#001f64"};
const char* const self_ink[levels] = {"#ffb4d8", "#f28cb0", "#e86e91", "#df5272",
                                      "#d63654", "#ca0e35", "#be0015", "#960000"};
const char* const level_texts[levels] = {"1", "2", "4", "8", "16", "32", "64", "128"};

std::uint16_t row_levels[picture_max_side];  // bit L: the row has a cell of level L
rt::Output* to = nullptr;  // the picture's output, while it is drawn

void put(const char* s) { rt::out_put_text(*to, s); }

void put_number(std::int64_t v) {
    char digits[21];
    int size = 0;
    if (v < 0) digits[size++] = '-';
    size += rt::format_count(v < 0 ? 0u - std::uint64_t(v) : std::uint64_t(v), digits + size);
    rt::out_put(*to, digits, size);
}

// Text of a file's name inside the picture: the five marks XML reserves
// as entities, any other byte that is not printable ASCII as '?'.
void put_escaped(const char* s) {
    for (; *s != '\0'; s++) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (c == '&') put("&amp;");
        else if (c == '<') put("&lt;");
        else if (c == '>') put("&gt;");
        else if (c == '"') put("&quot;");
        else if (c == '\'') put("&#39;");
        else if (c < ' ' || c > '~') put("?");
        else rt::out_put(*to, s, 1);
    }
}

void put_rect(int x, int y, int width, int height, const char* fill) {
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

void put_text_start(int x, int top) {
    put("<text x=\"");
    put_number(x);
    put("\" y=\"");
    put_number(top + text_rise);
    put("\">");
}

// One rectangle of a path's outline, from its top left corner.
void put_box(int x, int y, int width, int height) {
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

int level_of(std::uint32_t lines) {
    int level = int(std::bit_width(lines));
    return level < levels ? level : levels;
}

// A bar's height in the strip: in proportion to the row's greatest
// weight, rounded up, so that every weight has a pixel at least.
int bar_height(std::int32_t weight, std::int32_t greatest) {
    return int((weight * std::int64_t(strip_height) + greatest - 1) / greatest);
}

// The faint line of the diagonal, from (x, y) over size pixels each way.
void put_diagonal(int x, int y, int size) {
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
int put_legend(int top, const char* text, const char* const* colours) {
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

}  // namespace

// The picture of a valid test whose bins the check has filled.
void draw_picture(rt::Output& out, const char* name, const Tally& t, const PictureBins& bins, int rows) {
    to = &out;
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

}  // namespace validator
