// The check that walks a test: its first line, the weight rows, the pair
// lines and the file's end, each held to the format and to the
// constraints, each value handed to what the task asks for (consumers.h).
// A weight's rule and a pair line's rules are written once each
// (take_weight, take_pair), for the runs of weights and lines read whole
// and for the reading value by value alike.
#include "check.h"

#include "consumers.h"
#include "reading.h"
#include "runtime/files.h"

namespace validator {

namespace {

// ---- the weights -------------------------------------------------------------

// The rule of weight number k of its row (0 or 1), w: into the row's least
// and greatest, and to the watcher where there is one (watched).
template <bool watched>
inline void take_weight(Extremes& r, Watcher* watcher, int row, std::int64_t k, std::uint32_t w) {
    take_extreme(r, w);
    if constexpr (watched) watcher->weight(row, k, std::int32_t(w));
}

// A run of a row's weights read whole in one go, at most `left` of them
// from p, weight k first, each surely with lookahead bytes behind its
// start.  It stops at any weight that is not read whole, leaving p at its
// start and left counting it, for the reading value by value to find what
// it holds.  The row's last weight, with CR LF after it, is always read
// that way.
template <bool watched>
Run quick_weights(const unsigned char* p, std::uint64_t left, std::uint32_t lightest, std::uint32_t heaviest,
                  Extremes& weights, Watcher* watcher, int row, std::int64_t k) {
    Extremes r = weights;
    for (; left != 0; left--, k++) {
        std::uint32_t w = 0;
        const std::size_t length = quick_weight(p, lightest, heaviest, &w);
        if (length == 0) break;
        take_weight<watched>(r, watcher, row, k, w);
        p += length;
    }
    weights = r;
    return {p, left};
}

// ---- the pair lines ----------------------------------------------------------

// What the pair lines are handed to as they are read.
struct PairLines {
    PairTable table;
    PairCounts counts;
    Extremes weights;  // the pair weights'
    Extras extras;
    ExtrasMemory extras_memory;
    std::int32_t n;
};

// A run of pair lines read whole in one go, at most `left` of them from p,
// each surely with lookahead bytes behind its start, so that the run looks
// neither at the block's end nor at anything but its lines: no line number,
// no line start, and little else held, so that its constants stay in
// registers.  It stops at a line that is not read whole or that take_pair
// stops, and leaves p at that line's start and left counting it; the
// reading value by value takes that line and finds what it holds.
template <Reading reading>
__attribute__((noinline)) Run quick_run(const unsigned char* p, std::uint64_t left, PairLines& lines,
                                        const Constraints& rules, PairWeightRange range) {
    // The table a copy of its own, in registers, of which only the list's
    // and the log's entries change; the counts, seldom changed, stay where
    // they are.
    PairTable table = lines.table;
    Extremes weights = lines.weights;
    const std::int32_t n = lines.n;
    for (; left != 0; left--) {
        const unsigned char* const next = next_line<reading.pair_weight, reading.lf>(p);
        std::uint32_t i = 0;
        std::uint32_t j = 0;
        std::uint32_t w = 0;
        if (!quick_pair_line<reading.short_indices, reading.lf, reading.pair_weight>(p, next, std::uint32_t(n), range,
                                                                                      &i, &j, &w))
            break;
        // A full list takes no line: the reading value by value makes room.
        if constexpr (reading.counting == Counting::list) {
            if (table.count == table.room) [[unlikely]] break;
        } else if constexpr (reading.extras == all_extras) {
            if (table.counting == Counting::list && table.count == table.room) [[unlikely]] break;
        }
        if (take_pair<reading>(table, lines.counts, lines.extras, rules, i, j) != Fault::none) break;
        if constexpr (reading.pair_weight) {
            take_extreme(weights, w);
            if constexpr (reading.extras == all_extras)
                if (lines.extras.watcher != nullptr) lines.extras.watcher->pair_weight(std::int32_t(w));
        }
        p = next;
    }
    lines.table.count = table.count;
    lines.table.log_end = table.log_end;
    if constexpr (reading.pair_weight) lines.weights = weights;
    return {p, left};
}

// The fault of a pair line's pair, which stands at the line's start,
// before whatever follows its second index.
__attribute__((noinline)) bool pair_fault(Input& in, Finding& f, Fault fault, const unsigned char* start,
                                          std::uint64_t line, const PairLines& s, const Constraints& rules,
                                          std::int32_t i, std::int32_t j) {
    in.line_start = offset(in, start);
    record_fault(in, f, fault, start, line, {Field::first_index, 0, 0});
    f.i = i;
    f.j = j;
    if (fault == Fault::repeated_pair) {
        f.unordered = rules.unordered;
        if (s.table.counting == Counting::logged)
            f.earlier_line = logged_line(s.table, rules.unordered ? table_key<true>(std::uint32_t(i), std::uint32_t(j), s.table.n)
                                                                  : table_key<false>(std::uint32_t(i), std::uint32_t(j), s.table.n));
    }
    extras_explain(s.extras, fault, std::uint32_t(i), std::uint32_t(j), f);
    return false;
}

// The M pair lines; false at the first fault or failure.
template <Reading reading>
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
        std::uint64_t run =
            std::uint64_t((in.ahead - p) / longest_quick_line(reading.short_indices, reading.pair_weight)) + 1;
        run = run < end_line - line ? run : end_line - line;
        const Run stop = quick_run<reading>(p, run, s, rules, range);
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
        if (s.table.counting == Counting::list && s.table.count == s.table.room) {
            int error = list_grow(s.table);
            if (error != 0) return system_failure(in, Verdict::memory_failed, error);
        }
        std::int32_t first = 0;
        std::int32_t second = 0;
        if (!take(in, f, at, {Field::first_index, 0, 0}, n, {1, n}, &first) ||
            !blank_after(in, f, at, {Field::first_index, 0, 0}) ||
            !take(in, f, at, {Field::second_index, 0, 0}, n, {1, n}, &second))
            return false;
        const Fault fault =
            take_pair<reading>(s.table, s.counts, s.extras, rules, std::uint32_t(first), std::uint32_t(second));
        if (fault != Fault::none) return pair_fault(in, f, fault, p, line, s, rules, first, second);
        ValuePlace last = {Field::second_index, 0, 0};
        if constexpr (reading.pair_weight) {
            std::int32_t w = 0;
            if (!blank_after(in, f, at, last) ||
                !take(in, f, at, {Field::pair_weight, 0, 0}, largest_value, format.pair_weights, &w))
                return false;
            take_extreme(s.weights, std::uint32_t(w));
            if constexpr (reading.extras == all_extras)
                if (s.extras.watcher != nullptr) s.extras.watcher->pair_weight(w);
            last = {Field::pair_weight, 0, 0};
        }
        if (!line_end_after(in, f, at, last, reading.lf)) return false;
        p = at.p;
        line++;
    }
    at = {p, end_line};
    in.line_start = offset(in, p);
    return true;
}

