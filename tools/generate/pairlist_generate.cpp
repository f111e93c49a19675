// pairlist_generate: one pair-list test of a task's own limits, from the
// command line, on standard output.  It takes the family's words, each
// meaning what it means to every tool (the layout: --eol, --weight-rows,
// --pair-weight; the constraints: --n, --m, --weight, --no-self-pairs,
// --no-repeated-pairs, --unordered, --connected, --tree), a shape and a
// seed; the whole test follows from them, the same bytes on every machine,
// and pairlist_validate with the same words accepts it.  Under --cases, a
// file of several such tests, T first, their N and M shared out under
// --sum-n and --sum-m as --case-sizes says.  A request that
// no test can meet is refused, with what would fit, before anything is
// written.
// Exit status: 0 the test is written; 2 a wrong command line, a request no
// test meets, memory for it more than the process can have (or not had
// from the system), or a failed write.
#include "kit/draw/case_sizes.h"
#include "kit/draw/distinct.h"
#include "kit/draw/graphs.h"
#include "kit/draw/order.h"
#include "kit/draw/pair_key.h"
#include "kit/draw/shapes.h"
#include "kit/draw/sort_keys.h"
#include "kit/draw/tree.h"
#include "kit/draw/trees.h"
#include "kit/draw/values.h"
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
enum { shape, sorted, seed, spine, arity, elongation, left, rows,
       weight_order, distinct_weights, weight_skew, equal_weights,
       pair_weight_order, distinct_pair_weights, pair_weight_skew, equal_pair_weights, case_sizes, count };
}
static const rt::Option options[opt::count] = {
    {"shape", rt::Takes::choice,
     "random|tree|path|star|cycle|complete|caterpillar|binary|kary|broom|random-tree|bipartite|dag|grid|forest",
     "the kind of graph the pairs make (random)"},
    {"sorted", rt::Takes::nothing, nullptr, "the labels as drawn, the pair lines sorted by i, then j"},
    {"seed", rt::Takes::text, "S", "the seed, from 0 to 4294967295 (0)"},
    {"spine", rt::Takes::range, "L", "a caterpillar's or a broom's path, L indices from 1 to N"},
    {"arity", rt::Takes::range, "K", "the children of each index of a kary tree but the last, K from 1"},
    {"elongation", rt::Takes::text, "E", "a random-tree's depth, E from 0 (shallow) to 1 (a path), up to three decimals"},
    {"left", rt::Takes::range, "A", "a bipartite graph's left side, A indices (the right N - A)"},
    {"rows", rt::Takes::range, "R", "a grid's rows, R from 1 (N a multiple of R)"},
    // The draws of the values: of each weight row, and of the pair weights.
    {"weight-order", rt::Takes::choice, "random|ascending|descending", "each weight row as drawn, or sorted (random)"},
    {"distinct-weights", rt::Takes::nothing, nullptr, "no weight twice in a row"},
    {"weight-skew", rt::Takes::signed_number, "K",
     "each weight the largest of K + 1 draws, or the smallest of 1 - K (0)", false, -kit::most_skew, kit::most_skew},
    {"equal-weights", rt::Takes::nothing, nullptr, "one weight drawn for a whole row"},
    {"pair-weight-order", rt::Takes::choice, "random|ascending|descending", "the pair weights, top to bottom (random)"},
    {"distinct-pair-weights", rt::Takes::nothing, nullptr, "no pair weight twice"},
    {"pair-weight-skew", rt::Takes::signed_number, "K", "each pair weight as --weight-skew K (0)", false,
     -kit::most_skew, kit::most_skew},
    {"equal-pair-weights", rt::Takes::nothing, nullptr, "one pair weight drawn for every line"},
    {"case-sizes", rt::Takes::choice, "spread|equal|one-big",
     "with --cases, how the tests share the sums: at random, evenly, one big (spread)"},
};
static const char* const about[] = {
    "Writes one pair-list test to standard output, drawn from the seed by the words;",
    "pairlist_validate with the same task's words accepts it.  A value is given as --NAME VALUE",
    "or --NAME=VALUE; a number or MIN..MAX is decimal, MIN not above MAX, and a value of a",
    "range is drawn from it.  The weights are drawn from 1 to 1000000000 unless --weight is",
    "given.  --shape random draws M pairs (with --connected, a random tree first); a tree is",
    "uniformly random (--tree alone asks for one); the other shapes are the named graphs on N",
    "indices, and their M follows from N (and --rows, or the --components of a forest);",
    "bipartite and dag draw M pairs across two sides, or with no directed cycle.  Unless",
    "--sorted, the indices are relabelled at random and the pair lines shuffled.  With",
    "--cases the file is T, then T tests, each drawn as one would be and within every word,",
    "their N and M shared out under --sum-n and --sum-m by --case-sizes.",
};
static const rt::CommandLine command_line = {
    "usage: pairlist_generate --n N|MIN..MAX [--m M|MIN..MAX] [OPTION...]", about, 11,
    "pairlist_generate " PAIRLIST_VERSION, options, opt::count, false, &validator::task_words,
};

