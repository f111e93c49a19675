// A tool's command line, read by its tables of options in one pass, words
// files read in their place; --help and --version written on standard
// output, a wrong word named on standard error.
#include "runtime/options.h"

#include "runtime/error_text.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/text.h"
#include "runtime/tool_output.h"

namespace rt {

// The options every tool has, after the others in --help.
static const Option every_tool[] = {
    {"help", Takes::nothing, nullptr, "this text"},
    {"version", Takes::nothing, nullptr, "the program's version"},
};
static const Option& help_option = every_tool[0];
static const Option& version_option = every_tool[1];
static const char* const end_of_options_help = "what follows are files, even if they start with -";
static const char* const words_file_help = "the words in FILE, blank-separated, # to a line's end a comment";
static constexpr int help_column = 24;  // where an option's help starts, if its name leaves room

static constexpr std::int64_t largest_end = 0x7FFFFFFF;

// The words files of a run: their text, each word ended by a NUL, and
// each word's line.  Fixed room, enough for any task's words many times
// over; a file past it is refused, never cut.
static constexpr int words_room = 1 << 18;
static constexpr int most_file_words = 1 << 14;
static constexpr int deepest_words_file = 8;  // also ends a file that names itself
static char words_text[words_room];
static int words_used = 0;
static char* file_words[most_file_words];
static std::uint32_t file_word_lines[most_file_words];
static int file_words_used = 0;

// The values of the repeated options, in the order read, each with the
// option it belongs to; gathered option by option at the end of a
// reading, so that each option's values stand side by side.
static constexpr int most_repeated_values = 4096;
static struct {
    const Given* slot;
    const char* text;
} repeated_read[most_repeated_values];
static const char* repeated_values[most_repeated_values];
static int repeated_count = 0;

bool parse_range(const char* text, std::int32_t* low, std::int32_t* high) {
    std::int64_t ends[2] = {0, 0};
    const char* p = text;
    int count = 0;
    for (; count < 2; count++) {
        if (count == 1) {
            if (p[0] != '.' || p[1] != '.') break;
            p += 2;
        }
        const char* first = p;
        for (; *p >= '0' && *p <= '9'; p++) {
            ends[count] = ends[count] * 10 + (*p - '0');
            if (ends[count] > largest_end) return false;
        }
        if (p == first) return false;
    }
    if (count == 1) ends[1] = ends[0];  // one value: from it to it
    if (*p != '\0' || ends[0] > ends[1]) return false;
    *low = std::int32_t(ends[0]);
    *high = std::int32_t(ends[1]);
    return true;
}

bool parse_signed(const char* text, std::int32_t low, std::int32_t high, std::int32_t* value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    const char* first = p;
    std::int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > largest_end + 1) return false;  // past any 32-bit bound
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (p == first || *p != '\0' || v < low || v > high) return false;
    *value = std::int32_t(v);
    return true;
}

// The place of text among the words of choices ("crlf|lf"), or -1.
static int choice_of(const char* choices, const char* text) {
    int place = 0;
    for (const char* word = choices;; place++) {
        int length = 0;
        while (word[length] != '\0' && word[length] != '|') length++;
        int k = 0;
        while (k < length && text[k] == word[k]) k++;
        if (k == length && text[k] == '\0') return place;
        if (word[length] == '\0') return -1;
        word += length + 1;
    }
}

// A value's words as a message says them: "crlf|lf" as "crlf or lf",
// "0|1|2" as "0, 1 or 2".
static void add_alternatives(Text& line, const char* value) {
    int last = -1;
    for (int k = 0; value[k] != '\0'; k++)
        if (value[k] == '|') last = k;
    for (int k = 0; value[k] != '\0'; k++) {
        if (value[k] != '|') text_add_bytes(line, value + k, 1);
        else text_add(line, k == last ? " or " : ", ");
    }
}

// Where the word being read stands: on the command line (file null) or
// on a line of a words file.
static const char* words_file = nullptr;
static std::uint32_t words_line = 0;

