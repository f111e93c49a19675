// The bins of a picture: where each pair line and each weight of a test
// falls, gathered as the check reads it, the picture's watcher (Watcher,
// check.h).  Each axis has side = min(N, max_side) bins, index k (1 .. N)
// in bin (k - 1) * side / N.  Under --unordered a pair i j, i != j, falls
// in its mirror's bin too, so that the matrix of a graph is symmetric.
// Beside the bins, the degree of every index (4 bytes an index, the one
// memory of the picture that grows with the test, taken from the system
// here) and the pair weights by powers of two.
#pragma once

#include "check/check.h"
#include "runtime/memory.h"

#include <bit>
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
    bool unordered;             // i j and j i are one pair: each drawn in both triangles
    // The pair lines at each index, i i counting twice: N counts from the
    // system (a degree is at most 2 M < 2^32).
    std::uint32_t* degrees = nullptr;
    std::uint64_t degrees_bytes = 0;
    // The pair weights by powers of two: bin 0 for weight 0, bin b for
    // 2^(b-1) .. 2^b - 1.
    static constexpr int pair_weight_bins = 33;
    std::uint64_t pair_weights[pair_weight_bins] = {};

    PictureBins(std::uint32_t* pairs_room, std::uint32_t* self_pairs_room, std::int32_t* lightest_rooms[2],
                std::int32_t* heaviest_rooms[2], std::int32_t most_side, bool unordered_pairs)
        : pairs(pairs_room), self_pairs(self_pairs_room), lightest{lightest_rooms[0], lightest_rooms[1]},
          heaviest{heaviest_rooms[0], heaviest_rooms[1]}, max_side(most_side), side(0), n(0),
          unordered(unordered_pairs) {}
    PictureBins(const PictureBins&) = delete;
    PictureBins& operator=(const PictureBins&) = delete;
    ~PictureBins() { release_degrees(); }

    void release_degrees() {
        if (degrees != nullptr) rt::sys_release(degrees, degrees_bytes);
        degrees = nullptr;
        degrees_bytes = 0;
    }

    // The bins a test with N = n uses, cleared: no pair lines, and weights
    // that any weight replaces; and the degrees' memory, or the system's
    // error where it cannot be had.
    int start(std::int32_t test_n) override {
        release_degrees();
        void* memory = nullptr;
        const std::uint64_t bytes = std::uint64_t(test_n) * sizeof degrees[0];
        const int error = rt::sys_reserve(bytes, &memory);
        if (error != 0) return error;
        degrees = static_cast<std::uint32_t*>(memory);
        degrees_bytes = bytes;  // zeroed: pages a test with few pairs never touches
        std::memset(pair_weights, 0, sizeof pair_weights);
        n = test_n;
        side = n < max_side ? n : max_side;
        const std::size_t sides = std::size_t(side);
        std::memset(pairs, 0, sides * sides * sizeof pairs[0]);
        std::memset(self_pairs, 0, sides * sizeof self_pairs[0]);
        for (int row = 0; row < 2; row++) {
            for (std::size_t k = 0; k < sides; k++) lightest[row][k] = largest_value;
            std::memset(heaviest[row], 0, sides * sizeof heaviest[row][0]);
        }
        return 0;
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
        const std::int64_t column = bin_of(j);
        pairs[row * side + column]++;
        if (i == j) self_pairs[row]++;
        else if (unordered) pairs[column * side + row]++;
        degrees[i - 1]++;
        degrees[j - 1]++;
    }

    void pair_weight(std::int32_t w) override { pair_weights[std::bit_width(std::uint32_t(w))]++; }
};

}  // namespace validator
