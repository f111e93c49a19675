#include "check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace validator {

namespace {

// Every fault's text.  %f stands for the value's place, %l and %h for the
// range it allows, %v for the value found, %b for the byte found, %o for
// the constraint's option, %p for the pair line's pair, %u for the words
// that name how pairs were taken, %k and %m for the pair lines there were
// and were due; in a place's text %i is a weight's number and %r its row.
const char* const fault_texts[] = {
    "",                                                                // none
    "expected %f, found %b",                                           // no_number
    "expected %f, found a leading zero",                               // leading_zero
    "expected %f from %l to %h, found %v",                             // out_of_range
    "expected a blank after %f, found %b",                             // no_blank
    "expected CR LF after %f, found %b",                               // no_line_end
    "expected LF after CR, found %b",                                  // no_lf
    "expected the end of the file, found %b",                          // not_end
    "expected %f, found the end of the file after %k of %m pair lines",  // ended_early
    "expected %f from %l to %h (%o), found %v",                        // beyond_limit
    "the pair %p has i = j (--no-self-pairs)",                         // self_pair
    "the pair %p came before (--no-repeated-pairs%u)",                 // repeated_pair
};
// By Field: none is no value's place.
const char* const field_texts[] = {
    "", "N", "M", "weight %i of row %r", "the first index", "the second index",
};
const char* const field_options[] = {"", "--n", "--m", "--weight", "", ""};
const char* const unordered_text = ", --unordered";
const char* const above_int32_text = "a number above 2147483647";
const unsigned char byte_order_mark_bytes[] = {0xEF, 0xBB, 0xBF};

// The file as it is read: a block in the buffer and its place in the file.
// The next byte and its line are the reading loop's own, kept apart from
// this so that they stay in registers.
struct Input {
    rt::Handle handle;
    unsigned char* buffer;     // capacity + lookahead bytes
    int capacity;
    const unsigned char* end;  // behind the last byte read
    const unsigned char* ahead;  // the last place with lookahead bytes behind it, or end once ended
    bool ended;                // the file ends at end
    std::uint64_t base;        // the file offset of buffer[0]
    std::uint64_t line_start;  // the file offset of the current line's first byte
    int error;                 // a failed read's error number, or the table's
    bool memory_failed;        // error is the table's: it could not have its memory
};

// Where the reading stands: the next byte and its line, from 1.
struct Place {
    const unsigned char* p;
    std::uint64_t line;
};

// ---- eight bytes at a time ------------------------------------------------
// The values and separators are read a word of eight bytes at a time, the
// file's first byte in the word's lowest byte on every machine.  The tricks
// are the classic ones of SWAR ("SIMD within a register"): the byte test of
// Sean Eron Anderson's Bit Twiddling Hacks ("determine if a word has a byte
// greater than n") and the digit folding of Daniel Lemire's fast parsing of
// eight digits.

constexpr std::uint64_t each_byte = ~std::uint64_t(0) / 0xFF;  // 0x0101...01: 1 in every byte
constexpr std::uint64_t zero_digits = '0' * each_byte;          // "00000000"
constexpr std::uint64_t top_bits = 0x80 * each_byte;            // the top bit of every byte
// The low byte of every 16-bit lane, the low 16 bits of every 32-bit lane,
// the low 32 bits.
constexpr std::uint64_t low_bytes = ~std::uint64_t(0) / 0xFFFF * 0xFF;
constexpr std::uint64_t low_halves = ~std::uint64_t(0) / 0xFFFFFFFF * 0xFFFF;
constexpr std::uint64_t low_word = 0xFFFFFFFF;

inline std::uint64_t load_word(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// The word with '0' taken from each byte by an exclusive or: a digit byte
// becomes its value 0 .. 9, and exactly the digits do (an exclusive or is
// its own inverse, so only '0' .. '9' map to 0 .. 9).
inline std::uint64_t digit_values(const unsigned char* p) { return load_word(p) ^ zero_digits; }

// The top bit of each byte of the word that is no digit; digit_values
// gives the word.  A byte x above 9 gets its top bit from x + (127 - 9),
// which reaches 128 exactly when x does 10; a byte already at 128 or more
// keeps its own top bit through the or.  A byte above 137 carries into the
// next byte up, which may then be marked wrongly, but only above a marked
// byte: the lowest mark is always right, and only it is used.
inline std::uint64_t non_digit_marks(std::uint64_t values) {
    return ((values + (127 - 9) * each_byte) | values) & top_bits;
}

// How many of the word's bytes, from its lowest, are digits (0 .. 8):
// the lowest mark's bit is 8 * count + 7, and no mark gives 64.
inline int digit_count(std::uint64_t values) { return std::countr_zero(non_digit_marks(values)) / 8; }

// 2^(64 - 8 * length) for a length of 1 .. 8 digits (0 for none): a
// product with it is a shift left by 64 - 8 * length bits, one
// multiplication from a table in place of a shift by a count that must
// first be worked out.
constexpr std::uint64_t alignment(int length) { return length == 0 ? 0 : std::uint64_t(1) << (64 - 8 * length); }
constexpr std::uint64_t digit_alignment[9] = {alignment(0), alignment(1), alignment(2), alignment(3), alignment(4),
                                             alignment(5), alignment(6), alignment(7), alignment(8)};

// The number of the first `length` (1 .. 8) digits of the word.  The
// alignment moves them to the top of the word and the bytes after them out
// of it; the zero bytes it brings in below read as leading zeros.  Then the
// digits fold in pairs: each lane times its base plus the lane above it
// makes one digit of twice the width, in three steps from 8 digits of one
// byte to 4 of two bytes (0 .. 99), 2 of four bytes (0 .. 9999) and the
// number in the low 32 bits.  No lane ever overflows: 9 * 10 + 9,
// 99 * 100 + 99 and 9999 * 10000 + 9999 fit their widths.
inline std::uint32_t digits_number(std::uint64_t values, std::size_t length) {
    std::uint64_t v = values * digit_alignment[length];
    v = (v * 10 + (v >> 8)) & low_bytes;
    v = (v * 100 + (v >> 16)) & low_halves;
    v = (v * 10000 + (v >> 32)) & low_word;
    return std::uint32_t(v);
}

// ---- the pairs seen --------------------------------------------------------

// One bit for each pair of a test with N <= max_counted_n (seen_bit says
// where).  Each test clears the words it uses before its first pair line,
// which also touches their pages by a write: a page first touched by a
// read is the system's shared page of zeros, and the write after it is a
// second fault.  The pair lines touch it at random: on large pages (2 MiB,
// the whole table, where an ELF image can place it at such a boundary and
// the system takes the advice) its first touches cost one page fault, not
// one for each 4 KiB of it.
#ifdef __ELF__
alignas(rt::large_page)
#endif
std::uint64_t seen[std::uint64_t(max_counted_n) * max_counted_n / 64];
bool seen_advised = false;

// Above max_counted_n the pairs are counted after the reading, from a list
// of every pair line's pair as a 64-bit key a * 2^32 + b, in line order
// (8 bytes a line).  Its keys are spread into buckets by a hash, each small
// enough that its own open-addressing table stays in the cache, and each
// bucket's keys, in line order still, go through that table: a key found
// there came before.  The spread keys take 8 bytes a line more, the
// buckets' table what the largest bucket needs.  The hash is the key times
// 2^64 divided by the golden ratio, Knuth's multiplicative (Fibonacci)
// hashing: its top bits choose the bucket, the bits below them the slot.
// Under --unordered, a is the smaller index and bit 31 says that the line
// had them the other way round (no index reaches it).
struct Region {
    std::uint64_t* words;
    std::uint64_t size;  // words
};

struct PairKeys {
    Region keys;          // the lines' keys, in line order
    std::uint64_t count;
    Region spread;        // the keys bucket by bucket
    Region table;         // one bucket's table
};
PairKeys pairs;

constexpr std::uint64_t first_pair_line = 4;
constexpr std::uint64_t golden_multiplier = 0x9E3779B97F4A7C15;  // 2^64 / 1.6180339887...
constexpr std::uint64_t swapped_bit = std::uint64_t(1) << 31;
constexpr std::uint64_t found_bit = std::uint64_t(1) << 63;  // a key of the list of repeated ones, seen
// Room for this many keys from the start where the system cannot reserve
// room for all M; more grows into its room.
constexpr std::uint64_t first_keys = 1 << 20;
// About 2^10 keys a bucket, in a table of at least twice its keys (so at
// most half full): 16 to 32 KiB, within the cache.
constexpr int bucket_keys_bits = 10;
constexpr int least_table_bits = 4;  // 16 slots
// At most 2^16 buckets; where each starts in the spread keys, and the end.
constexpr int most_bucket_bits = 16;
std::uint32_t bucket_starts[(1 << most_bucket_bits) + 1];

int region_get(Region& r, std::uint64_t words) {
    void* memory = nullptr;
    int error = rt::sys_reserve(words * sizeof(std::uint64_t), &memory);
    if (error != 0) return error;
    r = {static_cast<std::uint64_t*>(memory), words};
    return 0;
}

void region_release(Region& r) {
    if (r.words != nullptr) rt::sys_release(r.words, r.size * sizeof(std::uint64_t));
    r = {};
}

void pairs_release() {
    region_release(pairs.keys);
    region_release(pairs.spread);
    region_release(pairs.table);
    pairs.count = 0;
}

bool memory_failure(Input& in, int error) {
    in.error = error;
    in.memory_failed = true;
    return false;
}

// Room for the keys of all M pair lines, so that the list never moves: the
// system gives the memory only as the keys are written.  Where it cannot
// reserve that much, room for as many as the first room holds, grown as
// the lines come.
bool keys_start(Input& in, std::int64_t m) {
    const std::uint64_t lines = m == 0 ? 1 : std::uint64_t(m);
    if (region_get(pairs.keys, lines) == 0) return true;
    int error = region_get(pairs.keys, lines < first_keys ? lines : first_keys);
    return error == 0 || memory_failure(in, error);
}

// Twice the room, the keys moved into it.
__attribute__((noinline)) bool keys_grow(Input& in) {
    Region bigger = {};
    int error = region_get(bigger, pairs.keys.size * 2);
    if (error != 0) return memory_failure(in, error);
    std::memcpy(bigger.words, pairs.keys.words, pairs.count * sizeof(std::uint64_t));
    region_release(pairs.keys);
    pairs.keys = bigger;
    return true;
}

inline bool keys_add(Input& in, std::uint64_t key) {
    if (pairs.count == pairs.keys.size && !keys_grow(in)) return false;
    pairs.keys.words[pairs.count++] = key;
    return true;
}

inline std::uint64_t key_hash(std::uint64_t key) { return key * golden_multiplier; }

// The pair lines of the list whose pair came before; with first_repeat,
// also the place in the list of the first of them (left as it is when
// there is none).  False when memory cannot be had.
bool count_repeats(Input& in, std::int64_t* repeated, std::uint64_t* first_repeat) {
    const std::uint64_t count = pairs.count;
    *repeated = 0;
    if (count == 0) return true;
    int bucket_bits = 0;
    while (bucket_bits < most_bucket_bits && count >> (bucket_bits + bucket_keys_bits) != 0) bucket_bits++;
    const std::uint64_t buckets = std::uint64_t(1) << bucket_bits;
    // The bucket is the hash's top bucket_bits bits, none when there is
    // one bucket (a shift by 64 is no shift).
    auto bucket_of = [&](std::uint64_t hash) { return bucket_bits == 0 ? 0 : hash >> (64 - bucket_bits); };
    std::memset(bucket_starts, 0, (buckets + 1) * sizeof bucket_starts[0]);
    for (std::uint64_t k = 0; k < count; k++) bucket_starts[bucket_of(key_hash(pairs.keys.words[k] & ~swapped_bit)) + 1]++;
    std::uint32_t largest = 0;
    for (std::uint64_t b = 1; b <= buckets; b++) {
        largest = bucket_starts[b] > largest ? bucket_starts[b] : largest;
        bucket_starts[b] += bucket_starts[b - 1];
    }
    int error = region_get(pairs.spread, count);
    if (error != 0) return memory_failure(in, error);
    // Each bucket's next free place: its start, moved along as it fills.
    for (std::uint64_t k = 0; k < count; k++) {
        std::uint64_t key = pairs.keys.words[k] & ~swapped_bit;
        pairs.spread.words[bucket_starts[bucket_of(key_hash(key))]++] = key;
    }
    int table_bits = least_table_bits;
    while ((std::uint64_t(1) << table_bits) < 2 * std::uint64_t(largest)) table_bits++;
    error = region_get(pairs.table, std::uint64_t(1) << table_bits);
    if (error != 0) return memory_failure(in, error);
    // The buckets' places now end where each one ends; the repeated keys,
    // each once, go over the spread keys already taken.
    std::uint64_t repeated_keys = 0;
    std::uint64_t start = 0;
    for (std::uint64_t b = 0; b < buckets; b++) {
        const std::uint64_t end = bucket_starts[b];
        int bits = least_table_bits;
        while ((std::uint64_t(1) << bits) < 2 * (end - start)) bits++;
        const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
        std::uint64_t* slots = pairs.table.words;
        for (std::uint64_t k = start; k < end; k++) {
            const std::uint64_t key = pairs.spread.words[k];
            // The slot from the hash's bits below the bucket's, and on to
            // the next slot while another key holds it.
            for (std::uint64_t at = (key_hash(key) << bucket_bits) >> (64 - bits);; at = (at + 1) & mask) {
                const std::uint64_t slot = slots[at];
                if (slot == 0) {
                    slots[at] = key;
                    break;
                }
                if ((slot & ~found_bit) == key) {
                    ++*repeated;
                    if (first_repeat != nullptr && (slot & found_bit) == 0) {
                        slots[at] = slot | found_bit;
                        pairs.spread.words[repeated_keys++] = key;
                    }
                    break;
                }
            }
        }
        std::memset(slots, 0, (mask + 1) * sizeof(std::uint64_t));
        start = end;
    }
    if (first_repeat == nullptr || repeated_keys == 0) return true;
    // The first line whose key is a repeated one, seen before in the list.
    std::uint64_t* repeats = pairs.spread.words;
    std::sort(repeats, repeats + repeated_keys);
    for (std::uint64_t k = 0; k < count; k++) {
        std::uint64_t key = pairs.keys.words[k] & ~swapped_bit;
        std::uint64_t* at = std::lower_bound(repeats, repeats + repeated_keys, key,
                                             [](std::uint64_t entry, std::uint64_t key) {
                                                 return (entry & ~found_bit) < key;
                                             });
        if (at == repeats + repeated_keys || (*at & ~found_bit) != key) continue;
        if ((*at & found_bit) != 0) {
            *first_repeat = k;
            return true;
        }
        *at |= found_bit;
    }
    return true;
}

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
    in.ahead = in.ended ? in.end : in.end - lookahead;
    std::memset(in.buffer + fill, 0, lookahead);
    return in.buffer;
}

// Before each line (and each weight): lookahead bytes to look at freely.
inline bool ready(Input& in, Place& at) {
    if (at.p <= in.ahead) return true;
    at.p = refill(in, at.p);
    return at.p != nullptr;
}

__attribute__((noinline)) bool record_fault(const Input& in, Check& check, Fault fault, const unsigned char* at,
                                     std::uint64_t line, Field field, std::int64_t item = 0,
                                     std::int32_t row = 0) {
    Finding& f = check.finding;
    f.fault = fault;
    f.field = field;
    f.item = item;
    f.row = row;
    f.line = line;
    f.column = offset(in, at) - in.line_start + 1;
    f.byte = at < in.end ? *at : end_of_file;
    if (offset(in, at) == 0 && in.end - at >= 3 && std::memcmp(at, byte_order_mark_bytes, 3) == 0)
        f.byte = byte_order_mark;
    return false;
}

__attribute__((noinline)) bool out_of_range(const Input& in, Check& check, const Place& at, Fault kind,
                                            Field field, std::int64_t item, std::int32_t row,
                                            std::int64_t low, std::int64_t high, std::uint64_t value) {
    record_fault(in, check, kind, at.p, at.line, field, item, row);
    check.finding.low = low;
    check.finding.high = high;
    check.finding.value = value > largest_value ? -1 : std::int64_t(value);
    return false;
}

// The number of the digits at p and how many there are, at most eleven:
// so many are over every range whatever they are, so no more are looked
// at.  values is digit_values(p); 0 digits make 0.
inline std::uint64_t number_at(const unsigned char* p, std::uint64_t values, std::size_t& length) {
    length = std::size_t(digit_count(values));
    std::uint64_t v = digits_number(values, length);
    if (length == 8) {
        unsigned digit;
        while (length < 11 && (digit = unsigned(p[length]) - '0') <= 9) {
            v = v * 10 + digit;
            length++;
        }
    }
    return v;
}

// A value of its place, from low (0 for M, else 1) to high, and within the
// range its constraint gives.
inline bool take(const Input& in, Check& check, Place& at, Field field, std::int64_t high, Range limit,
                 std::int32_t* value, std::int64_t item = 0, std::int32_t row = 0) {
    const unsigned char* p = at.p;
    std::size_t length = 0;
    const std::uint64_t v = number_at(p, digit_values(p), length);
    if (length == 0) return record_fault(in, check, Fault::no_number, p, at.line, field, item, row);
    if (p[0] == '0' && length > 1) return record_fault(in, check, Fault::leading_zero, p, at.line, field, item, row);
    const std::int64_t low = field == Field::m ? 0 : 1;
    // Within both ranges, or the fault of the first it is outside.
    const std::int64_t least = low > limit.low ? low : limit.low;
    const std::int64_t most = high < limit.high ? high : limit.high;
    if (std::int64_t(v) < least || std::int64_t(v) > most) {
        if (v - std::uint64_t(low) > std::uint64_t(high - low))
            return out_of_range(in, check, at, Fault::out_of_range, field, item, row, low, high, v);
        return out_of_range(in, check, at, Fault::beyond_limit, field, item, row, limit.low, limit.high, v);
    }
    at.p = p + length;
    *value = std::int32_t(v);
    return true;
}

inline bool blank_after(const Input& in, Check& check, Place& at, Field field, std::int64_t item = 0,
                        std::int32_t row = 0) {
    if (*at.p != ' ') return record_fault(in, check, Fault::no_blank, at.p, at.line, field, item, row);
    at.p++;
    return true;
}

inline bool line_end_after(Input& in, Check& check, Place& at, Field field, std::int64_t item = 0,
                           std::int32_t row = 0) {
    const unsigned char* p = at.p;
    if (p[0] != '\r') return record_fault(in, check, Fault::no_line_end, p, at.line, field, item, row);
    if (p[1] != '\n') return record_fault(in, check, Fault::no_lf, p + 1, at.line, field, item, row);
    at.p = p + 2;
    at.line++;
    in.line_start = offset(in, at.p);
    return true;
}

// The two bytes at p as one number, the first in its low byte.
inline std::uint32_t load_pair_of_bytes(const unsigned char* p) { return p[0] | std::uint32_t(p[1]) << 8; }
constexpr std::uint32_t cr_lf = '\r' | '\n' << 8;

// The line feeds among the 16 bytes from p: bit k for p[k], the file's
// first byte the lowest.  With SSE2 (every x86-64) one compare of the 16
// bytes and their top bits gathered by the machine; elsewhere eight bytes
// to a word: a line feed is the byte that is zero after an exclusive or
// with one, marked exactly in its top bit by the zero-byte test of Bit
// Twiddling Hacks in its form with no carry from byte to byte, and the
// marks gathered into one byte by a product that moves the mark of byte k
// to bit 56 + k.
inline std::uint32_t line_feeds(const unsigned char* p) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
#else
    constexpr std::uint64_t low_seven = ~top_bits;
    constexpr std::uint64_t gather_marks = 0x0102040810204080;
    std::uint32_t feeds = 0;
    for (int k = 0; k < 2; k++) {
        const std::uint64_t x = load_word(p + 8 * k) ^ ('\n' * each_byte);
        const std::uint64_t marks = ~(((x & low_seven) + low_seven) | x) & top_bits;
        feeds |= std::uint32_t((marks >> 7) * gather_marks >> 56) << (8 * k);
    }
    return feeds;
#endif
}

