// Numbers as decimal text.
#include "runtime/decimal.h"

namespace rt {

int format_count(std::uint64_t v, char* out) {
    char digits[20];
    int count = 0;
    // The test comes last, so that 0 still gets its one digit; 305 is stored as 5, 0, 3.
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < count; i++) out[i] = digits[count - 1 - i];
    return count;
}

}  // namespace rt
