// The bins of a picture: where each pair line and each weight of a test
// falls, gathered as the check reads it, the picture's watcher (Watcher,
// check.h).  Each axis has side = min(N, max_side) bins, index k (1 .. N)
// in bin (k - 1) * side / N.
#pragma once

#include "validator/check/check.h"

#include <cstring>

namespace validator {

// Over room the caller owns, which the bins clear for the part they use
// when a test's N is known.
struct PictureBins final : Watcher {
    std::uint32_t* pairs;       // max_side * max_side counts, row by row
    std::uint32_t* self_pairs;  // max_side counts: the pair lines with i = j in each diagonal bin
    std::int32_t* lightest[2];  // max_side for each weight row: the least weight in each bin
    std::int32_t* heaviest[2];  // max_side for each weight row: the greatest weight in each bin
    std::int32_t max_side;
    std::int32_t side;          // set at the start of a test
    std::int32_t n;

    PictureBins(std::uint32_t* pairs_room, std::uint32_t* self_pairs_room, std::int32_t* lightest_rooms[2],
                std::int32_t* heaviest_rooms[2], std::int32_t most_side)
        : pairs(pairs_room), self_pairs(self_pairs_room), lightest{lightest_rooms[0], lightest_rooms[1]},
          heaviest{heaviest_rooms[0], heaviest_rooms[1]}, max_side(most_side), side(0), n(0) {}

    // The bins a test with N = n uses, cleared: no pair lines, and weights
    // that any weight replaces.
    void start(std::int32_t test_n) override {
        n = test_n;
        side = n < max_side ? n : max_side;
        const std::size_t sides = std::size_t(side);
        std::memset(pairs, 0, sides * sides * sizeof pairs[0]);
        std::memset(self_pairs, 0, sides * sizeof self_pairs[0]);
        for (int row = 0; row < 2; row++) {
            for (std::size_t k = 0; k < sides; k++) lightest[row][k] = largest_value;
            std::memset(heaviest[row], 0, sides * sizeof heaviest[row][0]);
        }
    }

    std::int64_t bin_of(std::int64_t k) const { return side == n ? k - 1 : (k - 1) * side / n; }

    void weight(int row, std::int64_t k, std::int32_t w) override {
        const std::int64_t bin = bin_of(k);
        std::int32_t& least = lightest[row][bin];
        std::int32_t& greatest = heaviest[row][bin];
        least = w < least ? w : least;
        greatest = w > greatest ? w : greatest;
    }

    void pair(std::int32_t i, std::int32_t j) override {
        const std::int64_t row = bin_of(i);
        pairs[row * side + bin_of(j)]++;
        if (i == j) self_pairs[row]++;
    }
};

}  // namespace validator
