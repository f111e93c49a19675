// pairlist_generate: one pair-list test of a task's own limits, from the
// command line, on standard output.  It takes the family's words, each
// meaning what it means to every tool (the layout: --eol, --weight-rows,
// --pair-weight; the constraints: --n, --m, --weight, --no-self-pairs,
// --no-repeated-pairs, --unordered, --connected, --tree), a shape and a
// seed; the whole test follows from them, the same bytes on every machine,
// and pairlist_validate with the same words accepts it.  A request that
// no test can meet is refused, with what would fit, before anything is
// written.
// Exit status: 0 the test is written; 2 a wrong command line, a request no
// test meets, memory for it more than the process can have (or not had
// from the system), or a failed write.
#include "kit/draw/distinct.h"
#include "kit/draw/order.h"
#include "kit/draw/pair_key.h"
#include "kit/draw/shapes.h"
#include "kit/draw/sort_keys.h"
#include "kit/draw/tree.h"
#include "kit/pair_line.h"
#include "kit/seeded_random.h"

#include "check/task_words.h"

#include "runtime/decimal.h"
#include "runtime/options.h"
#include "runtime/error_text.h"
#include "runtime/exit.h"
#include "runtime/memory.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"
#include "runtime/tool_output.h"

#include <cstdint>
#include <initializer_list>

// ---- the parameters ---------------------------------------------------------

static constexpr std::int64_t largest_value = 0x7FFFFFFF;   // of a signed 32-bit number
static constexpr std::int64_t largest_seed = 0xFFFFFFFF;
static constexpr std::int64_t default_weight_low = 1;        // --weight
static constexpr std::int64_t default_weight_high = 1000000000;
static constexpr int output_size = 1 << 20;                  // bytes a write hands over, written behind

// The command line: the generator's own words, then the family's, which
// say what the test is as they say it to every tool.
namespace opt {
enum { shape, sorted, seed, count };
}
static const rt::Option options[opt::count] = {
    {"shape", rt::Takes::choice, "random|tree|path|star|cycle|complete", "the kind of graph the pairs make (random)"},
    {"sorted", rt::Takes::nothing, nullptr, "the labels as drawn, the pair lines sorted by i, then j"},
    {"seed", rt::Takes::text, "S", "the seed, from 0 to 4294967295 (0)"},
};
static const char* const about[] = {
    "Writes one pair-list test to standard output, drawn from the seed by the words;",
    "pairlist_validate with the same task's words accepts it.  A value is given as --NAME VALUE",
    "or --NAME=VALUE; a number or MIN..MAX is decimal, MIN not above MAX, and a value of a",
    "range is drawn from it.  The weights are drawn from 1 to 1000000000 unless --weight is",
    "given.  --shape random draws M pairs (with --connected, a random tree first); a tree is",
    "uniformly random (--tree alone asks for one); the other shapes are the named graphs on N",
    "indices, and their M follows from N.  Unless --sorted, the indices are relabelled at",
    "random and the pair lines shuffled.",
};
static const rt::CommandLine command_line = {
    "usage: pairlist_generate --n N|MIN..MAX [--m M|MIN..MAX] [OPTION...]", about, 8,
    "pairlist_generate " PAIRLIST_VERSION, options, opt::count, false, &validator::task_words,
};

// By the place of each word of --shape.
static const kit::Shape shapes[] = {
    kit::Shape::random, kit::Shape::tree, kit::Shape::path, kit::Shape::star, kit::Shape::cycle, kit::Shape::complete,
};
static const char* const shape_names[] = {"random", "tree", "path", "star", "cycle", "complete"};

// ---- what the command line asks for -----------------------------------------

// Both ends included.
struct Span {
    std::int64_t low;
    std::int64_t high;
};

struct Request {
    Span n;
    Span m;
    bool n_drawn;  // given as MIN..MAX: the value is drawn
    bool m_drawn;
    bool m_given;
    const char* m_text;
    Span weight;
    int weight_rows;
    bool pair_weight_given;
    Span pair_weight;
    const char* eol;
    int eol_length;
    bool no_self_pairs;
    bool no_repeated_pairs;
    bool unordered;
    bool connected;
    std::int64_t max_degree;  // -1: any
    bool bipartite;
    bool acyclic;
    bool components_bounded;  // --components given
    Span components;
    // As the pairs are drawn: no self pair under --acyclic and --bipartite
    // too (a pair i i is a cycle of either kind), and under --acyclic each
    // pair one way, the lesser index first.
    bool no_self_drawn;
    bool unordered_drawn;
    bool sorted;
    kit::Shape shape;
    const char* shape_name;
    std::uint32_t seed;
};

// "pairlist_generate: " and the parts, on standard error; exit status 2.
[[noreturn]] static void refuse(const rt::Text& line) {
    rt::diagnose(line);
    rt::sys_exit(rt::usage_status);
}

static rt::Text message(std::initializer_list<const char*> parts) {
    rt::Text line = rt::program_line();
    for (const char* part : parts) rt::text_add(line, part);
    return line;
}

