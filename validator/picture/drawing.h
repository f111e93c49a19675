// The picture of a valid pair-list test, drawn from the bins its check
// filled: an SVG image, its bytes the same for the same test everywhere.
// pairlist_picture writes it for each file it is given, pairlist_package
// beside each test of a package.
#pragma once

#include "validator/check/check.h"

#include "runtime/runtime.h"

namespace validator {

// The bins per axis the picture draws at most: cells of a pixel at most.
inline constexpr std::int32_t picture_max_side = 512;

// The whole picture of the test NAME (its title, and the text over its
// matrix) into out, with a strip for each weight row it has (rows of
// them); out's error tells whether it was written.
void draw_picture(rt::Output& out, const char* name, const Tally& tally, const PictureBins& bins, int rows);

}  // namespace validator
