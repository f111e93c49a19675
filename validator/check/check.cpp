// The check that walks a test: its first line, the weight rows, the pair
// lines and the file's end, each held to the format and to the
// constraints.  A weight's rule and a pair line's rules are written once
// each (take_weight, take_pair), for the runs of weights and lines read
// whole and for the reading value by value alike.
#include "check.h"

#include "pair_table.h"
#include "picture_bins.h"
#include "reading.h"

namespace validator {

namespace {

// ---- the weights -------------------------------------------------------------

// A row's least and greatest weight so far.
struct RowWeights {
    std::uint32_t least;
    std::uint32_t greatest;
};

// The rule of weight number k of its row (0 or 1), w: into the row's least
// and greatest, and into its bin where gather.
template <bool gather>
inline void take_weight(RowWeights& r, PictureBins* bins, std::int32_t n, int row, std::int64_t k, std::uint32_t w) {
    r.least = w < r.least ? w : r.least;
    r.greatest = w > r.greatest ? w : r.greatest;
    if constexpr (gather) bin_weight(*bins, n, row, k, std::int32_t(w));
}

// A run of a row's weights read whole in one go, at most `left` of them
// from p, weight k first, each surely with lookahead bytes behind its
// start.  It stops at any weight that is not read whole, leaving p at its
// start and left counting it, for the reading value by value to find what
// it holds.  The row's last weight, with CR LF after it, is always read
// that way.
template <bool gather>
Run quick_weights(const unsigned char* p, std::uint64_t left, std::uint32_t lightest, std::uint32_t heaviest,
                  RowWeights& weights, PictureBins* bins, std::int32_t n, int row, std::int64_t k) {
    RowWeights r = weights;
    for (; left != 0; left--, k++) {
        std::uint32_t w = 0;
        const std::size_t length = quick_weight(p, lightest, heaviest, &w);
        if (length == 0) break;
        take_weight<gather>(r, bins, n, row, k, w);
        p += length;
    }
    weights = r;
    return {p, left};
}

// ---- the pair lines ----------------------------------------------------------

// What the pair lines count as they are read.
struct PairCounts {
    std::int64_t self_pairs;
    std::int64_t repeated;  // Counting::bits, logged: the lines whose pair came before
    std::int64_t joins;     // the pair lines that joined two sets of indices
};

// The least and the greatest pair weight so far.
struct PairWeights {
    std::uint32_t least;
    std::uint32_t greatest;
};

// What the pair lines make as they are read.
struct PairLines {
    PairTable table;
    PairCounts counts;
    PairWeights weights;
    PictureBins* bins;
    std::int32_t n;
};

// The shape of a pair line, fixed for a test: its line end, and whether a
// pair weight follows the indices.
struct Shape {
    bool lf;
    bool pair_weight;
};

// What stops a pair line: nothing, a fault of its pair, or a list without
// room for it.
enum class PairStop : std::uint8_t { none, self_pair, repeated_pair, closes_cycle, no_room };

// The rules of one pair line's pair, i and j: held to the pair
// constraints, counted, joined, and gathered into the bins.  The joins
// and the bins are the extras, looked at only in a reading of its own
// (extras), each where it is asked for.  Every rule that stops a line
// comes before anything a line changes, so that a line stopped here
// changes nothing that its reading again does not find as it was, but for
// the counts of a test with a fault, which are not used.
template <Counting counting, bool unordered, bool extras>
inline PairStop take_pair(PairTable& table, PairCounts& counts, PictureBins* bins, std::int32_t n,
                          const Constraints& rules, std::uint32_t i, std::uint32_t j) {
    if constexpr (counting == Counting::list) {
        if (table.count == table.room) [[unlikely]] return PairStop::no_room;
    }
    if (i == j) [[unlikely]] {
        if (rules.no_self_pairs) return PairStop::self_pair;
        counts.self_pairs++;
    }
    std::uint32_t root_i = 0;
    std::uint32_t root_j = 0;
    if constexpr (extras) {
        if (table.forest != nullptr) {
            root_i = forest_root(table.forest, i);
            root_j = forest_root(table.forest, j);
            if (root_i == root_j && rules.tree) return PairStop::closes_cycle;
        }
    }
    if constexpr (counting == Counting::bits || counting == Counting::logged) {
        // A pair that came before leaves its bit as it was, and is not
        // logged again.
        const std::uint64_t key = pair_key<unordered>(i, j, table.n);
        if (bit_seen(table, key)) [[unlikely]] {
            if (rules.no_repeated_pairs) return PairStop::repeated_pair;
            counts.repeated++;
        }
        if constexpr (counting == Counting::logged) *table.log_end++ = std::uint32_t(key);
    } else if constexpr (counting == Counting::list) {
        list_add<unordered>(table, i, j);  // counted after the reading
    }
    if constexpr (extras) {
        if (table.forest != nullptr && root_i != root_j) {
            forest_join(table.forest, root_i, root_j);
            counts.joins++;
        }
        if (bins != nullptr) bin_pair(*bins, n, std::int32_t(i), std::int32_t(j));
    }
    return PairStop::none;
}

// The rule of a pair line's weight, w, once its pair is taken.
inline void take_pair_weight(PairWeights& weights, std::uint32_t w) {
    weights.least = w < weights.least ? w : weights.least;
    weights.greatest = w > weights.greatest ? w : weights.greatest;
}

// A run of pair lines read whole in one go, at most `left` of them from p,
// each surely with lookahead bytes behind its start, so that the run looks
// neither at the block's end nor at anything but its lines: no line number,
// no line start, and little else held, so that its constants stay in
// registers.  It stops at a line that is not read whole or that take_pair
// stops, and leaves p at that line's start and left counting it; the
// reading value by value takes that line and finds what it holds.
template <Counting counting, bool unordered, bool short_indices, bool extras, Shape shape>
__attribute__((noinline)) Run quick_run(const unsigned char* p, std::uint64_t left, PairLines& lines,
                                        const Constraints& rules, PairWeightRange range) {
    // The table a copy of its own, in registers, of which only the list's
    // and the log's entries change; the counts, seldom changed, stay where
    // they are.
    PairTable table = lines.table;
    PairWeights weights = lines.weights;
    PictureBins* const bins = lines.bins;
    const std::int32_t n = lines.n;
    for (; left != 0; left--) {
        const unsigned char* const next = next_line<shape.pair_weight, shape.lf>(p);
        std::uint32_t i = 0;
        std::uint32_t j = 0;
        std::uint32_t w = 0;
        if (!quick_pair_line<short_indices, shape.lf, shape.pair_weight>(p, next, std::uint32_t(n), range, &i, &j, &w))
            break;
        if (take_pair<counting, unordered, extras>(table, lines.counts, bins, n, rules, i, j) != PairStop::none)
            break;
        if constexpr (shape.pair_weight) take_pair_weight(weights, w);
        p = next;
    }
    if constexpr (counting == Counting::list) lines.table.count = table.count;
    if constexpr (counting == Counting::logged) lines.table.log_end = table.log_end;
    if constexpr (shape.pair_weight) lines.weights = weights;
    return {p, left};
}

__attribute__((noinline)) bool pair_fault(Input& in, Finding& f, Fault kind, const unsigned char* start,
                                          std::uint64_t line, std::int32_t i, std::int32_t j, bool unordered,
                                          std::uint64_t earlier_line) {
    // The pair's own faults stand at the line's start, before whatever
    // follows its second index.
    in.line_start = offset(in, start);
    record_fault(in, f, kind, start, line, {Field::first_index, 0, 0});
    f.i = i;
    f.j = j;
    f.unordered = kind == Fault::repeated_pair && unordered;
    f.earlier_line = earlier_line;
    return false;
}

// The M pair lines; false at the first fault or failure.
template <Counting counting, bool unordered, bool short_indices, bool extras, Shape shape>
__attribute__((noinline)) bool pair_lines(Input& in, Finding& f, Place& at, PairLines& s, const Constraints& rules,
                                          const Format& format, std::int32_t m) {
    const std::int32_t n = s.n;
    const std::uint64_t first_line = at.line;
    const std::uint64_t end_line = first_line + std::uint64_t(m);
    const PairWeightRange range = {std::uint32_t(format.pair_weights.low),
                                   std::uint32_t(format.pair_weights.high - format.pair_weights.low)};
    const unsigned char* p = at.p;
    std::uint64_t line = first_line;
    while (line < end_line) {
        if (p > in.ahead) {
            p = refill(in, p);
            if (p == nullptr) return false;
        }
        // As many lines as surely start with lookahead bytes behind them.
        std::uint64_t run = std::uint64_t((in.ahead - p) / longest_quick_line(short_indices, shape.pair_weight)) + 1;
        run = run < end_line - line ? run : end_line - line;
        const Run stop = quick_run<counting, unordered, short_indices, extras, shape>(p, run, s, rules, range);
        p = stop.p;
        line += run - stop.left;
        if (line == end_line) break;
        if (stop.left == 0) continue;
        // The line the run stopped at, value by value.
        at = {p, line};
        in.line_start = offset(in, p);
        if (p == in.end) {  // in.ended: the file stops where a pair line was due
            record_fault(in, f, Fault::ended_early, p, line, {Field::first_index, 0, 0});
            f.pair_lines_read = std::int64_t(line - first_line);
            f.pair_lines_due = m;
            return false;
        }
        if (counting == Counting::list && s.table.count == s.table.room) {
            int error = list_grow(s.table);
            if (error != 0) return system_failure(in, Verdict::memory_failed, error);
        }
        std::int32_t first = 0;
        std::int32_t second = 0;
        if (!take(in, f, at, {Field::first_index, 0, 0}, n, {1, n}, &first) ||
            !blank_after(in, f, at, {Field::first_index, 0, 0}) ||
            !take(in, f, at, {Field::second_index, 0, 0}, n, {1, n}, &second))
            return false;
        const PairStop pair_stop = take_pair<counting, unordered, extras>(s.table, s.counts, s.bins, n, rules,
                                                                          std::uint32_t(first), std::uint32_t(second));
        if (pair_stop == PairStop::self_pair || pair_stop == PairStop::closes_cycle)
            return pair_fault(in, f, pair_stop == PairStop::self_pair ? Fault::self_pair : Fault::closes_cycle, p,
                              line, first, second, unordered, 0);
        if (pair_stop == PairStop::repeated_pair) {
            std::uint64_t earlier = 0;
            if constexpr (counting == Counting::logged)
                earlier = logged_line(s.table, pair_key<unordered>(std::uint32_t(first), std::uint32_t(second), s.table.n));
            return pair_fault(in, f, Fault::repeated_pair, p, line, first, second, unordered, earlier);
        }
        ValuePlace last = {Field::second_index, 0, 0};
        if constexpr (shape.pair_weight) {
            std::int32_t w = 0;
            if (!blank_after(in, f, at, last) ||
                !take(in, f, at, {Field::pair_weight, 0, 0}, largest_value, format.pair_weights, &w))
                return false;
            take_pair_weight(s.weights, std::uint32_t(w));
            last = {Field::pair_weight, 0, 0};
        }
        if (!line_end_after(in, f, at, last, shape.lf)) return false;
        p = at.p;
        line++;
    }
    at = {p, end_line};
    in.line_start = offset(in, p);
    return true;
}

// The pair lines' reading of one kind of test: a reading of its own for
// each, so that the loop over the lines makes no choice the test makes
// once.  Only what the speed needs is told apart: with no counting the
// order of pairs does not matter, and the short indices are a reading of
// their own; in the bits N is short, and the list takes every index the
// long way.
template <Counting counting, bool extras, Shape shape>
bool pair_lines_of(Input& in, Finding& f, Place& at, PairLines& s, const Constraints& rules, const Format& format,
                   std::int32_t m) {
    constexpr bool short_bits = counting != Counting::list;
    if constexpr (counting == Counting::none)
        return s.n <= short_index_bound
                   ? pair_lines<counting, false, true, extras, shape>(in, f, at, s, rules, format, m)
                   : pair_lines<counting, false, false, extras, shape>(in, f, at, s, rules, format, m);
    else
        return rules.unordered ? pair_lines<counting, true, short_bits, extras, shape>(in, f, at, s, rules, format, m)
                               : pair_lines<counting, false, short_bits, extras, shape>(in, f, at, s, rules, format, m);
}

template <bool extras, Shape shape>
bool read_pair_lines_shaped(Input& in, Finding& f, Place& at, PairLines& s, const Constraints& rules,
                            const Format& format, std::int32_t m, Counting counting) {
    switch (counting) {
    case Counting::none: return pair_lines_of<Counting::none, extras, shape>(in, f, at, s, rules, format, m);
    case Counting::bits: return pair_lines_of<Counting::bits, extras, shape>(in, f, at, s, rules, format, m);
    case Counting::logged: return pair_lines_of<Counting::logged, extras, shape>(in, f, at, s, rules, format, m);
    case Counting::list: return pair_lines_of<Counting::list, extras, shape>(in, f, at, s, rules, format, m);
    }
    return false;
}

template <bool extras>
bool read_pair_lines(Input& in, Finding& f, Place& at, PairLines& s, const Constraints& rules, const Format& format,
                     std::int32_t m, Counting counting) {
    if (format.pair_weight)
        return format.lf ? read_pair_lines_shaped<extras, Shape{true, true}>(in, f, at, s, rules, format, m, counting)
                         : read_pair_lines_shaped<extras, Shape{false, true}>(in, f, at, s, rules, format, m, counting);
    return format.lf ? read_pair_lines_shaped<extras, Shape{true, false}>(in, f, at, s, rules, format, m, counting)
                     : read_pair_lines_shaped<extras, Shape{false, false}>(in, f, at, s, rules, format, m, counting);
}

// ---- the test ----------------------------------------------------------------

// The whole test, line by line; returns at the first fault or failure.
void scan(Input& in, const Options& options, PairLines& s, Result& r) {
    const Constraints& rules = options.constraints;
    const Format& format = options.format;
    Finding& f = r.finding;
    Tally& t = r.tally;
    Place at = {in.buffer, 1};
    std::int32_t n = 0;
    std::int32_t m = 0;
    if (!ready(in, at) || !take(in, f, at, {Field::n, 0, 0}, largest_value, rules.n, &n) ||
        !blank_after(in, f, at, {Field::n, 0, 0}))
        return;
    const unsigned char* const m_start = at.p;
    if (!take(in, f, at, {Field::m, 0, 0}, largest_value, rules.m, &m)) return;
    if (rules.tree && m != n - 1) {
        record_fault(in, f, Fault::not_tree_m, m_start, at.line, {Field::m, 0, 0});
        f.low = n - 1;
        f.value = m;
        return;
    }
    if (!line_end_after(in, f, at, {Field::m, 0, 0}, format.lf)) return;
    t.n = n;
    t.m = m;
    PictureBins* const bins = options.bins;
    if (bins != nullptr) bins_clear(*bins, n);

    // The weights a row may hold: those of the format and of --weight.
    const std::uint32_t lightest = std::uint32_t(rules.weight.low > format_weight.low ? rules.weight.low : format_weight.low);
    const std::uint32_t heaviest = std::uint32_t(rules.weight.high);
    for (int row = 0; row < format.weight_rows; row++) {
        RowWeights weights = {std::uint32_t(largest_value), 0};
        std::int64_t k = 1;
        while (k <= n) {
            if (!ready(in, at)) return;
            if (k < n) {
                // As many of the weights before the row's last as surely
                // start with lookahead bytes behind them.
                std::int64_t run = (in.ahead - at.p) / longest_quick_weight + 1;
                run = run < n - k ? run : n - k;
                const Run stop =
                    bins != nullptr
                        ? quick_weights<true>(at.p, std::uint64_t(run), lightest, heaviest, weights, bins, n, row, k)
                        : quick_weights<false>(at.p, std::uint64_t(run), lightest, heaviest, weights, bins, n, row, k);
                at.p = stop.p;
                k += run - std::int64_t(stop.left);
                if (stop.left == 0) continue;
            }
            const ValuePlace place = {Field::weight, row + 1, k};
            std::int32_t w = 0;
            if (!take(in, f, at, place, largest_value, rules.weight, &w)) return;
            if (bins != nullptr)
                take_weight<true>(weights, bins, n, row, k, std::uint32_t(w));
            else
                take_weight<false>(weights, bins, n, row, k, std::uint32_t(w));
            if (k < n ? !blank_after(in, f, at, place) : !line_end_after(in, f, at, place, format.lf)) {
                if (f.fault == Fault::no_blank && (f.byte == '\n' || (f.byte == '\r' && !format.lf))) {
                    f.fault = Fault::short_row;
                    f.weights_due = n;
                }
                return;
            }
            k++;
        }
        t.least[row] = std::int32_t(weights.least);
        t.greatest[row] = std::int32_t(weights.greatest);
    }

    // The pairs are looked at only where the counts are wanted or no pair
    // may come twice, and joined only where the joins are asked for.
    const Counting counting = !options.count_pairs && !rules.no_repeated_pairs ? Counting::none
                              : n > max_counted_n                             ? Counting::list
                              : rules.no_repeated_pairs                       ? Counting::logged
                                                                              : Counting::bits;
    int error = table_start(s.table, counting, n, m, rules.unordered, at.line);
    const bool joined = rules.connected || rules.tree;
    if (error == 0 && joined) error = forest_start(s.table, n);
    if (error != 0) {
        system_failure(in, Verdict::memory_failed, error);
        return;
    }
    s.n = n;
    s.bins = bins;
    s.weights = {std::uint32_t(largest_value), 0};
    if (!(bins != nullptr || joined ? read_pair_lines<true>(in, f, at, s, rules, format, m, counting)
                                    : read_pair_lines<false>(in, f, at, s, rules, format, m, counting)))
        return;

    if (!ready(in, at)) return;
    if (at.p != in.end) {
        record_fault(in, f, Fault::not_end, at.p, at.line, {Field::none, 0, 0});
        f.pair_lines_due = m;
        return;
    }
    // The joins are whole only at the file's end: an index apart from
    // index 1 is a fault there, on the line after the last.
    if (rules.connected && s.counts.joins != std::int64_t(n) - 1) {
        record_fault(in, f, Fault::not_connected, at.p, at.line, {Field::none, 0, 0});
        f.value = forest_first_apart(s.table.forest, n);
        return;
    }
    t.self_pairs = s.counts.self_pairs;
    t.distinct = counting == Counting::none ? -1 : m - s.counts.repeated;
    t.repeated = counting == Counting::none ? -1 : s.counts.repeated;
    const bool pair_weights = format.pair_weight && m > 0;
    t.pair_weight_least = pair_weights ? std::int64_t(s.weights.least) : -1;
    t.pair_weight_greatest = pair_weights ? std::int64_t(s.weights.greatest) : -1;
    t.bytes = offset(in, in.end);
}

// Above max_counted_n, once the reading has stopped: the repeated pair
// lines of a valid test, and under no_repeated_pairs the first of them,
// which stands before wherever the reading stopped, so that it is the
// test's first fault.
void count_listed(Input& in, const Options& options, PairLines& s, Result& r) {
    if (in.failed != Verdict::valid || s.table.list == nullptr) return;
    const bool valid = r.finding.fault == Fault::none;
    const bool no_repeats = options.constraints.no_repeated_pairs;
    if (!valid && !no_repeats) return;
    Repeats repeats = {};
    int error = list_repeats(s.table, repeats);
    if (error != 0) {
        system_failure(in, Verdict::memory_failed, error);
        return;
    }
    if (no_repeats && repeats.any) {
        Finding& f = r.finding;
        f = {};
        f.fault = Fault::repeated_pair;
        f.field = Field::first_index;
        f.line = repeats.line;
        f.column = 1;
        f.i = repeats.i;
        f.j = repeats.j;
        f.unordered = options.constraints.unordered;
        f.earlier_line = repeats.earlier_line;
        return;
    }
    r.tally.repeated = repeats.repeated;
    r.tally.distinct = r.tally.m - repeats.repeated;
}

}  // namespace

Result check_test(rt::Handle handle, char* buffer, int capacity, const Options& options) {
    Result r = {};
    Input in = {};
    in.handle = handle;
    in.buffer = reinterpret_cast<unsigned char*>(buffer);
    in.capacity = capacity;
    in.end = in.buffer;
    PairLines s = {};
    scan(in, options, s, r);
    count_listed(in, options, s, r);
    table_release(s.table);
    if (in.failed != Verdict::valid) {
        r.verdict = in.failed;
        r.error = in.error;
        r.finding = {};
    } else {
        r.verdict = r.finding.fault == Fault::none ? Verdict::valid : Verdict::invalid;
    }
    return r;
}

}  // namespace validator