// Decimal digits, nothing else, up to most.
static bool parse_number(const char* text, std::int64_t most, std::int64_t* value) {
    std::int64_t v = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        if (v > most) return false;
    }
    *value = v;
    return p != text && *p == '\0';
}

// A bound in force as a span; its value drawn where the word was written
// as MIN..MAX, even of one value, as every earlier version drew it: the
// same command keeps its bytes.
static Span span_of(validator::Range range, const rt::Given& given, bool* drawn) {
    *drawn = false;
    for (const char* c = given.text; given.given && *c != '\0'; c++)
        if (c[0] == '.' && c[1] == '.') *drawn = true;
    return {range.low, range.high};
}

static void add_shape_words(rt::Text& line, const Request& r);

static Request read_request(int argc, char** argv) {
    rt::Given given[opt::count];
    rt::Given words[validator::word::count];
    const int operands = rt::read_command_line(command_line, argc, argv, given, words);
    if (operands > 0) refuse(message({"takes no file or other operand, not \"", argv[1], "\" (--help lists the options)"}));
    const validator::Task task = validator::task_of(words);
    const validator::Constraints& c = task.constraints;
    Request r = {};
    bool drawn = false;
    if (!words[validator::word::n].given) refuse(message({"needs --n N or --n MIN..MAX"}));
    r.n = span_of(c.n, words[validator::word::n], &r.n_drawn);
    r.m_given = words[validator::word::m].given;
    r.m_text = words[validator::word::m].text;
    r.m = span_of(c.m, words[validator::word::m], &r.m_drawn);
    r.weight = words[validator::word::weight].given ? span_of(c.weight, words[validator::word::weight], &drawn)
                                                     : Span{default_weight_low, default_weight_high};
    r.pair_weight_given = task.format.pair_weight;
    r.pair_weight = span_of(task.format.pair_weights, words[validator::word::pair_weight], &drawn);
    r.weight_rows = task.format.weight_rows;
    r.eol = task.format.lf ? "\n" : "\r\n";
    r.eol_length = task.format.lf ? 1 : 2;
    r.no_self_pairs = c.no_self_pairs;
    r.no_repeated_pairs = c.no_repeated_pairs;
    r.unordered = c.unordered;
    r.connected = c.connected;
    r.max_degree = c.max_degree;
    r.bipartite = c.bipartite;
    r.acyclic = c.acyclic;
    r.components_bounded = !(c.components == validator::format_components);
    r.components = {c.components.low, c.components.high};
    r.no_self_drawn = r.no_self_pairs || r.acyclic || r.bipartite;
    r.unordered_drawn = r.unordered || r.acyclic;
    r.sorted = given[opt::sorted].given;

    const int shape = given[opt::shape].given ? given[opt::shape].choice : 0;
    r.shape = shapes[shape];
    r.shape_name = shape_names[shape];
    // --tree says the test is a tree: a uniform one, unless --shape names
    // another kind of tree.
    if (c.tree) {
        if (!given[opt::shape].given) r.shape = kit::Shape::tree, r.shape_name = "tree";
        if (r.shape != kit::Shape::tree && r.shape != kit::Shape::path && r.shape != kit::Shape::star)
            refuse(message({"--tree asks for a tree, and --shape ", r.shape_name, " is none (tree, path or star is)"}));
    }
    if (r.shape == kit::Shape::random && !r.m_given)
        refuse(message({"--shape random needs --m M or --m MIN..MAX (the other shapes have M from N)"}));
    if (r.max_degree >= 0 && r.shape == kit::Shape::random && r.no_repeated_pairs)
        refuse(message({"--max-degree is drawn with pairs that may repeat, not with --no-repeated-pairs"}));
    // Every named shape is joined: one component.
    if (r.components_bounded && (r.connected || r.shape != kit::Shape::random)) {
        if (r.components.low > 1) {
            rt::Text line = message({});
            if (r.shape != kit::Shape::random) add_shape_words(line, r);
            else rt::text_add(line, "--connected");
            rt::text_add(line, " makes 1 component, not ");
            rt::text_add(line, words[validator::word::components].text);
            rt::text_add(line, " (--components)");
            refuse(line);
        }
        r.components_bounded = false;
    }
    if (r.shape == kit::Shape::random && (r.bipartite || r.components_bounded)) {
        const char* word = r.bipartite ? "--bipartite" : "--components";
        if (r.no_repeated_pairs || r.max_degree >= 0 || (r.bipartite && r.components_bounded))
            refuse(message({word, " is drawn with pairs that may repeat, not with --no-repeated-pairs, "
                                  "--max-degree or the other of --bipartite and --components"}));
    }
    // A cycle is two-coloured where N is even.
    if (r.bipartite && r.shape == kit::Shape::cycle && (r.n_drawn || r.n.low % 2 != 0))
        refuse(message({"--shape cycle is bipartite for an even N alone: --n an even N"}));

    std::int64_t seed = 0;
    if (given[opt::seed].given && !parse_number(given[opt::seed].text, largest_seed, &seed))
        refuse(message({"--seed takes a number from 0 to 4294967295, not \"", given[opt::seed].text, "\""}));
    r.seed = std::uint32_t(seed);
    return r;
}

// ---- what N and M may be ------------------------------------------------------

