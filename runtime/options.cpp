// A tool's command line, read by its table of options in one pass; --help
// and --version written on standard output, a wrong option named on
// standard error.
#include "runtime/options.h"

#include "runtime/runtime.h"

#include <initializer_list>

namespace rt {

// The options every tool has, after its own in --help.
static const Option every_tool[] = {
    {"help", Takes::nothing, nullptr, "this text"},
    {"version", Takes::nothing, nullptr, "the program's version"},
};
static const Option& help_option = every_tool[0];
static const Option& version_option = every_tool[1];
static const char* const end_of_options_help = "what follows are files, even if they start with -";
static constexpr int help_column = 24;  // where an option's help starts, if its name leaves room

static constexpr std::int64_t largest_end = 0x7FFFFFFF;

bool parse_range(const char* text, std::int32_t* least, std::int32_t* most) {
    std::int64_t ends[2] = {0, 0};
    const char* p = text;
    for (int k = 0; k < 2; k++) {
        if (k == 1) {
            if (p[0] != '.' || p[1] != '.') return false;
            p += 2;
        }
        const char* first = p;
        for (; *p >= '0' && *p <= '9'; p++) {
            ends[k] = ends[k] * 10 + (*p - '0');
            if (ends[k] > largest_end) return false;
        }
        if (p == first) return false;
    }
    if (*p != '\0' || ends[0] > ends[1]) return false;
    *least = std::int32_t(ends[0]);
    *most = std::int32_t(ends[1]);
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

// "PROGRAM: " and the parts on standard error, the last one in quotes
// when given; then the end of the run.
[[noreturn]] static void wrong(std::initializer_list<const char*> parts, const char* quoted) {
    Text line = {};
    text_add(line, program_name());
    text_add(line, ": ");
    for (const char* part : parts) text_add(line, part);
    if (quoted != nullptr) {
        text_add(line, "\"");
        text_add(line, quoted);
        text_add(line, "\"");
    }
    diagnose(line);
    sys_exit(usage_status);
}

// "  --NAME VALUE", then its help from help_column on (two blanks at
// least).
static void put_help_line(Output& out, const char* name, const char* value, const char* help) {
    out_put_text(out, "  --");
    out_put_text(out, name);
    int width = 4 + text_length(name);
    if (value != nullptr) {
        out_put_text(out, " ");
        out_put_text(out, value);
        width += 1 + text_length(value);
    }
    for (int pad = 0; pad < 2 || width < help_column; pad++, width++) out_put_text(out, " ");
    out_put_text(out, help);
    out_put_text(out, "\n");
}

[[noreturn]] static void help(const CommandLine& line) {
    Output& out = standard_output();
    out_put_text(out, line.usage);
    out_put_text(out, "\n");
    for (int k = 0; k < line.about_lines; k++) {
        out_put_text(out, line.about[k]);
        out_put_text(out, "\n");
    }
    for (int k = 0; k < line.option_count; k++) {
        const Option& option = line.options[k];
        put_help_line(out, option.name, option.value, option.help);
    }
    for (const Option& option : every_tool) put_help_line(out, option.name, option.value, option.help);
    if (line.takes_files) put_help_line(out, "", nullptr, end_of_options_help);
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

int read_command_line(const CommandLine& line, int argc, char** argv, Given* given) {
    for (int k = 0; k < line.option_count; k++) given[k] = Given{false, nullptr, 0, 0, 0};
    int operands = 0;
    bool options = true;
    for (int a = 1; a < argc; a++) {
        char* arg = argv[a];
        if (!options || arg[0] != '-' || arg[1] == '\0') {
            argv[++operands] = arg;  // never past a: the operands only move down
            continue;
        }
        if (arg[1] == '-' && arg[2] == '\0') {
            options = false;
            continue;
        }
        // --NAME, or --NAME=VALUE.
        const char* name = arg + 2;
        int length = 0;
        while (name[length] != '\0' && name[length] != '=') length++;
        const char* value = name[length] == '=' ? name + length + 1 : nullptr;
        int row = -1;  // of the tool's table
        const Option* option = nullptr;
        for (int k = 0; k < line.option_count && arg[1] == '-'; k++)
            if (is_name(name, length, line.options[k].name)) row = k, option = &line.options[k];
        for (const Option& every : every_tool)
            if (option == nullptr && arg[1] == '-' && is_name(name, length, every.name)) option = &every;
        if (option == nullptr) wrong({arg, " is no option (--help lists them)"}, nullptr);

        if (option->takes == Takes::nothing && value != nullptr)
            wrong({"--", option->name, " takes no value, not "}, value);
        if (option->takes != Takes::nothing && value == nullptr) {
            if (a + 1 == argc) wrong({"--", option->name, " needs ", option->value}, nullptr);
            value = argv[++a];  // whatever it is, even "--" or "-x"
        }
        Given got = {true, value, 0, 0, a};
        if (option->takes == Takes::range && !parse_range(value, &got.least, &got.most))
            wrong({"--", option->name, " takes MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "},
                  value);
        if (option->takes == Takes::choice && (got.least = choice_of(option->value, value)) < 0)
            wrong({"--", option->name, " takes ", option->value, ", not "}, value);
        if (option == &help_option) help(line);
        if (option == &version_option) version(line);
        given[row] = got;  // given again: the last one counts
    }
    return operands;
}

}  // namespace rt
