// Any bytes as highways.in: the reader and the whole instance check against
// a plain model of the same rules written here, from memory and through a
// real descriptor in small blocks.  Whatever the bytes, the outcome is
// success, 239 or 106; on success the positions increase within the range
// and the chosen gap is the shortest candidate, the lowest on ties.
#include "solver/instance.h"
#include "fuzz_support.h"
#include "runtime/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace solver;

namespace {

// Indexed by point from 1, hence the extra element. The two runs fill separate arrays, so that the
// positions from memory are still there to compare when the block run ends.
std::int32_t positions[max_points + 1];
std::int32_t block_positions[max_points + 1];

// ---- the model: split first, convert each piece, then the algorithm ----

struct Piece {
    std::string text;
    std::int32_t line;
};

// Every byte up to 32 separates pieces, and byte 26 ends the input, whatever follows it. A piece
// holds at most 32 bytes: a run of 40 becomes two pieces, of 32 and 8, both on the same line.
std::vector<Piece> split(const std::uint8_t* data, size_t size) {
    std::vector<Piece> pieces;
    std::int32_t line = 1;
    size_t i = 0;
    while (i < size && data[i] != 26) {
        if (data[i] <= 32) {
            if (data[i] == '\n') line++;
            i++;
            continue;
        }
        Piece piece = {"", line};
        while (i < size && data[i] > 32 && piece.text.size() < 32) piece.text += char(data[i++]);
        pieces.push_back(piece);
    }
    return pieces;
}

bool is_decimal(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A number as it is written whose value does not fit is told apart from
// text that is no number.
Conversion model_convert(std::string s, std::int32_t* value) {
    // A hex prefix and a sign exclude each other: "-0x5" loses its sign, then fails as decimal at
    // the x. A bare "$", "0x" or "-" is left empty and is no number either.
    bool hex = false, negative = false;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.erase(0, 2);
    } else if (!s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X')) {
        hex = true;
        s.erase(0, 1);
    } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    if (s.empty()) return Conversion::not_a_number;
    for (char c : s)
        if (hex ? !is_hex(c) : !is_decimal(c)) return Conversion::not_a_number;
    // Leading zeros go first, so that the length test below counts only digits that matter; a text
    // of zeros alone becomes "0".
    size_t first = s.find_first_not_of('0');
    s = first == std::string::npos ? "0" : s.substr(first);
    // The length is bounded before the conversion, so std::stoll cannot overflow and throw. Ten
    // decimal digits may still be too large, as 4294967296 is; the range test below catches those.
    if (s.size() > (hex ? 8u : 10u)) return Conversion::out_of_32_bits;
    long long v = std::stoll(s, nullptr, hex ? 16 : 10);
    // Eight hex digits fill the 32 bits and wrap to a negative value: "$FFFFFFFF" is -1. Hex
    // therefore needs no range test.
    if (hex) {
        *value = std::int32_t(std::uint32_t(v));
        return Conversion::number;
    }
    // The sign is applied before the range test, so -2147483648 passes while 2147483648 does not.
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return Conversion::out_of_32_bits;
    *value = std::int32_t(v);
    return Conversion::number;
}

// The outcome the model expects, compared field by field with the real Check. While N is being
// read, and again on success, point is 0.
struct Model {
    int code;
    Fault fault;
    std::int32_t n;
    std::int32_t point;
    std::int32_t line;
    bool at_end;
    Conversion conversion;  // of the number at fault, for 106
    std::vector<std::int32_t> at;  // at[1 .. n]
};

// The order of the tests decides which fault is reported. A piece that does not convert, or a
// position that does not increase, is found while reading and wins over an earlier position above
// the range, which is looked for only once all are read.
Model model(const std::uint8_t* data, size_t size) {
    std::vector<Piece> pieces = split(data, size);
    size_t taken = 0;
    Model m = {};
    // The next number: false for a piece that does not convert.
    auto next = [&](std::int32_t* value) {
        // Past the last piece a number reads as 0 and counts as converted. A missing N thus fails
        // as count_out_of_range and a missing position as not_increasing, with at_end telling them
        // from a written 0.
        m.at_end = taken == pieces.size();
        if (m.at_end) {
            *value = 0;
            return true;
        }
        m.line = pieces[taken].line;
        m.conversion = model_convert(pieces[taken++].text, value);
        return m.conversion == Conversion::number;
    };
    std::int32_t n = 0;
    if (!next(&n)) return m.code = 106, m.fault = Fault::not_a_number, m;
    m.n = n;
    if (n < 1 || n > max_points) return m.code = 239, m.fault = Fault::count_out_of_range, m;
    // Point 1 is at 0 and is not in the file, so N is followed by N - 1 positions, read from point
    // 2 on.
    m.at.assign(size_t(n) + 1, 0);
    for (std::int32_t p = 2; p <= n; p++) {
        m.point = p;
        std::int32_t v = 0;
        if (!next(&v)) return m.code = 106, m.fault = Fault::not_a_number, m;
        if (v <= m.at[p - 1]) return m.code = 239, m.fault = Fault::not_increasing, m;
        m.at[p] = v;
    }
    for (std::int32_t p = 2; p <= n; p++) {
        if (m.at[p] > max_position) {
            m.point = p;
            m.at_end = false;
            // The line still stands at the last piece read, so it is set back to the one at fault.
            // With N as piece 0 and point 2 as piece 1, point p is piece p - 1.
            m.line = pieces[p - 1].line;  // N is piece 0
            return m.code = 239, m.fault = Fault::above_range, m;
        }
    }
    m.point = 0;
    return m;
}

// ---- the real check, from memory and from a descriptor in small blocks ----

int check_memory(const std::uint8_t* data, size_t size, Check& check) {
    std::vector<char> bytes(data, data + size);
    // The padding lies behind the data and is not part of the size given to the reader.
    bytes.resize(bytes.size() + reader_padding);
    Reader in = {};
    reader_start_memory(in, bytes.data(), int(size));
    return check_instance(in, positions, check);
}

int check_blocks(const std::uint8_t* data, size_t size, int capacity, Check& check) {
    int fd = memory_file("highways.in", data, size);
    std::vector<char> buffer(size_t(capacity) + reader_padding);
    Reader in = {};
    reader_start(in, fd, buffer.data(), capacity);
    int code = check_instance(in, block_positions, check);
    close(fd);
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    Check check = {};
    int code = check_memory(data, size, check);
    require(code == 0 || code == invalid_input || code == 106, "the outcome is success, 239 or 106");
    require(code == check.code, "the code returned is the code recorded");

    Model m = model(data, size);
    require(code == m.code, "the code is the model's");
    require(check.fault == m.fault, "the fault is the model's");
    // An N that does not convert leaves no value to compare, so 106 is left out.
    if (code != 106) require(check.n == m.n, "N is the model's");
    require(check.point == m.point, "the point at fault is the model's");
    require(check.at_end == m.at_end, "a missing number is the model's");
    // The model's line stays at the last piece taken when a number is missing, so lines are
    // compared only where a piece is at fault.
    if (code != 0 && !check.at_end) require(check.line == m.line, "the line at fault is the model's");

    rt::Text line = {};
    if (code != 0) {
        describe(check, positions, "highways.in", line);
        require(line.length > 0, "a failure has a line for a person");
        const std::string said(line.bytes, size_t(line.length));
        // Compared as an equality, so the words must appear for such a number and must be absent
        // for every other failure.
        require((said.find("outside the 32-bit range") != std::string::npos) ==
                    (code == 106 && m.conversion == Conversion::out_of_32_bits),
                "a number outside 32 bits is said to be, and only that");
        // The three bytes are all above 32, so they begin the first piece and N cannot convert:
        // the fault is then 106 at point 0.
        const bool mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
        require((said.find("byte-order mark") != std::string::npos) == (code == 106 && check.point == 0 && mark),
                "a byte-order mark is named where the file starts with one, and only there");
    }

    if (code == 0) {
        const std::int32_t n = check.n;
        require(n >= 1 && n <= max_points, "N within 1 .. 50000");
        require(positions[1] == 0, "the first position is 0");
        for (std::int32_t p = 1; p <= n; p++) {
            require(positions[p] == m.at[size_t(p)], "the positions are the model's");
            require(positions[p] <= max_position, "every position within the range");
            if (p > 1) require(positions[p] > positions[p - 1], "the positions strictly increase");
        }
        // Gap k lies between points k - 1 and k, and the first and last gaps are no candidates.
        // That leaves 3 .. N - 1, which is empty below N = 4.
        if (n >= 4) {
            const std::int32_t k = choose_gap(positions, n);
            require(k >= 3 && k <= n - 1, "the gap is a candidate");
            require(check.k == k, "the gap chosen while reading is the plain rule's");
            const std::int32_t gap = positions[k] - positions[k - 1];
            for (std::int32_t i = 3; i <= n - 1; i++) {
                std::int32_t other = positions[i] - positions[i - 1];
                require(gap <= other, "no candidate is shorter");
                // Ties go to the lowest k: for positions 0, 5, 8, 11, 20 the candidates 3 and 4
                // both have gap 3, and 3 must be chosen.
                if (i < k) require(other > gap, "no lower candidate is as short");
            }
            // Added in 64 bits, so that the test itself cannot overflow.
            require(std::int64_t(positions[n]) + gap <= INT32_MAX, "the length fits");
        }
    }

    // The same bytes in blocks of 1 .. 41 bytes: the same outcome throughout.
    Check blocks = {};
    // The capacity comes from the size alone, so an input that fails does so again with the same
    // blocks: size 40 gives 41, size 41 gives 1.
    int capacity = 1 + int(size % 41);
    int block_code = check_blocks(data, size, capacity, blocks);
    require(block_code == code, "blocks: the same code");
    // The lengths are compared before the texts, so memcmp runs only when both hold that many
    // bytes.
    require(blocks.fault == check.fault && blocks.n == check.n && blocks.point == check.point &&
                blocks.value == check.value && blocks.line == check.line && blocks.at_end == check.at_end &&
                blocks.first == check.first &&
                blocks.length == check.length && memcmp(blocks.text, check.text, size_t(check.length)) == 0,
            "blocks: the same finding");
    if (code == 0)
        require(memcmp(block_positions, positions, sizeof(std::int32_t) * (size_t(check.n) + 1)) == 0,
                "blocks: the same positions");
    return 0;
}