// The fewest and the most pair lines a test of N indices can have under
// the request, exact (a named shape's count, or that of the distinct
// pairs, may be more than a test holds, and a refusal names it); both grow
// with N.
static std::int64_t fewest_pairs(const Request& r, std::int64_t n) {
    if (r.shape != kit::Shape::random) return std::int64_t(kit::shape_pairs(r.shape, std::uint32_t(n)));
    if (r.components_bounded) return r.components.high < n ? n - r.components.high : 0;  // a forest of them
    return r.connected ? n - 1 : 0;
}

static std::int64_t most_pairs(const Request& r, std::int64_t n) {
    if (r.shape != kit::Shape::random) return std::int64_t(kit::shape_pairs(r.shape, std::uint32_t(n)));
    if (r.no_repeated_pairs)
        return std::int64_t(kit::distinct_pairs({std::uint32_t(n), r.no_self_drawn, r.unordered_drawn}));
    if (r.no_self_drawn && n == 1) return 0;
    // N components of one index each hold no pair but i i.
    if (r.components_bounded && r.no_self_drawn && r.components.low >= n) return 0;
    // Each pair line adds 2 to the degrees, which add up to N * D at most.
    if (r.max_degree >= 0) return std::int64_t(std::uint64_t(n) * std::uint64_t(r.max_degree) / 2);
    return largest_value;
}

// The greatest N whose test can keep every degree within --max-degree
// (largest_value: any): a tree of three indices or more has one of degree
// 2, a star or a complete graph one of N - 1, and a cycle needs 2; and
// the complete graph is two-coloured for N of 2 or less.
static std::int64_t most_n_of_degree(const Request& r) {
    const std::int64_t d = r.max_degree;
    const bool tree = r.shape == kit::Shape::tree || r.shape == kit::Shape::path ||
                      (r.shape == kit::Shape::random && r.connected);
    if (r.shape == kit::Shape::random && !r.connected) return largest_value;
    if (r.shape == kit::Shape::complete && r.bipartite) return 2;
    if (d < 0) return largest_value;
    if (r.shape == kit::Shape::star || r.shape == kit::Shape::complete) return d + 1;
    if (r.shape == kit::Shape::cycle) return d >= 2 ? largest_value : 0;
    if (tree) return d >= 2 ? largest_value : d + 1;
    return largest_value;
}

// The least N of span whose count (a function that grows with N) is at
// least bound; span.high + 1 when there is none.
template <typename Count>
static std::int64_t least_n_reaching(Span span, std::int64_t bound, Count count) {
    std::int64_t low = span.low, high = span.high + 1;
    while (low < high) {
        std::int64_t middle = low + (high - low) / 2;
        if (count(middle) >= bound) high = middle;
        else low = middle + 1;
    }
    return low;
}

static void add_constraint_words(rt::Text& line, const Request& r) {
    if (r.no_self_pairs) rt::text_add(line, " --no-self-pairs");
    if (r.no_repeated_pairs) rt::text_add(line, " --no-repeated-pairs");
    if (r.unordered) rt::text_add(line, " --unordered");
    if (r.bipartite) rt::text_add(line, " --bipartite");
    if (r.acyclic) rt::text_add(line, " --acyclic");
    if (r.components_bounded) {
        rt::text_add(line, " --components ");
        rt::text_add_int64(line, r.components.low);
        if (r.components.high != r.components.low) rt::text_add(line, ".."), rt::text_add_int64(line, r.components.high);
    }
    if (r.max_degree >= 0) rt::text_add(line, " --max-degree "), rt::text_add_int64(line, r.max_degree);
}

static void add_shape_words(rt::Text& line, const Request& r) {
    rt::text_add(line, "--shape ");
    rt::text_add(line, r.shape_name);
}

