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
        const std::size_t length = quick_weight<WeightEnd::blank>(p, lightest, heaviest, &w);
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
    bool bare;  // the table counts nothing and no extra is present: nothing to start for a test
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
    // The extras' pointers and counts a copy too, which no store through
    // their arrays can alias, so that they are not read again each line.
    Extras extras = lines.extras;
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
        if (take_pair<reading>(table, lines.counts, extras, rules, i, j) != Fault::none) break;
        if constexpr (reading.pair_weight) {
            take_extreme(weights, w);
            if constexpr (reading.extras == all_extras)
                if (extras.watcher != nullptr) extras.watcher->pair_weight(std::int32_t(w));
        }
        p = next;
    }
    lines.table.count = table.count;
    lines.table.log_end = table.log_end;
    if constexpr (reading.extras != 0) lines.extras = extras;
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
        // (No division where the lines left are surely there.)
        constexpr std::int64_t longest = longest_quick_line(reading.short_indices, reading.pair_weight);
        const std::int64_t room = in.ahead - p;
        std::uint64_t run = end_line - line;
        if (std::uint64_t(room) < (run - 1) * std::uint64_t(longest)) run = std::uint64_t(room / longest) + 1;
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

// The sums of N and of M over the tests of a file read so far.
struct Sums {
    std::int64_t n;
    std::int64_t m;
};

// A test's value that takes its sum past the bound (-1: none): the fault
// at the value's start.
bool sum_within(const Input& in, Finding& f, const Place& at, const unsigned char* start, Field field,
                std::int64_t& sum, std::int32_t value, std::int64_t bound) {
    sum += value;
    if (bound < 0 || sum <= bound) return true;
    record_fault(in, f, field == Field::n ? Fault::sum_n_above : Fault::sum_m_above, start, at.line, {field, 0, 0});
    f.value = sum;
    f.high = bound;
    return false;
}

