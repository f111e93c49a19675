// The random pair programs: the build makes one of every row
// `inline constexpr RandomTest NAME {...};` below, from main.cpp with
// RANDOM_TEST naming its row; its test is NAME.txt in the test set.
#pragma once

#include "random_pairs.h"

//                                      N    M        V  seed
inline constexpr RandomTest random_n2  { 2,  20,       2, 4};
inline constexpr RandomTest random_n3  { 3,   5,      10, 2};
inline constexpr RandomTest random_n10 {10,  15,    1000, 3};
inline constexpr RandomTest random_n13 {13, 777,     249, 6};
inline constexpr RandomTest random_n20 {20, 500, 1000000, 5};
