// Each invalid input is the sample with one thing changed: its first
// line, the first weight of its first row, one pair line, its pair lines
// left out or replaced, lines added, or its line ends.  In a file of
// several tests (--cases) those are of its first test, and the rest
// follows as it is; T's own are its line replaced, and those of the sums
// its tests again and again, T raised to match, until the sum passes its
// bound.  The sample is read by the check alone, which hands over its
// first test's values and where each test ends, so that its numbers are
// read by one rule; the check then says why each invalid input fails,
// and that line goes into its description.
#include "tools/package/invalid_inputs.h"

#include "check/check.h"
#include "check/test_file.h"

#include "runtime/files.h"
#include "runtime/memory.h"
#include "runtime/reports.h"
#include "runtime/text.h"

namespace package {

using namespace validator;

// A mutant of the sample: what replaces its first line, the first weight
// of its first row or one of its pair lines, whether its pair lines go
// (and a path of N - 2 pairs with one more closing a cycle stands in
// their place), and the pair lines added at its end; or its lines with
// the other line end.
struct Mutant {
    const char* name;
    const char* purpose;    // what it is, for its description
    rt::Text first_line;    // empty: as it is
    rt::Text first_weight;  // empty: as it is
    std::int64_t pair;      // the pair line replaced, from 1; 0: none
    rt::Text pair_line;
    bool no_pairs;          // every pair line left out
    bool cycle;             // and in their place N - 1 that close a cycle
    rt::Text added[2];
    int added_count;
    std::int64_t added_times;  // the last one added so many times, 1 where 0
    bool added_path;           // before them the path 1 2, 2 3, ..., up to index
    std::int64_t path_to;      // path_to (N where 0), each pair
    rt::Text path_weight;      // with this pair weight where there is one
    bool other_line_end;
    rt::Text cases_line;    // empty: T's line as it is
    std::int64_t rounds;    // the tests after T's line so many times, once where 0
    Fault fault;            // none, or the fault it must be rejected for,
    const char* word;       // that of this word: where it is another, none is made
};

// The sample as the check reads it: the values of its (first) test, and
// under --cases T, the sums over the file and the bytes after that test.
struct Sample {
    std::int64_t n;
    std::int64_t m;
    int rows;                  // weight rows
    int fields;                // values a pair line: 2, or 3 with a pair weight
    std::int32_t* weights;     // row after row, N each
    std::int32_t* pairs;       // pair line after pair line, fields each
    std::uint64_t pair_room;   // the pair lines the table has room for
    rt::Text lines[2];         // its first two pair lines, where it has them
    std::uint64_t size;        // the file's bytes
    std::int64_t cases;
    std::int64_t sum_n;
    std::int64_t sum_m;
    char* rest;                // the tests after the first, as they stand
    std::uint64_t rest_size;
};

// The memory of the sample's weights, and of a table of so many pair lines.
static std::uint64_t weight_bytes(const Sample& sample) {
    return std::uint64_t(sample.n) * std::uint64_t(sample.rows) * sizeof(std::int32_t);
}
static std::uint64_t pair_bytes(const Sample& sample, std::uint64_t lines) {
    return lines * std::uint64_t(sample.fields) * sizeof(std::int32_t);
}

// What the check hands over of the sample, kept in memory from the system
// as it comes: the weights once N is known, the pair lines in a table
// that doubles when it is full; of a file of several tests the first
// test's alone, and the bytes of each later one.  A failure to get memory
// is kept, for the package to report it as its own.
struct SampleReader final : Watcher, CaseWatcher {
    Sample sample = {};
    int error = 0;
    std::int64_t tests = 0;  // the tests begun

    bool first() const { return tests == 1 && error == 0; }

