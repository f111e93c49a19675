// Every fault's text, a row for each fault, and the line they make.
#include "faults.h"
#include "runtime/text.h"

namespace validator {

namespace {

// By Fault.  %f stands for the value's place, %l and %h for the range it
// allows, %v for the value found, %b for the byte found, %o for the
// constraint's option, %p for the pair line's pair, %u for the words that
// name how pairs were taken, %a for the line where the pair came first,
// %k and %m for the pair lines there were and were due, %e for the line
// end of the format, %n for the weights of a row, %d for an index's
// degree, %c for the line of a cycle's last pair, %t for T; in a place's text %i is
// a weight's number and %r its row.
const char* const fault_texts[] = {
    "",                                                                // none
    "expected %f, found %b",                                           // no_number
    "expected %f, found a leading zero",                               // leading_zero
    "expected %f from %l to %h, found %v",                             // out_of_range
    "expected a blank after %f, found %b",                             // no_blank
    "expected %e after %f, found %b",                                  // no_line_end
    "expected LF after CR, found %b",                                  // no_lf
    "expected the end of the file after the M = %m pair lines, found %b",  // not_end
    "expected %f, found the end of the file after %k of %m pair lines",  // ended_early
    "expected %f from %l to %h (%o), found %v",                        // beyond_limit
    "the pair %p has i = j (--no-self-pairs)",                         // self_pair
    "the pair %p came before at line %a (--no-repeated-pairs%u)",      // repeated_pair
    "expected a blank after %f, found the end of the line after %i of %n weights",  // short_row
    "the pair %p closes a cycle (--tree)",                             // closes_cycle
    "expected M = N - 1 = %l (--tree), found %v",                      // not_tree_m
    "the pairs do not join index %v to index 1 (--connected)",         // not_connected
    "the pair %p takes index %v to degree %d, above %h (--max-degree)",  // degree_above
    "the pair %p closes an odd cycle (--bipartite)",                   // odd_cycle
    "expected %l to %h components (--components), found %v",          // components_outside
    "the pairs close a directed cycle, its last pair %p at line %c (--acyclic)",  // directed_cycle
    "expected the end of the file after the T = %t tests, found %b",   // cases_not_end
    "the sum of N passes %h (--sum-n): %v with this test's",           // sum_n_above
    "the sum of M passes %h (--sum-m): %v with this test's",           // sum_m_above
};
static_assert(sizeof fault_texts / sizeof fault_texts[0] == int(Fault::sum_m_above) + 1, "a text for each fault");

// By Field: none is no value's place.
const char* const field_texts[] = {
    "", "N", "M", "weight %i of row %r", "the first index", "the second index", "the pair weight", "T",
};
const char* const field_options[] = {"", "--n", "--m", "--weight", "", "", "--pair-weight", "--cases"};
const char* const unordered_text = ", --unordered";
const char* const above_int32_text = "a number above 2147483647";

void add_byte(rt::Text& line, int byte) {
    if (byte == end_of_file) {
        rt::text_add(line, "the end of the file");
    } else if (byte == byte_order_mark) {
        rt::text_add(line, "a UTF-8 byte-order mark");
    } else if (byte == ' ') {
        rt::text_add(line, "a blank");
    } else if (byte == '\r') {
        rt::text_add(line, "CR");
    } else if (byte == '\n') {
        rt::text_add(line, "LF");
    } else if (byte > ' ' && byte < 127) {
        char quoted[3] = {'\'', char(byte), '\''};
        rt::text_add_bytes(line, quoted, 3);
    } else {
        rt::text_add(line, "byte ");
        rt::text_add_int(line, byte);
    }
}

void add_template(rt::Text& line, const char* text, const Finding& f) {
    for (; *text != '\0'; text++) {
        if (*text != '%') {
            rt::text_add_bytes(line, text, 1);
            continue;
        }
        switch (*++text) {
        case 'f': add_template(line, field_texts[int(f.field)], f); break;
        case 'i': rt::text_add_count(line, std::uint64_t(f.weight_number)); break;
        case 'r': rt::text_add_int(line, f.weight_row); break;
        case 'l': rt::text_add_count(line, std::uint64_t(f.low)); break;
        case 'h': rt::text_add_count(line, std::uint64_t(f.high)); break;
        case 'v':
            if (f.above_int32)
                rt::text_add(line, above_int32_text);
            else
                rt::text_add_count(line, std::uint64_t(f.value));
            break;
        case 'b': add_byte(line, f.byte); break;
        case 'o': rt::text_add(line, field_options[int(f.field)]); break;
        case 'p':
            rt::text_add_int(line, f.i);
            rt::text_add(line, " ");
            rt::text_add_int(line, f.j);
            break;
        case 'u':
            if (f.unordered) rt::text_add(line, unordered_text);
            break;
        case 'a': rt::text_add_count(line, f.earlier_line); break;
        case 'e': rt::text_add(line, f.lf ? "LF" : "CR LF"); break;
        case 'n': rt::text_add_count(line, std::uint64_t(f.weights_due)); break;
        case 'k': rt::text_add_count(line, std::uint64_t(f.pair_lines_read)); break;
        case 'm': rt::text_add_count(line, std::uint64_t(f.pair_lines_due)); break;
        case 'd': rt::text_add_count(line, std::uint64_t(f.degree)); break;
        case 'c': rt::text_add_count(line, f.cycle_line); break;
        case 't': rt::text_add_count(line, std::uint64_t(f.cases_due)); break;
        default: return;  // no such mark is in the tables
        }
    }
}

}  // namespace

void describe(const Finding& f, const char* name, rt::Text& line) {
    rt::text_add(line, name);
    rt::text_add(line, ":");
    rt::text_add_count(line, f.line);
    rt::text_add(line, ":");
    rt::text_add_count(line, f.column);
    rt::text_add(line, ": ");
    if (f.case_number > 0) {
        rt::text_add(line, "case ");
        rt::text_add_count(line, std::uint64_t(f.case_number));
        rt::text_add(line, ": ");
    }
    add_template(line, fault_texts[int(f.fault)], f);
    // A value due where the file has ended; the rules of a whole test
    // stand at its end too, but name no value.
    if (f.case_number > 0 && f.byte == end_of_file && f.field != Field::none) {
        rt::text_add(line, " (the file holds ");
        rt::text_add_count(line, std::uint64_t(f.case_number - 1));
        rt::text_add(line, " of the T = ");
        rt::text_add_count(line, std::uint64_t(f.cases_due));
        rt::text_add(line, " tests whole)");
    }
}

}  // namespace validator