static void add_place(Text& line) {
    line = program_line();
    if (words_file == nullptr) return;
    text_add(line, words_file);
    text_add(line, ":");
    text_add_count(line, words_line);
    text_add(line, ": ");
}

[[noreturn]] static void end_wrong(Text& line, const char* quoted) {
    if (quoted != nullptr) {
        text_add(line, "\"");
        text_add(line, quoted);
        text_add(line, "\"");
    }
    diagnose(line);
    sys_exit(usage_status);
}

void usage_error(std::initializer_list<const char*> parts, const char* quoted) {
    Text line = {};
    add_place(line);
    for (const char* part : parts) text_add(line, part);
    end_wrong(line, quoted);
}

// "--NAME needs VALUE" and "--NAME takes VALUE, not "TEXT"", the value's
// words said as alternatives.
[[noreturn]] static void wrong_value(const Option& option, const char* verb, const char* after, const char* quoted) {
    Text line = {};
    add_place(line);
    text_add(line, "--");
    text_add(line, option.name);
    text_add(line, verb);
    add_alternatives(line, option.value);
    text_add(line, after);
    end_wrong(line, quoted);
}

// "  --NAME VALUE", then its help from help_column on (two blanks at
// least).
static void put_help_line(Output& out, const char* mark, const char* name, const char* value, const char* help) {
    out_put_text(out, "  ");
    out_put_text(out, mark);
    out_put_text(out, name);
    int width = 2 + text_length(mark) + text_length(name);
    if (value != nullptr) {
        out_put_text(out, " ");
        out_put_text(out, value);
        width += 1 + text_length(value);
    }
    for (int pad = 0; pad < 2 || width < help_column; pad++, width++) out_put_text(out, " ");
    out_put_text(out, help);
    out_put_text(out, "\n");
}

// Row k of a shared table.
static const Option& shared_option(const OptionTable& table, int k) {
    return *reinterpret_cast<const Option*>(reinterpret_cast<const char*>(table.options) + table.stride * std::size_t(k));
}

static void put_option(Output& out, const Option& option) {
    put_help_line(out, "--", option.name, option.value, option.help);
}

[[noreturn]] static void help(const CommandLine& line) {
    Output& out = standard_output();
    out_put_text(out, line.usage);
    out_put_text(out, "\n");
    for (int k = 0; k < line.about_lines; k++) {
        out_put_text(out, line.about[k]);
        out_put_text(out, "\n");
    }
    for (int k = 0; k < line.option_count; k++) put_option(out, line.options[k]);
    if (line.shared != nullptr) {
        out_put_text(out, line.shared->heading);
        out_put_text(out, "\n");
        for (int k = 0; k < line.shared->count; k++) put_option(out, shared_option(*line.shared, k));
    }
    for (const Option& option : every_tool) put_option(out, option);
    put_help_line(out, "@", "FILE", nullptr, words_file_help);
    if (line.takes_files) put_help_line(out, "--", "", nullptr, end_of_options_help);
    flush_standard_output(out);
    sys_exit(0);
}

[[noreturn]] static void version(const CommandLine& line) {
    Output& out = standard_output();
    out_put_text(out, line.version);
    out_put_text(out, "\n");
    flush_standard_output(out);
    sys_exit(0);
}

// Whether the first length bytes of text are the whole of name.
static bool is_name(const char* text, int length, const char* name) {
    for (int k = 0; k < length; k++)
        if (name[k] != text[k]) return false;  // a shorter name stops at its NUL
    return name[length] == '\0';
}

// A list of words to read: argv's after the program's name (lines null),
// or a words file's.
struct WordList {
    char** words;
    const std::uint32_t* lines;
    int count;
    const char* file;
};

// The state of one reading of a command line.
struct Reading {
    const CommandLine* line;
    char** argv;
    Given* given;
    Given* shared_given;
    int operands;
    int words_read;
    bool options;  // "--" not yet seen
};

