// The strict check of one pair-list test, read once from start to end
// through a block buffer the caller owns: M + 3 lines, `N M`, two rows of
// N weights, M pair lines `i j`, one blank between values, CR LF after
// every line and nothing after the last, plain decimal numbers within a
// signed 32-bit integer, N >= 1, weights >= 1, 1 <= i, j <= N; or another
// layout of the same family (Format: LF line ends, fewer weight rows, a
// weight on each pair line); and on top of that the task's own
// constraints the caller sets.  The check stops at
// the first fault and says where it stands and what was there; on a valid
// test it says what the test covers.  With Format::cases the file is T
// on its first line, then T tests, each a walk over the same consumers,
// whose memory one test takes from the system and the next uses again.  It returns what it found and never
// prints or ends the run: the caller reports it (test_file.h).  Its
// memory is the caller's, but for the table of the pairs seen, which it
// takes from the system only where the pairs are counted (the counts are
// asked for, or no pair may come twice) and hands back before it returns:
// a bit for each pair up to N = 4096, above it 16 bytes a pair line at
// most; and for the joins of the indices (connected, tree) 4 bytes an
// index.
#pragma once

#include "check/faults.h"

#include "runtime/files.h"

#include <cstdint>

namespace validator {

// Bytes looked at ahead of a line's (or a weight's) first byte without a
// look at the block's end: a pair line read whole looks at 17 (a word of
// eight bytes at its start, one at most eight bytes in, and the two bytes
// after that one), 28 with a pair weight (a third word at most 16 bytes
// in, the two digits after it and the line's end); one read value by
// value at 24 at most (an index of ten digits and its blank, then eleven
// digits and the two bytes after them), 36 with a pair weight; a weight
// at 13; and a line's end is looked for in the 16 bytes from its third
// byte, 32 with a pair weight.  64 holds each.  The buffer holds
// capacity + lookahead bytes, and capacity is at least lookahead.
inline constexpr int lookahead = 64;

inline constexpr std::int32_t largest_value = 0x7FFFFFFF;  // of a signed 32-bit integer

// A range of values, both ends included.
struct Range {
    std::int32_t low;
    std::int32_t high;
};

// What the format itself allows of each value, written here alone: N and
// the weights of the rows from 1, M and a pair weight from 0.
inline constexpr Range format_n = {1, largest_value};
inline constexpr Range format_m = {0, largest_value};
inline constexpr Range format_weight = {1, largest_value};
inline constexpr Range format_pair_weight = {0, largest_value};
// The connected components of the pairs as undirected edges on 1 .. N.
inline constexpr Range format_components = {1, largest_value};
// The tests of a file of several (Format::cases): T from 1.
inline constexpr Range format_cases = {1, largest_value};

inline constexpr bool operator==(Range a, Range b) { return a.low == b.low && a.high == b.high; }

// The layout of a test of the pair-list family; as it stands here, that of
// the tests the generators write.
struct Format {
    bool lf = false;                     // LF alone ends each line, not CR LF
    int weight_rows = 2;                 // the rows of N weights after the first line: 0, 1 or 2
    bool pair_weight = false;            // each pair line is `i j w`,
    Range pair_weights = format_pair_weight;  // w within this range
    bool cases = false;                  // the first line is T, then T tests each in this layout
};

// The task's constraints beyond the format; as they stand here they add
// nothing to it.  Each range is the bound in force: the constraint's,
// within the format's.
struct Constraints {
    Range n = format_n;
    Range m = format_m;
    Range weight = format_weight;       // every weight of every row
    bool no_self_pairs = false;         // no pair line with i = j
    bool no_repeated_pairs = false;     // no pair line whose pair came before
    bool unordered = false;             // i j and j i are one pair, here and in the tally
    // The pairs as undirected edges between the indices 1 .. N:
    bool connected = false;             // they join every index to index 1
    bool tree = false;                  // M = N - 1 and no pair line closes a cycle
    std::int32_t max_degree = -1;       // no index in more pair lines, i i counting twice; -1: any
    bool bipartite = false;             // no pair line closes an odd cycle (i i is one)
    Range components = format_components;  // the connected components, known at the end
    // The pairs as directed edges i -> j:
    bool acyclic = false;               // no directed cycle, known at the end
    // Over a file of several tests (Format::cases):
    Range cases = format_cases;         // T
    std::int64_t sum_n = -1;            // the sum of N over the file at most; -1: any
    std::int64_t sum_m = -1;            // the sum of M over the file at most; -1: any
};

// What a task's tests are: their layout and their constraints, as the
// family's words give them (task_words.h).
struct Task {
    Format format;
    Constraints constraints;
};

// What a tool of its own takes from a test as it is read, beside the
// check's own rules (the picture's bins): each value once the check has
// taken it.  A test found invalid later has been handed to it up to its
// fault.
struct Watcher {
    // N, once the first line is read: 0, or the system's error number when
    // the watcher cannot have the memory it takes for N indices (the check
    // then ends memory_failed).
    virtual int start(std::int32_t n) = 0;
    virtual void weight(int row, std::int64_t k, std::int32_t w) = 0;      // weight k (from 1) of row 0 or 1
    virtual void pair(std::int32_t i, std::int32_t j) = 0;                 // a pair line's indices
    virtual void pair_weight(std::int32_t w) = 0;                          // its weight, under Format::pair_weight
protected:
    ~Watcher() = default;
};

struct Tally;

// What a tool takes from a file of several tests (Format::cases): each
// test's tally once the test is read whole and holds to every rule, case
// 1 first.  A file found invalid later has been handed its tests up to the
// one of its fault.  0, or the system's error number when the watcher
// cannot have the memory it takes for the test (the check then ends
// memory_failed).
struct CaseWatcher {
    virtual int case_valid(std::int64_t number, const Tally& tally) = 0;
protected:
    ~CaseWatcher() = default;
};

// What the caller asks of a check.
struct Options {
    Constraints constraints;
    bool count_pairs;    // the tally's distinct and repeated are wanted
    Format format;
    Watcher* watcher = nullptr;  // null: none; with Format::cases, start opens each test
    CaseWatcher* case_watcher = nullptr;  // null: none
};

// What a valid test covers.
struct Tally {
    std::int32_t n;
    std::int32_t m;
    std::int32_t least[2];     // the least and the greatest weight of each row there is
    std::int32_t greatest[2];
    std::int64_t pair_weight_least;     // under Format::pair_weight, the least and the
    std::int64_t pair_weight_greatest;  // greatest pair weight (both -1 where M = 0)
    std::int64_t distinct;     // distinct pairs: (i, j) in order, or unordered
    std::int64_t repeated;     // pair lines whose pair came before
                               // (both -1 where they were not counted)
    std::int64_t self_pairs;   // pair lines with i = j
    std::int64_t greatest_degree;  // under max_degree, the greatest degree of an index (else -1)
    std::int64_t components;       // under components, the connected components (else -1)
    std::uint64_t bytes;       // the size of the test
    // A file of several tests (Format::cases) has the tally of them all:
    // n, m, greatest_degree and components the greatest of its tests',
    // the weights' extremes over them all, the counts their sums, bytes
    // the file's; and these, which are -1 for a single test.
    std::int64_t cases;        // T
    std::int64_t sum_n;        // the sums of N and of M over the tests
    std::int64_t sum_m;
};

enum class Verdict : std::uint8_t {
    valid,
    invalid,        // the finding says its first fault
    read_failed,    // a read of the handle failed: error says why
    memory_failed,  // the table of the pairs (or of their joins, or the watcher) could not have its memory: error says why
};

// What of the system a read_failed file failed at.
enum class SystemStep : std::uint8_t { read, open, close };

struct Result {
    Verdict verdict;
    int error;        // read_failed, memory_failed: the system's error number
    SystemStep step;  // read_failed: what failed
    Finding finding;  // invalid: the first fault
    Tally tally;      // valid: what the test covers
};

// Reads the handle up to the first fault or to its end.
Result check_test(rt::Handle handle, char* buffer, int capacity, const Options& options);

}  // namespace validator
