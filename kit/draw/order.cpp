#include "kit/draw/order.h"

namespace kit {

namespace {

// Fisher-Yates from the last place down, each swapped with one of those up
// to it (below(k + 1)).  The places to swap with are drawn a few steps
// ahead, and their items fetched meanwhile: they stand anywhere in a table
// of many megabytes, and one load after another each waiting for memory
// would take most of the time.  The draws are the same, in the same order.
template <typename Item>
void shuffle(SeededRandom& random, Item* items, std::uint64_t count) {
    constexpr std::uint64_t ahead = 16;  // a power of two
    std::uint32_t drawn[ahead];
    std::uint64_t next = count;  // the place whose draw comes next
    for (; next > 1 && count - next < ahead; next--) {
        drawn[next % ahead] = below_unsigned(random, std::uint32_t(next));
        __builtin_prefetch(items + drawn[next % ahead], 1);
    }
    for (std::uint64_t k = count; k > 1; k--) {
        std::uint32_t other = drawn[k % ahead];
        if (next > 1) {
            drawn[next % ahead] = below_unsigned(random, std::uint32_t(next));
            __builtin_prefetch(items + drawn[next % ahead], 1);
            next--;
        }
        const Item kept = items[k - 1];
        items[k - 1] = items[other];
        items[other] = kept;
    }
}

}  // namespace

void draw_labels(SeededRandom& random, std::uint32_t* labels, std::uint32_t n) {
    for (std::uint32_t k = 0; k < n; k++) labels[k] = k + 1;
    shuffle(random, labels, n);
}

void shuffle_keys(SeededRandom& random, PairKey* keys, std::uint64_t count) { shuffle(random, keys, count); }

void turn_at_random(SeededRandom& random, PairKey* keys, std::uint64_t count) {
    for (std::uint64_t k = 0; k < count; k++)
        if (below_unsigned(random, 2) != 0) keys[k] = swapped(keys[k]);
}

}  // namespace kit