// The pair lines' reading of one kind of test.  Only what the speed needs
// is told apart: with no counting the order of pairs does not matter, and
// the short indices are a reading of their own; in the bits N is short,
// and the list takes every index the long way.  An extra a word asks for
// alone is a reading of its own, that counts nothing; any other set of
// extras, a table that counts beside them, or a watcher, the reading of
// all extras (Reading).
// The reading of an extra alone, among those that have one (sets): true,
// and what it returns into read; false where the set has none.
template <bool lf, bool pair_weight, std::uint8_t... sets>
bool own_reading(ExtraSets<sets...>, std::uint8_t set, bool& read, Input& in, Finding& f, Place& at, PairLines& s,
                 const Constraints& rules, const Format& format, std::int32_t m) {
    return ((set == sets &&
             (read = pair_lines<Reading{Counting::none, false, false, sets, lf, pair_weight}>(in, f, at, s, rules, format, m),
              true)) ||
            ...);
}

template <bool lf, bool pair_weight>
bool pair_lines_laid_out(Input& in, Finding& f, Place& at, PairLines& s, const Constraints& rules, const Format& format,
                       std::int32_t m) {
    const bool unordered = rules.unordered;
    const bool short_indices = s.n <= short_index_bound;
    const Counting counting = s.table.counting;
    const std::uint8_t set = s.extras.set;
    if (set != 0 || s.extras.watcher != nullptr) {
        bool read = false;
        if (counting == Counting::none && s.extras.watcher == nullptr &&
            own_reading<lf, pair_weight>(OwnReadings{}, set, read, in, f, at, s, rules, format, m))
            return read;
        return pair_lines<Reading{Counting::none, false, false, all_extras, lf, pair_weight}>(in, f, at, s, rules, format, m);
    }
    switch (counting) {
    case Counting::none:
        return short_indices
                   ? pair_lines<Reading{Counting::none, false, true, 0, lf, pair_weight}>(in, f, at, s, rules, format, m)
                   : pair_lines<Reading{Counting::none, false, false, 0, lf, pair_weight}>(in, f, at, s, rules, format, m);
    case Counting::bits:
        return unordered
                   ? pair_lines<Reading{Counting::bits, true, true, 0, lf, pair_weight}>(in, f, at, s, rules, format, m)
                   : pair_lines<Reading{Counting::bits, false, true, 0, lf, pair_weight}>(in, f, at, s, rules, format, m);
    case Counting::logged:
        return unordered
                   ? pair_lines<Reading{Counting::logged, true, true, 0, lf, pair_weight}>(in, f, at, s, rules, format, m)
                   : pair_lines<Reading{Counting::logged, false, true, 0, lf, pair_weight}>(in, f, at, s, rules, format, m);
    case Counting::list:
        return unordered
                   ? pair_lines<Reading{Counting::list, true, false, 0, lf, pair_weight}>(in, f, at, s, rules, format, m)
                   : pair_lines<Reading{Counting::list, false, false, 0, lf, pair_weight}>(in, f, at, s, rules, format, m);
    }
    return false;
}

