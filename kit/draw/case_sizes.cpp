#include "kit/draw/case_sizes.h"

namespace kit {

std::uint64_t most_cases(std::uint64_t most, std::int64_t bound, std::uint64_t least) {
    if (bound < 0 || least == 0) return most;
    const std::uint64_t fit = std::uint64_t(bound) / least;
    return fit < most ? fit : most;
}

CaseSum case_sum(std::int64_t bound, std::uint64_t least) {
    CaseSum sum = {};
    sum.bounded = bound >= 0;
    sum.left = bound >= 0 ? std::uint64_t(bound) : 0;
    sum.least = least;
    return sum;
}

static constexpr std::uint64_t unbounded = ~std::uint64_t(0);

std::uint64_t most_of_case(const CaseSum& sum, std::uint64_t cases) {
    if (!sum.bounded) return unbounded;
    const std::uint64_t kept = (cases - 1) * sum.least;  // within the bound: the request was settled so
    return sum.left - kept;
}

std::uint64_t draw_big_case(SeededRandom& random, CaseSizes sizes, std::uint64_t cases) {
    if (sizes != CaseSizes::one_big || cases < 2) return sizes == CaseSizes::one_big ? 0 : cases;
    return below_unsigned(random, std::uint32_t(cases));
}

// From low to high, both ends included; no draw for one value.  Sizes are
// counts of a test, below 2^31, so the width fits the source's range.
static std::uint64_t uniform(SeededRandom& random, std::uint64_t low, std::uint64_t high) {
    if (high <= low) return low;
    return low + below_unsigned(random, std::uint32_t(high - low + 1));
}

static std::uint64_t clamp(std::uint64_t v, std::uint64_t low, std::uint64_t high) {
    return v < low ? low : v > high ? high : v;
}

std::uint64_t draw_case_size(SeededRandom& random, CaseSizes sizes, CaseSum& sum, std::uint64_t cases, bool big,
                             std::uint64_t low, std::uint64_t high) {
    const std::uint64_t most = most_of_case(sum, cases);
    if (high > most) high = most;
    std::uint64_t size = low;
    switch (sizes) {
    case CaseSizes::spread:
        if (sum.bounded) {
            // Up to twice the even share, so that a case is the share on
            // average and the bound is about used up at the end.
            const std::uint64_t share = sum.left / cases;
            const std::uint64_t top = 2 * share > low ? 2 * share - low : low;
            size = uniform(random, low, top < high ? top : high);
        } else {
            size = uniform(random, low, high);
        }
        break;
    case CaseSizes::equal:
        if (sum.bounded) {
            size = clamp(sum.left / cases + (sum.left % cases != 0), low, high);
        } else {
            if (!sum.even_drawn) sum.even = uniform(random, low, high), sum.even_drawn = true;
            size = clamp(sum.even, low, high);
        }
        break;
    case CaseSizes::one_big:
        size = big ? high : low;
        break;
    }
    if (sum.bounded) sum.left -= size;
    return size;
}

}  // namespace kit