static void read_list(Reading& r, const WordList& list, int depth);

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The words of the file at path into the run's words room, read in their
// place.
static void read_words_file(Reading& r, const char* path, int depth) {
    if (depth > deepest_words_file) usage_error({"@", path, ": words files nest more than 8 deep"});
    Handle handle = 0;
    int code = sys_open_read(path, &handle);
    char reason[128];
    if (code != 0) usage_error({"cannot read the words of @", path, ": ", sys_error_text(code, reason, sizeof reason)});
    const int start = words_used;
    for (;;) {
        int got = 0;
        const int room = words_room - 1 - words_used;
        if (room == 0) {
            sys_close(handle);
            usage_error({"@", path, ": the words files of a run hold more than 262143 bytes"});
        }
        code = sys_read(handle, words_text + words_used, room, &got);
        if (code != 0) {
            sys_close(handle);
            usage_error({"cannot read the words of @", path, ": ", sys_error_text(code, reason, sizeof reason)});
        }
        if (got == 0) break;
        words_used += got;
    }
    code = sys_close(handle);
    if (code != 0) usage_error({"cannot read the words of @", path, ": ", sys_error_text(code, reason, sizeof reason)});
    words_text[words_used++] = '\0';

    // Each word in place, ended by a NUL where its blank was.
    WordList list = {file_words + file_words_used, file_word_lines + file_words_used, 0, path};
    std::uint32_t line = 1;
    for (int k = start; k < words_used - 1;) {
        const char c = words_text[k];
        if (c == '\n') line++;
        if (is_blank(c)) {
            k++;
            continue;
        }
        if (c == '#') {
            while (k < words_used - 1 && words_text[k] != '\n') k++;
            continue;
        }
        if (file_words_used == most_file_words) usage_error({"@", path, ": the words files of a run hold more than 16384 words"});
        file_words[file_words_used] = words_text + k;
        file_word_lines[file_words_used++] = line;
        list.count++;
        while (k < words_used - 1 && !is_blank(words_text[k])) k++;
        if (words_text[k] == '\n') line++;
        words_text[k++] = '\0';
    }
    // Its words' place in messages, then where the reading was.
    const char* outer_file = words_file;
    const std::uint32_t outer_line = words_line;
    read_list(r, list, depth);
    words_file = outer_file;
    words_line = outer_line;
}

// One option word, arg, whose value (where it takes one) may be the next
// word of the list: returns how many words it took.
static int read_option(Reading& r, const WordList& list, int a) {
    const CommandLine& line = *r.line;
    char* arg = list.words[a];
    // --NAME, or --NAME=VALUE.
    const char* name = arg + 2;
    int length = 0;
    while (name[length] != '\0' && name[length] != '=') length++;
    const char* value = name[length] == '=' ? name + length + 1 : nullptr;
    const Option* option = nullptr;
    Given* slot = nullptr;
    if (arg[1] == '-') {
        for (int k = 0; k < line.option_count; k++)
            if (is_name(name, length, line.options[k].name)) option = &line.options[k], slot = &r.given[k];
        for (int k = 0; line.shared != nullptr && k < line.shared->count; k++)
            if (is_name(name, length, shared_option(*line.shared, k).name))
                option = &shared_option(*line.shared, k), slot = &r.shared_given[k];
        for (const Option& every : every_tool)
            if (option == nullptr && is_name(name, length, every.name)) option = &every;
    }
    if (option == nullptr) usage_error({arg, " is no option (--help lists them)"});

    int taken = 1;
    if (option->takes == Takes::nothing && value != nullptr)
        usage_error({"--", option->name, " takes no value, not "}, value);
    if (option->takes != Takes::nothing && value == nullptr) {
        if (a + 1 == list.count) wrong_value(*option, " needs ", "", nullptr);
        value = list.words[a + 1];  // whatever it is, even "--" or "-x"
        if (list.lines != nullptr) words_line = list.lines[a + 1];  // a wrong value is named where it stands
        taken = 2;
    }
    Given got = {true, value, 0, 0, 0, ++r.words_read, nullptr, 0};
    if (option->takes == Takes::range && !parse_range(value, &got.low, &got.high)) {
        // A word of one number (its value has no MIN..MAX) is told so.
        bool range = false;
        for (const char* c = option->value; c[0] != '\0'; c++) range = range || (c[0] == '.' && c[1] == '.');
        wrong_value(*option, " takes ",
                    range ? ", each from 0 to 2147483647, MIN not above MAX, not " : ", a number from 0 to 2147483647, not ",
                    value);
    }
    if (option->takes == Takes::choice && (got.choice = choice_of(option->value, value)) < 0)
        wrong_value(*option, " takes ", ", not ", value);
    if (option->takes == Takes::signed_number) {
        if (!parse_signed(value, option->low, option->high, &got.low)) {
            Text bounds = {};
            text_add(bounds, ", a whole number from ");
            text_add_int(bounds, option->low);
            text_add(bounds, " to ");
            text_add_int(bounds, option->high);
            text_add(bounds, ", not ");
            bounds.bytes[bounds.length] = '\0';  // a few words, far within its room
            wrong_value(*option, " takes ", bounds.bytes, value);
        }
        got.high = got.low;
    }
    if (option == &help_option) help(line);
    if (option == &version_option) version(line);
    got.count = 1;
    if (option->repeated) {
        if (repeated_count == most_repeated_values)
            usage_error({"--", option->name, ": the options given again hold more than 4096 values"});
        repeated_read[repeated_count++] = {slot, value};
        got.count = slot->count + 1;
    }
    *slot = got;  // given again: the last one counts, or one more value
    return taken;
}

