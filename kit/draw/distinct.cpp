#include "kit/draw/distinct.h"

#include "kit/draw/mixing.h"
#include "kit/draw/order.h"
#include "kit/draw/sort_keys.h"

#include <algorithm>
#include <bit>

namespace kit {

static std::uint64_t grid_words(std::uint32_t n) { return (std::uint64_t(n) * n + 63) / 64; }

static bool marked_in_grid(const std::uint64_t* grid, std::uint64_t bit) { return (grid[bit / 64] >> (bit % 64)) & 1; }

static bool in_grid(const PairRules& rules, std::uint64_t m) { return grid_words(rules.n) <= m; }

std::uint64_t distinct_work(const PairRules& rules, std::uint64_t fixed, std::uint64_t m, bool sorted) {
    if (in_grid(rules, m)) return grid_words(rules.n);
    return sorted ? m : fixed;
}

// ---- the grid: one bit for each (i, j), at its place i * n + j ------------

// A grid up to this size stays in the cache, where a mark costs little
// more than its draw; a larger one is marked by blocks (below), as a mark
// one by one would wait on memory each time.
static constexpr std::uint64_t grid_words_in_cache = std::uint64_t(1) << 18;  // 2 MiB
static constexpr int least_block_word_bits = 12;                                // 32 KiB, a core's first cache
static constexpr int most_block_count_bits = 16;
static std::uint64_t block_start[(std::uint64_t(1) << most_block_count_bits) + 1];

static int bits_for(std::uint64_t v) {
    int bits = 0;
    while ((std::uint64_t(1) << bits) < v) bits++;
    return bits;
}

// count pairs drawn, each marked unless it was, by blocks of the grid: the
// bits drawn counted by block, the same draws again put in scratch by
// block, then marked block after block while each is in the cache.  The
// pairs marked are those one by one would mark; returns how many.
// draw_place draws one pair and gives its bit.
template <typename DrawPlace>
static std::uint64_t mark_by_blocks(SeededRandom& random, DrawPlace draw_place, std::uint64_t* grid,
                                    std::uint64_t words, std::uint64_t count, std::uint64_t* scratch) {
    const int block_bits = 6 + std::max(least_block_word_bits, bits_for(words) - most_block_count_bits);
    const std::uint64_t blocks = ((words * 64 - 1) >> block_bits) + 1;
    for (std::uint64_t b = 0; b <= blocks; b++) block_start[b] = 0;
    SeededRandom drawing = random;  // its own copy, which stays in a register
    for (std::uint64_t t = 0; t < count; t++) block_start[(draw_place(drawing) >> block_bits) + 1]++;
    for (std::uint64_t b = 0; b < blocks; b++) block_start[b + 1] += block_start[b];
    drawing = random;
    for (std::uint64_t t = 0; t < count; t++) {
        const std::uint64_t bit = draw_place(drawing);
        scratch[block_start[bit >> block_bits]++] = bit;
    }
    random = drawing;
    std::uint64_t marked = 0;
    for (std::uint64_t t = 0; t < count; t++) {
        const std::uint64_t bit = scratch[t];
        const std::uint64_t word = grid[bit / 64], mask = std::uint64_t(1) << (bit % 64);
        marked += (word & mask) == 0;
        grid[bit / 64] = word | mask;
    }
    return marked;
}

// count pairs not yet marked in a grid of words words, each drawn until
// it is one, then marked: by blocks while they are at least as many as
// the words of a grid too large for the cache (one round draws as many as
// are still wanted, so that no draw is made that one by one would not
// make), the rest one by one.  scratch holds count words.
template <typename DrawPlace>
static void mark_fresh(SeededRandom& random, DrawPlace draw_place, std::uint64_t* grid, std::uint64_t words,
                       std::uint64_t count, std::uint64_t* scratch) {
    if (words > grid_words_in_cache)
        while (count >= words) count -= mark_by_blocks(random, draw_place, grid, words, count, scratch);
    for (std::uint64_t t = 0; t < count; t++) {
        std::uint64_t bit;
        do bit = draw_place(random);
        while (marked_in_grid(grid, bit));
        grid[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
}

// The pairs of row i at the set bits of a word of the grid, j = base_j +
// the bit, to keys[out ..]; returns the new end.  The first two are
// written whatever the word holds, the end moved on past each that is
// there, while there is room below limit: in the grid of the test's own
// pairs a word has one set bit or none about as often, and a branch on
// which would be taken at random.
static std::uint64_t put_row_bits(PairKey* keys, std::uint64_t out, std::uint64_t limit, std::uint64_t bits,
                                  std::uint32_t i, std::uint64_t base_j) {
    auto pair_at = [&](std::uint64_t b) { return pair_key(i, std::uint32_t(base_j + std::uint64_t(std::countr_zero(b)))); };
    if (out + 2 <= limit) {
        keys[out] = pair_at(bits);
        out += bits != 0;
        bits &= bits - 1;
        keys[out] = pair_at(bits);
        out += bits != 0;
        bits &= bits - 1;
    }
    for (; bits != 0; bits &= bits - 1) keys[out++] = pair_at(bits);
    return out;
}

// The pairs of the rules whose bits are marked, or where not kept those
// unmarked, to keys[0 .. m-1] in order of i and then j, a word at a time.
static void scan_grid(const PairRules& rules, const std::uint64_t* grid, bool marked_are_kept, PairKey* keys,
                      std::uint64_t m) {
    const std::uint32_t n = rules.n;
    const std::uint64_t flip = marked_are_kept ? 0 : ~std::uint64_t(0);
    std::uint64_t out = 0;
    for (std::uint32_t i = 0; i < n; i++) {
        const std::uint64_t row = std::uint64_t(i) * n;
        const std::uint64_t from = row + (!rules.unordered ? 0 : rules.no_self ? i + 1 : i), to = row + n;
        // The one bit of the row's span that is no pair, where there is one.
        const std::uint64_t self = rules.no_self && !rules.unordered ? row + i : ~std::uint64_t(0);
        for (std::uint64_t w = from / 64; w * 64 < to; w++) {
            const std::uint64_t base = w * 64;
            std::uint64_t bits = grid[w] ^ flip;
            if (from > base) bits &= ~std::uint64_t(0) << (from - base);
            if (to < base + 64) bits &= (std::uint64_t(1) << (to - base)) - 1;
            if (self / 64 == w) bits &= ~(std::uint64_t(1) << (self % 64));
            out = put_row_bits(keys, out, m, bits, i, base - row);
        }
    }
}

static void draw_in_grid(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                         std::uint64_t m, std::uint64_t* grid) {
    const std::uint32_t n = rules.n;
    for (std::uint64_t w = 0; w < grid_words(n); w++) grid[w] = 0;
    for (std::uint64_t k = 0; k < fixed; k++) {
        std::uint64_t bit = place_of(n, keys[k]);
        grid[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    const std::uint64_t wanted = m - fixed;
    const std::uint64_t free = distinct_pairs(rules) - fixed;
    // The marked pairs are the test's, or, when more than half of the free
    // ones are wanted, those left out of it (the fixed ones unmarked again).
    // Either way fewer are marked than the keys past the fixed ones, which
    // hold the draws meanwhile.
    const bool marked_are_kept = 2 * wanted <= free;
    auto draw_place = [&rules](SeededRandom& source) { return place_of(rules.n, draw_pair(source, rules)); };
    if (marked_are_kept) {
        mark_fresh(random, draw_place, grid, grid_words(n), wanted, keys + fixed);
    } else {
        mark_fresh(random, draw_place, grid, grid_words(n), free - wanted, keys + fixed);
        for (std::uint64_t k = 0; k < fixed; k++) {
            std::uint64_t bit = place_of(n, keys[k]);
            grid[bit / 64] &= ~(std::uint64_t(1) << (bit % 64));
        }
    }
    scan_grid(rules, grid, marked_are_kept, keys, m);
}

// ---- buckets of mixed keys, the repeats drawn again ------------------------

// The keys, mixed, go to buckets by their top bits, about keys_a_bucket to
// a bucket, so that a bucket's repeats are found in a table of its own that
// stays in the cache: twice a bucket's keys, at most seen_slots.  A bucket
// too large for it (no seed makes one by chance) is sorted instead.
static constexpr std::uint64_t keys_a_bucket = 16384;
static constexpr int most_bucket_bits = 16;
static constexpr int seen_bits = 17;
static constexpr std::uint64_t most_in_table = std::uint64_t(1) << (seen_bits - 1);
static std::uint64_t bucket_start[(std::uint64_t(1) << most_bucket_bits) + 1];
static std::uint64_t seen[std::uint64_t(1) << seen_bits];

static int bucket_bits_for(std::uint64_t m) {
    int bits = 0;
    while (bits < most_bucket_bits && (std::uint64_t(1) << bits) * keys_a_bucket < m) bits++;
    return bits;
}

static std::uint64_t bucket_of(int bits, std::uint64_t word) { return bits == 0 ? 0 : word >> (64 - bits); }

// The words of one bucket: each slot from the word's bits below the
// bucket's, or the next free one on; empty is the mixing of no pair.
struct SeenTable {
    std::uint64_t mask;
    int shift;
    std::uint64_t empty;
};

static SeenTable seen_start(std::uint64_t count, int bucket_bits, std::uint64_t empty) {
    int bits = 1;
    while ((std::uint64_t(1) << bits) < 2 * count) bits++;
    const std::uint64_t slots = std::uint64_t(1) << bits;
    for (std::uint64_t s = 0; s < slots; s++) seen[s] = empty;
    return {slots - 1, 64 - bucket_bits - bits, empty};
}

// True when word was in the table; else it is put in.
static bool seen_before(const SeenTable& t, std::uint64_t word) {
    std::uint64_t slot = (word >> t.shift) & t.mask;
    for (; seen[slot] != t.empty; slot = (slot + 1) & t.mask)
        if (seen[slot] == word) return true;
    seen[slot] = word;
    return false;
}

// A mixed word's pair as it is written: unmixed, and where turned, turned
// by the word's lowest bit, a coin of its own that its bucket and its
// place in it do not tell.
struct Finish {
    Mixing mixing;
    std::uint64_t turn;  // 1 where turned, else 0
};

static PairKey finished(const Finish& f, std::uint64_t word) {
    const PairKey key = unmixed(f.mixing, word);
    return (word & f.turn) != 0 ? swapped(key) : key;
}

// The mixed word of a pair as written: turned ones lesser first again.
static std::uint64_t word_of(const Finish& f, PairKey key) {
    return mixed(f.mixing, f.turn != 0 && first_of(key) > second_of(key) ? swapped(key) : key);
}

// The mixed words keys[from .. to-1] without their repeats, the first of
// each kept, to keys[out ..] as written; returns the new end.  A bucket too
// large for the table is sorted first.
static std::uint64_t drop_repeats(PairKey* keys, std::uint64_t from, std::uint64_t to, std::uint64_t out,
                                  int bucket_bits, std::uint64_t empty, const Finish& f) {
    if (to - from > most_in_table) {
        std::sort(keys + from, keys + to);
        for (std::uint64_t k = from; k < to; k++)
            if (k == from || keys[k] != keys[k - 1]) keys[out++] = finished(f, keys[k]);
        return out;
    }
    const SeenTable t = seen_start(to - from, bucket_bits, empty);
    for (std::uint64_t k = from; k < to; k++)
        if (!seen_before(t, keys[k])) keys[out++] = finished(f, keys[k]);
    return out;
}

// Whether the pairs keys[from .. to-1], as written, hold the one of word:
// for a bucket too large for the table, which no seed makes by chance.
static bool in_bucket(const PairKey* keys, std::uint64_t from, std::uint64_t to, std::uint64_t word,
                      const Finish& f) {
    for (std::uint64_t k = from; k < to; k++)
        if (word_of(f, keys[k]) == word) return true;
    return false;
}

static void draw_bucketed(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                          std::uint64_t m, bool turned, PairKey* fixed_copy) {
    const Mixing mixing = draw_mixing(random);
    const Finish finish = {mixing, turned ? std::uint64_t(1) : 0};
    const std::uint64_t empty = mixed(mixing, ~std::uint64_t(0));  // no pair's: no index is 2^32 - 1
    const int bits = bucket_bits_for(m);
    const std::uint64_t buckets = std::uint64_t(1) << bits;

    // Each bucket's keys counted, then the same draws again, each key put in
    // its bucket; the fixed ones first, from a copy, where the buckets go.
    for (std::uint64_t k = 0; k < fixed; k++) fixed_copy[k] = mixed(mixing, keys[k]);
    for (std::uint64_t b = 0; b <= buckets; b++) bucket_start[b] = 0;
    for (std::uint64_t k = 0; k < fixed; k++) bucket_start[bucket_of(bits, fixed_copy[k]) + 1]++;
    SeededRandom drawing = random;  // its own copy, which stays in a register
    for (std::uint64_t k = fixed; k < m; k++) bucket_start[bucket_of(bits, mixed(mixing, draw_pair(drawing, rules))) + 1]++;
    for (std::uint64_t b = 0; b < buckets; b++) bucket_start[b + 1] += bucket_start[b];
    drawing = random;
    // bucket_start[b + 1] is where bucket b's next key goes, and ends as
    // its end.
    for (std::uint64_t k = 0; k < fixed; k++) {
        const std::uint64_t word = fixed_copy[k];
        keys[bucket_start[bucket_of(bits, word)]++] = word;
    }
    for (std::uint64_t k = fixed; k < m; k++) {
        const std::uint64_t word = mixed(mixing, draw_pair(drawing, rules));
        keys[bucket_start[bucket_of(bits, word)]++] = word;
    }
    random = drawing;
    for (std::uint64_t b = buckets; b > 0; b--) bucket_start[b] = bucket_start[b - 1];
    bucket_start[0] = 0;

    // Each bucket without its repeats, as written, moved down to close the
    // gaps, the fixed keys first of all; bucket_start then the new starts.
    std::uint64_t have = 0;
    for (std::uint64_t b = 0; b < buckets; b++) {
        const std::uint64_t from = bucket_start[b], to = bucket_start[b + 1];
        bucket_start[b] = have;
        have = drop_repeats(keys, from, to, have, bits, empty, finish);
    }
    bucket_start[buckets] = have;

    // The keys missing, drawn again, behind the buckets', mixed and sorted:
    // those in no bucket, among no key drawn again before and there once.
    // A bucket's pairs are mixed again for the look-up.
    const std::uint64_t redrawn = have;  // keys[redrawn .. have-1]: drawn again, sorted
    while (have < m) {
        PairKey* drawn = keys + have;
        const std::uint64_t count = m - have;
        for (std::uint64_t k = 0; k < count; k++) drawn[k] = mixed(mixing, draw_pair(random, rules));
        std::sort(drawn, drawn + count);
        std::uint64_t kept = 0;
        std::uint64_t at = redrawn;  // walks the keys drawn again before, as drawn does
        for (std::uint64_t k = 0; k < count;) {
            const std::uint64_t b = bucket_of(bits, drawn[k]);
            const std::uint64_t from = bucket_start[b], to = bucket_start[b + 1];
            const bool in_table = to - from <= most_in_table;  // else looked through
            SeenTable t = {};
            if (in_table) {
                t = seen_start(to - from, bits, empty);
                for (std::uint64_t e = from; e < to; e++) seen_before(t, word_of(finish, keys[e]));
            }
            std::uint64_t previous = empty;
            for (; k < count && bucket_of(bits, drawn[k]) == b; k++) {
                const std::uint64_t word = drawn[k];
                if (word == previous) continue;
                previous = word;
                while (at < have && keys[at] < word) at++;
                if (at < have && keys[at] == word) continue;
                if (in_table ? seen_before(t, word) : in_bucket(keys, from, to, word, finish)) continue;
                drawn[kept++] = word;
            }
        }
        have += kept;
        std::sort(keys + redrawn, keys + have);
    }
    for (std::uint64_t k = redrawn; k < m; k++) keys[k] = finished(finish, keys[k]);
}

// ---- buckets by place, for pairs wanted sorted ------------------------------

// Pairs wanted sorted go to buckets by their place, i * n + j, whose upper
// bits are the bucket's: the buckets come in order, each sorted while it
// is in the cache and its repeats dropped as it is, and no sort of the
// whole is left to do.  The draws are those of the buckets of mixed keys,
// the mixing's too, and so are the pairs: the first m distinct ones of
// the same draws.  seen is the sort's scratch, and a bucket too large for
// it (no seed makes one by chance) is sorted in place.

static std::uint64_t place_bucket(int shift, std::uint32_t n, PairKey key) {
    return shift >= 64 ? 0 : place_of(n, key) >> shift;
}

// Whether keys[from .. to-1], sorted, hold key.
static bool in_sorted(const PairKey* keys, std::uint64_t from, std::uint64_t to, PairKey key) {
    return std::binary_search(keys + from, keys + to, key);
}

// By any draw of pairs whose places, place_of(n, key), are dense below
// places: the pairs of the rules, and those of draw_distinct_across.
template <typename Draw>
static void draw_sorted_buckets_by(SeededRandom& random, Draw draw_one, std::uint32_t n, std::uint64_t places,
                                   PairKey* keys, std::uint64_t fixed, std::uint64_t m, PairKey* work) {
    draw_mixing(random);
    const int place_bits = std::bit_width(places - 1);
    const int bits = std::min(bucket_bits_for(m), place_bits);
    const int shift = bits == 0 ? 64 : place_bits - bits;  // a shift of 64: one bucket
    const std::uint64_t buckets = std::uint64_t(1) << bits;

    // As in buckets of mixed keys: counted, then the same draws placed.
    for (std::uint64_t k = 0; k < fixed; k++) work[k] = keys[k];
    for (std::uint64_t b = 0; b <= buckets; b++) bucket_start[b] = 0;
    for (std::uint64_t k = 0; k < fixed; k++) bucket_start[place_bucket(shift, n, work[k]) + 1]++;
    SeededRandom drawing = random;
    for (std::uint64_t k = fixed; k < m; k++) bucket_start[place_bucket(shift, n, draw_one(drawing)) + 1]++;
    for (std::uint64_t b = 0; b < buckets; b++) bucket_start[b + 1] += bucket_start[b];
    drawing = random;
    for (std::uint64_t k = 0; k < fixed; k++) keys[bucket_start[place_bucket(shift, n, work[k])]++] = work[k];
    for (std::uint64_t k = fixed; k < m; k++) {
        const PairKey key = draw_one(drawing);
        keys[bucket_start[place_bucket(shift, n, key)]++] = key;
    }
    random = drawing;
    for (std::uint64_t b = buckets; b > 0; b--) bucket_start[b] = bucket_start[b - 1];
    bucket_start[0] = 0;

    // Each bucket sorted, without its repeats, moved down to close the gaps.
    const int low_bits = bits == 0 ? place_bits : shift;
    std::uint64_t have = 0;
    for (std::uint64_t b = 0; b < buckets; b++) {
        const std::uint64_t from = bucket_start[b], to = bucket_start[b + 1];
        bucket_start[b] = have;
        if (to - from <= (std::uint64_t(1) << seen_bits)) sort_places(keys + from, seen, to - from, n, low_bits);
        else std::sort(keys + from, keys + to);
        for (std::uint64_t k = from; k < to; k++)
            if (k == from || keys[k] != keys[k - 1]) keys[have++] = keys[k];
    }
    bucket_start[buckets] = have;

    // The keys missing, drawn again behind the buckets' and kept sorted, as
    // in buckets of mixed keys; then the two runs merged from the back,
    // those drawn again by way of work.
    const std::uint64_t redrawn = have;
    const PairKey none = ~PairKey(0);  // no pair's: no index is 2^32 - 1
    while (have < m) {
        PairKey* drawn = keys + have;
        const std::uint64_t count = m - have;
        for (std::uint64_t k = 0; k < count; k++) drawn[k] = draw_one(random);
        std::sort(drawn, drawn + count);
        std::uint64_t kept = 0;
        std::uint64_t at = redrawn;
        PairKey previous = none;
        for (std::uint64_t k = 0; k < count; k++) {
            const PairKey key = drawn[k];
            if (key == previous) continue;
            previous = key;
            while (at < have && keys[at] < key) at++;
            if (at < have && keys[at] == key) continue;
            const std::uint64_t b = place_bucket(shift, n, key);
            if (in_sorted(keys, bucket_start[b], bucket_start[b + 1], key)) continue;
            drawn[kept++] = key;
        }
        have += kept;
        std::sort(keys + redrawn, keys + have);
    }
    std::copy(keys + redrawn, keys + m, work);
    std::uint64_t a = redrawn, r = m - redrawn, out = m;
    while (r > 0) keys[--out] = a > 0 && keys[a - 1] > work[r - 1] ? keys[--a] : work[--r];
}

static void draw_sorted_buckets(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                                std::uint64_t m, PairKey* work) {
    auto draw_one = [&rules](SeededRandom& source) { return draw_pair(source, rules); };
    draw_sorted_buckets_by(random, draw_one, rules.n, std::uint64_t(rules.n) * rules.n, keys, fixed, m, work);
}

void draw_distinct_pairs(SeededRandom& random, const PairRules& rules, PairKey* keys, std::uint64_t fixed,
                         std::uint64_t m, bool sorted, std::uint64_t* work) {
    if (in_grid(rules, m)) {
        draw_in_grid(random, rules, keys, fixed, m, work);
        if (!sorted) shuffle_keys(random, keys, m);
        if (!sorted && rules.unordered) turn_at_random(random, keys, m);
    } else if (sorted) {
        draw_sorted_buckets(random, rules, keys, fixed, m, work);
    } else {
        draw_bucketed(random, rules, keys, fixed, m, rules.unordered, work);
    }
}

// ---- pairs across two sides -----------------------------------------------
// Drawn in the rectangle of the pairs, (a, b) with b a right index from 0
// and a a left one, or under ordered, from left on, a right-first pair:
// place_of(right, key) is then dense below the rectangle's size.

std::uint64_t distinct_across(std::uint32_t left, std::uint32_t right, bool ordered) {
    return std::uint64_t(left) * right * (ordered ? 2 : 1);
}

namespace {

struct Across {
    std::uint32_t left;
    std::uint32_t right;
    bool ordered;
};

PairKey in_rectangle(const Across& s, PairKey key) {
    const std::uint32_t i = first_of(key), j = second_of(key);
    return i < s.left ? pair_key(i, j - s.left) : pair_key(s.left + j, i - s.left);
}

PairKey from_rectangle(const Across& s, PairKey key) {
    const std::uint32_t a = first_of(key), b = second_of(key);
    return a < s.left ? pair_key(a, s.left + b) : pair_key(s.left + b, a - s.left);
}

}  // namespace

void draw_distinct_across(SeededRandom& random, std::uint32_t left, std::uint32_t right, bool ordered,
                          PairKey* keys, std::uint64_t fixed, std::uint64_t m, std::uint64_t* work) {
    const Across sides = {left, right, ordered};
    const std::uint32_t rows = ordered ? 2 * left : left;
    const std::uint64_t places = distinct_across(left, right, ordered);
    auto draw_one = [rows, right](SeededRandom& source) {
        std::uint32_t a = 0, b = 0;
        below_unsigned_twice(source, rows, right, &a, &b);
        return pair_key(a, b);
    };
    for (std::uint64_t k = 0; k < fixed; k++) keys[k] = in_rectangle(sides, keys[k]);
    const std::uint64_t words = (places + 63) / 64;
    if (words > m) {
        draw_sorted_buckets_by(random, draw_one, right, places, keys, fixed, m, work);
    } else {
        // As in the grid of the rules' pairs: the test's pairs marked (by
        // blocks where the grid is larger than the cache), or past half of
        // the free ones those left out, the fixed unmarked again, the keys
        // past the fixed ones the blocks' scratch; then the rectangle read
        // in order of place.
        std::uint64_t* grid = work;
        for (std::uint64_t w = 0; w < words; w++) grid[w] = 0;
        for (std::uint64_t k = 0; k < fixed; k++) {
            const std::uint64_t bit = place_of(right, keys[k]);
            grid[bit / 64] |= std::uint64_t(1) << (bit % 64);
        }
        const std::uint64_t wanted = m - fixed, free = places - fixed;
        const bool marked_are_kept = 2 * wanted <= free;
        auto draw_place = [&draw_one, right](SeededRandom& source) { return place_of(right, draw_one(source)); };
        mark_fresh(random, draw_place, grid, words, marked_are_kept ? wanted : free - wanted, keys + fixed);
        if (!marked_are_kept)
            for (std::uint64_t k = 0; k < fixed; k++) {
                const std::uint64_t bit = place_of(right, keys[k]);
                grid[bit / 64] &= ~(std::uint64_t(1) << (bit % 64));
            }
        const std::uint64_t flip = marked_are_kept ? 0 : ~std::uint64_t(0);
        std::uint64_t out = 0;
        for (std::uint64_t w = 0; w < words && out < m; w++) {
            std::uint64_t bits = grid[w] ^ flip;
            if (w == words - 1 && places % 64 != 0) bits &= (std::uint64_t(1) << (places % 64)) - 1;
            for (; bits != 0; bits &= bits - 1) {
                const std::uint64_t place = w * 64 + std::uint64_t(std::countr_zero(bits));
                keys[out++] = pair_key(std::uint32_t(place / right), std::uint32_t(place % right));
            }
        }
    }
    for (std::uint64_t k = 0; k < m; k++) keys[k] = from_rectangle(sides, keys[k]);
}

}  // namespace kit