// 2^(32 - 8 * length) for a length of 1 .. 4 digits, as alignment does
// for a 32-bit word; 0 for none or more.
constexpr std::uint32_t half_alignment(std::size_t length) {
    return length == 0 || length > 4 ? 0 : std::uint32_t(1) << (32 - 8 * length);
}
constexpr std::uint32_t half_digit_alignment[8] = {half_alignment(0), half_alignment(1), half_alignment(2),
                                                  half_alignment(3), half_alignment(4), half_alignment(5),
                                                  half_alignment(6), half_alignment(7)};
// Below this bound every index in range has at most four digits.
constexpr std::int32_t short_index_bound = 9999;
constexpr std::uint32_t fold_tens = 10 << 8 | 1;          // a lane of two digits times 10 plus the next
constexpr std::uint32_t fold_hundreds = 100 << 16 | 1;    // a lane of two 2-digit ones times 100 plus the next

// How many of the word's first seven bytes, from its lowest, are digits
// (0 .. 7), by the marks of non_digit_marks with one change: the top byte
// gets 128 added in place of 127 - 9, so that it is always marked when
// the seven bytes below it are digits (a digit byte gives no carry, and x
// + 128 or x itself has its top bit for every byte x).  The lowest mark is
// the lowest byte that is no digit, as before, and an index of eight
// digits or more is no quick line.
inline std::size_t quick_digit_count(std::uint64_t values) {
    constexpr std::uint64_t above_nine = (127 - 9) * (each_byte >> 8) | std::uint64_t(128) << 56;
    // Never 0, so the count needs no case for a word without marks.
    return std::uint32_t(__builtin_ctzll(((values + above_nine) | values) & top_bits)) / 8;
}