static void read_list(Reading& r, const WordList& list, int depth) {
    for (int a = 0; a < list.count;) {
        char* arg = list.words[a];
        words_file = list.file;
        words_line = list.lines != nullptr ? list.lines[a] : 0;
        if (r.options && arg[0] == '@' && arg[1] != '\0') {
            read_words_file(r, arg + 1, depth + 1);
            a++;
            continue;
        }
        if (r.options && arg[0] == '-' && arg[1] == '-' && arg[2] == '\0') {
            if (list.file != nullptr) usage_error({"a words file holds options, not "}, arg);
            r.options = false;
            a++;
            continue;
        }
        if (!r.options || arg[0] != '-' || arg[1] == '\0') {
            if (list.file != nullptr) usage_error({"a words file holds options, not "}, arg);
            r.argv[++r.operands] = arg;  // never past a: the operands only move down
            a++;
            continue;
        }
        a += read_option(r, list, a);
    }
}

int read_command_line(const CommandLine& line, int argc, char** argv, Given* given, Given* shared_given) {
    for (int k = 0; k < line.option_count; k++) given[k] = Given{false, nullptr, 0, 0, 0, 0, nullptr, 0};
    for (int k = 0; line.shared != nullptr && k < line.shared->count; k++)
        shared_given[k] = Given{false, nullptr, 0, 0, 0, 0, nullptr, 0};
    Reading r = {&line, argv, given, shared_given, 0, 0, true};
    repeated_count = 0;  // a reading's values are its own: an earlier one's are gone
    read_list(r, {argv + 1, nullptr, argc - 1, nullptr}, 0);
    words_file = nullptr;
    // Each repeated option's values side by side, in the order given.
    int placed = 0;
    for (int k = 0; k < line.option_count; k++) {
        if (!line.options[k].repeated) continue;
        given[k].values = repeated_values + placed;
        for (int v = 0; v < repeated_count; v++)
            if (repeated_read[v].slot == &given[k]) repeated_values[placed++] = repeated_read[v].text;
    }
    for (int k = 0; line.shared != nullptr && k < line.shared->count; k++) {
        if (!shared_option(*line.shared, k).repeated) continue;
        shared_given[k].values = repeated_values + placed;
        for (int v = 0; v < repeated_count; v++)
            if (repeated_read[v].slot == &shared_given[k]) repeated_values[placed++] = repeated_read[v].text;
    }
    for (int k = 0; k < line.option_count; k++)
        if (!line.options[k].repeated && given[k].given) given[k].values = &given[k].text;
    for (int k = 0; line.shared != nullptr && k < line.shared->count; k++)
        if (!shared_option(*line.shared, k).repeated && shared_given[k].given)
            shared_given[k].values = &shared_given[k].text;
    return r.operands;
}

}  // namespace rt