// The N that a test of the request can have: the span of --n narrowed to
// those whose fewest and most pairs meet the span of --m.  None is a usage
// error that says why and what would fit.
static Span settle_n(const Request& r) {
    const bool named = r.shape != kit::Shape::random;
    Span n = r.n;
    const std::int64_t least = kit::least_n(r.shape);
    if (n.high < least) {
        rt::Text line = message({});
        add_shape_words(line, r);
        rt::text_add(line, " needs N of ");
        rt::text_add_int64(line, least);
        rt::text_add(line, " or more, not ");
        rt::text_add_int64(line, n.high);
        refuse(line);
    }
    n.low = n.low < least ? least : n.low;
    // No fewer indices than components.
    if (r.components_bounded && n.low < r.components.low) {
        if (n.high < r.components.low) {
            rt::Text line = message({"--components "});
            rt::text_add_int64(line, r.components.low);
            rt::text_add(line, " needs N of ");
            rt::text_add_int64(line, r.components.low);
            rt::text_add(line, " or more, not ");
            rt::text_add_int64(line, n.high);
            refuse(line);
        }
        n.low = r.components.low;
    }
    const std::int64_t most_n = most_n_of_degree(r);
    if (n.low > most_n && r.bipartite && r.shape == kit::Shape::complete)
        refuse(message({"--shape complete closes an odd cycle for N of 3 or more: --bipartite fits N = 2 or less"}));
    if (n.low > most_n) {
        rt::Text line = message({});
        if (named) add_shape_words(line, r);
        else rt::text_add(line, "--connected");
        rt::text_add(line, " needs an index of degree ");
        rt::text_add_int64(line, r.shape == kit::Shape::cycle || most_n > 0 ? r.max_degree + 1 : 2);
        rt::text_add(line, " or more for N = ");
        rt::text_add_int64(line, n.low);
        rt::text_add(line, ", above --max-degree ");
        rt::text_add_int64(line, r.max_degree);
        if (most_n > 0) rt::text_add(line, "; N = "), rt::text_add_int64(line, most_n), rt::text_add(line, " or less fits");
        refuse(line);
    }
    n.high = n.high < most_n ? n.high : most_n;
    auto most = [&](std::int64_t v) { return most_pairs(r, v); };
    auto fewest = [&](std::int64_t v) { return fewest_pairs(r, v); };
    // From the least N with enough pairs for MIN of --m to the last N
    // whose fewest pairs are within MAX of --m.
    const std::int64_t from = least_n_reaching(n, r.m.low, most);
    const std::int64_t to = least_n_reaching(n, r.m.high + 1, fewest) - 1;
    if (from > n.high) {
        rt::Text line = message({"--m "});
        rt::text_add_int64(line, r.m.low);
        rt::text_add(line, " is more than the ");
        rt::text_add_int64(line, most(n.high));
        if (named) {
            rt::text_add(line, " pairs ");
            add_shape_words(line, r);
            rt::text_add(line, " has for N = ");
            rt::text_add_int64(line, n.high);
        } else {
            rt::text_add(line, " pairs N = ");
            rt::text_add_int64(line, n.high);
            rt::text_add(line, " has");
            if (r.no_self_pairs || r.no_repeated_pairs || r.max_degree >= 0 || r.bipartite || r.acyclic ||
                r.components_bounded)
                rt::text_add(line, " with");
            add_constraint_words(line, r);
        }
        refuse(line);
    }
    if (to < n.low) {
        rt::Text line = message({});
        if (!r.m_given) {
            add_shape_words(line, r);
            rt::text_add(line, " has ");
            rt::text_add_count(line, kit::shape_pairs(r.shape, std::uint32_t(n.low)));
            rt::text_add(line, " pairs or more for N = ");
            rt::text_add_int64(line, n.low);
            rt::text_add(line, ", more than the 2147483647 a test can have");
        } else {
            rt::text_add(line, "--m ");
            rt::text_add_int64(line, r.m.high);
            rt::text_add(line, " is fewer than the ");
            rt::text_add_int64(line, fewest(n.low));
            rt::text_add(line, " pairs ");
            if (named) {
                add_shape_words(line, r), rt::text_add(line, " has");
            } else if (r.components_bounded) {
                rt::text_add(line, "--components ");
                rt::text_add_int64(line, r.components.high);
                rt::text_add(line, " needs");
            } else {
                rt::text_add(line, "--connected needs");
            }
            rt::text_add(line, " for N = ");
            rt::text_add_int64(line, n.low);
        }
        refuse(line);
    }
    if (from > to) {  // a named shape's counts jump over the span of --m
        rt::Text line = message({"--m "});
        rt::text_add(line, r.m_text);
        rt::text_add(line, " fits no N from ");
        rt::text_add_int64(line, n.low);
        rt::text_add(line, " to ");
        rt::text_add_int64(line, n.high);
        rt::text_add(line, " with ");
        add_shape_words(line, r);
        rt::text_add(line, ": N = ");
        rt::text_add_int64(line, to);
        rt::text_add(line, " has ");
        rt::text_add_int64(line, most(to));
        rt::text_add(line, " pairs, N = ");
        rt::text_add_int64(line, from);
        rt::text_add(line, " has ");
        rt::text_add_int64(line, fewest(from));
        refuse(line);
    }
    return {from, to};
}

// A value of span: drawn when the option gave MIN..MAX, else its one value.
static std::int64_t value_of(kit::SeededRandom& random, Span span, bool drawn) {
    if (!drawn) return span.low;
    return span.low + kit::below_unsigned(random, std::uint32_t(span.high - span.low + 1));
}

// ---- memory ------------------------------------------------------------------

// The labels are drawn, and held, only where a pair line names them: a
// test without one has only N and the weights, whatever N is.
static bool labels_named(std::uint64_t m) { return m > 0; }

// Below this N every label has at most seven digits, and its text and
// length fit one word: the pair lines are then written from the labels'
// texts, two words copied a line, in place of two numbers worked out.
static constexpr std::uint32_t text_labels_below = 10000000;

// Every table of the run in one block from the system, had before the
// first byte is written: the labels (their texts, 8 bytes an index below
// text_labels_below; else 4 bytes an index, unless --sorted; none without
// a pair line), the pairs (8 bytes a pair line) and the work of drawing
// them (at most 8 bytes a pair line, or 8 bytes an index for a tree).
struct Memory {
    std::uint32_t* labels;        // as drawn; then, below text_labels_below,
    std::uint64_t* label_texts;   // the same memory: the label texts
    kit::PairKey* keys;
    std::uint64_t* work;
};

