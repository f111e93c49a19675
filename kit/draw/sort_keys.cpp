#include "kit/draw/sort_keys.h"

#include <algorithm>

namespace kit {

// Up to 2^20 buckets, about eight keys each: the table of where each ends
// is 4 MiB, fixed, and the buckets are sorted by insertion.
static constexpr int most_bucket_bits = 20;
static constexpr std::uint64_t keys_a_bucket = 8;
static std::uint32_t bucket_end[(std::uint32_t(1) << most_bucket_bits) + 1];

static void insertion_sort(PairKey* keys, std::uint64_t count) {
    for (std::uint64_t k = 1; k < count; k++) {
        PairKey key = keys[k];
        std::uint64_t at = k;
        for (; at > 0 && keys[at - 1] > key; at--) keys[at] = keys[at - 1];
        keys[at] = key;
    }
}

// A bucket of many keys (a seed can make some buckets large) by a sort
// whose time grows as count log count.
static void sort_bucket(PairKey* keys, std::uint64_t count) {
    if (count <= 32) insertion_sort(keys, count);
    else std::sort(keys, keys + count);
}

static int bit_width(std::uint64_t v) {
    int bits = 0;
    for (; v != 0; v >>= 1) bits++;
    return bits;
}

void sort_keys(PairKey* keys, PairKey* scratch, std::uint64_t count, std::uint32_t n) {
    if (count < 4 * keys_a_bucket) {
        sort_bucket(keys, count);
        return;
    }
    const int index_bits = bit_width(n - 1);
    int bucket_bits = bit_width(count / keys_a_bucket) - 1;
    bucket_bits = std::min(bucket_bits, std::min(index_bits, most_bucket_bits));
    const int shift = index_bits - bucket_bits;
    const std::uint32_t buckets = ((n - 1) >> shift) + 1;

    // bucket_end[b + 1] counts bucket b; summed, bucket_end[b] is where it
    // starts, and after the scatter where it ends.
    for (std::uint32_t b = 0; b <= buckets; b++) bucket_end[b] = 0;
    for (std::uint64_t k = 0; k < count; k++) bucket_end[(first_of(keys[k]) >> shift) + 1]++;
    for (std::uint32_t b = 0; b < buckets; b++) bucket_end[b + 1] += bucket_end[b];
    for (std::uint64_t k = 0; k < count; k++) scratch[bucket_end[first_of(keys[k]) >> shift]++] = keys[k];

    std::uint64_t start = 0;
    for (std::uint32_t b = 0; b < buckets; b++) {
        const std::uint64_t end = bucket_end[b];
        std::copy(scratch + start, scratch + end, keys + start);
        sort_bucket(keys + start, end - start);
        start = end;
    }
}

}  // namespace kit
