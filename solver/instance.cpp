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

int check_instance(Reader& in, std::int32_t* positions, Check& check) {
    check = {};
    Number number = {};
    int code = read_number(in, number);
    if (code != 0) return stop_reading(check, code, number);
    check.n = number.value;
    if (check.n < 1 || check.n > max_points)
        return stop(check, invalid_input, Broken::count_out_of_range, number);

    positions[1] = 0;
    for (std::int32_t p = 2; p <= check.n; p++) {
        check.point = p;
        code = read_number(in, number);
        if (code != 0) return stop_reading(check, code, number);
        if (number.value <= positions[p - 1])
            return stop(check, invalid_input, Broken::not_increasing, number);
        positions[p] = number.value;
        // The range is checked once all is read; only its line is kept now.
        if (number.value > max_position && check.over_line == 0) check.over_line = number.line;
    }

    for (std::int32_t p = 1; p <= check.n; p++) {
        if (positions[p] > max_position) {
            check.point = p;
            number = {positions[p], check.over_line, false, "", 0};
            return stop(check, invalid_input, Broken::above_range, number);
        }
    }
    check.point = 0;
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
        rt::text_add_int(line, check.line);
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