// The limits of rt::MemoryLimit as a refusal names them.
static const char* const limit_names[] = {"no limit", "the physical memory", "the address-space limit",
                                          "the memory limit of the control group"};

// Drawn with --max-degree: the pairs of --shape random, and a tree.
static bool bounded_degree(const Request& r) {
    return r.max_degree >= 0 && (r.shape == kit::Shape::random || r.shape == kit::Shape::tree);
}

static Memory reserve(const Request& r, std::uint32_t n, std::uint64_t m) {
    const bool drawn_tree = r.shape == kit::Shape::tree || (r.shape == kit::Shape::random && r.connected);
    const bool sorted_draws =
        r.sorted && (r.shape == kit::Shape::tree || (r.shape == kit::Shape::random && !r.no_repeated_pairs));
    std::uint64_t work = drawn_tree ? n : 0;  // 2n values of 4 bytes
    if (bounded_degree(r)) work = (3 * std::uint64_t(n) + 1) / 2;  // 3n values of 4 bytes
    if (sorted_draws && m > work) work = m;
    if (r.shape == kit::Shape::random && r.no_repeated_pairs) {
        const std::uint64_t fixed = r.connected ? n - 1 : 0;
        std::uint64_t distinct = kit::distinct_work({n, r.no_self_drawn, r.unordered_drawn}, fixed, m, r.sorted);
        work = distinct > work ? distinct : work;
    }
    const std::uint64_t label_words =
        !labels_named(m) ? 0 : n < text_labels_below ? n : r.sorted ? 0 : (std::uint64_t(n) + 1) / 2;
    const std::uint64_t words = label_words + m + work;
    // More than the process can have is refused as a request no test
    // meets: the system might hand the block over, and then fail the run
    // at a page touched, long after the first bytes are written.
    std::uint64_t can_have = 0;
    const rt::MemoryLimit limit = rt::sys_memory_limit(&can_have);
    if (words * 8 > can_have) {
        rt::Text line = message({"N = "});
        rt::text_add_int64(line, n);
        rt::text_add(line, ", M = ");
        rt::text_add_count(line, m);
        rt::text_add(line, " needs ");
        rt::text_add_count(line, words * 8);
        rt::text_add(line, " bytes, more than the ");
        rt::text_add_count(line, can_have);
        rt::text_add(line, " bytes of ");
        rt::text_add(line, limit_names[int(limit)]);
        refuse(line);
    }
    Memory memory = {};
    if (words == 0) return memory;
    void* block = nullptr;
    int code = rt::sys_reserve(words * 8, &block);
    if (code != 0) {
        char reason[128];
        rt::Text line = message({"cannot get memory for N = "});
        rt::text_add_int64(line, n);
        rt::text_add(line, ", M = ");
        rt::text_add_count(line, m);
        rt::text_add(line, " (");
        rt::text_add_count(line, words * 8);
        rt::text_add(line, " bytes): ");
        rt::text_add(line, rt::sys_error_text(code, reason, sizeof reason));
        refuse(line);
    }
    rt::sys_advise_large_pages(block, words * 8);  // fewer pages to fault in and to look up
    std::uint64_t* at = static_cast<std::uint64_t*>(block);
    memory.keys = at;
    memory.work = at + m;
    memory.labels = reinterpret_cast<std::uint32_t*>(at + m + work);
    memory.label_texts = at + m + work;
    return memory;
}

// ---- the pairs -------------------------------------------------------------------

static void lesser_first(kit::PairKey* keys, std::uint64_t count) {
    for (std::uint64_t k = 0; k < count; k++)
        if (kit::first_of(keys[k]) > kit::second_of(keys[k])) keys[k] = kit::swapped(keys[k]);
}

// Where a pair's orientation is no part of what it is, it is turned at
// random, unless --sorted lists each with the lesser first; under
// --acyclic every pair goes from the lesser index to the greater, which
// the labels then hide.
static void orient(kit::SeededRandom& random, const Request& r, kit::PairKey* keys, std::uint64_t count) {
    if (r.sorted || r.acyclic) lesser_first(keys, count);
    else kit::turn_at_random(random, keys, count);
}

// ---- pairs of two colours, and of K components ----------------------------------
// Under --bipartite the indices of either parity are the two colours (the
// labels hide which): a tree first where --connected asks for one, each
// index from the second on hung from one of the other parity before it,
// then pairs of an index and one of the other parity.
static void draw_two_coloured(kit::SeededRandom& random, const Request& r, std::uint32_t n, std::uint64_t m,
                              kit::PairKey* keys) {
    std::uint64_t at = 0;
    if (r.connected) {
        for (std::uint32_t k = 1; k < n; k++) {
            const std::uint32_t parent = k % 2 == 1 ? 2 * kit::below_unsigned(random, (k + 1) / 2)
                                                    : 2 * kit::below_unsigned(random, k / 2) + 1;
            keys[at++] = kit::pair_key(k, parent);
        }
        orient(random, r, keys, at);
    }
    for (; at < m; at++) {
        const std::uint32_t a = kit::below_unsigned(random, n);
        const std::uint32_t b = a % 2 == 0 ? 2 * kit::below_unsigned(random, n / 2) + 1
                                           : 2 * kit::below_unsigned(random, (n + 1) / 2);
        keys[at] = kit::pair_key(a, b);
    }
}

