#include "instance.h"

// Records the number at fault and ends the check with code.
static int stop(Check& check, int code, Broken broken, const Number& number) {
    check.code = code;
    check.broken = broken;
    check.value = number.value;
    check.line = number.line;
    check.at_end = number.at_end;
    check.length = number.length;
    for (int i = 0; i < number.length; i++) check.text[i] = number.text[i];
    return code;
}

// A read that did not give a number: the text is no number, or the file
// could not be read.
static int stop_reading(Check& check, int code, const Number& number) {
    return stop(check, code, code == 106 ? Broken::not_a_number : Broken::read_failed, number);
}

// read_number, kept out of the common loop so that its registers stay the loop's.
__attribute__((noinline)) static int read_any_number(Reader& in, Number& number) {
    return read_number(in, number);
}

int check_instance(Reader& in, std::int32_t* positions, Check& check) {
    check = {};
    Number number = {};
    int code = read_any_number(in, number);
    if (code != 0) return stop_reading(check, code, number);
    const std::int32_t n = check.n = number.value;
    if (n < 1 || n > max_points) return stop(check, invalid_input, Broken::count_out_of_range, number);

    // One pass: each position read, checked, kept, and measured against the
    // shortest gap so far.  The common one, up to ten digits followed by a
    // CR LF or a blank, is read here at once, its separator with it;
    // everything else by read_number.  Where the next byte is and its line
    // are held here, and handed to the reader when it takes over.
    const unsigned char* const block = reinterpret_cast<const unsigned char*>(in.buffer);
    const unsigned char* next = block + in.next;
    // The line of point p's position is p + lines_ahead: a CR LF after a
    // position keeps it, a blank takes one off, and the reader, when it
    // takes over, says where it stands.
    std::int64_t lines_ahead = in.line - 2;
    positions[1] = 0;
    // The shortest gap of points 3 .. p so far, the one before it, and their k.
    std::int32_t shortest = INT32_MAX, k = 0, k_before = 0;
    std::int32_t over_point = 0;
    std::int64_t over_line = 0;
    std::int32_t* slot = positions + 2;  // positions[p]
    for (; slot <= positions + n; slot++) {
        const unsigned char* const at = next;
        std::uint32_t plain;
        std::int32_t value;
        int length = decimal_digits(at, plain);
        if (length > 0 && line_end(at + length)) {  // inside the block: the end mark is no CR LF
            next = at + length + 2;
            value = std::int32_t(plain);
        } else if (length > 0 && at[length] == ' ') {
            next = at + length + 1;
            lines_ahead--;
            value = std::int32_t(plain);
        } else [[unlikely]] {
            const std::int32_t p = std::int32_t(slot - positions);
            length = 0;
            in.next = int(next - block);
            in.line = p + lines_ahead;
            check.point = p;
            code = read_any_number(in, number);
            if (code != 0) return stop_reading(check, code, number);
            value = number.value;
            next = block + in.next;
            // Its separator too, as the common line takes it.
            lines_ahead = in.line - p;
            if (line_end(next)) {
                next += 2;
            } else if (*next == ' ') {
                next++;
                lines_ahead--;
            } else {
                lines_ahead--;
            }
        }
        if (value <= slot[-1] || (value > max_position && over_point == 0)) [[unlikely]] {
            // The line the position starts on: the reader's, or the one
            // before a blank took one off.
            const std::int32_t p = std::int32_t(slot - positions);
            const std::int64_t here = length == 0 ? number.line : p + lines_ahead + (at[length] == ' ');
            if (value <= slot[-1]) {
                if (length > 0) number = {value, here, false, reinterpret_cast<const char*>(at), length};
                check.point = p;
                return stop(check, invalid_input, Broken::not_increasing, number);
            }
            // The range is reported once all is read; only where it broke is kept now.
            over_point = p;
            over_line = here;
        }
        const std::int32_t gap = value - slot[-1];  // both are at least 0
        *slot = value;
        if (gap < shortest && slot != positions + 2) [[unlikely]] {
            k_before = k;
            k = std::int32_t(slot - positions);
            shortest = gap;
        }
    }
    in.next = int(next - block);
    in.line = std::int32_t(slot - positions) + lines_ahead;

    if (over_point != 0) {
        check.point = over_point;
        number = {positions[over_point], over_line, false, "", 0};
        return stop(check, invalid_input, Broken::above_range, number);
    }
    check.point = 0;
    // The gaps of points 3 .. n - 1 are the candidates: not the last one.
    check.gap = n >= 4 ? (k == n ? k_before : k) : 0;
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

void describe(const Check& check, const std::int32_t* positions, const char* name, rt::Text& line) {
    rt::text_add(line, name);
    if (!check.at_end) {
        rt::text_add(line, ":");
        rt::text_add_int64(line, check.line);
    }
    rt::text_add(line, ": ");
    switch (check.broken) {
    case Broken::not_a_number:
        rt::text_add(line, check.point == 0 ? "N " : "position ");
        add_quoted(line, check);
        if (check.point != 0) add_point(line, check.point);
        rt::text_add(line, " is not a number");
        if (check.length == max_number_length) rt::text_add(line, " (a number ends after 32 characters)");
        break;
    case Broken::count_out_of_range:
        if (check.at_end) rt::text_add(line, "no N before the end of the file: it reads as ");
        else rt::text_add(line, "N = ");
        rt::text_add_int(line, check.value);
        rt::text_add(line, check.at_end ? ", outside 1 .. " : " is outside 1 .. ");
        rt::text_add_int(line, max_points);
        break;
    case Broken::not_increasing:
        if (check.at_end) {
            rt::text_add(line, "the file ends before the position");
            add_point(line, check.point);
            rt::text_add(line, ": it reads as 0, not greater than ");
        } else {
            rt::text_add(line, "position ");
            rt::text_add_int(line, check.value);
            add_point(line, check.point);
            rt::text_add(line, " is not greater than ");
        }
        rt::text_add_int(line, positions[check.point - 1]);
        add_point(line, check.point - 1);
        break;
    case Broken::above_range:
        rt::text_add(line, "position ");
        rt::text_add_int(line, check.value);
        add_point(line, check.point);
        rt::text_add(line, " is above ");
        rt::text_add_int(line, max_position);
        break;
    case Broken::read_failed:
        rt::text_add(line, "the file cannot be read");
        break;
    case Broken::nothing:
        rt::text_add(line, "no fault");
        break;
    }
}
