// The block input's refill and the records of a fault, away from the
// reading loops: they come once a block or once a test.
#include "reading.h"
#include "runtime/files.h"

#include <cstring>

namespace validator {

namespace {
// Compared only with a fault at file offset 0; these bytes further on are reported by the first of
// them, like any other byte.
const unsigned char byte_order_mark_bytes[] = {0xEF, 0xBB, 0xBF};
}

// The caller must go on from the returned pointer, as p no longer points at the same byte after
// the move.
__attribute__((noinline)) const unsigned char* refill(Input& in, const unsigned char* p) {
    // The bytes not yet taken can overlap the place they move to, hence memmove below.
    int fill = int(in.end - p);
    std::memmove(in.buffer, p, std::size_t(fill));
    // Worked out while p still matches the old base: with base 1000 and p at buffer + 600, the new
    // base is 1600.
    in.base = offset(in, p);
    in.end = in.buffer;
    // One read may bring fewer bytes than asked for, so only a read of 0 bytes counts as the
    // file's end.
    while (fill < lookahead && !in.ended) {
        int got = 0;
        int error = rt::sys_read(in.handle, reinterpret_cast<char*>(in.buffer) + fill, in.capacity - fill, &got);
        if (error != 0) {
            system_failure(in, Verdict::read_failed, error);
            return nullptr;
        }
        in.ended = got == 0;
        fill += got;
    }
    in.end = in.buffer + fill;
    // The loop leaves at least lookahead bytes unless the file ended, so this never falls before
    // the buffer. Once ended, ready() accepts every p up to end and reads no more.
    in.ahead = in.ended ? in.end : in.end - lookahead;
    // Fits even where fill equals capacity, as the buffer has lookahead bytes beyond it.
    std::memset(in.buffer + fill, 0, lookahead);
    return in.buffer;
}

bool system_failure(Input& in, Verdict failed, int error) {
    in.failed = failed;
    in.error = error;
    return false;
}

__attribute__((noinline)) bool record_fault(const Input& in, Finding& f, Fault fault, const unsigned char* at,
                                            std::uint64_t line, ValuePlace place) {
    f.fault = fault;
    f.field = place.field;
    if (place.field == Field::weight) {
        f.weight_row = place.row;
        f.weight_number = place.number;
    }
    f.line = line;
    f.column = offset(in, at) - in.line_start + 1;
    // Behind the last byte stand the zeros refill wrote, so the position, not the byte, tells the
    // file's end from a real zero byte.
    f.byte = at < in.end ? *at : end_of_file;
    if (offset(in, at) == 0 && in.end - at >= 3 && std::memcmp(at, byte_order_mark_bytes, 3) == 0)
        f.byte = byte_order_mark;
    return false;
}

__attribute__((noinline)) bool value_fault(const Input& in, Finding& f, const Place& at, Fault kind,
                                           ValuePlace place, std::int64_t low, std::int64_t high,
                                           std::uint64_t value) {
    record_fault(in, f, kind, at.p, at.line, place);
    f.low = low;
    f.high = high;
    f.above_int32 = value > std::uint64_t(largest_value);
    // A value too large is told by above_int32 alone; the 0 stored beside it is no reading.
    f.value = f.above_int32 ? 0 : std::int64_t(value);
    return false;
}

}  // namespace validator