    int start(std::int32_t n) override {
        if (++tests > 1) return 0;
        sample.n = n;
        if (sample.rows == 0) return 0;
        void* memory = nullptr;
        error = rt::sys_reserve(weight_bytes(sample), &memory);
        sample.weights = static_cast<std::int32_t*>(memory);
        return error;
    }
    void weight(int row, std::int64_t k, std::int32_t w) override {
        if (first()) sample.weights[std::uint64_t(row) * std::uint64_t(sample.n) + std::uint64_t(k - 1)] = w;
    }
    void pair(std::int32_t i, std::int32_t j) override {
        if (first() && std::uint64_t(sample.m) == sample.pair_room) grow();
        if (!first()) return;
        std::int32_t* line = sample.pairs + std::uint64_t(sample.m) * std::uint64_t(sample.fields);
        line[0] = i;
        line[1] = j;
        sample.m++;
    }
    void pair_weight(std::int32_t w) override {
        if (first()) sample.pairs[std::uint64_t(sample.m - 1) * std::uint64_t(sample.fields) + 2] = w;
    }
    int case_valid(std::int64_t number, const Tally& tally) override {
        if (number > 1) sample.rest_size += tally.bytes;
        return 0;
    }

    void grow() {
        const std::uint64_t room = sample.pair_room == 0 ? 1024 : 2 * sample.pair_room;
        void* memory = nullptr;
        error = rt::sys_reserve(pair_bytes(sample, room), &memory);
        if (error != 0) return;
        std::int32_t* pairs = static_cast<std::int32_t*>(memory);
        for (std::uint64_t k = 0; k < std::uint64_t(sample.m) * std::uint64_t(sample.fields); k++) pairs[k] = sample.pairs[k];
        if (sample.pairs != nullptr) rt::sys_release(sample.pairs, pair_bytes(sample, sample.pair_room));
        sample.pairs = pairs;
        sample.pair_room = room;
    }
};

static rt::Text text_of(std::initializer_list<std::int64_t> values);

// The bytes of the file after its first test, as they stand: the last
// rest_size of its size bytes.
static void read_rest(const Path& path, Sample& sample) {
    sample.rest = take_memory(sample.rest_size + 1, path.text);
    const std::uint64_t skip = sample.size - sample.rest_size;
    rt::Handle in = 0;
    must(rt::sys_open_read(path.text, &in), "open", path.text);
    std::uint64_t at = 0;
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, input_buffer, input_block, &got), "read", path.text);
        if (got == 0) break;
        if (at + std::uint64_t(got) > sample.size) refuse({path.text, " changed while it was read"}, failed_status);
        for (std::uint64_t k = at < skip ? skip - at : 0; k < std::uint64_t(got); k++)
            sample.rest[at + k - skip] = input_buffer[k];
        at += std::uint64_t(got);
    }
    must(rt::sys_close(in), "close", path.text);
    if (at != sample.size) refuse({path.text, " changed while it was read"}, failed_status);
}

// The sample, read by the check under the words given, as every test was.
static Sample read_sample(const Path& path, const Settings& s) {
    SampleReader reader;
    reader.sample.rows = s.format.weight_rows;
    reader.sample.fields = s.format.pair_weight ? 3 : 2;
    const Result result =
        check_file(path.text, input_buffer, input_block, {s.constraints, false, s.format, &reader, &reader});
    must(reader.error, "get memory for", path.text);
    if (result.verdict != Verdict::valid) {
        rt::diagnose(result_line(result, path.text));
        give_up(failed_status);
    }
    Sample sample = reader.sample;
    sample.size = result.tally.bytes;
    sample.cases = result.tally.cases;
    sample.sum_n = result.tally.sum_n;
    sample.sum_m = result.tally.sum_m;
    if (s.format.cases) read_rest(path, sample);
    for (std::int64_t k = 0; k < 2 && k < sample.m; k++) {
        const std::int32_t* line = sample.pairs + k * sample.fields;
        sample.lines[k] = sample.fields == 3 ? text_of({line[0], line[1], line[2]}) : text_of({line[0], line[1]});
    }
    return sample;
}

