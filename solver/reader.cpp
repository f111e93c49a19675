#include "reader.h"
#include "runtime/files.h"

namespace solver {

static constexpr int not_a_number = 106;

// Sixteen bytes side by side: compared with sixteen line feeds at once,
// each lane gives 0 or all ones.
typedef unsigned char Lanes __attribute__((vector_size(16)));

// The sum of the eight bytes of x: pairs of bytes added into 16-bit lanes,
// and those added up into the top lane by one multiplication with 1 in
// every lane.
static std::uint64_t add_bytes(std::uint64_t x) {
    constexpr std::uint64_t each_lane = ~std::uint64_t(0) / 0xFFFF;
    x = (x & rt::low_bytes) + ((x >> 8) & rt::low_bytes);
    return (x * each_lane) >> 48;
}

// The line feeds in [p, end): sixteen bytes at a time, the rest one by one.
// Subtracting a comparison's all ones counts up a lane; after 255 steps at
// most, before a lane can wrap, the lanes are added up.
static std::int64_t count_line_feeds(const unsigned char* p, const unsigned char* end) {
    const Lanes feeds = Lanes{} + '\n';
    std::int64_t count = 0;
    while (end - p >= 16) {
        const unsigned char* stop = p + 16 * (end - p >= 16 * 255 ? 255 : (end - p) / 16);
        Lanes sum = {};
#pragma GCC unroll 4
        for (; p != stop; p += 16) {
            Lanes bytes;
            std::memcpy(&bytes, p, 16);
            sum -= Lanes(bytes == feeds);
        }
        std::uint64_t halves[2];
        std::memcpy(halves, &sum, 16);
        count += std::int64_t(add_bytes(halves[0]) + add_bytes(halves[1]));
    }
    for (; p != end; p++) count += *p == '\n';
    return count;
}

std::int64_t line_of(Reader& in, int offset) {
    const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
    in.line += count_line_feeds(block + in.counted, block + offset);
    in.counted = offset;
    return in.line;
}

// The bytes of a new block end at its first Ctrl-Z, and nothing is read
// after it; the end mark goes behind what is left.
static void take_block(Reader& in, int got) {
    if (const void* end = std::memchr(in.buffer, end_of_file_byte, size_t(got))) {
        got = int(static_cast<const char*>(end) - in.buffer);
        in.ended = true;
    }
    in.next = 0;
    in.counted = 0;
    in.fill = got;
    in.buffer[got] = char(end_mark);
}

static void start(Reader& in, rt::Handle handle, char* buffer, int capacity, int size) {
    in.handle = handle;
    in.buffer = buffer;
    in.capacity = capacity;
    in.ended = handle < 0;  // bytes in memory are all there is
    in.line = 1;
    in.offset = 0;
    take_block(in, size);
}

void reader_start(Reader& in, rt::Handle handle, char* buffer, int capacity) {
    start(in, handle, buffer, capacity, 0);  // empty: the first read fetches a block
}

void reader_start_memory(Reader& in, char* bytes, int size) { start(in, -1, bytes, size, size); }

// The next block into the buffer; an empty one is the end of the file.
static int next_block(Reader& in) {
    line_of(in, in.fill);  // every line feed of the block into line
    in.offset += in.fill;
    take_block(in, 0);  // nothing, should the read fail
    int got = 0;
    int error = rt::sys_read(in.handle, in.buffer, in.capacity, &got);
    if (error != 0) return error;
    if (got == 0) in.ended = true;
    take_block(in, got);
    return 0;
}

int read_number_slowly(Reader& in, Number& number) {
    // Separators up to the next block with a number, or the end.
    while (in.next == in.fill) {
        if (in.ended) {
            number = {0, line_of(in, in.next), true, false, in.run, 0};
            return 0;
        }
        int error = next_block(in);
        if (error != 0) return error;
        const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
        in.next = int(skip_separators(block) - block);
    }
    const std::int64_t line = line_of(in, in.next);
    const bool first = in.offset + in.next == 0;

    // Everything else a character at a time: a sign, a prefix, a long or a
    // broken number, a number across the block boundary, the rest of a run
    // longer than a number.
    int length = 0;
    for (;;) {
        if (in.next == in.fill) {
            if (in.ended) break;
            int error = next_block(in);
            if (error != 0) return error;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(in.buffer[in.next]);
        if (c <= last_separator || length == max_number_length) break;
        in.run[length++] = char(c);
        in.next++;
    }
    number = {0, line, false, first, in.run, length};
    if (convert_number(in.run, length, &number.value) != Conversion::number) return not_a_number;
    return 0;
}

Conversion convert_number(const char* text, int length, std::int32_t* value) {
    int i = 0;
    bool negative = false;
    std::uint64_t base = 10;
    if (length >= 1 && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    } else if (length >= 1 && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        base = 16;
        i = 1;
    } else if (length >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i == length) return Conversion::not_a_number;  // nothing, or a sign or prefix alone

    // Hexadecimal takes all 32 bits; a negative decimal reaches 2^31.  Past
    // the limit the digits are still looked at: a stray character makes it
    // no number at all.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    bool too_large = false;
    for (; i < length; i++) {
        unsigned c = static_cast<unsigned char>(text[i]);
        unsigned lower = c | 0x20;
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && lower >= 'a' && lower <= 'f')
            digit = lower - 'a' + 10;
        else
            return Conversion::not_a_number;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) {
            too_large = true;
            magnitude = limit;  // stays within 64 bits whatever follows
        }
    }
    if (too_large) return Conversion::out_of_32_bits;
    std::uint32_t bits = std::uint32_t(magnitude);
    *value = std::int32_t(negative ? 0u - bits : bits);
    return Conversion::number;
}

}  // namespace solver
