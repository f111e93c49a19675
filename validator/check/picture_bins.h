// The bins of a picture (PictureBins, check.h): where each pair line and
// each weight falls, gathered as the test is read.
#pragma once

#include "validator/check/check.h"

#include <cstring>

namespace validator {

// The bins a test with N = n uses, cleared: no pair lines, and weights
// that any weight replaces.
inline void bins_clear(PictureBins& bins, std::int32_t n) {
    bins.side = n < bins.max_side ? n : bins.max_side;
    const std::size_t side = std::size_t(bins.side);
    std::memset(bins.pairs, 0, side * side * sizeof bins.pairs[0]);
    std::memset(bins.self_pairs, 0, side * sizeof bins.self_pairs[0]);
    for (int row = 0; row < 2; row++) {
        for (std::size_t k = 0; k < side; k++) bins.lightest[row][k] = largest_value;
        std::memset(bins.heaviest[row], 0, side * sizeof bins.heaviest[row][0]);
    }
}

inline std::int64_t bin_of(const PictureBins& bins, std::int32_t n, std::int64_t k) {
    return bins.side == n ? k - 1 : (k - 1) * bins.side / n;
}

// Weight number k of its row (0 or 1), w.
inline void bin_weight(PictureBins& bins, std::int32_t n, int row, std::int64_t k, std::int32_t w) {
    const std::int64_t bin = bin_of(bins, n, k);
    std::int32_t& least = bins.lightest[row][bin];
    std::int32_t& greatest = bins.heaviest[row][bin];
    least = w < least ? w : least;
    greatest = w > greatest ? w : greatest;
}

inline void bin_pair(PictureBins& bins, std::int32_t n, std::int32_t i, std::int32_t j) {
    const std::int64_t row = bin_of(bins, n, i);
    bins.pairs[row * bins.side + bin_of(bins, n, j)]++;
    if (i == j) bins.self_pairs[row]++;
}

}  // namespace validator