// A whole valid pair line `i j` CR LF with 1 <= i, j <= n and each index of
// at most seven digits: its indices, and true.  Anything else is left to
// the reading value by value, which finds the fault where it stands.  With
// short_indices (n <= short_index_bound) an index of more than four digits
// reads as 0, outside the range.
template <bool short_indices>
inline bool quick_pair_line(const unsigned char* p, std::uint32_t n, std::uint32_t* i, std::uint32_t* j) {
    std::uint64_t first = digit_values(p);
    std::size_t first_length = quick_digit_count(first);
    // A leading zero goes the long way; no digits at all make 0 below,
    // outside every range, and so does a 0 alone.
    if ((first & 0xFF) == 0 || p[first_length] != ' ') return false;
    const unsigned char* q = p + first_length + 1;
    std::uint64_t second = digit_values(q);
    std::size_t second_length = quick_digit_count(second);
    if ((second & 0xFF) == 0 || load_pair_of_bytes(q + second_length) != cr_lf) return false;
    std::uint32_t a;
    std::uint32_t b;
    if (short_indices || (first_length <= 4 && second_length <= 4)) {
        // Both of at most four digits: the two fold together in one word,
        // each index's digits aligned to the top of its half (a 32-bit
        // product drops what goes above it).  Each product with fold_tens
        // adds ten times a byte to the byte above it, so that after the
        // shift each 16-bit lane holds two digits' number in its low byte
        // (the high byte is masked off); fold_hundreds does the same for
        // the 16-bit lanes, and each half's low 16 bits are its index.
        std::uint64_t v = std::uint32_t(std::uint32_t(first) * half_digit_alignment[first_length]) |
                          std::uint64_t(std::uint32_t(std::uint32_t(second) * half_digit_alignment[second_length]))
                              << 32;
        v = ((v * fold_tens) >> 8) & low_bytes;
        v = (v * fold_hundreds) >> 16;
        a = std::uint16_t(v);
        b = std::uint16_t(v >> 32);
    } else {
        a = digits_number(first, first_length);
        b = digits_number(second, second_length);
    }
    if (a - 1 >= n || b - 1 >= n) return false;
    *i = a;
    *j = b;
    return true;
}

