// Any bytes as a pair-list test: the validator's check, through a real
// descriptor in blocks of many sizes, against a plain model of the same
// grammar written here, with no constraints and with constraints and a
// layout of the family drawn from the bytes (the joins of --connected and
// --tree a plain union-find), and once gathering a picture's bins.  The same bytes also go behind a valid head of a test
// with N above 4096 as its pair lines, so that pairs are counted there
// too.  A layout drawn may be a file of several tests (--cases), each
// test the model's single one with its sums and its number in a fault.
// Whatever the bytes, the check ends; its verdict, the line, the
// column and the whole text of a fault, and on a valid test every count of
// the summary, are the model's.
#include "check/check.h"
#include "tools/picture/picture_bins.h"
#include "fuzz_support.h"
#include "runtime/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace validator;

namespace {

// ---- the model: the grammar read straight off the bytes -------------------

struct Model {
    bool valid;
    std::string fault;  // "LINE:COLUMN: expected ..., found ..."
    std::int64_t n, m;
    std::int64_t least[2], greatest[2];
    std::int64_t distinct, repeated, self_pairs;
    std::int64_t pair_weight_least, pair_weight_greatest;
    std::int64_t greatest_degree;  // under max_degree, else -1
    std::int64_t components;       // under components, else -1
    std::int64_t cases, sum_n, sum_m;  // under cases, else -1
};

// The pairs read so far as a graph of their own, kept plainly: each
// index's neighbours (undirected) and its arcs' ends (directed).
struct Graph {
    std::map<std::int64_t, std::vector<std::int64_t>> neighbours, arcs;
    // Whether a path leads from a to b along the arcs (directed) or the
    // neighbours with the colours of its ends told apart: true where some
    // path from a to b has an even number of edges (undirected).
    bool arc_path(std::int64_t a, std::int64_t b) {
        std::vector<std::int64_t> todo = {a};
        std::map<std::int64_t, bool> seen = {{a, true}};
        while (!todo.empty()) {
            const std::int64_t u = todo.back();
            todo.pop_back();
            if (u == b) return true;
            for (std::int64_t v : arcs[u])
                if (!seen[v]) seen[v] = true, todo.push_back(v);
        }
        return false;
    }
    // The two-colouring of a's component, from a of colour 0: b's colour,
    // or -1 where b is not in it.
    int colour_of(std::int64_t a, std::int64_t b) {
        std::map<std::int64_t, int> colour = {{a, 0}};
        std::vector<std::int64_t> todo = {a};
        while (!todo.empty()) {
            const std::int64_t u = todo.back();
            todo.pop_back();
            for (std::int64_t v : neighbours[u])
                if (colour.count(v) == 0) colour[v] = 1 - colour[u], todo.push_back(v);
        }
        return colour.count(b) != 0 ? colour[b] : -1;
    }
};

// A plain union-find of the indices the pair lines name, in a map: N may
// be far larger than the indices touched.
struct Joins {
    std::map<std::int64_t, std::int64_t> parent;
    std::int64_t root(std::int64_t k) {
        while (parent.count(k) != 0 && parent[k] != k) k = parent[k];
        return k;
    }
};

std::string byte_name(int b) {
    if (b == 256) return "a UTF-8 byte-order mark";
    if (b < 0) return "the end of the file";
    if (b == ' ') return "a blank";
    if (b == '\r') return "CR";
    if (b == '\n') return "LF";
    if (b >= 33 && b <= 126) return std::string("'") + char(b) + "'";
    return "byte " + std::to_string(b);
}

// A value's place, its text made only for a fault.
struct Weight {
    std::int64_t k;
    int row;
};
std::string name(const char* place) { return place; }
std::string name(Weight w) { return "weight " + std::to_string(w.k) + " of row " + std::to_string(w.row); }
bool weighty(const char* place) { return std::string(place) == "the pair weight"; }
bool weighty(Weight) { return true; }

// Where the reading of the file stands, from one test to the next.
struct Reading {
    size_t pos = 0, line = 1, line_start = 0;
    std::int64_t number = 0, cases = 0;  // under cases: the test read, from 1, and T
    std::int64_t sum_n = 0, sum_m = 0;
};

// One test from rd.pos: r is its tally, or its fault; false at a fault.
// Under cases the bytes after it are the next test's, else the file's end.
bool model_test(const std::uint8_t* data, size_t size, const Constraints& c, const Format& format, Reading& rd,
                Model& r) {
    size_t& pos = rd.pos;
    size_t& line = rd.line;
    size_t& line_start = rd.line_start;
    auto at = [&](size_t k) {
        if (k == 0 && size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return 256;
        return k < size ? int(data[k]) : -1;
    };
    // A fault; in a test of several, its number first, and where it is a
    // value's at the file's end, how many tests the file holds whole.
    auto fail = [&](size_t where, const std::string& text, bool value = true) {
        const std::string place = std::to_string(line) + ":" + std::to_string(where - line_start + 1) + ": ";
        if (rd.number == 0) {
            r.fault = place + text;
        } else {
            r.fault = place + "case " + std::to_string(rd.number) + ": " + text;
            if (value && at(where) == -1)
                r.fault += " (the file holds " + std::to_string(rd.number - 1) + " of the T = " +
                           std::to_string(rd.cases) + " tests whole)";
        }
        return false;
    };
    auto number = [&](auto place, std::int64_t low, std::int64_t high, std::int64_t* value,
                      Range limit = {0, 2147483647}, const char* option = "") {
        size_t start = pos;
        while (at(pos) >= '0' && at(pos) <= '9') pos++;
        std::string digits(data + start, data + pos);
        if (digits.empty()) return fail(start, "expected " + name(place) + ", found " + byte_name(at(start)));
        if (digits.size() > 1 && digits[0] == '0')
            return fail(start, "expected " + name(place) + ", found a leading zero");
        bool above = digits.size() > 10 || std::stoll(digits) > 2147483647;
        std::int64_t v = above ? 0 : std::stoll(digits);
        bool outside_limit = above || v < limit.low || v > limit.high;
        bool narrows = limit.low > low || limit.high < high;
        bool named = weighty(place) && narrows && outside_limit;  // a weight outside both: the option's
        if ((above || v < low || v > high) && !named)
            return fail(start, "expected " + name(place) + " from " + std::to_string(low) + " to " +
                                   std::to_string(high) + ", found " +
                                   (above ? "a number above 2147483647" : std::to_string(v)));
        if (outside_limit)
            return fail(start, "expected " + name(place) + " from " + std::to_string(limit.low) + " to " +
                                   std::to_string(limit.high) + " (" + option + "), found " +
                                   (above ? "a number above 2147483647" : std::to_string(v)));
        *value = v;
        return true;
    };
    auto blank_after = [&](auto place) {
        if (at(pos) != ' ') return fail(pos, "expected a blank after " + name(place) + ", found " + byte_name(at(pos)));
        pos++;
        return true;
    };
    auto line_end_after = [&](auto place) {
        if (format.lf) {
            if (at(pos) != '\n') return fail(pos, "expected LF after " + name(place) + ", found " + byte_name(at(pos)));
            pos++;
            line++;
            line_start = pos;
            return true;
        }
        if (at(pos) != '\r') return fail(pos, "expected CR LF after " + name(place) + ", found " + byte_name(at(pos)));
        if (at(pos + 1) != '\n') return fail(pos + 1, "expected LF after CR, found " + byte_name(at(pos + 1)));
        pos += 2;
        line++;
        line_start = pos;
        return true;
    };

    const std::int64_t top = 2147483647;
    std::int64_t n = 0, m = 0;
    const size_t n_start = pos;
    if (!number("N", 1, top, &n, c.n, "--n")) return false;
    rd.sum_n += n;
    if (rd.number > 0 && c.sum_n >= 0 && rd.sum_n > c.sum_n)
        return fail(n_start, "the sum of N passes " + std::to_string(c.sum_n) + " (--sum-n): " +
                                 std::to_string(rd.sum_n) + " with this test's");
    if (!blank_after("N")) return false;
    const size_t m_start = pos;
    if (!number("M", 0, top, &m, c.m, "--m")) return false;
    if (c.tree && m != n - 1)
        return fail(m_start, "expected M = N - 1 = " + std::to_string(n - 1) + " (--tree), found " + std::to_string(m));
    rd.sum_m += m;
    if (rd.number > 0 && c.sum_m >= 0 && rd.sum_m > c.sum_m)
        return fail(m_start, "the sum of M passes " + std::to_string(c.sum_m) + " (--sum-m): " +
                                 std::to_string(rd.sum_m) + " with this test's");
    if (!line_end_after("M")) return false;
    r.n = n;
    r.m = m;
    for (int row = 0; row < format.weight_rows; row++) {
        r.least[row] = top;
        for (std::int64_t k = 1; k <= n; k++) {
            Weight place = {k, row + 1};
            std::int64_t w = 0;
            if (!number(place, 1, top, &w, c.weight, "--weight")) return false;
            r.least[row] = std::min(r.least[row], w);
            r.greatest[row] = std::max(r.greatest[row], w);
            if (k < n && (at(pos) == '\n' || (at(pos) == '\r' && !format.lf))) {
                fail(pos, "expected a blank after " + name(place) + ", found the end of the line after " +
                              std::to_string(k) + " of " + std::to_string(n) + " weights");
                return false;
            }
            if (!(k < n ? blank_after(place) : line_end_after(place))) return false;
        }
    }
    std::map<std::pair<std::int64_t, std::int64_t>, size_t> pairs;  // each pair's first line
    std::map<std::int64_t, std::int64_t> degree;                   // the pair lines that name each index
    Graph graph;
    std::string cycle;  // the first line whose arc closes a directed cycle, as its fault says it
    Joins joins;
    std::int64_t joined = 0;
    r.pair_weight_least = r.pair_weight_greatest = -1;
    for (std::int64_t p = 0; p < m; p++) {
        std::int64_t i = 0, j = 0;
        if (at(pos) == -1) {
            fail(pos, "expected the first index, found the end of the file after " + std::to_string(p) + " of " +
                          std::to_string(m) + " pair lines");
            return false;
        }
        size_t start = pos;
        if (!number("the first index", 1, n, &i) || !blank_after("the first index") ||
            !number("the second index", 1, n, &j))
            return false;
        std::string pair = std::to_string(i) + " " + std::to_string(j);
        if (i == j && c.no_self_pairs) {
            fail(start, "the pair " + pair + " has i = j (--no-self-pairs)");
            return false;
        }
        r.self_pairs += i == j;
        const std::int64_t root_i = joins.root(i), root_j = joins.root(j);
        if (c.tree && root_i == root_j) {
            fail(start, "the pair " + pair + " closes a cycle (--tree)");
            return false;
        }
        // An odd cycle: the pair's ends of one colour in one component (a
        // pair i i is one).
        if (c.bipartite && graph.colour_of(i, j) == 0) {
            fail(start, "the pair " + pair + " closes an odd cycle (--bipartite)");
            return false;
        }
        if (c.max_degree >= 0) {
            const std::int64_t with_i = degree[i] + 1 + (i == j), with_j = degree[j] + 1;
            if (with_i > c.max_degree || with_j > c.max_degree) {
                const bool first = with_i > c.max_degree;
                fail(start, "the pair " + pair + " takes index " + std::to_string(first ? i : j) + " to degree " +
                                std::to_string(first ? with_i : with_j) + ", above " +
                                std::to_string(c.max_degree) + " (--max-degree)");
                return false;
            }
        }
        std::pair<std::int64_t, std::int64_t> key = {i, j};
        if (c.unordered && i > j) key = {j, i};
        auto [first, fresh] = pairs.emplace(key, line);
        bool before = !fresh;
        if (before && c.no_repeated_pairs) {
            fail(start, "the pair " + pair + " came before at line " + std::to_string(first->second) +
                            " (--no-repeated-pairs" + (c.unordered ? ", --unordered)" : ")"));
            return false;
        }
        r.repeated += before;
        degree[i]++;
        degree[j]++;
        // The first arc that j already leads back to i from.
        if (c.acyclic && cycle.empty() && graph.arc_path(j, i))
            cycle = "the pairs close a directed cycle, its last pair " + pair + " at line " + std::to_string(line) +
                    " (--acyclic)";
        graph.arcs[i].push_back(j);
        graph.neighbours[i].push_back(j);
        graph.neighbours[j].push_back(i);
        if (root_i != root_j) {
            joins.parent[root_i] = root_j;
            joined++;
        }
        if (format.pair_weight) {
            std::int64_t w = 0;
            if (!blank_after("the second index") ||
                !number("the pair weight", 0, top, &w, format.pair_weights, "--pair-weight"))
                return false;
            r.pair_weight_least = r.pair_weight_least < 0 ? w : std::min(r.pair_weight_least, w);
            r.pair_weight_greatest = std::max(r.pair_weight_greatest, w);
        }
        if (!line_end_after(format.pair_weight ? "the pair weight" : "the second index")) return false;
    }
    r.distinct = std::int64_t(pairs.size());
    if (rd.number == 0 && pos != size) {
        fail(pos, "expected the end of the file after the M = " + std::to_string(m) + " pair lines, found " +
                      byte_name(at(pos)));
        return false;
    }
    if (c.connected && joined != n - 1) {
        std::int64_t apart = 2;
        while (joins.root(apart) == joins.root(1)) apart++;
        fail(pos, "the pairs do not join index " + std::to_string(apart) + " to index 1 (--connected)", false);
        return false;
    }
    const std::int64_t components = n - joined;
    const bool components_bound = !(c.components == format_components);
    if (components_bound && (components < c.components.low || components > c.components.high)) {
        fail(pos, "expected " + std::to_string(c.components.low) + " to " + std::to_string(c.components.high) +
                      " components (--components), found " + std::to_string(components), false);
        return false;
    }
    if (c.acyclic && !cycle.empty()) {
        fail(pos, cycle, false);
        return false;
    }
    r.components = components_bound || c.connected || c.tree ? components : -1;
    r.greatest_degree = -1;
    if (c.max_degree >= 0) {
        r.greatest_degree = 0;
        for (const auto& [index, count] : degree) r.greatest_degree = std::max(r.greatest_degree, count);
    }
    r.valid = true;
    return true;
}

// The whole file: a single test, or T and T tests under cases, and the
// file's tally of them (the greatest N and M, the extremes over them all,
// the counts summed).
Model model(const std::uint8_t* data, size_t size, const Constraints& c, const Format& format) {
    Reading rd;
    Model file = {};
    file.cases = file.sum_n = file.sum_m = -1;
    if (!format.cases) {
        model_test(data, size, c, format, rd, file);
        return file;
    }
    auto at = [&](size_t k) {
        if (k == 0 && size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return 256;
        return k < size ? int(data[k]) : -1;
    };
    auto fail = [&](size_t where, const std::string& text) {
        file.valid = false;
        file.fault = std::to_string(rd.line) + ":" + std::to_string(where - rd.line_start + 1) + ": " + text;
        return file;
    };
    // T, as a value of its own line.
    size_t start = rd.pos;
    while (at(rd.pos) >= '0' && at(rd.pos) <= '9') rd.pos++;
    const std::string digits(data + start, data + rd.pos);
    if (digits.empty()) return fail(start, "expected T, found " + byte_name(at(start)));
    if (digits.size() > 1 && digits[0] == '0') return fail(start, "expected T, found a leading zero");
    const bool above = digits.size() > 10 || std::stoll(digits) > 2147483647;
    const std::int64_t t = above ? 0 : std::stoll(digits);
    const std::string found = above ? "a number above 2147483647" : std::to_string(t);
    if (above || t < 1) return fail(start, "expected T from 1 to 2147483647, found " + found);
    if (t < c.cases.low || t > c.cases.high)
        return fail(start, "expected T from " + std::to_string(c.cases.low) + " to " + std::to_string(c.cases.high) +
                               " (--cases), found " + found);
    if (format.lf) {
        if (at(rd.pos) != '\n') return fail(rd.pos, "expected LF after T, found " + byte_name(at(rd.pos)));
        rd.pos++;
    } else {
        if (at(rd.pos) != '\r') return fail(rd.pos, "expected CR LF after T, found " + byte_name(at(rd.pos)));
        if (at(rd.pos + 1) != '\n') return fail(rd.pos + 1, "expected LF after CR, found " + byte_name(at(rd.pos + 1)));
        rd.pos += 2;
    }
    rd.line++;
    rd.line_start = rd.pos;
    rd.cases = t;
    const std::int64_t top = 2147483647;
    file.least[0] = file.least[1] = top;
    file.pair_weight_least = file.pair_weight_greatest = -1;
    file.greatest_degree = file.components = -1;
    for (rd.number = 1; rd.number <= t; rd.number++) {
        Model one = {};
        if (!model_test(data, size, c, format, rd, one)) {
            one.valid = false;
            return one;
        }
        file.n = std::max(file.n, one.n);
        file.m = std::max(file.m, one.m);
        for (int row = 0; row < format.weight_rows; row++) {
            file.least[row] = std::min(file.least[row], one.least[row]);
            file.greatest[row] = std::max(file.greatest[row], one.greatest[row]);
        }
        if (one.pair_weight_least >= 0) {
            file.pair_weight_least =
                file.pair_weight_least < 0 ? one.pair_weight_least : std::min(file.pair_weight_least, one.pair_weight_least);
            file.pair_weight_greatest = std::max(file.pair_weight_greatest, one.pair_weight_greatest);
        }
        file.distinct += one.distinct;
        file.repeated += one.repeated;
        file.self_pairs += one.self_pairs;
        file.greatest_degree = std::max(file.greatest_degree, one.greatest_degree);
        file.components = std::max(file.components, one.components);
    }
    rd.number = 0;
    if (rd.pos != size)
        return fail(rd.pos, "expected the end of the file after the T = " + std::to_string(t) + " tests, found " +
                                byte_name(at(rd.pos)));
    file.valid = true;
    file.cases = t;
    file.sum_n = rd.sum_n;
    file.sum_m = rd.sum_m;
    return file;
}

// ---- the check, through a descriptor ------------------------------------

Result check_blocks(const std::uint8_t* data, size_t size, int capacity, const Options& options) {
    int fd = memory_file("test", data, size);
    std::vector<char> buffer(size_t(capacity) + lookahead);
    const Result result = check_test(fd, buffer.data(), capacity, options);
    close(fd);
    return result;
}

std::string fault_text(const Result& result) {
    rt::Text line = {};
    describe(result.finding, "t", line);
    return std::string(line.bytes, size_t(line.length));
}

// Constraints drawn from a hash of the bytes: each option on or off, and
// (unless only the pairs' options are asked for) ranges with ends near the
// small values tests hold.
Constraints drawn(const std::uint8_t* data, size_t size, std::uint64_t salt, bool pairs_only = false) {
    std::uint64_t h = 1469598103934665603u ^ salt;
    for (size_t k = 0; k < size; k++) h = (h ^ data[k]) * 1099511628211u;
    auto next = [&]() {
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9u;
        h ^= h >> 32;
        return h;
    };
    const std::int32_t ends[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 99, 100, 4096, 4097, 5000, 1000000, 2147483647};
    auto range = [&](Range all) {
        if (pairs_only || next() % 2 == 0) return all;
        std::int32_t a = ends[next() % 16], b = ends[next() % 16];
        return a <= b ? Range{a, b} : Range{b, a};
    };
    Constraints c;
    c.n = range(c.n);
    c.m = range(c.m);
    c.weight = range(c.weight);
    c.no_self_pairs = next() % 2 == 0;
    c.no_repeated_pairs = next() % 2 == 0;
    c.unordered = next() % 2 == 0;
    c.connected = next() % 4 == 0;
    c.tree = next() % 4 == 0;
    c.max_degree = next() % 4 == 0 ? std::int32_t(next() % 6) : -1;
    c.bipartite = next() % 4 == 0;
    if (next() % 4 == 0) {
        std::int32_t a = 1 + ends[next() % 16] % 8, b = ends[next() % 16];
        c.components = a <= b ? Range{a, b} : Range{b < 1 ? 1 : b, a};
    }
    c.acyclic = !c.unordered && next() % 4 == 0;
    // A file of several tests' bounds, which only a layout of them reads.
    c.cases = range(c.cases);
    if (c.cases.low < 1) c.cases.low = 1;
    if (c.cases.high < 1) c.cases = format_cases;
    c.sum_n = next() % 3 == 0 ? ends[next() % 16] : -1;
    c.sum_m = next() % 3 == 0 ? ends[next() % 16] : -1;
    return c;
}

// A layout of the family drawn the same way: LF line ends, 0, 1 or 2
// weight rows, a pair weight in a range with ends as above.
Format drawn_format(const std::uint8_t* data, size_t size, std::uint64_t salt) {
    const Constraints c = drawn(data, size, salt ^ 0x5EED);
    Format f;
    f.lf = c.no_self_pairs && c.unordered;
    f.weight_rows = int(c.weight.low % 3);
    f.pair_weight = c.no_repeated_pairs;
    f.pair_weights = c.m;
    return f;
}

// The check against the model on these bytes under these constraints.
// In one block, and in blocks as small as smallest (the smallest the check
// allows, or more for a long test) and a few more, so that values and line
// ends cross the block boundaries; the last time with the counts not
// asked for, when they are counted only under no_repeated_pairs.
void agree(const std::uint8_t* data, size_t size, const Constraints& constraints, const Format& format,
           int smallest = lookahead) {
    const Model want = model(data, size, constraints, format);
    const int capacities[] = {65536, smallest, smallest + 1 + int(size % 41)};
    // The last time with a picture's bins too, of a side small enough that
    // most bins hold several indices.
    constexpr int side = 7;
    std::uint32_t pair_bins[side * side], self_pair_bins[side];
    std::int32_t lightest[2][side], heaviest[2][side];
    std::int32_t* lightest_rows[2] = {lightest[0], lightest[1]};
    std::int32_t* heaviest_rows[2] = {heaviest[0], heaviest[1]};
    PictureBins bins(pair_bins, self_pair_bins, lightest_rows, heaviest_rows, side, constraints.unordered);
    for (int k = 0; k < 3; k++) {
        const Options options = {constraints, k < 2, format, k == 2 ? &bins : nullptr};
        const Result result = check_blocks(data, size, capacities[k], options);
        require(result.verdict == Verdict::valid || result.verdict == Verdict::invalid,
                "a descriptor in memory reads without fault");
        const bool valid = result.verdict == Verdict::valid;
        require(valid == want.valid, "valid as the model says");
        require((result.finding.fault == Fault::none) == valid, "a fault exactly where the test is invalid");
        if (!valid) {
            require(fault_text(result) == "t:" + want.fault, "the fault's line, column and text are the model's");
            continue;
        }
        const Tally& t = result.tally;
        require(t.n == want.n && t.m == want.m, "N and M are the model's");
        for (int row = 0; row < format.weight_rows; row++)
            require(t.least[row] == want.least[row] && t.greatest[row] == want.greatest[row],
                    "the weight ranges are the model's");
        require(t.pair_weight_least == want.pair_weight_least && t.pair_weight_greatest == want.pair_weight_greatest,
                "the pair weights' range is the model's");
        require(t.self_pairs == want.self_pairs, "the pairs with i = j are the model's");
        if (options.count_pairs || constraints.no_repeated_pairs)
            require(t.distinct == want.distinct && t.repeated == want.repeated,
                    "distinct and repeated pairs are the model's");
        else
            require(t.distinct == -1 && t.repeated == -1, "pairs not asked for are not counted");
        require(t.bytes == size, "the size is the file's");
        require(t.greatest_degree == want.greatest_degree, "the greatest degree is the model's");
        require(t.components == want.components, "the components are the model's");
        require(t.cases == want.cases && t.sum_n == want.sum_n && t.sum_m == want.sum_m, "T and the sums are the model's");
        // The picture's bins are a single test's: of a file of several, its last.
        if (options.watcher == nullptr || format.cases) continue;
        // The bins hold every pair line once (unordered, a pair i j with
        // i != j in its mirror's bin too), the self pairs on the diagonal,
        // and between them the rows' least and greatest weights; the
        // degrees two ends of each line, the pair weights' bins each line.
        std::int64_t lines = 0, selves = 0, ends = 0, weighed = 0;
        for (int b = 0; b < bins.side * bins.side; b++) lines += pair_bins[b];
        for (int b = 0; b < bins.side; b++) selves += self_pair_bins[b];
        for (std::int32_t k = 0; k < t.n; k++) ends += bins.degrees[k];
        for (std::uint64_t c : bins.pair_weights) weighed += std::int64_t(c);
        require(bins.side == std::min<std::int64_t>(t.n, side), "the bins' side");
        const std::int64_t mirrored = constraints.unordered ? t.m - t.self_pairs : 0;
        require(lines == t.m + mirrored && selves == t.self_pairs, "the bins count the pair lines and the self pairs");
        require(ends == 2 * std::int64_t(t.m), "the degrees count both ends of every pair line");
        require(weighed == (format.pair_weight ? t.m : 0), "the pair weights' bins count every weighted line");
        for (int row = 0; row < format.weight_rows; row++) {
            std::int32_t least = lightest[row][0], greatest = heaviest[row][0];
            for (int b = 0; b < bins.side; b++) {
                least = std::min(least, lightest[row][b]);
                greatest = std::max(greatest, heaviest[row][b]);
                require(lightest[row][b] <= heaviest[row][b], "a bin's lightest weight is not above its heaviest");
            }
            require(least == t.least[row] && greatest == t.greatest[row], "the bins hold the rows' weights");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    agree(data, size, Constraints{}, Format{});
    agree(data, size, drawn(data, size, 1), drawn_format(data, size, 1));
    agree(data, size, drawn(data, size, 2), Format{});
    // The bytes as a file of several tests: in the generators' layout
    // with the pairs' words alone (and the sums), then in a layout and
    // under words drawn as above.
    Format several;
    several.cases = true;
    agree(data, size, drawn(data, size, 4, true), several);
    several = drawn_format(data, size, 5);
    several.cases = true;
    agree(data, size, drawn(data, size, 5), several);
    // The bytes as the pair lines of a test with N = 4097 or 4098, each
    // weight 1, and M the bytes' line ends and a little more or less.  Its
    // head is some 16 KB, many times the bytes themselves: one input in
    // eight takes it, so that the runs stay many.
    if (size % 8 != 0) return 0;
    const std::uint64_t line_ends = std::uint64_t(std::count(data, data + size, '\n'));
    const std::int64_t n = 4097 + std::int64_t(size / 8 % 2);
    const std::int64_t m = std::int64_t(line_ends) + std::int64_t(size % 5) / 2 - (size % 7 == 0);
    std::string wide = std::to_string(n) + " " + std::to_string(m < 0 ? 0 : m) + "\r\n";
    for (int row = 0; row < 2; row++)
        for (std::int64_t k = 1; k <= n; k++) wide += k < n ? "1 " : "1\r\n";
    wide.append(reinterpret_cast<const char*>(data), size);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(wide.data());
    agree(bytes, wide.size(), size % 3 == 0 ? Constraints{} : drawn(data, size, 3, true), Format{}, 1000);
    return 0;
}