static void release_sample(const Sample& sample) {
    if (sample.weights != nullptr) rt::sys_release(sample.weights, weight_bytes(sample));
    if (sample.pairs != nullptr) rt::sys_release(sample.pairs, pair_bytes(sample, sample.pair_room));
    if (sample.rest != nullptr) rt::sys_release(sample.rest, sample.rest_size + 1);
}

static void put_line_end(bool lf) { put(lf ? "\n" : "\r\n"); }

static void put_text(const rt::Text& text) { put_bytes(text.bytes, text.length); }

// The pair line "i j", or "i j w" with the least pair weight in force.
static void put_pair(std::int64_t i, std::int64_t j, const Format& format) {
    put_number(i);
    put(" ");
    put_number(j);
    if (format.pair_weight) {
        put(" ");
        put_number(format.pair_weights.low);
    }
}

// N - 1 pair lines that close a cycle and so leave an index apart: the
// path 1 - 2 - ... - (N - 1), its last pair replaced by the one back to 1
// (N >= 4); for N = 3, 1 2 and 2 1; for N = 2, 1 1.
static void put_cycle(std::int64_t n, const Format& format, bool lf) {
    const auto pair = [&](std::int64_t i, std::int64_t j) {
        put_pair(i, j, format);
        put_line_end(lf);
    };
    if (n == 2) {
        pair(1, 1);
    } else if (n == 3) {
        pair(1, 2);
        pair(2, 1);
    } else {
        for (std::int64_t k = 1; k <= n - 2; k++) pair(k, k + 1);
        pair(n - 1, 1);
    }
}

static rt::Text text_of(std::initializer_list<std::int64_t> values);

// What the mutant adds after the last line of the (first) test.
static void put_added(const Sample& sample, const Mutant& mutant, const Format& format, bool lf) {
    if (mutant.cycle) put_cycle(sample.n, format, lf);
    const std::int64_t path_end = mutant.path_to > 0 ? mutant.path_to : sample.n;
    for (std::int64_t k = 1; mutant.added_path && k < path_end; k++) {
        put_text(text_of({k, k + 1}));
        if (mutant.path_weight.length > 0) put_bytes(" ", 1), put_text(mutant.path_weight);
        put_line_end(lf);
    }
    for (int k = 0; k < mutant.added_count; k++) {
        const std::int64_t times = k == mutant.added_count - 1 && mutant.added_times > 1 ? mutant.added_times : 1;
        for (std::int64_t t = 0; t < times; t++) {
            put_text(mutant.added[k]);
            put_line_end(lf);
        }
    }
}

// values[0 .. count-1] with a blank between each two.
static void put_values(const std::int32_t* values, std::int64_t count) {
    for (std::int64_t k = 0; k < count; k++) {
        if (k > 0) put(" ");
        put_number(values[k]);
    }
}

// The (first) test, the mutant's changes made.
static void put_test(const Sample& sample, const Mutant& mutant, const Format& format, bool lf) {
    if (mutant.first_line.length > 0) {
        put_text(mutant.first_line);
    } else {
        put_number(sample.n);
        put(" ");
        put_number(sample.m);
    }
    put_line_end(lf);
    for (int row = 0; row < sample.rows; row++) {
        const std::int32_t* weights = sample.weights + std::uint64_t(row) * std::uint64_t(sample.n);
        if (row == 0 && mutant.first_weight.length > 0) {
            put_text(mutant.first_weight);
            if (sample.n > 1) put(" ");
            put_values(weights + 1, sample.n - 1);
        } else {
            put_values(weights, sample.n);
        }
        put_line_end(lf);
    }
    for (std::int64_t pair = 1; pair <= sample.m && !mutant.no_pairs; pair++) {
        if (pair == mutant.pair) put_text(mutant.pair_line);
        else put_values(sample.pairs + (pair - 1) * sample.fields, sample.fields);
        put_line_end(lf);
    }
    put_added(sample, mutant, format, lf);
}

