// The exchange: everything is written into a staging folder of its own
// inside the problem folder, which takes the place of the old parts only
// when all of it is written; a failure before or during the exchange
// leaves the folder as it was.
#pragma once

#include "validator/package/writing.h"

namespace package {

// The staging folder, made inside the problem folder: PROBLEM_DIR/
// .pairlist_package.PID.COUNT.tmp.  From here on a failure removes it.
Path begin_staging(const char* folder);

// A part of the package staged, and the place it takes.  An old one in
// that place is moved into the staging folder as aside first, and goes
// with it; a part without aside is placed only where nothing is.
struct Part {
    Path staged;
    Path place;
    const char* aside;
};

// The parts into their places, in order, input_validators/ made first
// where it is not; any failure moves everything back.  The staging
// folder, the old parts in it, is removed at the end.
void put_in_place(const Path& validators, const Part* parts, int count);

}  // namespace package
