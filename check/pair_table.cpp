// The pair table's memory, and the counting of its list once the reading
// has stopped: a radix sort of the keys, stable, least significant digit
// first, so that no choice of pairs makes the counting slower than any
// other (no hash that a file could flood).
#include "pair_table.h"

#include <bit>
#include <cstring>

namespace validator {

namespace {

// Room for this many entries from the start where the system cannot
// reserve room for all M; more grows into its room.
constexpr std::uint64_t first_entries = 1 << 20;

// A bit for each key.  The pair lines touch it at random, so it is got as
// such a table: where the system takes the advice of large pages, its
// first touches cost one page fault for each 2 MiB, not one for each
// 4 KiB.  The system's memory comes zeroed; it is written once all the
// same before the first pair line, so that each page is first touched by a
// write: a page first touched by a read is the system's shared page of
// zeros, and the write after it is a second fault.
int bits_start(PairTable& t) {
    const std::uint64_t bytes = (key_limit(t.n, t.unordered) + 63) / 64 * sizeof(std::uint64_t);
    void* start = nullptr;
    int error = random_access_get(t.bits_memory, bytes, &start);
    if (error != 0) return error;
    t.bits = static_cast<std::uint64_t*>(start);
    std::memset(t.bits, 0, bytes);
    return 0;
}

// Room for the key of each pair line before the first repeat, 4 bytes
// each (a key of N <= 4096 is below 2^24): at most M of them, and at most
// one for each key.  The system gives the memory only as the keys are
// written.
int log_start(PairTable& t, std::int64_t m) {
    const std::uint64_t keys = key_limit(t.n, t.unordered);
    const std::uint64_t entries = std::uint64_t(m) < keys ? std::uint64_t(m) : keys;
    int error = region_get(t.log_memory, (entries == 0 ? 1 : entries) * sizeof(std::uint32_t));
    if (error != 0) return error;
    t.log = static_cast<std::uint32_t*>(t.log_memory.memory);
    t.log_end = t.log;
    return 0;
}

// Room for the entries of all M pair lines, so that the list never moves:
// the system gives the memory only as the entries are written.  Where it
// cannot reserve that much, room for as many as the first room holds,
// grown as the lines come.
int list_start(PairTable& t, std::int64_t m) {
    const std::uint64_t lines = m == 0 ? 1 : std::uint64_t(m);
    t.key_bits = int(std::bit_width(key_limit(t.n, t.unordered) - 1));
    const int swapped_bits = t.unordered ? 1 : 0;
    const int line_bits = int(std::bit_width(lines - 1));
    t.placed = t.key_bits + swapped_bits + line_bits <= 64;
    t.line_bits = t.placed ? line_bits : 0;
    t.line_mask = t.placed ? (std::uint64_t(1) << line_bits) - 1 : 0;
    t.key_shift = t.line_bits + swapped_bits;
    if (region_get(t.list_memory, lines * sizeof(std::uint64_t)) != 0) {
        int error = region_get(t.list_memory, (lines < first_entries ? lines : first_entries) * sizeof(std::uint64_t));
        if (error != 0) return error;
    }
    t.list = static_cast<std::uint64_t*>(t.list_memory.memory);
    t.room = t.list_memory.bytes / sizeof(std::uint64_t);
    return 0;
}

// ---- the sort ----------------------------------------------------------------
// It moves items: the entries themselves where they hold their place in
// the list, else their places (32 bits: M is below 2^31), each entry read
// back from the list.  Either way 8 bytes a pair line beside the list.

struct Placed {
    using Item = std::uint64_t;
    const PairTable& t;
    std::uint64_t entry(Item e) const { return e; }
    std::uint64_t place(Item e) const { return (e >> (t.unordered ? 1 : 0)) & t.line_mask; }
};

struct ByPlace {
    using Item = std::uint32_t;
    const PairTable& t;
    std::uint64_t entry(Item k) const { return t.list[k]; }
    std::uint64_t place(Item k) const { return k; }
};

// Digits of at most 2^12 values: their counts (16 KiB) stay in the
// first-level cache, and a key of 36 bits (the pairs of N up to 2^18)
// takes three passes.
constexpr int most_digit_bits = 12;

// The items from `from` sorted by the `bits` bits of their key from its
// bit `low` up, stable, through `to`, each pass between the two, by digits
// of at most most_bits: returns the one that holds them sorted.  Each pass
// counts its digit's values first; a pass whose digit every key shares
// moves nothing and is left out.
template <class Items>
typename Items::Item* radix_passes(const Items& items, typename Items::Item* from, typename Items::Item* to,
                                   std::uint64_t count, int low, int bits, int most_bits) {
    using Item = typename Items::Item;
    if (count < 2 || bits == 0) return from;
    const int passes = (bits + most_bits - 1) / most_bits;
    const int digit_bits = (bits + passes - 1) / passes;
    const std::uint64_t digits = std::uint64_t(1) << digit_bits;
    std::uint32_t starts[std::size_t(1) << most_digit_bits];
    for (int p = 0; p < passes; p++) {
        const int shift = low + p * digit_bits;
        std::memset(starts, 0, digits * sizeof starts[0]);
        for (std::uint64_t k = 0; k < count; k++) starts[(items.entry(from[k]) >> shift) & (digits - 1)]++;
        if (starts[(items.entry(from[0]) >> shift) & (digits - 1)] == count) continue;
        std::uint32_t sum = 0;
        for (std::uint64_t d = 0; d < digits; d++) {
            const std::uint32_t here = starts[d];
            starts[d] = sum;
            sum += here;
        }
        for (std::uint64_t k = 0; k < count; k++) {
            const Item item = from[k];
            to[starts[(items.entry(item) >> shift) & (digits - 1)]++] = item;
        }
        Item* sorted = to;
        to = from;
        from = sorted;
    }
    return from;
}

// Above this many items the list is larger than the caches: one pass by
// the key's top digit (of top_digit_bits) first, then each part of the
// list that shares it, in the cache now, by the passes of the rest, with
// digits of at most as many bits as its items take (so that the counts'
// clearing stays within the items' number).
constexpr std::uint64_t most_cached_items = std::uint64_t(1) << 19;
constexpr int top_digit_bits = 10;

// The items from `from` sorted by key, stable, through `to`: returns the
// one that holds them sorted.
template <class Items>
typename Items::Item* sort_by_key(const Items& items, typename Items::Item* from, typename Items::Item* to,
                                  std::uint64_t count, const PairTable& t) {
    using Item = typename Items::Item;
    if (count <= most_cached_items || t.key_bits <= most_digit_bits)
        return radix_passes(items, from, to, count, t.key_shift, t.key_bits, most_digit_bits);
    const int rest = t.key_bits - top_digit_bits;
    const int shift = t.key_shift + rest;
    std::uint32_t ends[std::size_t(1) << top_digit_bits] = {};
    for (std::uint64_t k = 0; k < count; k++) ends[items.entry(from[k]) >> shift]++;
    if (ends[items.entry(from[0]) >> shift] == count)
        return radix_passes(items, from, to, count, t.key_shift, rest, most_digit_bits);
    std::uint32_t sum = 0;
    for (std::uint32_t& end : ends) {
        const std::uint32_t here = end;
        end = sum;
        sum += here;
    }
    for (std::uint64_t k = 0; k < count; k++) {
        const Item item = from[k];
        to[ends[items.entry(item) >> shift]++] = item;
    }
    std::uint64_t start = 0;
    for (std::uint32_t end : ends) {
        const std::uint64_t size = end - start;
        const int fit = int(std::bit_width(size));
        const Item* sorted =
            radix_passes(items, to + start, from + start, size, t.key_shift, rest, fit < most_digit_bits ? fit : most_digit_bits);
        if (sorted != to + start) std::memcpy(to + start, sorted, size * sizeof(Item));
        start = end;
    }
    return to;
}

// The pair of a key, as the line had it.
void key_pair(const PairTable& t, std::uint64_t entry, std::int32_t& i, std::int32_t& j) {
    const std::uint64_t key = entry >> t.key_shift;
    std::uint64_t a;
    std::uint64_t b;
    if (!t.unordered) {
        a = key / t.n + 1;
        b = key % t.n + 1;
    } else {
        // The row b of the triangle: the greatest with b * (b - 1) / 2 < key.
        std::uint64_t low = 1;
        std::uint64_t high = t.n;
        while (low < high) {
            const std::uint64_t middle = (low + high + 1) / 2;
            if (middle * (middle - 1) / 2 < key)
                low = middle;
            else
                high = middle - 1;
        }
        b = low;
        a = key - b * (b - 1) / 2;
    }
    const bool swapped = t.unordered && (entry & 1) != 0;
    i = std::int32_t(swapped ? b : a);
    j = std::int32_t(swapped ? a : b);
}

// The sorted items counted: each one whose key is its neighbour's before
// it came before; the second of each key is its first repeat, and the
// first of them all has the lowest place.
template <class Items>
void count_sorted(const Items& items, const typename Items::Item* sorted, std::uint64_t count,
                  const PairTable& t, Repeats& r) {
    const std::uint64_t none = ~std::uint64_t(0);
    std::uint64_t first = none;
    std::uint64_t earlier = 0;
    std::uint64_t first_entry = 0;
    std::uint64_t key = items.entry(sorted[0]) >> t.key_shift;
    std::uint64_t start = 0;  // where the items of this key start
    for (std::uint64_t k = 1; k < count; k++) {
        const std::uint64_t next = items.entry(sorted[k]) >> t.key_shift;
        if (next != key) {
            key = next;
            start = k;
            continue;
        }
        r.repeated++;
        if (k == start + 1 && items.place(sorted[k]) < first) {
            first = items.place(sorted[k]);
            earlier = items.place(sorted[start]);
            first_entry = items.entry(sorted[k]);
        }
    }
    if (first == none) return;
    r.any = true;
    r.line = t.first_line + first;
    r.earlier_line = t.first_line + earlier;
    key_pair(t, first_entry, r.i, r.j);
}

}  // namespace

int table_start(PairTable& t, Counting counting, std::int32_t n, std::int64_t m, bool unordered,
                std::uint64_t first_line) {
    // Nothing counted: the table is its settings alone, as a file of many
    // small tests has it again for each.
    if (counting == Counting::none) {
        t.counting = counting;
        t.n = std::uint64_t(n);
        t.unordered = unordered;
        t.first_line = first_line;
        t.bits = nullptr;
        t.log = nullptr;
        t.log_end = nullptr;
        t.list = nullptr;
        t.count = 0;
        return 0;
    }
    // The memory of a test before this one in the same file is used again.
    const Region held[3] = {t.bits_memory, t.log_memory, t.list_memory};
    t = {};
    t.bits_memory = held[0];
    t.log_memory = held[1];
    t.list_memory = held[2];
    t.counting = counting;
    t.n = std::uint64_t(n);
    t.unordered = unordered;
    t.first_line = first_line;
    if (counting == Counting::bits) return bits_start(t);
    if (counting == Counting::logged) {
        int error = bits_start(t);
        return error != 0 ? error : log_start(t, m);
    }
    if (counting == Counting::list) return list_start(t, m);
    return 0;
}

void table_release(PairTable& t) {
    region_release(t.bits_memory);
    region_release(t.log_memory);
    region_release(t.list_memory);
    t.bits = nullptr;
    t.log = nullptr;
    t.log_end = nullptr;
    t.list = nullptr;
}

__attribute__((noinline)) std::uint64_t logged_line(const PairTable& t, std::uint64_t key) {
    const std::uint32_t* k = t.log;
    while (k < t.log_end && *k != std::uint32_t(key)) k++;
    return t.first_line + std::uint64_t(k - t.log);
}

__attribute__((noinline)) int list_grow(PairTable& t) {
    Region bigger = {};
    int error = region_get(bigger, t.list_memory.bytes * 2);
    if (error != 0) return error;
    std::memcpy(bigger.memory, t.list, t.count * sizeof(std::uint64_t));
    region_release(t.list_memory);
    t.list_memory = bigger;
    t.list = static_cast<std::uint64_t*>(bigger.memory);
    t.room = bigger.bytes / sizeof(std::uint64_t);
    return 0;
}

int list_repeats(PairTable& t, Repeats& r) {
    r = {};
    const std::uint64_t count = t.count;
    if (count < 2) return 0;
    Region buffer = {};
    int error = region_get(buffer, count * sizeof(std::uint64_t));
    if (error != 0) return error;
    if (t.placed) {
        const Placed items = {t};
        const std::uint64_t* sorted =
            sort_by_key(items, t.list, static_cast<std::uint64_t*>(buffer.memory), count, t);
        count_sorted(items, sorted, count, t, r);
    } else {
        const ByPlace items = {t};
        std::uint32_t* places = static_cast<std::uint32_t*>(buffer.memory);
        for (std::uint64_t k = 0; k < count; k++) places[k] = std::uint32_t(k);
        const std::uint32_t* sorted = sort_by_key(items, places, places + count, count, t);
        count_sorted(items, sorted, count, t, r);
    }
    region_release(buffer);
    return 0;
}

}  // namespace validator