__attribute__((noinline)) bool pair_fault(Input& in, Check& check, Fault kind, const unsigned char* start,
                                                std::uint64_t line, std::uint32_t i, std::uint32_t j) {
    in.line_start = offset(in, start);
    record_fault(in, check, kind, start, line, Field::first_index);
    check.finding.pair[0] = std::int32_t(i);
    check.finding.pair[1] = std::int32_t(j);
    check.finding.unordered = check.constraints.unordered;
    return false;
}

// ---- the bins of a picture, when the caller asked for them ----
void clear_bins(PictureBins& bins, std::int32_t n) {
    bins.side = n < bins.max_side ? n : bins.max_side;
    std::memset(bins.pairs, 0, std::size_t(bins.side) * std::size_t(bins.side) * sizeof bins.pairs[0]);
    std::memset(bins.self_pairs, 0, std::size_t(bins.side) * sizeof bins.self_pairs[0]);
    // The least starts above every weight, the greatest below.
    for (std::int32_t* row : bins.lightest)
        for (std::int32_t k = 0; k < bins.side; k++) row[k] = largest_value;
    for (std::int32_t* row : bins.heaviest) std::memset(row, 0, std::size_t(bins.side) * sizeof row[0]);
}

inline std::int64_t bin_of(const PictureBins& bins, std::int32_t n, std::int64_t k) {
    return bins.side == n ? k - 1 : (k - 1) * bins.side / n;
}