// A test's lines from at, its first, to behind its last line end, each
// value handed to its consumers and, where sums is not null, N and M
// added to theirs; false at the first fault or failure.
bool test_lines(Input& in, const Options& options, PairLines& s, Finding& f, Tally& t, Place& at, Sums* sums) {
    const Constraints& rules = options.constraints;
    const Format& format = options.format;
    std::int32_t n = 0;
    std::int32_t m = 0;
    if (!ready(in, at)) return false;
    const unsigned char* const n_start = at.p;
    if (!take(in, f, at, {Field::n, 0, 0}, largest_value, rules.n, &n)) return false;
    if (sums != nullptr && !sum_within(in, f, at, n_start, Field::n, sums->n, n, rules.sum_n)) return false;
    if (!blank_after(in, f, at, {Field::n, 0, 0})) return false;
    const unsigned char* const m_start = at.p;
    if (!take(in, f, at, {Field::m, 0, 0}, largest_value, rules.m, &m)) return false;
    if (rules.tree && m != n - 1) {
        record_fault(in, f, Fault::not_tree_m, m_start, at.line, {Field::m, 0, 0});
        f.low = n - 1;
        f.value = m;
        return false;
    }
    if (sums != nullptr && !sum_within(in, f, at, m_start, Field::m, sums->m, m, rules.sum_m)) return false;
    if (!line_end_after(in, f, at, {Field::m, 0, 0}, format.lf)) return false;
    t.n = n;
    t.m = m;
    Watcher* const watcher = options.watcher;
    if (watcher != nullptr) {
        const int error = watcher->start(n);
        if (error != 0) {
            return system_failure(in, Verdict::memory_failed, error);
        }
    }

    // The weights a row may hold: those of the format and of --weight.
    const std::uint32_t lightest = std::uint32_t(rules.weight.low > format_weight.low ? rules.weight.low : format_weight.low);
    const std::uint32_t heaviest = std::uint32_t(rules.weight.high);
    for (int row = 0; row < format.weight_rows; row++) {
        Extremes weights = no_extremes;
        std::int64_t k = 1;
        while (k <= n) {
            if (!ready(in, at)) return false;
            if (k < n) {
                // As many of the weights before the row's last as surely
                // start with lookahead bytes behind them.
                // (No division where the row's rest is surely there.)
                const std::int64_t room = in.ahead - at.p;
                std::int64_t run = n - k;
                if (room < (run - 1) * longest_quick_weight) run = room / longest_quick_weight + 1;
                const Run stop =
                    watcher != nullptr
                        ? quick_weights<true>(at.p, std::uint64_t(run), lightest, heaviest, weights, watcher, row, k)
                        : quick_weights<false>(at.p, std::uint64_t(run), lightest, heaviest, weights, watcher, row, k);
                at.p = stop.p;
                k += run - std::int64_t(stop.left);
                // The run took all before the row's last: on to it, where
                // the lookahead still holds it.
                if (stop.left == 0 && (k < n || at.p > in.ahead)) continue;
            }
            if (k == n) {
                std::uint32_t w = 0;
                const std::size_t length = format.lf ? quick_weight<WeightEnd::lf>(at.p, lightest, heaviest, &w)
                                                     : quick_weight<WeightEnd::cr_lf>(at.p, lightest, heaviest, &w);
                if (length != 0) {
                    if (watcher != nullptr)
                        take_weight<true>(weights, watcher, row, k, w);
                    else
                        take_weight<false>(weights, watcher, row, k, w);
                    at.p += length;
                    at.line++;
                    in.line_start = offset(in, at.p);
                    break;
                }
            }
            const ValuePlace place = {Field::weight, row + 1, k};
            std::int32_t w = 0;
            if (!take(in, f, at, place, largest_value, rules.weight, &w)) return false;
            if (watcher != nullptr)
                take_weight<true>(weights, watcher, row, k, std::uint32_t(w));
            else
                take_weight<false>(weights, watcher, row, k, std::uint32_t(w));
            if (k < n ? !blank_after(in, f, at, place) : !line_end_after(in, f, at, place, format.lf)) {
                if (f.fault == Fault::no_blank && (f.byte == '\n' || (f.byte == '\r' && !format.lf))) {
                    f.fault = Fault::short_row;
                    f.weights_due = n;
                }
                return false;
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
    // A test that counts nothing and has no extra (the tests of a file of
    // several after the first, or a single one) needs neither started.
    if (!s.bare || s.table.counting != counting) {
        int error = table_start(s.table, counting, n, m, rules.unordered, at.line);
        if (error == 0) error = extras_start(s.extras, s.extras_memory, options, n, m, at.line);
        if (error != 0) return system_failure(in, Verdict::memory_failed, error);
        s.bare = counting == Counting::none && s.extras.set == 0 && s.extras.watcher == nullptr;
    }
    s.n = n;
    s.weights = no_extremes;
    return read_pair_lines(in, f, at, s, rules, format, m);
}

// The rules of the whole test, at at, the line after its last, where the
// reading stands ready; then what the test covers into t.  False at a
// fault or failure.
bool test_end(Input& in, const Options& options, PairLines& s, Finding& f, Tally& t, const Place& at) {
    const Constraints& rules = options.constraints;
    if (s.extras.set != 0) {
        const EndFinding end = extras_end(s.extras, rules, t.n, f);
        if (end.error != 0) return system_failure(in, Verdict::memory_failed, end.error);
        if (end.fault != Fault::none) return record_fault(in, f, end.fault, at.p, at.line, {Field::none, 0, 0});
        extras_tally(s.extras, t.n, t);
    } else {
        t.greatest_degree = -1;
        t.components = -1;
    }
    const bool counted = s.table.counting != Counting::none;
    t.self_pairs = s.counts.self_pairs;
    t.distinct = counted ? t.m - s.counts.repeated : -1;
    t.repeated = counted ? s.counts.repeated : -1;
    const bool pair_weights = options.format.pair_weight && t.m > 0;
    t.pair_weight_least = pair_weights ? std::int64_t(s.weights.least) : -1;
    t.pair_weight_greatest = pair_weights ? std::int64_t(s.weights.greatest) : -1;
    return true;
}

// A test's tally is no file's: no T, no sums.
void single(Tally& t) {
    t.cases = -1;
    t.sum_n = -1;
    t.sum_m = -1;
}

// The whole test, line by line; returns at the first fault or failure.
void scan(Input& in, const Options& options, PairLines& s, Result& r) {
    Finding& f = r.finding;
    Place at = {in.buffer, 1};
    if (!test_lines(in, options, s, f, r.tally, at, nullptr) || !ready(in, at)) return;
    if (at.p != in.end) {
        record_fault(in, f, Fault::not_end, at.p, at.line, {Field::none, 0, 0});
        f.pair_lines_due = r.tally.m;
        return;
    }
    if (test_end(in, options, s, f, r.tally, at)) {
        r.tally.bytes = offset(in, in.end);
        single(r.tally);
    }
}

// Above max_counted_n, once the reading has stopped: the repeated pair
// lines of a valid test, and under no_repeated_pairs the first of them,
// which stands before wherever the reading stopped, so that it is the
// test's first fault.
void count_listed(Input& in, const Options& options, PairLines& s, Finding& f, Tally& t) {
    if (in.failed != Verdict::valid || s.table.list == nullptr) return;
    const bool valid = f.fault == Fault::none;
    const bool no_repeats = options.constraints.no_repeated_pairs;
    if (!valid && !no_repeats) return;
    Repeats repeats = {};
    int error = list_repeats(s.table, repeats);
    if (error != 0) {
        system_failure(in, Verdict::memory_failed, error);
        return;
    }
    if (no_repeats && repeats.any) {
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
    t.repeated = repeats.repeated;
    t.distinct = t.m - repeats.repeated;
}

// A test's tally into that of its file, which starts as no_tests: the
// greatest, the least, the sum.
constexpr Tally no_tests = {0, -1, {largest_value, largest_value}, {0, 0}, -1, -1, 0, 0, 0, -1, -1, 0, 0, 0, 0};
void add_case(Tally& file, const Tally& t) {
    file.n = t.n > file.n ? t.n : file.n;
    file.m = t.m > file.m ? t.m : file.m;
    for (int row = 0; row < 2; row++) {
        file.least[row] = t.least[row] < file.least[row] ? t.least[row] : file.least[row];
        file.greatest[row] = t.greatest[row] > file.greatest[row] ? t.greatest[row] : file.greatest[row];
    }
    if (t.pair_weight_least >= 0) {
        if (file.pair_weight_least < 0 || t.pair_weight_least < file.pair_weight_least)
            file.pair_weight_least = t.pair_weight_least;
        if (t.pair_weight_greatest > file.pair_weight_greatest) file.pair_weight_greatest = t.pair_weight_greatest;
    }
    file.distinct += t.distinct;  // each -1 where not counted: so is the file's
    file.repeated += t.repeated;
    file.self_pairs += t.self_pairs;
    file.greatest_degree = t.greatest_degree > file.greatest_degree ? t.greatest_degree : file.greatest_degree;
    file.components = t.components > file.components ? t.components : file.components;
}

// A file of several tests: T, then each test as a single one is read, the
// sums over them, and the file's end after the last.
void scan_cases(Input& in, const Options& options, PairLines& s, Result& r) {
    const Constraints& rules = options.constraints;
    Finding& f = r.finding;
    Place at = {in.buffer, 1};
    std::int32_t cases = 0;
    if (!ready(in, at) || !take(in, f, at, {Field::cases, 0, 0}, largest_value, rules.cases, &cases) ||
        !line_end_after(in, f, at, {Field::cases, 0, 0}, options.format.lf))
        return;
    Sums sums = {0, 0};
    Tally file = no_tests;
    Tally t = {};
    single(t);
    for (std::int32_t k = 1; k <= cases; k++) {
        const std::uint64_t start = offset(in, at.p);
        const bool read = test_lines(in, options, s, f, t, at, &sums) && ready(in, at) &&
                          test_end(in, options, s, f, t, at);
        if (s.table.list != nullptr) count_listed(in, options, s, f, t);
        if (!read || f.fault != Fault::none) {
            if (f.fault != Fault::none) {
                f.case_number = k;
                f.cases_due = cases;
            }
            return;
        }
        t.bytes = offset(in, at.p) - start;
        add_case(file, t);
        if (options.case_watcher != nullptr) {
            const int error = options.case_watcher->case_valid(k, t);
            if (error != 0) {
                system_failure(in, Verdict::memory_failed, error);
                return;
            }
        }
        s.counts = {};
    }
    if (!ready(in, at)) return;
    if (at.p != in.end) {
        record_fault(in, f, Fault::cases_not_end, at.p, at.line, {Field::none, 0, 0});
        f.cases_due = cases;
        return;
    }
    if (!options.count_pairs && !rules.no_repeated_pairs) file.distinct = file.repeated = -1;
    r.tally = file;
    r.tally.cases = cases;
    r.tally.sum_n = sums.n;
    r.tally.sum_m = sums.m;
    r.tally.bytes = offset(in, in.end);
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
    if (options.format.cases) {
        scan_cases(in, options, s, r);
    } else {
        scan(in, options, s, r);
        count_listed(in, options, s, r.finding, r.tally);
    }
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
