#include "kit/draw/order.h"

namespace kit {

void draw_labels(SeededRandom& random, std::uint32_t* labels, std::uint32_t n) {
    for (std::uint32_t k = 0; k < n; k++) labels[k] = k + 1;
    for (std::uint32_t k = n; k > 1; k--) {
        std::uint32_t other = below_unsigned(random, k);
        std::uint32_t kept = labels[k - 1];
        labels[k - 1] = labels[other];
        labels[other] = kept;
    }
}

// The places to swap with are drawn a few steps ahead, and their keys
// fetched meanwhile: they stand anywhere in a table of many megabytes, and
// one load after another each waiting for memory would take most of the
// time.  The draws are the same, in the same order.
void shuffle_keys(SeededRandom& random, PairKey* keys, std::uint64_t count) {
    constexpr std::uint64_t ahead = 16;  // a power of two
    std::uint32_t drawn[ahead];
    std::uint64_t next = count;  // the place whose draw comes next
    for (; next > 1 && count - next < ahead; next--) {
        drawn[next % ahead] = below_unsigned(random, std::uint32_t(next));
        __builtin_prefetch(keys + drawn[next % ahead], 1);
    }
    for (std::uint64_t k = count; k > 1; k--) {
        std::uint32_t other = drawn[k % ahead];
        if (next > 1) {
            drawn[next % ahead] = below_unsigned(random, std::uint32_t(next));
            __builtin_prefetch(keys + drawn[next % ahead], 1);
            next--;
        }
        PairKey kept = keys[k - 1];
        keys[k - 1] = keys[other];
        keys[other] = kept;
    }
}

void turn_at_random(SeededRandom& random, PairKey* keys, std::uint64_t count) {
    for (std::uint64_t k = 0; k < count; k++)
        if (below_unsigned(random, 2) != 0) keys[k] = swapped(keys[k]);
}

}  // namespace kit
