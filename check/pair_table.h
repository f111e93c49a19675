// The table of the pairs seen, for the tally's distinct and repeated pairs
// and for --no-repeated-pairs.  Each pair has a key, a number below
// key_limit(n): a bit for each key while N <= max_counted_n (a pair is known
// as repeated at its line), above it a list of each pair line's key in line
// order, sorted by key once the reading has stopped (then equal keys stand
// side by side, the earliest line first).  Its memory comes from the
// system when a test starts and goes back when it is done.
#pragma once

#include "check/check.h"
#include "check/regions.h"

#include <cstdint>

namespace validator {

// A bit for every pair (i, j) while N * N bits fit in 2 MiB: N up to 4096.
inline constexpr std::int32_t max_counted_n = 4096;

// How the pairs are counted: not at all (nothing asks for the counts), a
// bit each, a bit each and each line's key in a log (under
// --no-repeated-pairs, for the line where a repeated pair came first), or
// listed and counted after the reading.
enum class Counting : std::uint8_t { none, bits, logged, list };

struct PairTable {
    Counting counting;
    std::uint64_t n;
    bool unordered;
    std::uint64_t first_line;  // the line of the first pair line
    std::uint64_t* bits;       // Counting::bits, logged: a bit for each key
    std::uint32_t* log;        // Counting::logged: the key of each pair line read,
    std::uint32_t* log_end;    // up to here
    std::uint64_t* list;       // Counting::list: an entry for each pair line read
    std::uint64_t count;       // the entries of the list
    std::uint64_t room;        // the entries the list has room for
    // An entry is its key and below it, where both fit in 64 bits, the
    // line's place in the list (line_bits of it), else no place, and the
    // sort goes through the places of the entries; under --unordered then a
    // bit at the bottom that says the line had the greater index first.
    bool placed;               // the entries hold their places
    int line_bits;
    std::uint64_t line_mask;
    int key_shift;             // where the key starts: line_bits, and 1 more under --unordered
    int key_bits;              // the bits a key takes
    Region bits_memory;        // as the system gave them
    Region log_memory;
    Region list_memory;
};

// The pair as it is counted: i and j, or under unordered the smaller
// first.  The smaller and the greater are taken with no branch, which the
// order of the two indices would mislead half the time: below is all ones
// when j < i (both are below 2^31), and then the difference moves each to
// the other.
template <bool unordered>
inline void counted_pair(std::uint32_t i, std::uint32_t j, std::uint32_t& a, std::uint32_t& b) {
    const std::uint32_t below = unordered ? std::uint32_t(std::int32_t(j - i) >> 31) : 0;
    const std::uint32_t difference = (j - i) & below;
    a = i + difference;
    b = j - difference;
}

// The key of the pair i j: in order (i - 1) * n + (j - 1), below n * n.
// Under unordered, with a the smaller index and b the greater, the pairs
// are a triangle, row b holding a = 1 .. b: b * (b - 1) / 2 + a, below
// n * (n + 1) / 2 + 1 (0 is never a key), half the bits and half their
// first touches.
template <bool unordered>
inline std::uint64_t table_key(std::uint32_t i, std::uint32_t j, std::uint64_t n) {
    if (!unordered) return std::uint64_t(i - 1) * n + (j - 1);
    std::uint32_t a;
    std::uint32_t b;
    counted_pair<true>(i, j, a, b);
    return std::uint64_t(b) * (b - 1) / 2 + a;
}

inline std::uint64_t key_limit(std::uint64_t n, bool unordered) { return unordered ? n * (n + 1) / 2 + 1 : n * n; }

// The table for a test with N = n and M = m whose pair lines start at
// first_line, empty: 0, or the system's error number when it cannot have
// its memory.
int table_start(PairTable& t, Counting counting, std::int32_t n, std::int64_t m, bool unordered,
                std::uint64_t first_line);
void table_release(PairTable& t);

// Counting::bits, logged: a key's bit as a pair line finds it, and its
// word as the line leaves it once taken (bit_take), so that a line that
// another rule stops changes nothing.
struct KeyBit {
    std::uint64_t* word;
    std::uint64_t taken;  // the word with the key's bit set
    bool before;          // it was set already: the pair came before
};
inline KeyBit key_bit(const PairTable& t, std::uint64_t key) {
    std::uint64_t* const word = &t.bits[key >> 6];
    const std::uint64_t was = *word;
    const std::uint64_t taken = was | std::uint64_t(1) << (key & 63);
    return {word, taken, taken == was};
}
inline void bit_take(const KeyBit& bit) { *bit.word = bit.taken; }

// The key's bit set; whether it was set before.
inline bool bit_seen(PairTable& t, std::uint64_t key) {
    const KeyBit bit = key_bit(t, key);
    bit_take(bit);
    return bit.before;
}

// Counting::logged: the line of a key's first entry in the log.  The log
// holds the keys of distinct pairs only (a repeat stops the reading), so
// it never holds more than key_limit of them.
std::uint64_t logged_line(const PairTable& t, std::uint64_t key);

// Counting::list: the pair line's entry, where the list has room.
template <bool unordered>
inline void list_add(PairTable& t, std::uint32_t i, std::uint32_t j) {
    const std::uint64_t placed = table_key<unordered>(i, j, t.n) << t.line_bits | (t.count & t.line_mask);
    t.list[t.count] = unordered ? placed << 1 | std::uint64_t(i > j) : placed;
    t.count++;
}

// Twice the room, the entries moved into it: 0, or the system's error
// number.
int list_grow(PairTable& t);

// What the list holds, once sorted: the entries whose key came before, and
// the first line among them (the lowest place in the list) with the line
// where its pair came first.
struct Repeats {
    std::int64_t repeated;
    bool any;                     // there is a first repeat
    std::uint64_t line;           // its line, and the line where its pair came first
    std::uint64_t earlier_line;
    std::int32_t i;               // its indices as the line has them
    std::int32_t j;
};

// Sorts the list (its order is lost) and counts it: 0, or the system's
// error number when the sort cannot have its memory.
int list_repeats(PairTable& t, Repeats& r);

}  // namespace validator