// The bytes after the first test, each line with the line end asked for:
// as they stand where it is theirs.
static void put_rest(const Sample& sample, bool lf) {
    const char* const end = sample.rest + sample.rest_size;
    for (const char* p = sample.rest; p < end;) {
        const char* line_end = p;
        while (line_end < end && *line_end != '\r' && *line_end != '\n') line_end++;
        // Long rows go out in pieces an int can count.
        for (const char* q = p; q < line_end; q += line_end - q < input_block ? line_end - q : input_block)
            put_bytes(q, int(line_end - q < input_block ? line_end - q : input_block));
        if (line_end == end) break;
        put_line_end(lf);
        p = *line_end == '\r' ? line_end + 2 : line_end + 1;
    }
}

static void write_mutant(const Path& path, const Sample& sample, const Mutant& mutant, const Format& format) {
    const bool lf = mutant.other_line_end ? !format.lf : format.lf;
    open_file(path);
    if (format.cases) {
        if (mutant.cases_line.length > 0) put_text(mutant.cases_line);
        else put_number(sample.cases);
        put_line_end(lf);
    }
    const std::int64_t rounds = mutant.rounds > 0 ? mutant.rounds : 1;
    for (std::int64_t round = 0; round < rounds; round++) {
        put_test(sample, mutant, format, lf);
        put_rest(sample, lf);
    }
    close_file(path, false);
}

// A value beyond a range in force: above it where it has room, else below.
static std::int64_t beyond(Range range) { return range.high < largest_value ? std::int64_t(range.high) + 1 : range.low - 1; }

static rt::Text text_of(std::initializer_list<std::int64_t> values) {
    rt::Text text = {};
    bool first = true;
    for (std::int64_t v : values) {
        if (!first) rt::text_add(text, " ");
        first = false;
        rt::text_add_int64(text, v);
    }
    return text;
}

// A pair line "i j" (or "i j w") from its fields: its indices swapped,
// its weight replaced, or as it is.
static rt::Text pair_line_of(const rt::Text& line, bool swapped, const rt::Text* weight) {
    const char* fields[3] = {line.bytes, nullptr, nullptr};
    int sizes[3] = {0, 0, 0};
    int count = 1;
    for (int k = 0; k < line.length; k++) {
        if (line.bytes[k] == ' ') {
            fields[count++] = line.bytes + k + 1;
            continue;
        }
        sizes[count - 1]++;
    }
    rt::Text text = {};
    rt::text_add_bytes(text, fields[swapped ? 1 : 0], sizes[swapped ? 1 : 0]);
    rt::text_add(text, " ");
    rt::text_add_bytes(text, fields[swapped ? 0 : 1], sizes[swapped ? 0 : 1]);
    if (count == 3) {
        rt::text_add(text, " ");
        if (weight != nullptr) rt::text_add_bytes(text, weight->bytes, weight->length);
        else rt::text_add_bytes(text, fields[2], sizes[2]);
    }
    return text;
}

// The largest invalid input made of the sample's tests again and again.
constexpr std::uint64_t most_repeated_bytes = std::uint64_t(1) << 26;

// What cannot be made of the sample, each said on a line of its own.
static void note_not_made(const char* word, const char* why) {
    rt::Text line = rt::program_line();
    rt::text_add(line, "data/invalid_input/: no input for ");
    rt::text_add(line, word);
    rt::text_add(line, " made of the sample: ");
    rt::text_add(line, why);
    rt::diagnose(line);
}