inline void bin_weight(PictureBins& bins, std::int32_t n, std::int32_t row, std::int64_t k, std::int32_t w) {
    const std::int64_t bin = bin_of(bins, n, k);
    std::int32_t& least = bins.lightest[row - 1][bin];
    std::int32_t& greatest = bins.heaviest[row - 1][bin];
    least = w < least ? w : least;
    greatest = w > greatest ? w : greatest;
}

inline void bin_pair(PictureBins& bins, std::int32_t n, std::int32_t i, std::int32_t j) {
    const std::int64_t row = bin_of(bins, n, i);
    bins.pairs[row * bins.side + bin_of(bins, n, j)]++;
    if (i == j) [[unlikely]] bins.self_pairs[row]++;
}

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

// The bit of the pair i j: (i - 1) * n + (j - 1).  Under unordered, with
// a the smaller index and b the greater, the pairs are a triangle, row b
// holding a = 1 .. b: b * (b - 1) / 2 + a, in n * (n + 1) / 2 + 1 bits
// (bit 0 is never used), half the table and half its first touches.
template <bool unordered>
inline std::uint32_t seen_bit(std::uint32_t i, std::uint32_t j, std::uint32_t n) {
    if (!unordered) return (i - 1) * n + (j - 1);
    std::uint32_t a;
    std::uint32_t b;
    counted_pair<true>(i, j, a, b);
    return b * (b - 1) / 2 + a;
}

// The bits a test with N = n uses.
inline std::uint64_t seen_bits(std::uint64_t n, bool unordered) { return unordered ? n * (n + 1) / 2 + 1 : n * n; }