// Under --components, K blocks of consecutive indices (the labels hide
// them), the first N mod K of them one index longer than the others: a
// tree in each, each index from a block's second on hung from one before
// it in the block, then pairs within a block.  Where the blocks are of
// one index or two and no pair i i may come, the pairs are drawn in those
// of two.
static void draw_components(kit::SeededRandom& random, const Request& r, std::uint32_t n, std::uint64_t m,
                            std::uint32_t k, kit::PairKey* keys) {
    const std::uint32_t size = n / k;
    const std::uint32_t longer = n % k;
    auto start_of = [&](std::uint32_t block) { return block * size + (block < longer ? block : longer); };
    auto block_of = [&](std::uint32_t index) {
        const std::uint32_t in_longer = longer * (size + 1);
        return index < in_longer ? index / (size + 1) : longer + (index - in_longer) / size;
    };
    std::uint64_t at = 0;
    for (std::uint32_t block = 0; block < k; block++) {
        const std::uint32_t start = start_of(block);
        const std::uint32_t end = start + size + (block < longer ? 1 : 0);
        for (std::uint32_t index = start + 1; index < end; index++)
            keys[at++] = kit::pair_key(index, start + kit::below_unsigned(random, index - start));
    }
    orient(random, r, keys, at);
    const std::uint32_t drawn_from = r.no_self_drawn && size == 1 ? 2 * longer : n;
    for (; at < m; at++) {
        const std::uint32_t a = kit::below_unsigned(random, drawn_from);
        const std::uint32_t block = block_of(a);
        const std::uint32_t start = start_of(block);
        const std::uint32_t length = size + (block < longer ? 1 : 0);
        std::uint32_t b = 0;
        if (r.no_self_drawn) {
            b = start + kit::below_unsigned(random, length - 1);
            b += std::uint32_t(b >= a);
        } else {
            b = start + kit::below_unsigned(random, length);
        }
        keys[at] = kit::pair_key(a, b);
    }
}

static bool distinct_drawn(const Request& r) { return r.shape == kit::Shape::random && r.no_repeated_pairs; }

// ---- pairs of a bounded degree -------------------------------------------------
// Under --max-degree D, each pair drawn from the indices whose degree is
// still below D (the open ones, kept in an array with each one's place in
// it, so that one that reaches D leaves it in one step): a tree first,
// where --connected or --tree asks for one, each index from the second on
// hung from an open one before it; then the other pairs, both ends drawn
// from the open ones (the second from the others under --no-self-pairs, or
// where the first has room for one more only).  Where a pair is still due
// and one index alone is open (the others at D), a pair u v drawn before
// that does not hold it becomes u x, and x v is added: the degrees of u and
// v stay, the graph stays joined, and x takes two.  Such a pair is found
// by draws: at most 2 of N pairs hold x, so a few draws do.
struct OpenIndices {
    std::uint32_t* degree;
    std::uint32_t* open;   // the open indices, count of them
    std::uint32_t* place;  // each open index's place in open
    std::uint32_t count;
};

static void open_index(OpenIndices& o, std::uint32_t k) {
    o.place[k] = o.count;
    o.open[o.count++] = k;
}

static void add_degree(OpenIndices& o, std::uint32_t k, std::uint32_t most) {
    if (++o.degree[k] < most) return;
    const std::uint32_t last = o.open[--o.count];
    o.open[o.place[k]] = last;
    o.place[last] = o.place[k];
}

static void draw_bounded_pairs(kit::SeededRandom& random, const Request& r, std::uint32_t n, std::uint64_t m,
                               bool tree, kit::PairKey* keys, std::uint32_t* scratch) {
    const std::uint32_t most = std::uint32_t(r.max_degree);
    OpenIndices o = {scratch, scratch + n, scratch + 2 * std::uint64_t(n), 0};
    for (std::uint32_t k = 0; k < n; k++) o.degree[k] = 0;
    std::uint64_t at = 0;
    if (tree) {
        if (most > 0 && n > 0) open_index(o, 0);
        for (std::uint32_t k = 1; k < n; k++) {
            const std::uint32_t parent = o.open[kit::below_unsigned(random, o.count)];
            keys[at++] = kit::pair_key(k, parent);
            add_degree(o, parent, most);
            if (most > 1) open_index(o, k);
            o.degree[k] = 1;
        }
    } else {
        for (std::uint32_t k = 0; k < n && most > 0; k++) open_index(o, k);
    }
    for (; at < m; at++) {
        if (o.count == 1 && (r.no_self_drawn || o.degree[o.open[0]] + 2 > most)) {
            const std::uint32_t x = o.open[0];
            std::uint32_t place = 0;
            do place = kit::below_unsigned(random, std::uint32_t(at));
            while (kit::first_of(keys[place]) == x || kit::second_of(keys[place]) == x);
            const kit::PairKey before = keys[place];
            keys[place] = kit::pair_key(kit::first_of(before), x);
            keys[at] = kit::pair_key(x, kit::second_of(before));
            add_degree(o, x, most);
            add_degree(o, x, most);
            continue;
        }
        const std::uint32_t a = o.open[kit::below_unsigned(random, o.count)];
        std::uint32_t b = 0;
        if (r.no_self_drawn || o.degree[a] + 2 > most) {
            // From the others: a moved to the end of the open ones for the draw.
            const std::uint32_t drawn = kit::below_unsigned(random, o.count - 1);
            b = o.open[drawn] == a ? o.open[o.count - 1] : o.open[drawn];
        } else {
            b = o.open[kit::below_unsigned(random, o.count)];
        }
        keys[at] = kit::pair_key(a, b);
        add_degree(o, a, most);
        add_degree(o, b, most);
    }
}

