#include "instance.h"
#include "runtime/text.h"

#include <cstring>

namespace solver {

// Records the number at fault and ends the check with code.
static int stop(Check& check, int code, Fault fault, const Number& number) {
    check.code = code;
    check.fault = fault;
    check.value = number.value;
    check.line = number.line;
    check.at_end = number.at_end;
    check.first = number.first;
    check.length = number.length;
    for (int i = 0; i < number.length; i++) check.text[i] = number.text[i];
    return code;
}

// A read that did not give a number: the text is no number, or the file
// could not be read.
static int stop_reading(Check& check, int code, const Number& number) {
    return stop(check, code, code == 106 ? Fault::not_a_number : Fault::read_failed, number);
}

// A run of characters longer than a number is read as several numbers:
// where the rest of the last cut one starts in the file, and how many
// characters of its run come before that.
struct Run {
    std::int64_t rest_at;  // -1: no run was cut
    std::int32_t before;
};

// The characters of a run before the number that starts at offset in the
// block: 0 unless it is the rest of a cut one.
static std::int32_t run_before(const Reader& in, int offset, const Run& run) {
    return in.offset + offset == run.rest_at ? run.before : 0;
}

// Whether the number just read, check.before characters into its run, is
// cut short: it has the most characters a number has and the run goes on
// right after it.  If so, the rest is the next number.
static void follow_run(const Reader& in, const Number& number, Check& check, Run& run) {
    check.cut = number.length == max_number_length && in.next < in.fill &&
                static_cast<unsigned char>(in.buffer[in.next]) > last_separator;
    if (check.cut) run = {in.offset + in.next, check.before + max_number_length};
}

int check_instance(Reader& in, std::int32_t* positions, Check& check) {
    check = {};
    Number number = {};
    Run run = {-1, 0};
    int code = read_number(in, number);
    follow_run(in, number, check, run);
    if (code != 0) return stop_reading(check, code, number);
    const std::int32_t n = check.n = number.value;
    if (n < 1 || n > max_points) return stop(check, invalid_input, Fault::count_out_of_range, number);

    // One pass: each position read, checked, kept, and measured against the
    // shortest gap so far.  The reader's fast path is inline here, with
    // where the next byte is held in a register; the careful path takes
    // the reader's place from it and hands it back.  A line is counted
    // only for a fault.
    const unsigned char* const block = reinterpret_cast<const unsigned char*>(in.buffer);
    const unsigned char* next = block + in.next;
    positions[1] = 0;
    // The shortest gap of points 3 .. p so far, the one before it, and their
    // k.  Gaps have 64 bits: a gap between any two 32-bit values fits.
    std::int64_t shortest = INT64_MAX;
    std::int32_t k = 0, k_before = 0;
    std::int32_t over_point = 0;
    std::int64_t over_line = 0;
    bool over_cut = false;
    std::int32_t over_before = 0;
    std::int32_t* slot = positions + 2;  // positions[p]
    for (; slot <= positions + n; slot++) {
        const unsigned char* at = skip_separators(next);
        std::uint64_t plain;
        std::int64_t value;
        if (const unsigned length = plain_number(at, plain)) [[likely]] {
            next = at + length;
            value = std::int64_t(plain);
        } else {
            in.next = int(at - block);
            check.point = std::int32_t(slot - positions);
            check.before = run_before(in, in.next, run);
            code = read_number_slowly(in, number);
            follow_run(in, number, check, run);
            if (code != 0) return stop_reading(check, code, number);
            value = number.value;
            next = block + in.next;
            at = nullptr;  // the number's text and line are the reader's own
        }
        // A gap of 0 or less is shorter than any: one test for the order
        // and the shortest gap.
        const std::int64_t gap = value - slot[-1];
        if (gap < shortest) [[unlikely]] {
            const std::int32_t p = std::int32_t(slot - positions);
            if (gap <= 0) {
                if (at != nullptr) {
                    number = {std::int32_t(value), line_of(in, int(at - block)), false, false,
                              reinterpret_cast<const char*>(at), int(next - at)};
                    check.cut = false;  // a separator ends a plain number
                    check.before = run_before(in, int(at - block), run);
                }
                check.point = p;
                return stop(check, invalid_input, Fault::not_increasing, number);
            }
            if (p != 2) {  // the first gap is no candidate
                k_before = k;
                k = p;
                shortest = gap;
            }
        }
        if (value > max_position && over_point == 0) [[unlikely]] {
            // The range is reported once all is read; only where it broke is kept now.
            over_point = std::int32_t(slot - positions);
            over_line = at != nullptr ? line_of(in, int(at - block)) : number.line;
            over_cut = at == nullptr && check.cut;
            over_before = at != nullptr ? run_before(in, int(at - block), run) : check.before;
        }
        *slot = std::int32_t(value);
    }
    in.next = int(next - block);

    if (over_point != 0) {
        check.point = over_point;
        check.cut = over_cut;
        check.before = over_before;
        number = {positions[over_point], over_line, false, false, "", 0};
        return stop(check, invalid_input, Fault::above_range, number);
    }
    check.point = 0;
    check.cut = false;
    check.before = 0;
    // The gaps of points 3 .. n - 1 are the candidates: not the last one.
    check.k = n >= 4 ? (k == n ? k_before : k) : 0;
    return 0;
}

std::int32_t choose_gap(const std::int32_t* positions, std::int32_t n) {
    std::int32_t k = 3;
    for (std::int32_t i = 4; i <= n - 1; i++)
        if (positions[i] - positions[i - 1] < positions[k] - positions[k - 1]) k = i;
    return k;
}

// The number's text as it stands, bytes that are no printable ASCII as \xHH.
static void add_quoted(rt::Text& line, const Check& check) {
    rt::text_add(line, "\"");
    for (int i = 0; i < check.length; i++) {
        unsigned c = static_cast<unsigned char>(check.text[i]);
        if (c < 127) {
            rt::text_add_bytes(line, &check.text[i], 1);
        } else {
            char escape[4] = {'\\', 'x', "0123456789ABCDEF"[c >> 4], "0123456789ABCDEF"[c & 15]};
            rt::text_add_bytes(line, escape, 4);
        }
    }
    rt::text_add(line, "\"");
}

static void add_point(rt::Text& line, std::int32_t point) {
    rt::text_add(line, " of point ");
    rt::text_add_int(line, point);
}

// Where the number at fault stands in a run of characters longer than a
// number, right after the number is named; nothing for a run of its own.
static void add_run(rt::Text& line, const Check& check) {
    if (check.cut && check.before == 0) {
        rt::text_add(line, ", the first ");
        rt::text_add_int(line, max_number_length);
        rt::text_add(line, " characters of a longer run,");
    } else if (check.cut) {
        rt::text_add(line, ", characters ");
        rt::text_add_int(line, check.before + 1);
        rt::text_add(line, " .. ");
        rt::text_add_int(line, check.before + max_number_length);
        rt::text_add(line, " of a longer run,");
    } else if (check.before != 0) {
        rt::text_add(line, ", the rest of a run after its first ");
        rt::text_add_int(line, check.before);
        rt::text_add(line, " characters,");
    }
}

void describe(const Check& check, const std::int32_t* positions, const char* name, rt::Text& line) {
    rt::text_add(line, name);
    rt::text_add(line, ":");
    rt::text_add_int64(line, check.line);  // for a missing number, where the file ends
    rt::text_add(line, ": ");
    switch (check.fault) {
    case Fault::not_a_number:
        rt::text_add(line, check.point == 0 ? "N " : "position ");
        add_quoted(line, check);
        if (check.point != 0) add_point(line, check.point);
        add_run(line, check);
        std::int32_t value;
        if (convert_number(check.text, check.length, &value) == Conversion::out_of_32_bits)
            rt::text_add(line, " is outside the 32-bit range");
        else
            rt::text_add(line, " is not a number");
        if (check.length == max_number_length && !check.cut && check.before == 0)
            rt::text_add(line, " (a number ends after 32 characters)");
        if (check.first && check.length >= 3 && std::memcmp(check.text, "\xEF\xBB\xBF", 3) == 0)
            rt::text_add(line, ": the file starts with a UTF-8 byte-order mark (EF BB BF)");
        break;
    // A number the file ends before is missing, not the 0 the read yields.
    case Fault::count_out_of_range:
        if (check.at_end) {
            rt::text_add(line, "the file ends before N");
            break;
        }
        rt::text_add(line, "N = ");
        rt::text_add_int(line, check.value);
        add_run(line, check);
        rt::text_add(line, " is outside 1 .. ");
        rt::text_add_int(line, max_points);
        break;
    case Fault::not_increasing:
        if (check.at_end) {
            rt::text_add(line, "the file ends before the position");
            add_point(line, check.point);
            rt::text_add(line, " (N = ");
            rt::text_add_int(line, check.n);
            rt::text_add(line, ")");
            break;
        }
        rt::text_add(line, "position ");
        rt::text_add_int(line, check.value);
        add_point(line, check.point);
        add_run(line, check);
        rt::text_add(line, " is not greater than ");
        rt::text_add_int(line, positions[check.point - 1]);
        add_point(line, check.point - 1);
        break;
    case Fault::above_range:
        rt::text_add(line, "position ");
        rt::text_add_int(line, check.value);
        add_point(line, check.point);
        add_run(line, check);
        rt::text_add(line, " is above ");
        rt::text_add_int(line, max_position);
        break;
    case Fault::read_failed:
        rt::text_add(line, "the file cannot be read");
        break;
    case Fault::none:
        rt::text_add(line, "no fault");
        break;
    }
}

}  // namespace solver