// The bit set; whether it was set before.
inline bool seen_and_set(std::uint32_t bit) {
    std::uint64_t& word = seen[bit >> 6];
    std::uint64_t was = word;
    word = was | std::uint64_t(1) << (bit & 63);
    return word == was;
}

// The list's key of the pair line i j, counted as (a, b).
template <bool unordered>
inline std::uint64_t pair_key(std::uint32_t i, std::uint32_t j, std::uint32_t a, std::uint32_t b) {
    return std::uint64_t(a) << 32 | b | (unordered && i > j ? swapped_bit : 0);
}

// How the pairs are counted: not at all (nothing asks for the counts), a
// bit each, or listed and counted after the reading.
enum class Counting { none, bits, list };

// One pair line's pair, i and j, read: counted, and held to the pair
// constraints; false at a fault or when the table cannot grow.
template <Counting counting, bool unordered, bool gather>
inline bool count_pair(Input& in, Check& check, std::uint32_t i, std::uint32_t j, std::uint32_t n,
                       const unsigned char* start, std::uint64_t line, std::int64_t& self_pairs,
                       std::int64_t& repeated) {
    // The pair's own faults stand at the line's start, before whatever
    // follows its second index.
    if (i == j) [[unlikely]] {
        if (check.constraints.no_self_pairs) return pair_fault(in, check, Fault::self_pair, start, line, i, j);
        self_pairs++;
    }
    bool before = false;
    if constexpr (counting == Counting::bits) {
        before = seen_and_set(seen_bit<unordered>(i, j, n));
    } else if constexpr (counting == Counting::list) {
        // Counted after the reading.
        std::uint32_t a;
        std::uint32_t b;
        counted_pair<unordered>(i, j, a, b);
        if (!keys_add(in, pair_key<unordered>(i, j, a, b))) return false;
    }
    if (before) [[unlikely]] {
        if (check.constraints.no_repeated_pairs)
            return pair_fault(in, check, Fault::repeated_pair, start, line, i, j);
        repeated++;
    }
    if constexpr (gather) bin_pair(check.bins, std::int32_t(n), std::int32_t(i), std::int32_t(j));
    return true;
}

// The longest pair line read whole in one go: two indices of seven digits
// (of four where they are short), the blank and CR LF.
constexpr std::int64_t longest_quick_line(bool short_indices) { return short_indices ? 4 + 1 + 4 + 2 : 7 + 1 + 7 + 2; }

// A run of pair lines read whole in one go, at most `left` of them from
// p, each surely with lookahead bytes behind its start, so that the run
// looks neither at the block's end nor at anything but its lines: no line
// number, no line start, and little else held, so that its constants stay
// in registers.  The pair's count and constraints are handled here too.
// It stops at a line that is no quick one, whose pair breaks a constraint,
// or for which the list has no room, and leaves p at that line's start
// and left counting it; the reading value by value takes that line and
// finds what it holds.
struct Run {
    const unsigned char* p;
    std::uint64_t left;
};

template <Counting counting, bool unordered, bool short_indices, bool gather>
__attribute__((noinline)) Run quick_run(const unsigned char* p, std::uint64_t left, std::uint32_t n, Check& check,
                                        std::int64_t& self_pairs, std::int64_t& repeated) {
    std::uint64_t* const keys = pairs.keys.words;
    std::uint64_t count = pairs.count;
    const std::uint64_t room = pairs.keys.size;
    for (; left != 0; left--) {
        // Where the next line starts is found apart from this line's
        // reading, so that reading it waits for no result of this one:
        // behind the first line feed from p + 2 on, where a quick line at p
        // ends (at p + 4 .. p + 16, with no other before it).  With none
        // there (the mark past the 16 bytes) the line is no quick one.
        const unsigned char* const next = p + 3 + std::size_t(unsigned(__builtin_ctz(line_feeds(p + 2) | 1u << 16)));
        std::uint32_t i = 0;
        std::uint32_t j = 0;
        if (!quick_pair_line<short_indices>(p, n, &i, &j)) break;
        if (i == j) [[unlikely]] {
            if (check.constraints.no_self_pairs) break;
            self_pairs++;
        }
        if constexpr (counting == Counting::bits) {
            // A pair that came before under no_repeated_pairs leaves its bit
            // set as it was, for the reading value by value to find again.
            if (seen_and_set(seen_bit<unordered>(i, j, n))) [[unlikely]] {
                if (check.constraints.no_repeated_pairs) break;
                repeated++;
            }
        } else if constexpr (counting == Counting::list) {
            if (count == room) break;
            std::uint32_t a;
            std::uint32_t b;
            counted_pair<unordered>(i, j, a, b);
            keys[count++] = pair_key<unordered>(i, j, a, b);
        }
        if constexpr (gather) bin_pair(check.bins, std::int32_t(n), std::int32_t(i), std::int32_t(j));
        p = next;
    }
    pairs.count = count;
    return {p, left};
}

