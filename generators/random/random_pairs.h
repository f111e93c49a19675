// The random pair algorithm: both weight rows and every pair drawn from the
// seeded source, in a fixed order, and written as a pair-list test.
#pragma once

#include <cstdint>

// The most weights a row holds: N of a test is 1 ... 100.
inline constexpr std::int32_t max_random_size = 100;

struct RandomTest {
    std::int32_t size;          // N
    std::int32_t pairs;         // M
    std::int32_t weight_bound;  // V: weights lie in 1 ... V
    std::uint32_t seed;
};

void write_random_test(const RandomTest& test);
