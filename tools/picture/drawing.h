// The picture of a valid pair-list test, drawn from the bins its check
// filled: an SVG image, its bytes the same for the same test everywhere.
// pairlist_picture writes it for each file it is given, pairlist_package
// beside each test of a package.
#pragma once

#include "check/check.h"
#include "tools/picture/case_bins.h"
#include "tools/picture/picture_bins.h"

#include "runtime/output.h"

namespace validator {

// The bins per axis the picture draws at most: cells of a pixel at most.
inline constexpr std::int32_t picture_max_side = 512;

// The room the bins of one picture take, the caller's (about 1 MiB), and
// the bins over it that a check fills.
struct PictureRoom {
    std::uint32_t pairs[picture_max_side * picture_max_side];
    std::uint32_t self_pairs[picture_max_side];
    std::int32_t lightest[2][picture_max_side];
    std::int32_t heaviest[2][picture_max_side];
};
inline PictureBins bins_in(PictureRoom& room, bool unordered) {
    std::int32_t* lightest[2] = {room.lightest[0], room.lightest[1]};
    std::int32_t* heaviest[2] = {room.heaviest[0], room.heaviest[1]};
    return PictureBins(room.pairs, room.self_pairs, lightest, heaviest, picture_max_side, unordered);
}

// The whole picture of the test NAME (its title, and the text over its
// matrix) into out, with a strip for each weight row it has (rows of
// them), the distribution of the degrees under the matrix and, with a
// pair weight (pair_weight), that of the pair weights; out's error tells
// whether it was written.
void draw_picture(rt::Output& out, const char* name, const Tally& tally, const PictureBins& bins, int rows,
                  bool pair_weight);

// The picture of a file of several tests: its T and sums over the whole
// file (tally), then the tests the bins hold side by side, each a small
// matrix under its number, N and M, and a line saying how many of the T
// are left out.
void draw_cases_picture(rt::Output& out, const char* name, const Tally& tally, const CaseBins& bins);

}  // namespace validator
