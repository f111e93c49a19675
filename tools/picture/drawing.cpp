// The SVG picture of a checked pair-list test: the matrix of its pairs,
// its weight rows as strips of bars, and the legend of the ink.  Every
// coordinate and colour is an integer: the same bins give the same bytes
// everywhere.
#include "drawing.h"
#include "runtime/decimal.h"
#include "runtime/output.h"
#include "runtime/text.h"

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
// The distributions under the matrix: the degrees' and the pair weights',
// on grounds of their own, told apart from the weight rows' strips.
const char* const distribution_ground = "#f0eef4";
const char* const degree_colour = "#6a4c93";
const char* const pair_weight_colour = "#a0522d";
constexpr int label_size = 11;    // the font of an axis's labels
constexpr int label_width = 7;    // a generous width of one of its characters
constexpr int most_bar_step = 24;  // pixels from a bar to the next at most
// Up to this degree each degree has a bar of its own; above it, bins of
// powers of two, so that a tree of a million indices or a star stays one
// strip.
constexpr std::uint32_t most_single_degree = 40;
constexpr int power_bins = 34;  // 0, then 2^(b-1) .. 2^b - 1 for b = 1 .. 33

std::uint16_t row_levels[picture_max_side];  // bit L: the row has a cell of level L
rt::Output* to = nullptr;  // the picture's output, while it is drawn

void put(const char* s) { rt::out_put_text(*to, s); }

void put_number(std::int64_t v) { rt::out_put_number(*to, v); }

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

