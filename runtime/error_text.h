// The system's own words for an error number.
#pragma once

namespace rt {

// The system's own text for an error number, into buffer.
const char* sys_error_text(int code, char* buffer, int size);

}  // namespace rt
