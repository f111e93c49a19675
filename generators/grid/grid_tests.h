// The grid programs: the build makes one of every row
// `inline constexpr GridTest NAME {...};` below, from main.cpp with
// GRID_TEST naming its row; its test is NAME.txt in the test set.
#pragma once

#include "grid_pattern.h"

using enum PatternKind;
using enum RowFill;

//                                            N  pattern       k  row fill     seed
inline constexpr GridTest stair100_ones     {100, staircase,    0, ones,           0};
inline constexpr GridTest stair100_random   {100, staircase,    0, random,        32};
inline constexpr GridTest stair96_random    { 96, staircase,    0, random,        34};
inline constexpr GridTest band1_alternating {100, cyclic_band,  1, alternating,    0};
inline constexpr GridTest band2_random      {100, cyclic_band,  2, random,        47};
inline constexpr GridTest band1_parity      {100, cyclic_band,  1, parity,         0};
inline constexpr GridTest band17_cycle17    {100, cyclic_band, 17, cycle17,        0};
inline constexpr GridTest band17_random     {100, cyclic_band, 17, random,        46};
inline constexpr GridTest band5_random      {100, cyclic_band,  5, random,        51};
inline constexpr GridTest band3_random      {100, cyclic_band,  3, random,        49};
