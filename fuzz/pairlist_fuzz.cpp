// Any bytes as a pair-list test: the validator's check, through a real
// descriptor in blocks of many sizes, against a plain model of the same
// grammar written here.  Whatever the bytes, the check ends; its verdict,
// the line, the column and the whole text of a fault, and on a valid test
// every count of the summary, are the model's.
#include "validator/check.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// ---- the model: the grammar read straight off the bytes -------------------

struct Model {
    bool valid;
    std::string fault;  // "LINE:COLUMN: expected ..., found ..."
    std::int64_t n, m;
    std::int64_t least[2], greatest[2];
    std::int64_t distinct, repeated, same;
};

std::string byte_name(int b) {
    if (b < 0) return "the end of the file";
    if (b == ' ') return "a blank";
    if (b == '\r') return "CR";
    if (b == '\n') return "LF";
    if (b >= 33 && b <= 126) return std::string("'") + char(b) + "'";
    return "byte " + std::to_string(b);
}

Model model(const std::uint8_t* data, size_t size) {
    Model r = {};
    size_t pos = 0, line = 1, line_start = 0;
    auto at = [&](size_t k) { return k < size ? int(data[k]) : -1; };
    auto fail = [&](size_t where, const std::string& text) {
        r.fault = std::to_string(line) + ":" + std::to_string(where - line_start + 1) + ": " + text;
        return false;
    };
    auto number = [&](const std::string& place, std::int64_t low, std::int64_t high, std::int64_t* value) {
        size_t start = pos;
        while (at(pos) >= '0' && at(pos) <= '9') pos++;
        std::string digits(data + start, data + pos);
        if (digits.empty()) return fail(start, "expected " + place + ", found " + byte_name(at(start)));
        if (digits.size() > 1 && digits[0] == '0')
            return fail(start, "expected " + place + ", found a leading zero");
        bool above = digits.size() > 10 || std::stoll(digits) > 2147483647;
        std::int64_t v = above ? 0 : std::stoll(digits);
        if (above || v < low || v > high)
            return fail(start, "expected " + place + " from " + std::to_string(low) + " to " +
                                   std::to_string(high) + ", found " +
                                   (above ? "a number above 2147483647" : std::to_string(v)));
        *value = v;
        return true;
    };
    auto blank_after = [&](const std::string& place) {
        if (at(pos) != ' ') return fail(pos, "expected a blank after " + place + ", found " + byte_name(at(pos)));
        pos++;
        return true;
    };
    auto line_end_after = [&](const std::string& place) {
        if (at(pos) != '\r') return fail(pos, "expected CR LF after " + place + ", found " + byte_name(at(pos)));
        if (at(pos + 1) != '\n') return fail(pos + 1, "expected LF after CR, found " + byte_name(at(pos + 1)));
        pos += 2;
        line++;
        line_start = pos;
        return true;
    };

    const std::int64_t top = 2147483647;
    std::int64_t n = 0, m = 0;
    if (!number("N", 1, top, &n) || !blank_after("N") || !number("M", 0, top, &m) || !line_end_after("M"))
        return r;
    r.n = n;
    r.m = m;
    for (int row = 0; row < 2; row++) {
        r.least[row] = top;
        for (std::int64_t k = 1; k <= n; k++) {
            std::string place = "weight " + std::to_string(k) + " of row " + std::to_string(row + 1);
            std::int64_t w = 0;
            if (!number(place, 1, top, &w)) return r;
            r.least[row] = std::min(r.least[row], w);
            r.greatest[row] = std::max(r.greatest[row], w);
            if (!(k < n ? blank_after(place) : line_end_after(place))) return r;
        }
    }
    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    for (std::int64_t p = 0; p < m; p++) {
        std::int64_t i = 0, j = 0;
        if (!number("the first index", 1, n, &i) || !blank_after("the first index") ||
            !number("the second index", 1, n, &j) || !line_end_after("the second index"))
            return r;
        r.same += i == j;
        r.repeated += !pairs.insert({i, j}).second;
    }
    r.distinct = std::int64_t(pairs.size());
    if (pos != size) {
        fail(pos, "expected the end of the file, found " + byte_name(at(pos)));
        return r;
    }
    r.valid = true;
    return r;
}

// ---- the check, through a descriptor ------------------------------------

int check_blocks(const std::uint8_t* data, size_t size, int capacity, Check& check) {
    int fd = memory_file("test", data, size);
    std::vector<char> buffer(size_t(capacity) + lookahead);
    int code = check_test(fd, buffer.data(), capacity, check);
    close(fd);
    return code;
}

std::string fault_text(const Check& check) {
    rt::Text line = {};
    describe(check.finding, "t", line);
    return std::string(line.bytes, size_t(line.length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const Model want = model(data, size);

    // In one block, and in the smallest blocks the check allows and a few
    // more, so that values and line ends cross the block boundaries.
    const int capacities[] = {65536, lookahead, lookahead + 1 + int(size % 41)};
    for (int capacity : capacities) {
        Check check = {};
        int code = check_blocks(data, size, capacity, check);
        require(code == 0, "a descriptor in memory reads without fault");
        const bool valid = check.finding.fault == Fault::none;
        require(valid == want.valid, "valid as the model says");
        if (!valid) {
            require(fault_text(check) == "t:" + want.fault, "the fault's line, column and text are the model's");
            continue;
        }
        const Tally& t = check.tally;
        require(t.n == want.n && t.m == want.m, "N and M are the model's");
        for (int row = 0; row < 2; row++)
            require(t.least[row] == want.least[row] && t.greatest[row] == want.greatest[row],
                    "the weight ranges are the model's");
        require(t.same == want.same, "the pairs with i = j are the model's");
        require(t.counted == (want.n <= max_counted_n), "pairs are counted up to the bound");
        if (t.counted)
            require(t.distinct == want.distinct && t.repeated == want.repeated,
                    "distinct and repeated pairs are the model's");
        require(t.bytes == size, "the size is the file's");
    }
    return 0;
}