// The sample's tests again, so many rounds that the sum of the sample
// (each round's) passes the bound; false, said, where T would leave its
// range or the file pass most_repeated_bytes.
static bool repeated_past(const Sample& sample, const Constraints& c, std::int64_t sum, std::int64_t bound,
                          const char* word, Mutant& mutant) {
    if (sum == 0) {
        note_not_made(word, "its tests have no pair lines to add up");
        return false;
    }
    const std::int64_t rounds = bound / sum + 1;
    if (sample.cases * rounds > c.cases.high) {
        note_not_made(word, "its tests again until the sum passes would take T past --cases");
        return false;
    }
    if (std::uint64_t(rounds) * sample.size > most_repeated_bytes) {
        note_not_made(word, "its tests again until the sum passes would make a file of more than 64 MiB");
        return false;
    }
    mutant.rounds = rounds;
    mutant.cases_line = text_of({sample.cases * rounds});
    return true;
}

// T's own invalid inputs, and those of the sums, where they can be made.
static int cases_mutants(const Sample& sample, const Settings& s, Mutant* mutants) {
    const Constraints& c = s.constraints;
    int count = 0;
    Mutant& t_beyond = mutants[count++];
    t_beyond.name = "t_out_of_range";
    t_beyond.purpose = "the sample with T out of its range";
    t_beyond.cases_line = text_of({beyond(c.cases)});
    t_beyond.fault = c.cases == format_cases ? Fault::out_of_range : Fault::beyond_limit;
    t_beyond.word = "--cases";
    // T one more, where --cases leaves room for it: the file ends where a
    // test was due.
    if (sample.cases < c.cases.high) {
        Mutant& t_more = mutants[count++];
        t_more.name = "t_more_than_tests";
        t_more.purpose = "the sample with T one more than the tests that follow";
        t_more.cases_line = text_of({sample.cases + 1});
        t_more.fault = Fault::no_number;
        t_more.word = "--cases";
    }
    if (c.sum_n >= 0) {
        Mutant& above = mutants[count];
        above.name = "sum_n_above";
        above.purpose = "the sample's tests again and again, the sum of N past --sum-n";
        above.fault = Fault::sum_n_above;
        above.word = "--sum-n";
        if (repeated_past(sample, c, sample.sum_n, c.sum_n, "--sum-n", above)) count++;
        else above = {};
    }
    if (c.sum_m >= 0) {
        Mutant& above = mutants[count];
        above.name = "sum_m_above";
        above.purpose = "the sample's tests again and again, the sum of M past --sum-m";
        above.fault = Fault::sum_m_above;
        above.word = "--sum-m";
        if (repeated_past(sample, c, sample.sum_m, c.sum_m, "--sum-m", above)) count++;
        else above = {};
    }
    return count;
}