// A row for each word of --shape, in their order: how it is drawn, the
// option it needs (or none), and what its pairs are: a tree, two-coloured
// across sides, without a directed cycle.  bipartite and dag are drawn as
// random pairs are, under the words they imply.
struct ShapeRow {
    const char* name;
    kit::Shape shape;
    int parameter;  // -1: none
    bool tree;
    bool bipartite;
    bool acyclic;
    bool drawn_degrees;  // its degrees drawn: not under --max-degree
};
static const ShapeRow shape_rows[] = {
    {"random", kit::Shape::random, -1, false, false, false, false},
    {"tree", kit::Shape::tree, -1, true, false, false, false},
    {"path", kit::Shape::path, -1, true, false, false, false},
    {"star", kit::Shape::star, -1, true, false, false, false},
    {"cycle", kit::Shape::cycle, -1, false, false, false, false},
    {"complete", kit::Shape::complete, -1, false, false, false, false},
    {"caterpillar", kit::Shape::caterpillar, opt::spine, true, false, false, true},
    {"binary", kit::Shape::binary, -1, true, false, false, false},
    {"kary", kit::Shape::kary, opt::arity, true, false, false, false},
    {"broom", kit::Shape::broom, opt::spine, true, false, false, false},
    {"random-tree", kit::Shape::random_tree, opt::elongation, true, false, false, true},
    {"bipartite", kit::Shape::random, opt::left, false, true, false, false},
    {"dag", kit::Shape::random, -1, false, false, true, false},
    {"grid", kit::Shape::grid, opt::rows, false, false, false, false},
    {"forest", kit::Shape::forest, -1, false, false, false, true},
};
static constexpr int shape_count = int(sizeof shape_rows / sizeof shape_rows[0]);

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
    kit::ValueLaw weight_law;  // each row's
    kit::ValueLaw pair_law;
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
    const ShapeRow* row;
    std::uint32_t spine;       // --spine, --arity (2 for binary), --rows
    std::uint32_t arity;
    std::uint32_t rows;
    std::uint32_t elongation;  // in thousandths
    // Under --bipartite with --shape bipartite or --no-repeated-pairs, the
    // two sides are the left indices and the others, and pairs go across:
    // left the --left given, or -1 for half of N, rounded up.
    bool across;
    std::int64_t left;
    std::uint32_t seed;
    // A file of several tests (--cases): T, and the bounds on the sums.
    bool cases;
    Span case_count;
    bool cases_drawn;
    const char* cases_text;
    std::int64_t sum_n;  // -1: none
    std::int64_t sum_m;
    kit::CaseSizes case_sizes;
};

// By the place of each word of --case-sizes.
static const kit::CaseSizes case_sizes[] = {kit::CaseSizes::spread, kit::CaseSizes::equal, kit::CaseSizes::one_big};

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