// The M pair lines, counted into the tally, in the bits or the table, with
// pairs in order or unordered, gathered into the picture's bins or not;
// false at the first fault or failed read.
template <Counting counting, bool unordered, bool short_indices, bool gather>
__attribute__((noinline)) bool pair_lines(Input& in, Check& check, Place& at, std::int32_t n, std::int32_t m) {
    const std::uint64_t first_line = at.line;
    const std::uint64_t end_line = first_line + std::uint64_t(m);
    const std::uint32_t size = std::uint32_t(n);
    const unsigned char* p = at.p;
    std::uint64_t line = first_line;
    std::int64_t self_pairs = 0;
    std::int64_t repeated = 0;
    while (line < end_line) {
        if (p > in.ahead) {
            p = refill(in, p);
            if (p == nullptr) return false;
        }
        // As many lines as surely start with lookahead bytes behind them.
        std::uint64_t run = std::uint64_t((in.ahead - p) / longest_quick_line(short_indices)) + 1;
        run = run < end_line - line ? run : end_line - line;
        const Run stop = quick_run<counting, unordered, short_indices, gather>(p, run, size, check, self_pairs, repeated);
        p = stop.p;
        const std::uint64_t left = stop.left;
        line += run - left;
        if (line == end_line) break;
        if (left == 0) continue;
        at = {p, line};
        in.line_start = offset(in, p);
        if (p == in.end) {  // in.ended: the file stops where a pair line was due
            record_fault(in, check, Fault::ended_early, p, at.line, Field::first_index,
                         std::int64_t(line - first_line));
            check.finding.low = m;
            return false;
        }
        std::int32_t first = 0;
        std::int32_t second = 0;
        if (!take(in, check, at, Field::first_index, n, {1, n}, &first) ||
            !blank_after(in, check, at, Field::first_index) ||
            !take(in, check, at, Field::second_index, n, {1, n}, &second) ||
            !count_pair<counting, unordered, gather>(in, check, std::uint32_t(first), std::uint32_t(second), size,
                                                    p, at.line, self_pairs, repeated) ||
            !line_end_after(in, check, at, Field::second_index))
            return false;
        p = at.p;
        line++;
    }
    at = {p, end_line};
    in.line_start = offset(in, p);
    check.tally.self_pairs = self_pairs;
    check.tally.repeated = repeated;
    return true;
}

// The pair lines' reading of one kind of test, with pairs in order or
// unordered and the bins gathered or not as the check asks: a reading of
// its own for each, so that the loop over the lines makes neither choice.
template <Counting counting, bool short_indices>
bool pair_lines_of(Input& in, Check& check, Place& at, std::int32_t n, std::int32_t m) {
    const bool unordered = check.constraints.unordered;
    if (check.bins.pairs != nullptr)
        return unordered ? pair_lines<counting, true, short_indices, true>(in, check, at, n, m)
                         : pair_lines<counting, false, short_indices, true>(in, check, at, n, m);
    return unordered ? pair_lines<counting, true, short_indices, false>(in, check, at, n, m)
                     : pair_lines<counting, false, short_indices, false>(in, check, at, n, m);
}

// The longest weight read whole in one go: ten digits and the blank.
constexpr std::int64_t longest_quick_weight = 10 + 1;

// A run of a row's weights read whole in one go, at most `left` of them
// from p, weight k first, each surely with lookahead bytes behind its
// start: digits and the blank after them, no leading zero, from lightest
// (at least 1) to heaviest, into the row's least and greatest (and
// its bins where gather).  It stops at any other weight, leaving p at its
// start and left counting it, for the reading value by value to find what
// it holds.  The row's last weight, with CR LF after it, is always read
// that way.
template <bool gather>
Run quick_weights(const unsigned char* p, std::uint64_t left, std::uint32_t lightest, std::uint32_t heaviest,
                  std::int32_t& least, std::int32_t& greatest, PictureBins& bins, std::int32_t n, std::int32_t row,
                  std::int64_t k) {
    std::uint32_t low = std::uint32_t(least);
    std::uint32_t high = std::uint32_t(greatest);
    for (; left != 0; left--, k++) {
        const std::uint64_t values = digit_values(p);
        // A leading zero goes the long way; no digits at all make 0, below
        // lightest.
        if ((values & 0xFF) == 0) break;
        std::size_t length = 0;
        const std::uint64_t w = number_at(p, values, length);
        if (p[length] != ' ' || w < lightest || w > heaviest) break;
        low = std::uint32_t(w) < low ? std::uint32_t(w) : low;
        high = std::uint32_t(w) > high ? std::uint32_t(w) : high;
        if constexpr (gather) bin_weight(bins, n, row, k, std::int32_t(w));
        p += length + 1;
    }
    least = std::int32_t(low);
    greatest = std::int32_t(high);
    return {p, left};
}

