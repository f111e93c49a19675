#include "kit/draw/sort_keys.h"

#include <algorithm>

namespace kit {

// Two rounds of buckets by the upper bits of the pair, i's bits above j's,
// each bucket of the first round small enough to stay in the cache while
// it is split again, and the buckets of the second about eight keys each,
// sorted by insertion.  The first round's buckets are few, so that its
// writes go out in runs.  The bits are the pair's and not i's alone, so
// that a test of many pairs a row still ends in small buckets.
static constexpr int first_round_bits = 10;
static constexpr int most_second_round_bits = 12;
static constexpr std::uint64_t keys_a_bucket = 8;
static std::uint32_t first_end[(1 << first_round_bits) + 1];
static std::uint32_t second_end[(1 << most_second_round_bits) + 1];

static void insertion_sort(PairKey* keys, std::uint64_t count) {
    for (std::uint64_t k = 1; k < count; k++) {
        PairKey key = keys[k];
        std::uint64_t at = k;
        for (; at > 0 && keys[at - 1] > key; at--) keys[at] = keys[at - 1];
        keys[at] = key;
    }
}

// A bucket of many keys (a seed can make some large) by a sort whose time
// grows as count log count.
static void sort_bucket(PairKey* keys, std::uint64_t count) {
    if (count <= 32) insertion_sort(keys, count);
    else std::sort(keys, keys + count);
}

static int bit_width(std::uint64_t v) {
    int bits = 0;
    for (; v != 0; v >>= 1) bits++;
    return bits;
}

// from[0 .. count-1] into to[0 .. count-1] by bucket (bits >> shift) &
// mask, ends[b] then the end of bucket b.
static void split(const PairKey* from, PairKey* to, std::uint64_t count, std::uint32_t n, int shift, std::uint32_t mask,
                  std::uint32_t* ends) {
    for (std::uint32_t e = 0; e <= mask + 1; e++) ends[e] = 0;
    for (std::uint64_t k = 0; k < count; k++) ends[((place_of(n, from[k]) >> shift) & mask) + 1]++;
    for (std::uint32_t e = 0; e <= mask; e++) ends[e + 1] += ends[e];
    for (std::uint64_t k = 0; k < count; k++) to[ends[(place_of(n, from[k]) >> shift) & mask]++] = from[k];
}

void sort_keys(PairKey* keys, PairKey* scratch, std::uint64_t count, std::uint32_t n) {
    sort_places(keys, scratch, count, n, bit_width(std::uint64_t(n) * n - 1));
}

// The places fill their bits' range at least half, so that buckets by
// their upper bits have about as many keys as were meant.
void sort_places(PairKey* keys, PairKey* scratch, std::uint64_t count, std::uint32_t n, int pair_bits) {
    if (count < 4 * keys_a_bucket) {
        sort_bucket(keys, count);
        return;
    }
    const int first_bits = std::min(pair_bits, first_round_bits);
    const int first_shift = pair_bits - first_bits;
    const std::uint32_t first_mask = (std::uint32_t(1) << first_bits) - 1;
    split(keys, scratch, count, n, first_shift, first_mask, first_end);

    std::uint64_t start = 0;
    for (std::uint32_t f = 0; f <= first_mask; f++) {
        const std::uint64_t end = first_end[f];
        const std::uint64_t size = end - start;
        int second_bits = std::min(bit_width(size / keys_a_bucket), std::min(first_shift, most_second_round_bits));
        if (size < 4 * keys_a_bucket || second_bits == 0) {
            std::copy(scratch + start, scratch + end, keys + start);
            sort_bucket(keys + start, size);
        } else {
            const int shift = first_shift - second_bits;
            const std::uint32_t mask = (std::uint32_t(1) << second_bits) - 1;
            split(scratch + start, keys + start, size, n, shift, mask, second_end);
            std::uint64_t at = 0;
            for (std::uint32_t s = 0; s <= mask; s++) {
                sort_bucket(keys + start + at, second_end[s] - at);
                at = second_end[s];
            }
        }
        start = end;
    }
}

}  // namespace kit