bool read_pair_lines(Input& in, Finding& f, Place& at, PairLines& s, const Constraints& rules, const Format& format,
                     std::int32_t m) {
    if (format.pair_weight)
        return format.lf ? pair_lines_laid_out<true, true>(in, f, at, s, rules, format, m)
                         : pair_lines_laid_out<false, true>(in, f, at, s, rules, format, m);
    return format.lf ? pair_lines_laid_out<true, false>(in, f, at, s, rules, format, m)
                     : pair_lines_laid_out<false, false>(in, f, at, s, rules, format, m);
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
    Watcher* const watcher = options.watcher;
    if (watcher != nullptr) {
        const int error = watcher->start(n);
        if (error != 0) {
            system_failure(in, Verdict::memory_failed, error);
            return;
        }
    }

    // The weights a row may hold: those of the format and of --weight.
    const std::uint32_t lightest = std::uint32_t(rules.weight.low > format_weight.low ? rules.weight.low : format_weight.low);
    const std::uint32_t heaviest = std::uint32_t(rules.weight.high);
    for (int row = 0; row < format.weight_rows; row++) {
        Extremes weights = no_extremes;
        std::int64_t k = 1;
        while (k <= n) {
            if (!ready(in, at)) return;
            if (k < n) {
                // As many of the weights before the row's last as surely
                // start with lookahead bytes behind them.
                std::int64_t run = (in.ahead - at.p) / longest_quick_weight + 1;
                run = run < n - k ? run : n - k;
                const Run stop =
                    watcher != nullptr
                        ? quick_weights<true>(at.p, std::uint64_t(run), lightest, heaviest, weights, watcher, row, k)
                        : quick_weights<false>(at.p, std::uint64_t(run), lightest, heaviest, weights, watcher, row, k);
                at.p = stop.p;
                k += run - std::int64_t(stop.left);
                if (stop.left == 0) continue;
            }
            const ValuePlace place = {Field::weight, row + 1, k};
            std::int32_t w = 0;
            if (!take(in, f, at, place, largest_value, rules.weight, &w)) return;
            if (watcher != nullptr)
                take_weight<true>(weights, watcher, row, k, std::uint32_t(w));
            else
                take_weight<false>(weights, watcher, row, k, std::uint32_t(w));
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
    // may come twice, and handed to the extras only where they are asked
    // for.
    const Counting counting = !options.count_pairs && !rules.no_repeated_pairs ? Counting::none
                              : n > max_counted_n                             ? Counting::list
                              : rules.no_repeated_pairs                       ? Counting::logged
                                                                              : Counting::bits;
    int error = table_start(s.table, counting, n, m, rules.unordered, at.line);
    if (error == 0) error = extras_start(s.extras, s.extras_memory, options, n, m, at.line);
    if (error != 0) {
        system_failure(in, Verdict::memory_failed, error);
        return;
    }
    s.n = n;
    s.weights = no_extremes;
    if (!read_pair_lines(in, f, at, s, rules, format, m)) return;

    if (!ready(in, at)) return;
    if (at.p != in.end) {
        record_fault(in, f, Fault::not_end, at.p, at.line, {Field::none, 0, 0});
        f.pair_lines_due = m;
        return;
    }
    // The rules of the whole input stand on the line after the last.
    const EndFinding end = extras_end(s.extras, rules, n, f);
    if (end.error != 0) {
        system_failure(in, Verdict::memory_failed, end.error);
        return;
    }
    if (end.fault != Fault::none) {
        record_fault(in, f, end.fault, at.p, at.line, {Field::none, 0, 0});
        return;
    }
    extras_tally(s.extras, n, t);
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
    extras_release(s.extras, s.extras_memory);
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