// The mutants the words in force make of the sample, into mutants;
// returns how many.
static int mutants_of(const Sample& sample, const Settings& s, Mutant* mutants) {
    const Format& format = s.format;
    const Constraints& c = s.constraints;
    // A pair line of the sample's own, (1, 1) or (1, N), with the least
    // pair weight where there is one.
    const std::int64_t w = format.pair_weights.low;
    const rt::Text self_line = format.pair_weight ? text_of({1, 1, w}) : text_of({1, 1});
    const rt::Text some_line = sample.m >= 1       ? sample.lines[0]
                               : format.pair_weight ? text_of({1, sample.n, w})
                                                    : text_of({1, sample.n});
    int count = 0;
    Mutant& line_ends = mutants[count++];
    line_ends.name = "line_ends";
    line_ends.purpose = "the sample with CR LF line ends, not the format's LF";
    line_ends.other_line_end = true;
    Mutant& n_beyond = mutants[count++];
    n_beyond.name = "n_out_of_range";
    n_beyond.purpose = "the sample with N out of its range";
    n_beyond.first_line = text_of({beyond(c.n), sample.m});
    if (!(c.m == format_m)) {
        Mutant& m_beyond = mutants[count++];
        m_beyond.name = "m_out_of_range";
        m_beyond.purpose = "the sample with M out of its range";
        m_beyond.first_line = text_of({sample.n, beyond(c.m)});
    }
    if (format.weight_rows >= 1) {
        Mutant& weight_beyond = mutants[count++];
        weight_beyond.name = "weight_out_of_range";
        weight_beyond.purpose = "the sample with its first weight out of its range";
        weight_beyond.first_weight = text_of({beyond(c.weight)});
    }
    const Range pair_weights = format.pair_weights;
    if (format.pair_weight && sample.m >= 1 && !(pair_weights == format_pair_weight)) {
        Mutant& pair_weight_beyond = mutants[count++];
        pair_weight_beyond.name = "pair_weight_out_of_range";
        pair_weight_beyond.purpose = "the sample with its first pair weight out of its range";
        const rt::Text value = text_of({beyond(pair_weights)});
        pair_weight_beyond.pair = 1;
        pair_weight_beyond.pair_line = pair_line_of(sample.lines[0], false, &value);
    }
    if (c.no_self_pairs) {
        Mutant& self = mutants[count++];
        self.name = "self_pair";
        self.purpose = "the sample with a pair i i";
        if (sample.m >= 1) {
            self.pair = 1;
            self.pair_line = self_line;
        } else {
            self.first_line = text_of({sample.n, 1});
            self.added[self.added_count++] = self_line;
        }
    }
    if (c.no_repeated_pairs) {
        // The first pair again (as j i where pairs are unordered), in the
        // second pair line's place or added after the last.
        Mutant& repeat = mutants[count++];
        repeat.name = "repeated_pair";
        repeat.purpose = c.unordered ? "the sample with a pair again, as j i" : "the sample with a pair again";
        const rt::Text again = pair_line_of(some_line, c.unordered, nullptr);
        if (sample.m >= 2) {
            repeat.pair = 2;
            repeat.pair_line = again;
        } else {
            repeat.first_line = text_of({sample.n, 2});
            if (sample.m == 0) repeat.added[repeat.added_count++] = some_line;
            repeat.added[repeat.added_count++] = again;
        }
    }
    if (c.connected && sample.n >= 2) {
        // No pair at all: index 2 is joined to nothing.
        Mutant& apart = mutants[count++];
        apart.name = "not_connected";
        apart.purpose = "the sample without its pairs, its indices apart";
        apart.first_line = text_of({sample.n, 0});
        apart.no_pairs = true;
    }
    if (c.tree) {
        Mutant& more = mutants[count++];
        more.name = "tree_m_not_n_minus_1";
        more.purpose = "the sample with one pair line more than N - 1";
        more.first_line = text_of({sample.n, sample.m + 1});
        more.added[more.added_count++] = some_line;
        if (sample.n >= 2) {
            Mutant& cycle = mutants[count++];
            cycle.name = "tree_cycle";
            cycle.purpose = "the sample's N with M = N - 1 pairs that close a cycle";
            cycle.first_line = text_of({sample.n, sample.n - 1});
            cycle.no_pairs = true;
            cycle.cycle = true;
        }
    }
    const std::int64_t w2 = format.pair_weights.low;
    auto line_of = [&](std::int64_t i, std::int64_t j) {
        return format.pair_weight ? text_of({i, j, w2}) : text_of({i, j});
    };
    // D + 1 pair lines more that name index 1 (1 2, or 1 1 where N = 1):
    // within a million, so that the file stays small.
    if (c.max_degree >= 0 && c.max_degree < 1000000) {
        Mutant& above = mutants[count++];
        above.name = "degree_above";
        above.purpose = "the sample with D + 1 pair lines more that name index 1";
        above.first_line = text_of({sample.n, sample.m + c.max_degree + 1});
        above.added[above.added_count++] = line_of(1, sample.n >= 2 ? 2 : 1);
        above.added_times = c.max_degree + 1;
    }
    // An odd cycle: the triangle 1 2 3 (a pair 1 1 where N is below 3).
    if (c.bipartite) {
        Mutant& odd = mutants[count++];
        odd.name = "odd_cycle";
        odd.purpose = "the sample with the pairs of an odd cycle added";
        if (sample.n >= 3) {
            odd.first_line = text_of({sample.n, sample.m + 3});
            odd.added_path = true;  // 1 2 and 2 3, then 3 1
            odd.path_to = 3;
            odd.path_weight = format.pair_weight ? text_of({w2}) : rt::Text{};
            odd.added[odd.added_count++] = line_of(3, 1);
        } else {
            odd.first_line = text_of({sample.n, sample.m + 1});
            odd.added[odd.added_count++] = line_of(1, 1);
        }
    }
    // A directed cycle: 1 2 and 2 1 (a pair 1 1 where N is 1).
    if (c.acyclic) {
        Mutant& cycle = mutants[count++];
        cycle.name = "directed_cycle";
        cycle.purpose = "the sample with the pairs of a directed cycle added";
        cycle.first_line = text_of({sample.n, sample.m + (sample.n >= 2 ? 2 : 1)});
        if (sample.n >= 2) {
            cycle.added[cycle.added_count++] = line_of(1, 2);
            cycle.added[cycle.added_count++] = line_of(2, 1);
        } else {
            cycle.added[cycle.added_count++] = line_of(1, 1);
        }
    }
    // Components outside the range: none of the pairs (N components) where
    // N is above it, else the path through every index (one) where the
    // range is above one; otherwise every count is in the range.
    if (!(c.components == format_components) && (sample.n > c.components.high || c.components.low >= 2)) {
        Mutant& apart = mutants[count++];
        apart.name = "components_outside";
        apart.purpose = "the sample with a number of components outside --components";
        if (sample.n > c.components.high) {
            apart.first_line = text_of({sample.n, 0});
            apart.no_pairs = true;
        } else {
            apart.first_line = text_of({sample.n, sample.m + sample.n - 1});
            apart.added_path = true;
            apart.path_weight = format.pair_weight ? text_of({w2}) : rt::Text{};
        }
    }
    if (format.cases) count += cases_mutants(sample, s, mutants + count);
    return count;
}