// The picture's start: its size, its title and its background.
void put_picture_start(int width, int height, const char* name) {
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

// A count on a log scale in integers: 16 steps a power of two, 16 for a
// count of 1, so that the least count has a bar.
std::int64_t log_measure(std::uint64_t count) {
    const int power = int(std::bit_width(count)) - 1;
    const std::uint64_t fraction = power >= 4 ? count >> (power - 4) & 15 : count << (4 - power) & 15;
    return 16 * (power + 1) + std::int64_t(fraction);
}

// The text of a bar's least value: a power of two from 1024 on as k, M or
// G (of 1024), so that a label stays four characters.
void put_value(std::uint64_t v) {
    static const char* const units[] = {"", "k", "M", "G"};
    int unit = 0;
    while (unit < 3 && v >= 1024 && v % 1024 == 0) {
        v /= 1024;
        unit++;
    }
    put_number(std::int64_t(v));
    put(units[unit]);
}

// A distribution as a strip of bars: count[b] for bar b of bars, bar b
// holding the values from least(b) to greatest(b); each bar a rectangle
// with its values and count as its title, which a browser shows on a
// pointer's hover.  Linear in the greatest count, or on a log scale where
// the counts spread more than the strip has pixels.  Under the strip each
// bar's least value as far as the labels fit.
struct Distribution {
    const std::uint64_t* count;
    int bars;
    bool powers;          // bar b holds 0 (b = 0) or 2^(b-1) .. 2^b - 1; else the value b
    std::uint64_t first;  // the power bins: the first bar's bin
    const char* what;     // "degree", "weight"
    const char* one;      // "index", "pair"
    const char* many;     // "indices", "pairs"
    const char* colour;
};

std::uint64_t least_of(const Distribution& d, int bar) {
    const std::uint64_t b = d.first + std::uint64_t(bar);
    return !d.powers ? b : b == 0 ? 0 : std::uint64_t(1) << (b - 1);
}
std::uint64_t greatest_of(const Distribution& d, int bar) {
    const std::uint64_t b = d.first + std::uint64_t(bar);
    return !d.powers || b == 0 ? least_of(d, bar) : (std::uint64_t(1) << b) - 1;
}

// Returns the strip's height with its header and labels.
int put_distribution(int top, int span_width, const Distribution& d) {
    std::uint64_t most = 0;
    std::uint64_t least = 0;
    for (int b = 0; b < d.bars; b++) {
        const std::uint64_t c = d.count[b];
        most = c > most ? c : most;
        if (c != 0 && (least == 0 || c < least)) least = c;
    }
    const bool log_scale = most > least * std::uint64_t(strip_height);
    put_text_start(margin, top);
    put(d.many);
    put(" by ");
    put(d.what);
    put(d.powers ? ", in bins of powers of two: " : ": ");
    if (most == 0) {
        put("none</text>\n");
    } else {
        put(log_scale ? "log scale, " : "linear, ");
        put_number(std::int64_t(least));
        put(" to ");
        put_number(std::int64_t(most));
        put(" a bar</text>\n");
    }
    const int ground = top + line_height;
    const int bottom = ground + strip_height;
    int step = span_width / (d.bars > 0 ? d.bars : 1);
    step = step < most_bar_step ? step : most_bar_step;
    put_rect(margin + 1, ground, d.bars * step, strip_height, distribution_ground);
    for (int b = 0; b < d.bars; b++) {
        const std::uint64_t c = d.count[b];
        if (c == 0) continue;
        const std::int64_t high = log_scale ? (log_measure(c) * strip_height + log_measure(most) - 1) / log_measure(most)
                                            : (std::int64_t(c) * strip_height + std::int64_t(most) - 1) / std::int64_t(most);
        put("<rect x=\"");
        put_number(margin + 1 + b * step + 1);
        put("\" y=\"");
        put_number(bottom - high);
        put("\" width=\"");
        put_number(step - 2);
        put("\" height=\"");
        put_number(high);
        put("\" fill=\"");
        put(d.colour);
        put("\"><title>");
        put(d.what);
        put(" ");
        put_number(std::int64_t(least_of(d, b)));
        if (greatest_of(d, b) != least_of(d, b)) {
            put(" to ");
            put_number(std::int64_t(greatest_of(d, b)));
        }
        put(": ");
        put_number(std::int64_t(c));
        put(" ");
        put(c == 1 ? d.one : d.many);
        put("</title></rect>\n");
    }
    // A label every `every` bars, as wide as the widest of them allows.
    int widest = 1;
    for (int b = 0; b < d.bars; b++) {
        char digits[21];
        const int size = rt::format_count(least_of(d, b), digits);
        widest = size > widest ? size : widest;
    }
    widest = widest < 5 ? widest : 5;
    const int every = (widest * label_width + 2 + step - 1) / step;
    put("<g font-size=\"");
    put_number(label_size);
    put("\" text-anchor=\"middle\">\n");
    for (int b = 0; b < d.bars; b += every) {
        put("<text x=\"");
        put_number(margin + 1 + b * step + step / 2);
        put("\" y=\"");
        put_number(bottom + label_size + 1);
        put("\">");
        put_value(least_of(d, b));
        put("</text>\n");
    }
    put("</g>\n");
    return line_height + strip_height + line_height + gap;
}

std::uint64_t degree_counts[most_single_degree + 1 > power_bins ? most_single_degree + 1 : power_bins];

// The degrees' distribution: how many indices have each degree.
Distribution degree_distribution(const PictureBins& bins) {
    std::uint32_t greatest = 0;
    for (std::int32_t k = 0; k < bins.n; k++) greatest = bins.degrees[k] > greatest ? bins.degrees[k] : greatest;
    const bool powers = greatest > most_single_degree;
    const int bars = powers ? int(std::bit_width(greatest)) + 1 : int(greatest) + 1;
    for (int b = 0; b < bars; b++) degree_counts[b] = 0;
    for (std::int32_t k = 0; k < bins.n; k++)
        degree_counts[powers ? int(std::bit_width(bins.degrees[k])) : int(bins.degrees[k])]++;
    return {degree_counts, bars, powers, 0, "degree", "index", "indices", degree_colour};
}

// The pair weights' distribution, from the least bin that holds one to
// the greatest.
Distribution pair_weight_distribution(const PictureBins& bins) {
    int first = 0;
    int last = PictureBins::pair_weight_bins - 1;
    while (first < last && bins.pair_weights[first] == 0) first++;
    while (last > first && bins.pair_weights[last] == 0) last--;
    return {bins.pair_weights + first, last - first + 1, true, std::uint64_t(first), "weight", "pair", "pairs",
            pair_weight_colour};
}

constexpr int distribution_height = line_height + strip_height + line_height + gap;

// The cells of a matrix of side x side bins at (x0, y0), cell pixels
// each, by the pair lines in each bin (pairs, row by row) and on the
// diagonal by its pairs (i, i) (self_pairs).
void put_cells(int x0, int y0, int cell, int side, const std::uint32_t* pairs, const std::uint32_t* self_pairs) {
    // Each level's cells as one path, a row's run of equal cells one box;
    // a diagonal cell that holds a pair (i, i) is red and none of these.
    // The levels of each row are found first, in one pass, so that a
    // level's pass looks only at the rows that have it.
    for (int row = 0; row < side; row++) {
        const std::uint32_t* counts = pairs + std::int64_t(row) * side;
        unsigned found = 0;
        for (int column = 0; column < side; column++) found |= 1u << level_of(counts[column]);
        row_levels[row] = std::uint16_t(found);
    }
    for (int level = 1; level <= levels; level++) {
        bool any = false;
        for (int row = 0; row < side; row++) {
            if ((row_levels[row] >> level & 1) == 0) continue;
            const std::uint32_t* counts = pairs + std::int64_t(row) * side;
            const int red = self_pairs[row] != 0 ? row : -1;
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
            if (self_pairs[k] == 0 || level_of(pairs[std::int64_t(k) * side + k]) != level) continue;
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
}

}  // namespace

// The picture of a valid test whose bins the check has filled.
void draw_picture(rt::Output& out, const char* name, const Tally& t, const PictureBins& bins, int rows,
                  bool pair_weight) {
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
    const int degrees_top = strips_top + rows * strip_step;
    const int pair_weights_top = degrees_top + distribution_height;
    const int legend_top = pair_weights_top + (pair_weight ? distribution_height : 0);
    const int height = legend_top + 2 * line_height + margin;

    put_picture_start(width, height, name);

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

    put_cells(x0, y0, cell, side, bins.pairs, bins.self_pairs);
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

    // The distributions: the degrees', and the pair weights' where a
    // pair line has a weight.
    const int distribution_span = width - 2 * margin - 2;
    put_distribution(degrees_top, distribution_span, degree_distribution(bins));
    if (pair_weight) put_distribution(pair_weights_top, distribution_span, pair_weight_distribution(bins));

    // The legend: the ink of each level, blue and red, and the diagonal.
    put_legend(legend_top, binned ? "lines in a bin, at least:" : "lines of a pair, at least:", ink);
    const int x = put_legend(legend_top + line_height, binned ? "in a bin with a pair (i, i):" : "lines of a pair (i, i):",
                             self_ink);
    put_diagonal(x, legend_top + line_height + 2, swatch);
    put_text_start(x + swatch + 2, legend_top + line_height);
    put("i = j</text>\n");
    put("</svg>\n");
}

namespace {
constexpr int case_span = 96;     // a test's matrix's side in pixels at most
constexpr int case_columns = 8;   // tests side by side in a row of them
}  // namespace

void draw_cases_picture(rt::Output& out, const char* name, const Tally& t, const CaseBins& bins) {
    to = &out;
    const int drawn = bins.drawn();
    const int rows = (drawn + case_columns - 1) / case_columns;
    const int panel_width = case_span + 2 + gap;
    const int panel_height = line_height + case_span + 2 + gap;
    const int grid_width = case_columns * panel_width;
    const int width = 2 * margin + (grid_width > min_width ? grid_width : min_width);
    const int grid_top = margin + 2 * line_height + gap / 2;
    const int legend_top = grid_top + rows * panel_height;
    const int height = legend_top + 2 * line_height + margin;
    put_picture_start(width, height, name);
    put_text_start(margin, margin);
    put_escaped(name);
    put(": T = ");
    put_number(t.cases);
    put(", sum of N = ");
    put_number(t.sum_n);
    put(", sum of M = ");
    put_number(t.sum_m);
    put("</text>\n");
    put_text_start(margin, margin + line_height);
    if (drawn == t.cases) {
        put("each test's pairs, row i from the top, column j from the left; at most ");
    } else {
        put("tests 1 to ");
        put_number(drawn);
        put(" of ");
        put_number(t.cases);
        put(", ");
        put_number(t.cases - drawn);
        put(" left out; at most ");
    }
    put_number(case_side);
    put(" x ");
    put_number(case_side);
    put(" bins a test</text>\n");
    for (int k = 0; k < drawn; k++) {
        const int side = bins.room->side[k];
        int cell = case_span / side;
        cell = cell < max_cell ? cell : max_cell;
        const int span = side * cell;
        const int x = margin + (k % case_columns) * panel_width;
        const int top = grid_top + (k / case_columns) * panel_height;
        put("<text x=\"");
        put_number(x);
        put("\" y=\"");
        put_number(top + text_rise);
        put("\" font-size=\"");
        put_number(label_size);
        put("\">");
        put_number(k + 1);
        put(": N ");
        put_number(bins.room->n[k]);
        put(", M ");
        put_number(bins.room->m[k]);
        put("</text>\n");
        const int matrix_top = top + line_height;
        put_rect(x, matrix_top, span + 2, span + 2, frame_colour);
        put_rect(x + 1, matrix_top + 1, span, span, background);
        put_diagonal(x + 1, matrix_top + 1, span);
        put_cells(x + 1, matrix_top + 1, cell, side, bins.room->pairs[k], bins.room->self_pairs[k]);
    }
    put_legend(legend_top, "lines in a cell, at least:", ink);
    const int x = put_legend(legend_top + line_height, "in a cell with a pair (i, i):", self_ink);
    put_diagonal(x, legend_top + line_height + 2, swatch);
    put_text_start(x + swatch + 2, legend_top + line_height);
    put("i = j</text>\n");
    put("</svg>\n");
}

}  // namespace validator