// The whole test, line by line; returns at the first fault or failed read.
void scan(Input& in, Check& check) {
    const Constraints& rules = check.constraints;
    Tally& t = check.tally;
    Place at = {in.buffer, 1};
    std::int32_t n = 0;
    std::int32_t m = 0;
    if (!ready(in, at) || !take(in, check, at, Field::n, largest_value, rules.n, &n) ||
        !blank_after(in, check, at, Field::n) ||
        !take(in, check, at, Field::m, largest_value, rules.m, &m) || !line_end_after(in, check, at, Field::m))
        return;
    t.n = n;
    t.m = m;
    PictureBins& bins = check.bins;
    const bool gather = bins.pairs != nullptr;
    if (gather) clear_bins(bins, n);

    // The weights a row may hold: those of the format and of --weight.
    const std::uint32_t lightest = std::uint32_t(rules.weight.low > 1 ? rules.weight.low : 1);
    const std::uint32_t heaviest = std::uint32_t(rules.weight.high);
    for (std::int32_t row = 1; row <= 2; row++) {
        std::int32_t least = largest_value;
        std::int32_t greatest = 0;
        std::int64_t k = 1;
        while (k <= n) {
            if (!ready(in, at)) return;
            if (k < n) {
                // As many of the weights before the row's last as surely
                // start with lookahead bytes behind them.
                std::int64_t run = (in.ahead - at.p) / longest_quick_weight + 1;
                run = run < n - k ? run : n - k;
                const Run stop = gather ? quick_weights<true>(at.p, std::uint64_t(run), lightest, heaviest, least,
                                                              greatest, bins, n, row, k)
                                        : quick_weights<false>(at.p, std::uint64_t(run), lightest, heaviest, least,
                                                               greatest, bins, n, row, k);
                at.p = stop.p;
                k += run - std::int64_t(stop.left);
                if (stop.left == 0) continue;
            }
            std::int32_t w = 0;
            if (!take(in, check, at, Field::weight, largest_value, rules.weight, &w, k, row)) return;
            least = w < least ? w : least;
            greatest = w > greatest ? w : greatest;
            if (gather) bin_weight(bins, n, row, k, w);
            if (k < n ? !blank_after(in, check, at, Field::weight, k, row)
                      : !line_end_after(in, check, at, Field::weight, k, row))
                return;
            k++;
        }
        t.least[row - 1] = least;
        t.greatest[row - 1] = greatest;
    }

    // The pairs are looked at only where the counts are wanted or no pair
    // may come twice.
    const bool unordered = rules.unordered;
    const Counting counting = !check.count_pairs && !rules.no_repeated_pairs ? Counting::none
                              : n <= max_counted_n                          ? Counting::bits
                                                                            : Counting::list;
    if (counting == Counting::bits) {
        // A table that takes more than half its room is asked for on large
        // pages: one first touch of 2 MiB costs about what 256 of 4 KiB do.
        const std::uint64_t words = (seen_bits(std::uint64_t(n), unordered) + 63) / 64;
        if (!seen_advised && words * sizeof seen[0] > sizeof seen / 2)
            rt::sys_advise_large_pages(seen, sizeof seen), seen_advised = true;
        std::memset(seen, 0, words * sizeof seen[0]);
    } else if (counting == Counting::list) {
        if (!keys_start(in, m)) return;
    }
    // In the bits N is short; the list and no counting have both kinds.
    const bool short_indices = n <= short_index_bound;
    bool done = counting == Counting::bits ? pair_lines_of<Counting::bits, true>(in, check, at, n, m)
                : counting == Counting::list
                    ? (short_indices ? pair_lines_of<Counting::list, true>(in, check, at, n, m)
                                     : pair_lines_of<Counting::list, false>(in, check, at, n, m))
                    : (short_indices ? pair_lines_of<Counting::none, true>(in, check, at, n, m)
                                     : pair_lines_of<Counting::none, false>(in, check, at, n, m));
    if (!done) return;

    if (!ready(in, at)) return;
    if (at.p != in.end) {
        record_fault(in, check, Fault::not_end, at.p, at.line, Field::none);
        return;
    }
    t.distinct = counting == Counting::none ? -1 : m - t.repeated;
    t.repeated = counting == Counting::none ? -1 : t.repeated;
    t.bytes = offset(in, in.end);
}

// Above max_counted_n, once the reading has stopped: the repeated pair
// lines of a valid test, and under no_repeated_pairs the first of them,
// which stands before wherever the reading stopped.
void count_listed(Input& in, Check& check) {
    if (in.error != 0 || pairs.keys.words == nullptr) return;
    const bool valid = check.finding.fault == Fault::none;
    const bool no_repeats = check.constraints.no_repeated_pairs;
    if (!valid && !no_repeats) return;
    std::int64_t repeated = 0;
    const std::uint64_t none = ~std::uint64_t(0);
    std::uint64_t first = none;
    if (!count_repeats(in, &repeated, no_repeats ? &first : nullptr)) return;
    if (first != none) {
        const std::uint64_t key = pairs.keys.words[first];
        const std::int32_t a = std::int32_t(key >> 32);
        const std::int32_t b = std::int32_t(key & (swapped_bit - 1));
        const bool swapped = (key & swapped_bit) != 0;
        Finding& f = check.finding;
        f = {};
        f.fault = Fault::repeated_pair;
        f.field = Field::first_index;
        f.unordered = check.constraints.unordered;
        f.pair[0] = swapped ? b : a;
        f.pair[1] = swapped ? a : b;
        f.line = first_pair_line + first;
        f.column = 1;
        return;
    }
    check.tally.repeated = repeated;
    check.tally.distinct = check.tally.m - repeated;
}

void add_byte(rt::Text& line, int byte) {
    if (byte == end_of_file) {
        rt::text_add(line, "the end of the file");
    } else if (byte == byte_order_mark) {
        rt::text_add(line, "a UTF-8 byte-order mark");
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
        case 'o': rt::text_add(line, field_options[int(f.field)]); break;
        case 'p':
            rt::text_add_int(line, f.pair[0]);
            rt::text_add(line, " ");
            rt::text_add_int(line, f.pair[1]);
            break;
        case 'u':
            if (f.unordered) rt::text_add(line, unordered_text);
            break;
        case 'k': rt::text_add_count(line, std::uint64_t(f.item)); break;
        case 'm': rt::text_add_count(line, std::uint64_t(f.low)); break;
        default: return;  // no such mark is in the tables
        }
    }
}

}  // namespace

int check_test(rt::Handle handle, char* buffer, int capacity, Check& check) {
    check.finding = {};
    check.tally = {};
    check.memory_failed = false;
    Input in = {};
    in.handle = handle;
    in.buffer = reinterpret_cast<unsigned char*>(buffer);
    in.capacity = capacity;
    in.end = in.buffer;
    scan(in, check);
    count_listed(in, check);
    check.memory_failed = in.memory_failed;
    pairs_release();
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

}  // namespace validator