// The pair lines of the test, indices from 0, in the order they are
// written unless labels and a shuffle follow.
static void draw_pairs(kit::SeededRandom& random, const Request& r, std::uint32_t n, std::uint64_t m,
                       std::uint32_t components, const Memory& memory) {
    kit::PairKey* keys = memory.keys;
    std::uint32_t* tree_scratch = reinterpret_cast<std::uint32_t*>(memory.work);
    const kit::PairRules rules = {n, r.no_self_drawn, r.unordered_drawn};
    switch (r.shape) {
    case kit::Shape::random: {
        std::uint64_t fixed = 0;
        if (r.bipartite || r.components_bounded) {
            if (r.bipartite) draw_two_coloured(random, r, n, m, keys);
            else draw_components(random, r, n, m, components, keys);
            if (r.acyclic) lesser_first(keys, m);
            if (r.sorted) kit::sort_keys(keys, memory.work, m, n);
            break;
        }
        if (r.max_degree >= 0) {
            draw_bounded_pairs(random, r, n, m, r.connected, keys, tree_scratch);
            orient(random, r, keys, m);
            if (r.sorted) kit::sort_keys(keys, memory.work, m, n);
            break;
        }
        if (r.connected) {
            kit::draw_tree(random, n, keys, tree_scratch);
            fixed = n - 1;
            // Unordered distinct pairs are kept lesser first, and turned
            // with all the others after.
            if (r.unordered_drawn && r.no_repeated_pairs) lesser_first(keys, fixed);
            else orient(random, r, keys, fixed);
        }
        if (r.no_repeated_pairs) {
            kit::draw_distinct_pairs(random, rules, keys, fixed, m, r.sorted, memory.work);
            if (r.acyclic) lesser_first(keys, m);
        } else {
            const kit::PairRules any = {n, r.no_self_drawn, false};
            for (std::uint64_t k = fixed; k < m; k++) keys[k] = kit::draw_pair(random, any);
            if (r.acyclic) lesser_first(keys + fixed, m - fixed);
            if (r.sorted) kit::sort_keys(keys, memory.work, m, n);
        }
        break;
    }
    case kit::Shape::tree:
        if (r.max_degree >= 0) draw_bounded_pairs(random, r, n, m, true, keys, tree_scratch);
        else kit::draw_tree(random, n, keys, tree_scratch);
        orient(random, r, keys, m);
        if (r.sorted) kit::sort_keys(keys, memory.work, m, n);
        break;
    case kit::Shape::path:
    case kit::Shape::star:
    case kit::Shape::cycle:
    case kit::Shape::complete:
        kit::make_shape(r.shape, n, keys);
        if (!r.sorted && !r.acyclic) kit::turn_at_random(random, keys, m);
        break;
    }
}

// ---- writing ---------------------------------------------------------------------

// Two buffers: one is written while the other fills.
static char output_buffer[output_size];
static char output_spare[output_size];
static rt::Output out = rt::output_start_behind(-1, output_buffer, output_spare, output_size);

static void check_output() {
    if (out.error != 0) rt::output_failed(out.error);
}

static void write_head(const Request& r, std::uint32_t n, std::uint64_t m) {
    const std::uint32_t head[2] = {n, std::uint32_t(m)};
    kit::put_piece(out, head, 2, r.eol, r.eol_length);
}

// Each row drawn as it is written: row 1, then row 2.
static void write_weight_rows(kit::SeededRandom& random, const Request& r, std::uint32_t n) {
    const std::uint32_t width = std::uint32_t(r.weight.high - r.weight.low + 1);
    for (int row = 0; row < r.weight_rows; row++) {
        for (std::uint32_t i = 0; i < n; i++) {
            const std::uint32_t weight = std::uint32_t(r.weight.low) + kit::below_unsigned(random, width);
            if (i + 1 < n) kit::put_piece(out, &weight, 1, " ", 1);
            else kit::put_piece(out, &weight, 1, r.eol, r.eol_length);
        }
        check_output();
    }
}

