#include "reader.h"

static constexpr int not_a_number = 106;

void reader_start(Reader& in, rt::Handle handle, char* buffer, int capacity) {
    in.handle = handle;
    in.buffer = buffer;
    in.capacity = capacity;
    in.fill = 0;
    in.next = 0;
    in.ended = false;
    in.line = 1;
    buffer[0] = char(end_of_file_byte);  // empty: the first read fetches a block
}

void reader_start_memory(Reader& in, char* bytes, int size) {
    char first = bytes[0];  // the end mark of an empty block goes there
    reader_start(in, -1, bytes, size);
    bytes[0] = first;
    in.fill = size;
    bytes[size] = char(end_of_file_byte);
}

// The next block into the buffer, behind an end mark; an empty block is the
// end of the file.
static int next_block(Reader& in) {
    in.next = 0;
    in.fill = 0;
    in.buffer[0] = char(end_of_file_byte);
    if (in.handle < 0) {
        in.ended = true;
        return 0;
    }
    int got = 0;
    int error = rt::sys_read(in.handle, in.buffer, in.capacity, &got);
    if (error != 0) return error;
    in.fill = got;
    in.buffer[got] = char(end_of_file_byte);
    if (got == 0) in.ended = true;
    return 0;
}

int read_number_slowly(Reader& in, Number& number, int start) {
    in.next = start;
    for (;;) {  // separators up to the next block with a number, or the end
        const unsigned char* block = reinterpret_cast<const unsigned char*>(in.buffer);
        const unsigned char* p = skip_separators(block + in.next, in.line);
        in.next = int(p - block);
        if (*p != end_of_file_byte) break;
        if (in.next < in.fill) in.ended = true;  // a Ctrl-Z of the text itself
        if (in.ended) {
            number = {0, in.line, true, in.run, 0};
            return 0;
        }
        int error = next_block(in);
        if (error != 0) return error;
    }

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
        if (c <= 32 || length == max_number_length) break;
        in.run[length++] = char(c);
        in.next++;
    }
    number = {0, in.line, false, in.run, length};
    if (!convert_number(in.run, length, &number.value)) return not_a_number;
    return 0;
}

bool convert_number(const char* text, int length, std::int32_t* value) {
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
    if (i == length) return false;  // nothing, or a sign or prefix alone

    // Hexadecimal takes all 32 bits; a negative decimal reaches 2^31.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; i < length; i++) {
        unsigned c = static_cast<unsigned char>(text[i]);
        unsigned lower = c | 0x20;
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && lower >= 'a' && lower <= 'f')
            digit = lower - 'a' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return false;
    }
    std::uint32_t bits = std::uint32_t(magnitude);
    *value = std::int32_t(negative ? 0u - bits : bits);
    return true;
}