// --elongation E: 0 or 1, or either with a point and up to three decimal
// places, at most 1; in thousandths, exact.
static bool parse_thousandths(const char* text, std::uint32_t* value) {
    if (text[0] != '0' && text[0] != '1') return false;
    std::uint32_t v = std::uint32_t(text[0] - '0') * 1000;
    const char* p = text + 1;
    if (*p == '.') {
        p++;
        std::uint32_t place = 100;
        for (; *p >= '0' && *p <= '9' && place > 0; p++, place /= 10) v += std::uint32_t(*p - '0') * place;
        if (p == text + 2) return false;
    }
    *value = v;
    return *p == '\0' && v <= 1000;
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

// ---- the draws of the values --------------------------------------------------

// The words of one list's law, by their place in the options, the order's
// first: a weight row's or the pair weights'.
static kit::ValueLaw law_of(const rt::Given* given, int first, Span span, bool listed, const char* none) {
    const rt::Given& order = given[first];
    const rt::Given& distinct = given[first + 1];
    const rt::Given& skew = given[first + 2];
    const rt::Given& equal = given[first + 3];
    const char* name = nullptr;  // the law's first word given, in the order of the table
    for (int k = 3; k >= 0; k--)
        if (given[first + k].given) name = options[first + k].name;
    if (name != nullptr && !listed) refuse(message({"--", name, " draws ", none}));
    if (distinct.given && skew.given && skew.low != 0)
        refuse(message({"--", options[first + 2].name, " is drawn with values that may repeat, not with --",
                        options[first + 1].name}));
    if (distinct.given && equal.given)
        refuse(message({"--", options[first + 3].name, " draws one value for all, and --", options[first + 1].name,
                        " none twice: not both"}));
    kit::ValueLaw law = {std::uint32_t(span.low), std::uint32_t(span.high - span.low + 1)};
    law.order = order.given ? kit::ValueOrder(order.choice) : kit::ValueOrder::random;
    law.distinct = distinct.given;
    law.equal = equal.given;
    law.skew = skew.given ? skew.low : 0;
    return law;
}

static void read_value_laws(Request& r, const rt::Given* given) {
    r.weight_law = law_of(given, opt::weight_order, r.weight, r.weight_rows > 0,
                          "the weight rows, and --weight-rows 0 has none");
    r.pair_law = law_of(given, opt::pair_weight_order, r.pair_weight, r.pair_weight_given,
                        "the pair weights, and the lines have none (--pair-weight)");
}

// The option of a shape's own, where given: a word of the shape it names
// (the list of those that take it, else), one number, and within its
// bounds; the shape's option given.
static void read_shape_parameters(Request& r, const rt::Given* given) {
    for (int o = opt::spine; o <= opt::rows; o++) {
        if (!given[o].given || r.row->parameter == o) continue;
        rt::Text line = message({"--", options[o].name, " is a word of --shape "});
        const char* joint = "";
        for (int k = 0; k < shape_count; k++)
            if (shape_rows[k].parameter == o) rt::text_add(line, joint), rt::text_add(line, shape_rows[k].name), joint = " or ";
        rt::text_add(line, ", not of --shape ");
        rt::text_add(line, r.shape_name);
        refuse(line);
    }
    r.arity = r.shape == kit::Shape::binary ? 2 : 0;
    r.left = -1;
    const int o = r.row->parameter;
    if (o < 0) return;
    if (!given[o].given)
        refuse(message({"--shape ", r.shape_name, " needs --", options[o].name, " ", options[o].value}));
    if (o == opt::elongation) {
        if (!parse_thousandths(given[o].text, &r.elongation))
            refuse(message({"--elongation takes E from 0 to 1 with up to three decimal places, not \"",
                            given[o].text, "\""}));
        return;
    }
    const std::int64_t least = o == opt::left ? 0 : 1;
    if (given[o].low != given[o].high || given[o].low < least)
        refuse(message({"--", options[o].name, " takes one number from ", least == 0 ? "0" : "1", ", not \"",
                        given[o].text, "\""}));
    const std::uint32_t value = std::uint32_t(given[o].low);
    if (o == opt::spine) r.spine = value;
    if (o == opt::arity) r.arity = value;
    if (o == opt::rows) r.rows = value;
    if (o == opt::left) r.left = value;
}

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
    r.sorted = given[opt::sorted].given;

    const int shape = given[opt::shape].given ? given[opt::shape].choice : 0;
    // --tree says the test is a tree: a uniform one, unless --shape names
    // another kind of tree.
    r.row = &shape_rows[c.tree && !given[opt::shape].given ? 1 : shape];
    r.shape = r.row->shape;
    r.shape_name = r.row->name;
    if (c.tree && !r.row->tree)
        refuse(message({"--tree asks for a tree, and --shape ", r.shape_name,
                        " is none (tree, path, star, caterpillar, binary, kary, broom or random-tree is)"}));
    read_shape_parameters(r, given);
    r.bipartite = r.bipartite || r.row->bipartite;
    r.acyclic = r.acyclic || r.row->acyclic;
    r.no_self_drawn = r.no_self_pairs || r.acyclic || r.bipartite;
    r.unordered_drawn = r.unordered || r.acyclic;
    if (r.shape == kit::Shape::random && !r.m_given)
        refuse(message({"--shape ", r.shape_name,
                        " needs --m M or --m MIN..MAX (the shapes but random, bipartite and dag have M from N)"}));
    if (r.max_degree >= 0 && r.row->drawn_degrees)
        refuse(message({"--shape ", r.shape_name, " draws its degrees, not under --max-degree "
                        "(tree, path, star, binary, kary, broom and grid are drawn under it)"}));
    if (r.shape == kit::Shape::forest) {
        if (!r.components_bounded) refuse(message({"--shape forest needs --components K or --components MIN..MAX"}));
        if (r.connected && r.components.low > 1)
            refuse(message({"--connected makes 1 component, not ", words[validator::word::components].text,
                            " (--components)"}));
        if (r.connected) r.components = {1, 1};
    }
    if (r.max_degree >= 0 && r.shape == kit::Shape::random && r.no_repeated_pairs)
        refuse(message({"--max-degree is drawn with pairs that may repeat, not with --no-repeated-pairs"}));
    // Every named shape is joined, but a forest: one component.
    if (r.components_bounded && r.shape != kit::Shape::forest && (r.connected || r.shape != kit::Shape::random)) {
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
    // Two colours are drawn across two sides where pairs may not repeat;
    // neither they nor the components are drawn under a bound on the
    // degrees, or together.
    if (r.shape == kit::Shape::random && (r.bipartite || r.components_bounded)) {
        if (r.bipartite && (r.max_degree >= 0 || r.components_bounded))
            refuse(message({"--bipartite is drawn without --max-degree or --components"}));
        if (r.components_bounded && (r.max_degree >= 0 || r.no_repeated_pairs))
            refuse(message({"--components is drawn with pairs that may repeat, not with --no-repeated-pairs or "
                            "--max-degree (--shape forest draws K trees, no pair twice)"}));
    }
    r.across = r.shape == kit::Shape::random && r.bipartite && (r.row->bipartite || r.no_repeated_pairs);
    if (!r.row->bipartite) r.left = -1;
    // A cycle is two-coloured where N is even.
    if (r.bipartite && r.shape == kit::Shape::cycle && (r.n_drawn || r.n.low % 2 != 0))
        refuse(message({"--shape cycle is bipartite for an even N alone: --n an even N"}));

    read_value_laws(r, given);

    std::int64_t seed = 0;
    if (given[opt::seed].given && !parse_number(given[opt::seed].text, largest_seed, &seed))
        refuse(message({"--seed takes a number from 0 to 4294967295, not \"", given[opt::seed].text, "\""}));
    r.seed = std::uint32_t(seed);

    r.cases = task.format.cases;
    r.case_count = span_of(c.cases, words[validator::word::cases], &r.cases_drawn);
    r.cases_text = words[validator::word::cases].text;
    r.sum_n = c.sum_n;
    r.sum_m = c.sum_m;
    if (given[opt::case_sizes].given && !r.cases)
        refuse(message({"--case-sizes says how the tests of a file share its sums: it takes --cases"}));
    r.case_sizes = case_sizes[given[opt::case_sizes].given ? given[opt::case_sizes].choice : 0];
    // A grid's N is a multiple of its rows, which the sharing of the sums
    // does not draw.
    if (r.cases && r.shape == kit::Shape::grid)
        refuse(message({"--shape grid draws one test, not a file of several (--cases)"}));
    return r;
}

// ---- what N and M may be ------------------------------------------------------

// The fewest and the most pair lines a test of N indices can have under
// the request, exact (a named shape's count, or that of the distinct
// pairs, may be more than a test holds, and a refusal names it); both grow
// with N.
// A named shape's pairs for N: a grid's by its columns, a forest's by the
// fewest components (the most pairs) or the most.
static std::int64_t named_pairs(const Request& r, std::int64_t n, bool fewest) {
    if (r.shape == kit::Shape::grid)
        return n < r.rows ? 0 : std::int64_t(kit::grid_pairs(r.rows, std::uint32_t(n / r.rows)));
    if (r.shape == kit::Shape::forest) {
        const std::int64_t k = fewest ? r.components.high : r.components.low;
        return k < n ? n - k : 0;
    }
    return std::int64_t(kit::shape_pairs(r.shape, std::uint32_t(n)));
}

// The left side of N indices, where pairs go across.
static std::uint32_t left_of(const Request& r, std::int64_t n) {
    return std::uint32_t(r.left >= 0 ? r.left : (n + 1) / 2);
}

static std::int64_t fewest_pairs(const Request& r, std::int64_t n) {
    if (r.shape != kit::Shape::random) return named_pairs(r, n, true);
    if (r.components_bounded) return r.components.high < n ? n - r.components.high : 0;  // a forest of them
    return r.connected ? n - 1 : 0;
}

static std::int64_t most_pairs(const Request& r, std::int64_t n) {
    if (r.shape != kit::Shape::random) return named_pairs(r, n, false);
    if (r.across) {
        const std::uint32_t left = left_of(r, n), right = std::uint32_t(n - left);
        if (left == 0 || right == 0) return 0;
        if (r.no_repeated_pairs) return std::int64_t(kit::distinct_across(left, right, !r.unordered_drawn));
        return largest_value;
    }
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
    if (r.row->parameter < 0) return;
    rt::text_add(line, " --");
    rt::text_add(line, options[r.row->parameter].name);
    rt::text_add(line, " ");
    if (r.shape == kit::Shape::random_tree) {
        rt::text_add_int64(line, r.elongation / 1000);
        if (r.elongation % 1000 != 0) {
            char decimals[5] = {'.', char('0' + r.elongation / 100 % 10), char('0' + r.elongation / 10 % 10),
                                char('0' + r.elongation % 10), '\0'};
            int last = 3;
            while (decimals[last] == '0') decimals[last--] = '\0';
            rt::text_add(line, decimals);
        }
        return;
    }
    const std::int64_t values[] = {0, 0, 0, r.spine, r.arity, 0, r.left, r.rows};
    rt::text_add_int64(line, values[r.row->parameter]);
}

// A grid's N are the multiples of --rows within span: none is a request
// no test meets.
static Span multiples_of_rows(const Request& r, Span span) {
    const std::int64_t rows = r.rows;
    const Span n = {(span.low + rows - 1) / rows * rows, span.high / rows * rows};
    if (n.low > n.high) {
        rt::Text line = message({});
        add_shape_words(line, r);
        rt::text_add(line, " has N a multiple of ");
        rt::text_add_int64(line, rows);
        rt::text_add(line, ", and none is from ");
        rt::text_add_int64(line, span.low);
        rt::text_add(line, " to ");
        rt::text_add_int64(line, span.high);
        refuse(line);
    }
    return n;
}

// The greatest degree of a shape made, not drawn, for N (a binary or kary
// tree, a broom, a grid; -1 for any other): it grows with N.
static std::int64_t made_degree(const Request& r, std::int64_t n) {
    switch (r.shape) {
    case kit::Shape::binary:
    case kit::Shape::kary: return kit::kary_most_degree(std::uint32_t(n), r.arity);
    case kit::Shape::broom: return kit::broom_most_degree(std::uint32_t(n), r.spine);
    case kit::Shape::grid: return n < r.rows ? 0 : kit::grid_most_degree(r.rows, std::uint32_t(n / r.rows));
    default: return -1;
    }
}

// The greatest N of span whose made shape keeps within --max-degree; none
// is refused with the degree it has at the least N, and the N that fit.
static std::int64_t most_n_of_made_degree(const Request& r, Span n) {
    if (made_degree(r, n.low) < 0) return n.high;
    auto degree = [&](std::int64_t v) { return made_degree(r, v); };
    const std::int64_t most = least_n_reaching(n, r.max_degree + 1, degree) - 1;
    if (most >= n.low) return most;
    rt::Text line = message({});
    add_shape_words(line, r);
    rt::text_add(line, " has an index of degree ");
    rt::text_add_int64(line, made_degree(r, n.low));
    rt::text_add(line, " for N = ");
    rt::text_add_int64(line, n.low);
    rt::text_add(line, ", above --max-degree ");
    rt::text_add_int64(line, r.max_degree);
    std::int64_t least = r.shape == kit::Shape::broom ? r.spine : r.shape == kit::Shape::grid ? r.rows : 1;
    const std::int64_t fits = least_n_reaching({least, n.low}, r.max_degree + 1, degree) - 1;
    if (fits >= least) {
        rt::text_add(line, "; N = ");
        rt::text_add_int64(line, r.shape == kit::Shape::grid ? fits / r.rows * r.rows : fits);
        rt::text_add(line, " or less fits");
    }
    refuse(line);
}

// The N that a test of the request can have: the span of --n narrowed to
// those whose fewest and most pairs meet the span of --m.  None is a usage
// error that says why and what would fit.
static Span settle_n(const Request& r) {
    const bool named = r.shape != kit::Shape::random;
    Span n = r.n;
    std::int64_t least = kit::least_n(r.shape);
    if (r.shape == kit::Shape::caterpillar || r.shape == kit::Shape::broom) least = r.spine;
    if (r.shape == kit::Shape::grid) least = r.rows;
    if (r.across && r.left > least) least = r.left;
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
    if (r.shape == kit::Shape::grid) n = multiples_of_rows(r, n);
    if (r.max_degree >= 0) n.high = most_n_of_made_degree(r, n);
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
            rt::text_add_count(line, std::uint64_t(named_pairs(r, n.low, true)));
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
    if (r.shape == kit::Shape::grid) return multiples_of_rows(r, {from, to});
    return {from, to};
}

// The N of span whose lists of distinct values fit their ranges: a row
// of N weights, M pair weights.  None is a usage error that says what
// would fit.
static void add_span(rt::Text& line, const char* word, Span span) {
    rt::text_add(line, word);
    rt::text_add_int64(line, span.low);
    rt::text_add(line, "..");
    rt::text_add_int64(line, span.high);
}

static Span settle_for_values(const Request& r, Span n) {
    const kit::ValueLaw& w = r.weight_law;
    if (r.weight_rows > 0 && w.distinct && n.high > std::int64_t(w.width)) {
        if (n.low > std::int64_t(w.width)) {
            rt::Text line = message({"--distinct-weights needs N = "});
            rt::text_add_int64(line, n.low);
            rt::text_add(line, " distinct weights a row, more than the ");
            rt::text_add_count(line, w.width);
            add_span(line, " of --weight ", r.weight);
            rt::text_add(line, "; N = ");
            rt::text_add_count(line, w.width);
            rt::text_add(line, " or less fits");
            refuse(line);
        }
        n.high = w.width;
    }
    const kit::ValueLaw& p = r.pair_law;
    if (!r.pair_weight_given || !p.distinct) return n;
    const std::int64_t width = p.width;
    auto fewest = [&](std::int64_t v) { return fewest_pairs(r, v); };
    const std::int64_t to = least_n_reaching(n, width + 1, fewest) - 1;
    if (r.m.low > width || to < n.low) {
        const bool m_asked = r.m.low > width;
        rt::Text line = message({"--distinct-pair-weights needs M = "});
        rt::text_add_int64(line, m_asked ? r.m.low : fewest(n.low));
        rt::text_add(line, " distinct pair weights");
        if (!m_asked) {
            rt::text_add(line, " (");
            if (r.shape != kit::Shape::random) add_shape_words(line, r);
            else rt::text_add(line, r.components_bounded ? "--components" : "--connected");
            rt::text_add(line, " for N = ");
            rt::text_add_int64(line, n.low);
            rt::text_add(line, ")");
        }
        rt::text_add(line, ", more than the ");
        rt::text_add_int64(line, width);
        add_span(line, " of --pair-weight ", r.pair_weight);
        rt::text_add(line, "; M = ");
        rt::text_add_int64(line, width);
        rt::text_add(line, " or fewer fits");
        refuse(line);
    }
    n.high = n.high < to ? n.high : to;
    return n;
}

// A value of span: drawn when the option gave MIN..MAX, else its one value.
static std::int64_t value_of(kit::SeededRandom& random, Span span, bool drawn) {
    if (!drawn) return span.low;
    return span.low + kit::below_unsigned(random, std::uint32_t(span.high - span.low + 1));
}

// The M a test of N indices (one of settle_n's) can have: a named shape's
// one count, or the span of --m within the fewest and the most pairs.
static Span pairs_span(const Request& r, std::int64_t n) {
    if (r.shape == kit::Shape::forest) {
        // N - K pairs for the K of --components, within --m.
        Span m = {named_pairs(r, n, true), named_pairs(r, n, false)};
        if (m.low < r.m.low) m.low = r.m.low;
        if (m.high > r.m.high) m.high = r.m.high;
        return m;
    }
    if (r.shape != kit::Shape::random) {
        const std::int64_t pairs = named_pairs(r, n, true);
        return {pairs, pairs};
    }
    Span m = r.m;
    m.low = m.low > fewest_pairs(r, n) ? m.low : fewest_pairs(r, n);
    m.high = m.high < most_pairs(r, n) ? m.high : most_pairs(r, n);
    if (r.pair_weight_given && r.pair_law.distinct && m.high > std::int64_t(r.pair_law.width))
        m.high = r.pair_law.width;  // a distinct pair weight a line
    return m;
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
    // A forest's n values of 4 bytes, free until the labels are drawn:
    // the labels' own room where it holds them, else the work.
    std::uint32_t* index_scratch;
};

// The limits of rt::MemoryLimit as a refusal names them.
static const char* const limit_names[] = {"no limit", "the physical memory", "the address-space limit",
                                          "the memory limit of the control group"};

// Drawn with --max-degree: the pairs of --shape random, and a tree.
static bool bounded_degree(const Request& r) {
    return r.max_degree >= 0 && (r.shape == kit::Shape::random || r.shape == kit::Shape::tree);
}

// The words of the block for a test of N indices and M pair lines.
// The labels' words: their texts below text_labels_below, else 4 bytes
// an index unless --sorted; none without a pair line.
static std::uint64_t label_words_of(const Request& r, std::uint32_t n, std::uint64_t m) {
    return !labels_named(m) ? 0 : n < text_labels_below ? n : r.sorted ? 0 : (std::uint64_t(n) + 1) / 2;
}

// Whether a forest's n values of 4 bytes, free until the labels are
// drawn, fit in the labels' own room.
static bool scratch_in_labels(const Request& r, std::uint32_t n, std::uint64_t m) {
    return 2 * label_words_of(r, n, m) >= n;
}

static std::uint64_t work_words(const Request& r, std::uint32_t n, std::uint64_t m) {
    const bool drawn_tree = r.shape == kit::Shape::tree || (r.shape == kit::Shape::random && r.connected);
    const bool sorted_draws =
        r.sorted && (r.shape == kit::Shape::tree || r.shape == kit::Shape::caterpillar ||
                     r.shape == kit::Shape::random_tree || r.shape == kit::Shape::forest || r.across ||
                     (r.shape == kit::Shape::random && !r.no_repeated_pairs));
    std::uint64_t work = drawn_tree ? n : 0;  // 2n values of 4 bytes
    // A forest's n values of 4 bytes, in the labels' room where they fit.
    if (r.shape == kit::Shape::forest && !scratch_in_labels(r, n, m)) work = (std::uint64_t(n) + 1) / 2;
    if (bounded_degree(r)) work = (3 * std::uint64_t(n) + 1) / 2;  // 3n values of 4 bytes
    if (sorted_draws && m > work) work = m;
    if (r.across && r.no_repeated_pairs && m > work) work = m;  // a bit a pair, or the buckets' merge
    if (r.shape == kit::Shape::random && r.no_repeated_pairs && !r.across) {
        const std::uint64_t fixed = r.connected ? n - 1 : 0;
        std::uint64_t distinct = kit::distinct_work({n, r.no_self_drawn, r.unordered_drawn}, fixed, m, r.sorted);
        work = distinct > work ? distinct : work;
    }
    // The values drawn beforehand: a weight row's before the pairs are
    // drawn, where the pairs and their work go; the pair weights' after,
    // where the work went.
    const std::uint64_t row_work = r.weight_rows > 0 ? kit::value_work(r.weight_law, n) : 0;
    const std::uint64_t pair_work = r.pair_weight_given ? kit::value_work(r.pair_law, m) : 0;
    work = pair_work > work ? pair_work : work;
    work = row_work > m + work ? row_work - m : work;
    return work;
}

static std::uint64_t block_words(const Request& r, std::uint32_t n, std::uint64_t m) {
    return label_words_of(r, n, m) + m + work_words(r, n, m);
}

// "N = n, M = m", the test a refusal of its memory names.
static void add_test_size(rt::Text& line, std::uint32_t n, std::uint64_t m) {
    rt::text_add(line, "N = ");
    rt::text_add_int64(line, n);
    rt::text_add(line, ", M = ");
    rt::text_add_count(line, m);
}

// A block of words from the system, for a test of N and M (as a refusal
// names it); null for none.
static void* reserve_block(std::uint64_t words, std::uint32_t n, std::uint64_t m) {
    // More than the process can have is refused as a request no test
    // meets: the system might hand the block over, and then fail the run
    // at a page touched, long after the first bytes are written.
    std::uint64_t can_have = 0;
    const rt::MemoryLimit limit = rt::sys_memory_limit(&can_have);
    if (words * 8 > can_have) {
        rt::Text line = message({});
        add_test_size(line, n, m);
        rt::text_add(line, " needs ");
        rt::text_add_count(line, words * 8);
        rt::text_add(line, " bytes, more than the ");
        rt::text_add_count(line, can_have);
        rt::text_add(line, " bytes of ");
        rt::text_add(line, limit_names[int(limit)]);
        refuse(line);
    }
    void* block = nullptr;
    if (words == 0) return block;
    int code = rt::sys_reserve(words * 8, &block);
    if (code != 0) {
        char reason[128];
        rt::Text line = message({"cannot get memory for "});
        add_test_size(line, n, m);
        rt::text_add(line, " (");
        rt::text_add_count(line, words * 8);
        rt::text_add(line, " bytes): ");
        rt::text_add(line, rt::sys_error_text(code, reason, sizeof reason));
        refuse(line);
    }
    rt::sys_advise_large_pages(block, words * 8);  // fewer pages to fault in and to look up
    return block;
}

// The tables of a test of N and M in a block of block_words or more.
static Memory laid_out(void* block, const Request& r, std::uint32_t n, std::uint64_t m) {
    Memory memory = {};
    if (block == nullptr) return memory;
    const std::uint64_t work = work_words(r, n, m);
    std::uint64_t* at = static_cast<std::uint64_t*>(block);
    memory.keys = at;
    memory.work = at + m;
    memory.labels = reinterpret_cast<std::uint32_t*>(at + m + work);
    memory.label_texts = at + m + work;
    memory.index_scratch = scratch_in_labels(r, n, m) ? memory.labels : reinterpret_cast<std::uint32_t*>(memory.work);
    return memory;
}

static Memory reserve(const Request& r, std::uint32_t n, std::uint64_t m) {
    return laid_out(reserve_block(block_words(r, n, m), n, m), r, n, m);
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

// Across two sides: a tree that joins them first where --connected asks
// for one, then pairs of a left index and a right one; distinct under
// --no-repeated-pairs, either way round where the pairs are ordered.
static void draw_two_sided(kit::SeededRandom& random, const Request& r, std::uint32_t n, std::uint64_t m,
                           const Memory& memory) {
    kit::PairKey* keys = memory.keys;
    const std::uint32_t left = left_of(r, n), right = n - left;
    const std::uint64_t fixed = r.connected && n > 1 ? n - 1 : 0;
    if (fixed > 0) kit::draw_tree_across(random, left, right, keys);
    if (!r.no_repeated_pairs) {
        kit::draw_across(random, left, right, keys + fixed, m - fixed);
        orient(random, r, keys, m);
    } else {
        const bool ordered = !r.unordered_drawn;
        if (ordered) kit::turn_at_random(random, keys, fixed);
        if (m > 0) kit::draw_distinct_across(random, left, right, ordered, keys, fixed, m, memory.work);
        if (!ordered) orient(random, r, keys, m);
    }
    if (r.sorted) kit::sort_keys(keys, memory.work, m, n);
}

// The trees and the grid of trees.h and graphs.h, each edge then turned
// at random (or the lesser first), and sorted where asked: the made ones
// come sorted.
static void draw_named(kit::SeededRandom& random, const Request& r, std::uint32_t n, std::uint64_t m,
                       std::uint32_t components, const Memory& memory) {
    kit::PairKey* keys = memory.keys;
    bool made = true;
    switch (r.shape) {
    case kit::Shape::caterpillar: kit::draw_caterpillar(random, n, r.spine, keys), made = false; break;
    case kit::Shape::binary:
    case kit::Shape::kary: kit::make_kary(n, r.arity, keys); break;
    case kit::Shape::broom: kit::make_broom(n, r.spine, keys); break;
    case kit::Shape::random_tree: kit::draw_elongated_tree(random, n, r.elongation, keys), made = false; break;
    case kit::Shape::grid: kit::make_grid(r.rows, n / r.rows, keys); break;
    case kit::Shape::forest:
        kit::draw_forest(random, n, components, keys, memory.index_scratch);
        made = false;
        break;
    default: return;
    }
    orient(random, r, keys, m);
    if (r.sorted && !made) kit::sort_keys(keys, memory.work, m, n);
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
        if (r.across) {
            draw_two_sided(random, r, n, m, memory);
            break;
        }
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
    default: draw_named(random, r, n, m, components, memory); break;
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
static void write_weight_rows(kit::SeededRandom& random, const Request& r, const Memory& memory, std::uint32_t n) {
    for (int row = 0; row < r.weight_rows; row++) {
        kit::ValueStream weights = kit::start_values(random, r.weight_law, n, memory.keys);
        for (std::uint32_t i = 0; i < n; i++) {
            const std::uint32_t weight = kit::next_value(random, weights);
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
    kit::ValueStream weights = {};
    if (r.pair_weight_given) weights = kit::start_values(random, r.pair_law, m, memory.work);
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
        if (r.pair_weight_given) line[2] = kit::next_value(random, weights);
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

// The components of a test, where drawn: a forest of them takes N - K
// pairs, and M is then theirs.
static std::uint32_t draw_components(kit::SeededRandom& random, const Request& request, std::uint32_t n,
                                     std::uint64_t& m) {
    std::uint32_t components = 0;
    if (request.shape == kit::Shape::forest) {
        Span k_span = request.components;
        if (k_span.high > std::int64_t(n)) k_span.high = n;
        if (k_span.low < std::int64_t(n) - request.m.high) k_span.low = std::int64_t(n) - request.m.high;
        if (k_span.high > std::int64_t(n) - request.m.low) k_span.high = std::int64_t(n) - request.m.low;
        components = std::uint32_t(value_of(random, k_span, k_span.low < k_span.high));
        m = n - components;
    } else if (request.components_bounded && request.shape == kit::Shape::random) {
        const std::int64_t pairs = std::int64_t(m);
        Span k_span = request.components;
        if (k_span.low < std::int64_t(n) - pairs) k_span.low = std::int64_t(n) - pairs;
        const std::int64_t most = request.no_self_drawn && m > 0 ? std::int64_t(n) - 1 : std::int64_t(n);
        if (k_span.high > most) k_span.high = most;
        components = std::uint32_t(value_of(random, k_span, k_span.low < k_span.high));
    }
    return components;
}

// One test of N indices, M pair lines and its components (where drawn).
// The draws, in their order: the weight rows, the pairs, the labels and
// the shuffle, the pair weights.
static void write_test(kit::SeededRandom& random, const Request& request, std::uint32_t n, std::uint64_t m,
                       std::uint32_t components, const Memory& memory) {
    write_head(request, n, m);
    write_weight_rows(random, request, memory, n);
    draw_pairs(random, request, n, m, components, memory);
    // Distinct pairs come in an order of their own already.  Without a pair
    // line no draw follows the labels', so leaving them out changes no byte.
    if (!request.sorted && labels_named(m)) {
        kit::draw_labels(random, memory.labels, n);
        if (!distinct_drawn(request)) kit::shuffle_keys(random, memory.keys, m);
    }
    if (n < text_labels_below && labels_named(m)) make_label_texts(request, memory, n);
    write_pairs(random, request, memory, n, m);
}

// ---- a file of several tests ----------------------------------------------------
// T first, then each case drawn as one test would be, its N and then its M
// shared out of the sums case after case (kit/draw/case_sizes): nothing is
// held for the cases to come, and one block, had before the first byte for
// the largest case the words let, holds each case's tables in turn.

// A sum that even the least T cases pass, each of its least: refused, with
// the T that fits, or else the bound that would fit one case.
static void refuse_sum(const Request& r, const char* what, const char* word, std::int64_t bound, std::int64_t least,
                       std::uint64_t fit) {
    const std::int64_t cases = r.case_count.low;
    rt::Text line = message({"--cases ", r.cases_text, " takes a sum of ", what, " of "});
    rt::text_add_count(line, std::uint64_t(cases) * std::uint64_t(least));
    rt::text_add(line, " or more (");
    rt::text_add_int64(line, cases);
    rt::text_add(line, cases == 1 ? " case of " : " cases of ");
    rt::text_add(line, what);
    rt::text_add(line, " = ");
    rt::text_add_int64(line, least);
    rt::text_add(line, " or more), above ");
    rt::text_add(line, word);
    rt::text_add(line, " ");
    rt::text_add_int64(line, bound);
    if (fit > 0) {
        rt::text_add(line, ": --cases ");
        rt::text_add_count(line, fit);
        rt::text_add(line, fit == 1 ? " fits" : " or fewer fits");
    } else {
        rt::text_add(line, ": ");
        rt::text_add(line, word);
        rt::text_add(line, " ");
        rt::text_add_int64(line, least);
        rt::text_add(line, " or more fits one case");
    }
    refuse(line);
}

// The T of the file: those of --cases whose cases of the least N, and the
// least M for it, are within the sums.
static Span settle_cases(const Request& r, Span n) {
    const std::int64_t least_m = pairs_span(r, n.low).low;
    const std::uint64_t high = std::uint64_t(r.case_count.high);
    const std::uint64_t fit_n = kit::most_cases(high, r.sum_n, std::uint64_t(n.low));
    const std::uint64_t fit_m = kit::most_cases(high, r.sum_m, std::uint64_t(least_m));
    if (fit_n < std::uint64_t(r.case_count.low)) refuse_sum(r, "N", "--sum-n", r.sum_n, n.low, fit_n);
    if (fit_m < std::uint64_t(r.case_count.low)) refuse_sum(r, "M", "--sum-m", r.sum_m, least_m, fit_m);
    return {r.case_count.low, std::int64_t(fit_n < fit_m ? fit_n : fit_m)};
}

static void write_cases(kit::SeededRandom& random, const Request& r, Span n_span) {
    const Span t_span = settle_cases(r, n_span);
    const std::uint64_t t = std::uint64_t(value_of(random, t_span, r.cases_drawn));
    const std::uint64_t big = kit::draw_big_case(random, r.case_sizes, t);
    kit::CaseSum n_sum = kit::case_sum(r.sum_n, std::uint64_t(n_span.low));
    kit::CaseSum m_sum = kit::case_sum(r.sum_m, std::uint64_t(pairs_span(r, n_span.low).low));
    // The most N of the next case, of cases still to come: within --n and
    // its share of the sum of N, and with no more pairs at least than its
    // share of the sum of M.
    auto most_n = [&](std::uint64_t cases) {
        Span span = n_span;
        const std::uint64_t of_n = kit::most_of_case(n_sum, cases);
        if (of_n < std::uint64_t(span.high)) span.high = std::int64_t(of_n);
        if (m_sum.bounded) {
            const std::int64_t of_m = std::int64_t(kit::most_of_case(m_sum, cases));
            span.high = least_n_reaching(span, of_m + 1, [&](std::int64_t v) { return pairs_span(r, v).low; }) - 1;
        }
        return std::uint64_t(span.high);
    };
    const std::uint32_t largest_n = std::uint32_t(most_n(t));
    std::uint64_t largest_m = std::uint64_t(pairs_span(r, largest_n).high);
    if (kit::most_of_case(m_sum, t) < largest_m) largest_m = kit::most_of_case(m_sum, t);
    std::uint64_t held = block_words(r, largest_n, largest_m);
    void* block = reserve_block(held, largest_n, largest_m);
    rt::use_standard_output(out);

    const std::uint32_t head = std::uint32_t(t);
    kit::put_piece(out, &head, 1, r.eol, r.eol_length);
    for (std::uint64_t k = 0; k < t; k++) {
        const std::uint64_t cases = t - k;
        const std::uint32_t n = std::uint32_t(
            kit::draw_case_size(random, r.case_sizes, n_sum, cases, k == big, std::uint64_t(n_span.low), most_n(cases)));
        const Span pairs = pairs_span(r, n);
        std::uint64_t m = kit::draw_case_size(random, r.case_sizes, m_sum, cases, k == big, std::uint64_t(pairs.low),
                                              std::uint64_t(pairs.high));
        // A forest's components are what its M leaves; others are drawn.
        const std::uint32_t components =
            r.shape == kit::Shape::forest ? std::uint32_t(n - m) : draw_components(random, r, n, m);
        // The block is the largest case's; where a smaller one's drawing
        // takes more words after all, a larger block takes its place.
        const std::uint64_t words = block_words(r, n, m);
        if (words > held) {
            if (block != nullptr) rt::sys_release(block, held * 8);
            block = reserve_block(words, n, m);
            held = words;
        }
        write_test(random, r, n, m, components, laid_out(block, r, n, m));
    }
}

int main(int argc, char** argv) {
    rt::start(argc, argv);
    const Request request = read_request(argc, argv);
    const Span n_span = settle_for_values(request, settle_n(request));
    kit::SeededRandom random = {};
    kit::set_seed(random, request.seed);
    if (request.cases) {
        // The draws, in their order: T, the place of the big case, then
        // each case's N, M and the draws of its test.
        write_cases(random, request, n_span);
    } else {
        // The draws, in their order: N and M (where drawn; a grid's N by
        // its columns), the components, then those of the test.
        const std::int64_t step = request.shape == kit::Shape::grid ? request.rows : 1;
        const std::uint32_t n =
            std::uint32_t(step * value_of(random, {n_span.low / step, n_span.high / step}, request.n_drawn));
        std::uint64_t m = request.shape == kit::Shape::random
                              ? std::uint64_t(value_of(random, pairs_span(request, n), request.m_drawn))
                              : std::uint64_t(named_pairs(request, n, true));
        const std::uint32_t components = draw_components(random, request, n, m);
        const Memory memory = reserve(request, n, m);
        rt::use_standard_output(out);
        write_test(random, request, n, m, components, memory);
    }
    rt::flush_standard_output(out);
    return 0;
}
