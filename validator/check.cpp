#include "check.h"

#include <cstring>

namespace {

// Every fault's text.  %f stands for the value's place, %l and %h for the
// range it allows, %v for the value found, %b for the byte found; in a
// place's text %i is a weight's number and %r its row.
const char* const fault_texts[] = {
    "",                                        // none
    "expected %f, found %b",                   // no_number
    "expected %f, found a leading zero",       // leading_zero
    "expected %f from %l to %h, found %v",     // out_of_range
    "expected a blank after %f, found %b",     // no_blank
    "expected CR LF after %f, found %b",       // no_line_end
    "expected LF after CR, found %b",          // no_lf
    "expected the end of the file, found %b",  // not_end
};
const char* const field_texts[] = {
    "N", "M", "weight %i of row %r", "the first index", "the second index",
};
const char* const above_int32_text = "a number above 2147483647";

// The file as it is read: a block in the buffer and its place in the file.
// The next byte and its line are the reading loop's own, kept apart from
// this so that they stay in registers.
struct Input {
    rt::Handle handle;
    unsigned char* buffer;     // capacity + lookahead bytes
    int capacity;
    const unsigned char* end;  // behind the last byte read
    bool ended;                // the file ends at end
    std::uint64_t base;        // the file offset of buffer[0]
    std::uint64_t line_start;  // the file offset of the current line's first byte
    int error;                 // a failed read's error number
};

// Where the reading stands: the next byte and its line, from 1.
struct Place {
    const unsigned char* p;
    std::uint64_t line;
};

// One bit for each pair (i, j) of a test with N <= max_counted_n, at
// (i - 1) * N + (j - 1).
std::uint64_t seen[std::uint64_t(max_counted_n) * max_counted_n / 64];

std::uint64_t offset(const Input& in, const unsigned char* at) {
    return in.base + std::uint64_t(at - in.buffer);
}

// Moves the bytes not yet taken to the buffer's start and reads behind them
// until lookahead bytes are there or the file has ended.  Zero bytes follow
// the last byte read: no value and no separator takes them.  Returns where
// the next byte now is, or null when a read failed.
__attribute__((noinline)) const unsigned char* refill(Input& in, const unsigned char* p) {
    int fill = int(in.end - p);
    std::memmove(in.buffer, p, std::size_t(fill));
    in.base = offset(in, p);
    in.end = in.buffer;
    while (fill < lookahead && !in.ended) {
        int got = 0;
        int error = rt::sys_read(in.handle, reinterpret_cast<char*>(in.buffer) + fill,
                                 in.capacity - fill, &got);
        if (error != 0) {
            in.error = error;
            return nullptr;
        }
        in.ended = got == 0;
        fill += got;
    }
    in.end = in.buffer + fill;
    std::memset(in.buffer + fill, 0, lookahead);
    return in.buffer;
}

// Before each line (and each weight): lookahead bytes to look at freely.
inline bool ready(Input& in, Place& at) {
    if (in.end - at.p >= lookahead || in.ended) return true;
    at.p = refill(in, at.p);
    return at.p != nullptr;
}

__attribute__((noinline)) bool fault(const Input& in, Check& check, Fault fault, const unsigned char* at,
                                     std::uint64_t line, Field field, std::int64_t item = 0,
                                     std::int32_t row = 0) {
    Finding& f = check.finding;
    f.fault = fault;
    f.field = field;
    f.item = item;
    f.row = row;
    f.line = line;
    f.column = offset(in, at) - in.line_start + 1;
    f.byte = at < in.end ? *at : -1;
    return false;
}

__attribute__((noinline)) bool out_of_range(const Input& in, Check& check, const Place& at, Field field,
                                            std::int64_t item, std::int32_t row, std::int64_t low,
                                            std::int64_t high, std::uint64_t value) {
    fault(in, check, Fault::out_of_range, at.p, at.line, field, item, row);
    check.finding.low = low;
    check.finding.high = high;
    check.finding.value = value > 0x7FFFFFFF ? -1 : std::int64_t(value);
    return false;
}

// A value of its place, from low (0 for M, else 1) to high.  Eleven digits
// are over the range whatever they are, so no more are looked at.
inline bool take(const Input& in, Check& check, Place& at, Field field, std::int64_t high,
                 std::int32_t* value, std::int64_t item = 0, std::int32_t row = 0) {
    const unsigned char* p = at.p;
    unsigned digit = unsigned(p[0]) - '0';
    if (digit > 9) return fault(in, check, Fault::no_number, p, at.line, field, item, row);
    std::uint64_t v = digit;
    int length = 1;
    while (length < 11 && (digit = unsigned(p[length]) - '0') <= 9) {
        v = v * 10 + digit;
        length++;
    }
    if (p[0] == '0' && length > 1) return fault(in, check, Fault::leading_zero, p, at.line, field, item, row);
    const std::int64_t low = field == Field::m ? 0 : 1;
    if (v - std::uint64_t(low) > std::uint64_t(high - low))
        return out_of_range(in, check, at, field, item, row, low, high, v);
    at.p = p + length;
    *value = std::int32_t(v);
    return true;
}

inline bool blank_after(const Input& in, Check& check, Place& at, Field field, std::int64_t item = 0,
                        std::int32_t row = 0) {
    if (*at.p != ' ') return fault(in, check, Fault::no_blank, at.p, at.line, field, item, row);
    at.p++;
    return true;
}

inline bool line_end_after(Input& in, Check& check, Place& at, Field field, std::int64_t item = 0,
                           std::int32_t row = 0) {
    const unsigned char* p = at.p;
    if (p[0] != '\r') return fault(in, check, Fault::no_line_end, p, at.line, field, item, row);
    if (p[1] != '\n') return fault(in, check, Fault::no_lf, p + 1, at.line, field, item, row);
    at.p = p + 2;
    at.line++;
    in.line_start = offset(in, at.p);
    return true;
}

// ---- the bins of a picture, when the caller asked for them ----
void clear_bins(PictureBins& bins, std::int32_t n) {
    bins.side = n < bins.max_side ? n : bins.max_side;
    std::memset(bins.pairs, 0, std::size_t(bins.side) * std::size_t(bins.side) * sizeof bins.pairs[0]);
    for (std::int32_t* row : bins.weights) std::memset(row, 0, std::size_t(bins.side) * sizeof row[0]);
}

inline std::int64_t bin_of(const PictureBins& bins, std::int32_t n, std::int64_t k) {
    return bins.side == n ? k - 1 : (k - 1) * bins.side / n;
}

inline void bin_weight(PictureBins& bins, std::int32_t n, std::int32_t row, std::int64_t k, std::int32_t w) {
    std::int32_t& greatest = bins.weights[row - 1][bin_of(bins, n, k)];
    greatest = w > greatest ? w : greatest;
}

inline void bin_pair(PictureBins& bins, std::int32_t n, std::int32_t i, std::int32_t j) {
    bins.pairs[bin_of(bins, n, i) * bins.side + bin_of(bins, n, j)]++;
}

// The whole test, line by line; returns at the first fault or failed read.
void scan(Input& in, Check& check) {
    Tally& t = check.tally;
    Place at = {in.buffer, 1};
    std::int32_t n = 0;
    std::int32_t m = 0;
    if (!ready(in, at) || !take(in, check, at, Field::n, 0x7FFFFFFF, &n) ||
        !blank_after(in, check, at, Field::n) || !take(in, check, at, Field::m, 0x7FFFFFFF, &m) ||
        !line_end_after(in, check, at, Field::m))
        return;
    t.n = n;
    t.m = m;
    PictureBins& bins = check.bins;
    const bool gather = bins.pairs != nullptr;
    if (gather) clear_bins(bins, n);

    for (std::int32_t row = 1; row <= 2; row++) {
        std::int32_t least = 0x7FFFFFFF;
        std::int32_t greatest = 0;
        for (std::int64_t k = 1; k <= n; k++) {
            std::int32_t w = 0;
            if (!ready(in, at) || !take(in, check, at, Field::weight, 0x7FFFFFFF, &w, k, row)) return;
            least = w < least ? w : least;
            greatest = w > greatest ? w : greatest;
            if (gather) bin_weight(bins, n, row, k, w);
            if (k < n ? !blank_after(in, check, at, Field::weight, k, row)
                      : !line_end_after(in, check, at, Field::weight, k, row))
                return;
        }
        t.least[row - 1] = least;
        t.greatest[row - 1] = greatest;
    }

    const bool counted = n <= max_counted_n;
    if (counted) std::memset(seen, 0, (std::uint64_t(n) * std::uint64_t(n) + 63) / 64 * sizeof seen[0]);
    std::int64_t same = 0;
    std::int64_t repeated = 0;
    for (std::int64_t line = 1; line <= m; line++) {
        std::int32_t i = 0;
        std::int32_t j = 0;
        if (!ready(in, at) || !take(in, check, at, Field::first_index, n, &i) ||
            !blank_after(in, check, at, Field::first_index) ||
            !take(in, check, at, Field::second_index, n, &j) ||
            !line_end_after(in, check, at, Field::second_index))
            return;
        same += i == j;
        if (gather) bin_pair(bins, n, i, j);
        if (counted) {
            std::uint32_t bit = std::uint32_t(i - 1) * std::uint32_t(n) + std::uint32_t(j - 1);
            std::uint64_t mask = std::uint64_t(1) << (bit & 63);
            repeated += (seen[bit >> 6] & mask) != 0;
            seen[bit >> 6] |= mask;
        }
    }

    if (!ready(in, at)) return;
    if (at.p != in.end) {
        fault(in, check, Fault::not_end, at.p, at.line, Field::n);
        return;
    }
    t.counted = counted;
    t.same = same;
    if (counted) {
        t.repeated = repeated;
        t.distinct = m - repeated;
    }
    t.bytes = offset(in, in.end);
}

void add_byte(rt::Text& line, int byte) {
    if (byte < 0) {
        rt::text_add(line, "the end of the file");
    } else if (byte == ' ') {
        rt::text_add(line, "a blank");
    } else if (byte == '\r') {
        rt::text_add(line, "CR");
    } else if (byte == '\n') {
        rt::text_add(line, "LF");
    } else if (byte > ' ' && byte < 127) {
        char quoted[3] = {'\'', char(byte), '\''};
        rt::text_add_bytes(line, quoted, 3);
    } else {
        rt::text_add(line, "byte ");
        rt::text_add_int(line, byte);
    }
}

void add_template(rt::Text& line, const char* text, const Finding& f) {
    for (; *text != '\0'; text++) {
        if (*text != '%') {
            rt::text_add_bytes(line, text, 1);
            continue;
        }
        switch (*++text) {
        case 'f': add_template(line, field_texts[int(f.field)], f); break;
        case 'i': rt::text_add_count(line, std::uint64_t(f.item)); break;
        case 'r': rt::text_add_int(line, f.row); break;
        case 'l': rt::text_add_count(line, std::uint64_t(f.low)); break;
        case 'h': rt::text_add_count(line, std::uint64_t(f.high)); break;
        case 'v':
            if (f.value < 0)
                rt::text_add(line, above_int32_text);
            else
                rt::text_add_count(line, std::uint64_t(f.value));
            break;
        case 'b': add_byte(line, f.byte); break;
        default: return;  // no such mark is in the tables
        }
    }
}

}  // namespace

int check_test(rt::Handle handle, char* buffer, int capacity, Check& check) {
    const PictureBins bins = check.bins;
    check = {};
    check.bins = bins;
    Input in = {};
    in.handle = handle;
    in.buffer = reinterpret_cast<unsigned char*>(buffer);
    in.capacity = capacity;
    in.end = in.buffer;
    scan(in, check);
    return in.error;
}

void describe(const Finding& f, const char* name, rt::Text& line) {
    rt::text_add(line, name);
    rt::text_add(line, ":");
    rt::text_add_count(line, f.line);
    rt::text_add(line, ":");
    rt::text_add_count(line, f.column);
    rt::text_add(line, ": ");
    add_template(line, fault_texts[int(f.fault)], f);
}