void write_invalid_inputs(const Path& folder, const Path& sample_path, const Settings& s) {
    make_folder(folder);
    const Sample sample = read_sample(sample_path, s);
    Mutant mutants[20] = {};
    const int count = mutants_of(sample, s, mutants);
    for (int k = 0; k < count; k++) {
        const Path stem = join({folder.text, mutants[k].name});
        const Path path = concat({stem.text, ".in"});
        write_mutant(path, sample, mutants[k], s.format);
        const Result result = check_file(path.text, input_buffer, input_block, {s.constraints, false, s.format});
        if (result.verdict == Verdict::read_failed || result.verdict == Verdict::memory_failed) {
            rt::diagnose(result_line(result, path.text));
            give_up(failed_status);
        }
        if (result.verdict != Verdict::invalid)
            refuse({"the invalid input ", mutants[k].name, " made of the sample is valid under the options given"},
                   failed_status);
        if (mutants[k].fault != Fault::none && result.finding.fault != mutants[k].fault) {
            remove_file(path);
            rt::Text why = {};
            rt::text_add(why, "it would break another rule first: ");
            describe(result.finding, concat({mutants[k].name, ".in"}).text, why);
            why.bytes[why.length < int(sizeof why.bytes) ? why.length : int(sizeof why.bytes) - 1] = '\0';
            note_not_made(mutants[k].word, why.bytes);
            continue;
        }
        // Its description: what it is, and the check's own line on it.
        rt::Text line = {};
        rt::text_add(line, mutants[k].purpose);
        rt::text_add(line, "; pairlist_validate: ");
        const Path name = concat({mutants[k].name, ".in"});
        describe(result.finding, name.text, line);
        line.bytes[line.length < int(sizeof line.bytes) ? line.length : int(sizeof line.bytes) - 1] = '\0';
        const Path yaml = concat({stem.text, ".yaml"});
        open_file(yaml);
        put("description: ");
        put_yaml_string(line.bytes);
        put("\n");
        close_file(yaml, false);
    }
    release_sample(sample);
}

}  // namespace package
