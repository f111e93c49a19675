// The layouts a person writes the same numbers in.  Each changes only the
// separators of a case's input, so that a table of cases runs in every one
// of them with the same numbers, the same outcome and, but on one long
// line, the same lines.  The unit tests apply them in memory; highways.sh
// runs the program on them through solver_layouts (layouts_tool.cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace layouts {

struct Layout {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;  // made in turn
    bool one_line;  // every number ends up on the first line
};

inline const std::vector<Layout>& all() {
    static const std::vector<Layout> table = {
        {"as written", {}, false},
        {"LF line ends", {{"\r\n", "\n"}}, false},
        {"tabs, a tab before each line end", {{" ", "\t"}, {"\r\n", "\t\n"}}, false},
        {"three blanks, a blank before each CR LF", {{" ", "   "}, {"\r\n", " \r\n"}}, false},
        {"one long line", {{"\r\n", " "}, {"\n", " "}}, true},
    };
    return table;
}

inline std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline std::string input(const Layout& layout, std::string text) {
    for (const auto& [from, to] : layout.changes) text = replace_all(text, from, to);
    return text;
}

// The diagnostic "highways.in:LINE: ..." as it reads in the layout: on one
// long line every line is first_line.
inline std::string diagnostic(const Layout& layout, const std::string& line, const std::string& first_line = "1") {
    const std::string name = "highways.in:";
    if (!layout.one_line || line.compare(0, name.size(), name) != 0) return line;
    const size_t end = line.find_first_not_of("0123456789", name.size());
    if (end == name.size() || end == std::string::npos || line[end] != ':') return line;
    return name + first_line + line.substr(end);
}

}  // namespace layouts