// The label texts, from the labels drawn (or 1 .. N where sorted): the
// digits in the word's low bytes, the first lowest, and their count in the
// top byte.  From the last back, as each text takes the place of two labels.
static void make_label_texts(const Request& r, const Memory& memory, std::uint32_t n) {
    for (std::uint32_t k = n; k > 0; k--) {
        const std::uint32_t label = r.sorted ? k : memory.labels[k - 1];
        const int length = rt::decimal_digits(label);
        memory.label_texts[k - 1] = rt::digit_text(label, length) | std::uint64_t(length) << 56;
    }
}

// One pair line from its labels' texts: each text's word stored whole, the
// bytes past its digits overwritten by what follows.  It fits a piece's
// room: a label's text has at most seven digits, and its word of eight
// bytes takes less than a number's ten digits and a blank.
static char* put_text_line(char* p, std::uint64_t first, std::uint64_t second) {
    rt::store_word(p, first);
    p += first >> 56;
    *p++ = ' ';
    rt::store_word(p, second);
    return p + (second >> 56);
}

// Each pair line's labels, and its weight drawn as it is written.
static void write_pairs(kit::SeededRandom& random, const Request& r, const Memory& memory, std::uint32_t n,
                        std::uint64_t m) {
    const std::uint32_t width = std::uint32_t(r.pair_weight.high - r.pair_weight.low + 1);
    const bool texts = n < text_labels_below;
    const int values = r.pair_weight_given ? 3 : 2;
    // The labels of a line a few ahead are fetched meanwhile: they stand
    // anywhere in a table of 4 or 8 bytes an index.
    constexpr std::uint64_t ahead = 32;
    for (std::uint64_t k = 0; k < m; k++) {
        if (k + ahead < m && (texts || !r.sorted)) {
            const kit::PairKey later = memory.keys[k + ahead];
            if (texts) {
                __builtin_prefetch(memory.label_texts + kit::first_of(later));
                __builtin_prefetch(memory.label_texts + kit::second_of(later));
            } else {
                __builtin_prefetch(memory.labels + kit::first_of(later));
                __builtin_prefetch(memory.labels + kit::second_of(later));
            }
        }
        const kit::PairKey key = memory.keys[k];
        std::uint32_t line[3] = {kit::first_of(key) + 1, kit::second_of(key) + 1, 0};
        if (r.pair_weight_given) line[2] = std::uint32_t(r.pair_weight.low) + kit::below_unsigned(random, width);
        if (texts) {
            kit::PiecePlace place;
            char* const start = kit::piece_start(out, place);
            char* p = put_text_line(start, memory.label_texts[line[0] - 1], memory.label_texts[line[1] - 1]);
            if (r.pair_weight_given) *p++ = ' ', p += rt::put_decimal(line[2], p);
            for (int e = 0; e < r.eol_length; e++) *p++ = r.eol[e];
            kit::piece_end(out, start, p, place);
        } else {
            if (!r.sorted) line[0] = memory.labels[line[0] - 1], line[1] = memory.labels[line[1] - 1];
            kit::put_piece(out, line, values, r.eol, r.eol_length);
        }
        if (out.error != 0) [[unlikely]] check_output();
    }
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    const Request request = read_request(argc, argv);
    const Span n_span = settle_n(request);

    // The draws, in their order: N and M (where drawn), the weight rows,
    // the pairs, the labels and the shuffle, the pair weights.
    kit::SeededRandom random = {};
    kit::set_seed(random, request.seed);
    const std::uint32_t n = std::uint32_t(value_of(random, n_span, request.n_drawn));
    std::uint64_t m = 0;
    if (request.shape == kit::Shape::random) {
        Span m_span = request.m;
        m_span.low = m_span.low > fewest_pairs(request, n) ? m_span.low : fewest_pairs(request, n);
        m_span.high = m_span.high < most_pairs(request, n) ? m_span.high : most_pairs(request, n);
        m = std::uint64_t(value_of(random, m_span, request.m_drawn));
    } else {
        m = kit::shape_pairs(request.shape, n);
    }
    // The components, where drawn: a forest of them takes N - K pairs.
    std::uint32_t components = 0;
    if (request.components_bounded && request.shape == kit::Shape::random) {
        const std::int64_t pairs = std::int64_t(m);
        Span k_span = request.components;
        if (k_span.low < std::int64_t(n) - pairs) k_span.low = std::int64_t(n) - pairs;
        const std::int64_t most = request.no_self_drawn && m > 0 ? std::int64_t(n) - 1 : std::int64_t(n);
        if (k_span.high > most) k_span.high = most;
        components = std::uint32_t(value_of(random, k_span, k_span.low < k_span.high));
    }
    const Memory memory = reserve(request, n, m);
    rt::use_standard_output(out);

    write_head(request, n, m);
    write_weight_rows(random, request, n);
    draw_pairs(random, request, n, m, components, memory);
    // Distinct pairs come in an order of their own already.  Without a pair
    // line no draw follows the labels', so leaving them out changes no byte.
    if (!request.sorted && labels_named(m)) {
        kit::draw_labels(random, memory.labels, n);
        if (!distinct_drawn(request)) kit::shuffle_keys(random, memory.keys, m);
    }
    if (n < text_labels_below && labels_named(m)) make_label_texts(request, memory, n);
    write_pairs(random, request, memory, n, m);
    rt::flush_standard_output(out);
    return 0;
}
