// The zip where the build has no zlib to deflate it with (a cross build
// whose system lacks zlib's static library): --zip is refused before
// anything is read, in one line, as any word this edition cannot do.
#include "tools/package/zip.h"

#include "runtime/options.h"

namespace package {

void refuse_bad_zip(const Settings& s, const char* const*, int) {
    if (s.zip != nullptr) rt::usage_error({"--zip: this edition was built without zlib, which writes the zip"});
}

void write_zip(const Settings&) {}

}  // namespace package
