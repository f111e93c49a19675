// problem.yaml as the two formats have it.  Legacy: name, author (one
// string, the authors joined by ", "), license and rights_owner; no uuid
// and no problem_format_version, which problemtools takes as unknown
// keys.  2025-09: problem_format_version, name, a uuid drawn from the
// system's random source (or --uuid), credits.authors, license,
// rights_owner and limits.time_limit.  Every text value a double-quoted
// YAML string.
//
// An existing problem.yaml is read only for the keys the options give,
// in the forms a person writes them by hand: a value plain, in single or
// double quotes, on the key's line; a list in brackets or as "- " lines
// below it; a map one level down (limits.time_limit, credits.authors,
// name.en), as lines below it or in braces ({time_limit: 3}), which like
// brackets may run over lines.  A value in any other form (an anchor, a
// tag, a block scalar, a map deeper down) is named as not read, never as
// differing.
#include "tools/package/problem_yaml.h"

#include "check/test_file.h"
#include "runtime/files.h"
#include "runtime/random_bytes.h"
#include "runtime/start.h"
#include "runtime/text.h"

namespace package {

static const char* const license_words[] = {"unknown", "public domain", "cc0", "cc by", "cc by-sa", "educational",
                                            "permission"};
static constexpr int yaml_size = 1 << 16;  // an existing problem.yaml's bytes read
static char yaml_text[yaml_size];
static char joined_authors[8192];

// The authors as legacy's one string.
static const char* legacy_authors(const Settings& s) {
    int at = 0;
    const int room = int(sizeof joined_authors) - 1;
    for (int k = 0; k < s.author_count; k++) {
        const char* parts[2] = {k > 0 ? ", " : "", s.authors[k]};
        for (const char* part : parts)
            for (const char* c = part; *c != '\0'; c++) {
                if (at == room) refuse({"the authors are too long for problem.yaml"}, rt::usage_status);
                joined_authors[at++] = *c;
            }
    }
    joined_authors[at] = '\0';
    return joined_authors;
}

// A version 4 UUID from 16 random bytes.
static void draw_uuid(char* uuid) {
    unsigned char bytes[16];
    must(rt::sys_random_bytes(bytes, 16), "read random bytes for", "the problem's uuid");
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char hex[] = "0123456789abcdef";
    int at = 0;
    for (int k = 0; k < 16; k++) {
        if (k == 4 || k == 6 || k == 8 || k == 10) uuid[at++] = '-';
        uuid[at++] = hex[bytes[k] >> 4];
        uuid[at++] = hex[bytes[k] & 15];
    }
    uuid[at] = '\0';
}

void write_problem_yaml(const Path& path, const char* folder_name, const Settings& s) {
    open_file(path);
    if (s.modern) put("problem_format_version: 2025-09\n");
    put("name: ");
    put_yaml_string(s.name != nullptr ? s.name : folder_name);
    put("\n");
    if (s.modern) {
        char uuid[37];
        if (s.uuid == nullptr) draw_uuid(uuid);
        put("uuid: ");
        put(s.uuid != nullptr ? s.uuid : uuid);
        put("\n");
    }
    if (s.author_count > 0 && s.modern) {
        put("credits:\n  authors:\n");
        for (int k = 0; k < s.author_count; k++) {
            put("    - ");
            put_yaml_string(s.authors[k]);
            put("\n");
        }
    } else if (s.author_count > 0) {
        put("author: ");
        put_yaml_string(legacy_authors(s));
        put("\n");
    }
    if (s.license != no_license) {
        put("license: ");
        put_yaml_string(license_words[s.license]);
        put("\n");
    }
    if (s.rights_owner != nullptr) {
        put("rights_owner: ");
        put_yaml_string(s.rights_owner);
        put("\n");
    }
    if (s.modern && s.time_limit > 0) {
        put("limits:\n  time_limit: ");
        put_number(s.time_limit);
        put("\n");
    }
    close_file(path, false);
}

// ---- reading an existing one ------------------------------------------------

// The values read for a key: each its text, unquoted, at its place in
// text (places, not pointers: a Values is returned by value).
struct Values {
    char text[8192];
    int value_at[64];
    int count;
    int used;
    bool readable;  // false: a form this reader does not take
};

static void add_value(Values& v, const char* from, const char* to, bool quoted_double, bool quoted_single) {
    if (v.count == 64) {
        v.readable = false;
        return;
    }
    char* at = v.text + v.used;
    int size = 0;
    const int room = int(sizeof v.text) - v.used - 1;
    for (const char* c = from; c < to && size < room; c++) {
        char byte = *c;
        if (quoted_single && *c == '\'' && c + 1 < to && c[1] == '\'') c++;
        if (quoted_double && *c == '\\' && c + 1 < to) {
            c++;
            byte = *c == 'n' ? '\n' : *c == 't' ? '\t' : *c;
            if (*c == 'x' && c + 2 < to) {
                auto digit = [](char h) { return h >= 'a' ? h - 'a' + 10 : h >= 'A' ? h - 'A' + 10 : h - '0'; };
                byte = char(digit(c[1]) * 16 + digit(c[2]));
                c += 2;
            }
        }
        at[size++] = byte;
    }
    at[size] = '\0';
    v.value_at[v.count++] = v.used;
    v.used += size + 1;
}

static bool one_of(char c, const char* set) {
    for (; *set != '\0'; set++)
        if (c == *set) return true;
    return false;
}

static const char* skip_blanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) p++;
    return p;
}

// One scalar from p to end (a line's rest): quoted, or plain up to a
// comment; its end returned.
static const char* read_scalar(Values& v, const char* p, const char* end, const char* stops) {
    p = skip_blanks(p, end);
    // An anchor, an alias, a tag, a block scalar: forms not read.
    if (p < end && one_of(*p, "&*!|>%@`")) {
        v.readable = false;
        return end;
    }
    if (p < end && (*p == '"' || *p == '\'')) {
        const char quote = *p;
        const char* q = p + 1;
        for (; q < end; q++) {
            if (quote == '"' && *q == '\\') q++;
            else if (quote == '\'' && *q == '\'' && q + 1 < end && q[1] == '\'') q++;
            else if (*q == quote) break;
        }
        if (q >= end) {
            v.readable = false;
            return end;
        }
        add_value(v, p + 1, q, quote == '"', quote == '\'');
        return q + 1;
    }
    const char* q = p;
    while (q < end && !(q > p && *q == '#' && (q[-1] == ' ' || q[-1] == '\t'))) {
        bool stop = false;
        for (const char* s = stops; *s != '\0'; s++) stop = stop || *q == *s;
        if (stop) break;
        q++;
    }
    const char* last = q;
    while (last > p && (last[-1] == ' ' || last[-1] == '\t')) last--;
    add_value(v, p, last, false, false);
    return q;
}

// ---- flow collections: [a, b] and {key: value}, over lines if need be --------

// The blanks, line ends and comments between the parts of a flow
// collection; a '#' is a comment after a blank alone.
static const char* skip_flow_space(const char* p) {
    for (;;) {
        const char* start = p;
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
        if (*p != '#' || (p == start && !(p[-1] == ' ' || p[-1] == '\t' || p[-1] == '\n'))) return p;
        while (*p != '\0' && *p != '\n') p++;
    }
}

// One scalar of a flow collection at p, into into (null: read past it);
// its end, or null for a form not read: a quoted one over lines, a plain
// one that starts with an indicator (an anchor, a tag, an alias) or runs
// on to the next line.
static const char* flow_scalar(const char* p, Values* into) {
    if (*p == '"' || *p == '\'') {
        const char quote = *p;
        const char* q = p + 1;
        for (; *q != '\0' && *q != '\n'; q++) {
            if (quote == '"' && *q == '\\' && q[1] != '\0') q++;
            else if (quote == '\'' && *q == '\'' && q[1] == '\'') q++;
            else if (*q == quote) break;
        }
        if (*q != quote) return nullptr;
        if (into != nullptr) add_value(*into, p + 1, q, quote == '"', quote == '\'');
        return q + 1;
    }
    if (*p == '\0' || one_of(*p, ",[]{}#&*!|>%@`")) return nullptr;
    const char* q = p;
    while (*q != '\0' && *q != '\n' && *q != '\r' && !one_of(*q, ",[]{}")) {
        if (*q == ':' && (one_of(q[1], " \t\r\n,[]{}") || q[1] == '\0')) break;
        // "key:value" in braces: one scalar to YAML 1.2, a key and its
        // value to a reader of YAML 1.1; the judges' readers differ.
        if (*q == ':') return nullptr;
        if (*q == '#' && (q[-1] == ' ' || q[-1] == '\t')) break;
        q++;
    }
    const char* last = q;
    while (last > p && (last[-1] == ' ' || last[-1] == '\t')) last--;
    if (*q == '\n' || *q == '\r') {
        const char* next = skip_flow_space(q);
        if (!one_of(*next, ",]}:")) return nullptr;
    }
    if (into != nullptr) add_value(*into, p, last, false, false);
    return q;
}

static const char* flow_map(const char* p, const char* sub, Values* into);

// A flow list at p ('['), each item a scalar into into; a collection in
// it is read past where into is null, and not read where it is not.
static const char* flow_list(const char* p, Values* into) {
    p = skip_flow_space(p + 1);
    while (*p != ']') {
        if (*p == '[' || *p == '{') {
            if (into != nullptr) return nullptr;
            p = *p == '[' ? flow_list(p, nullptr) : flow_map(p, nullptr, nullptr);
        } else {
            p = flow_scalar(p, into);
        }
        if (p == nullptr) return nullptr;
        p = skip_flow_space(p);
        if (*p == ',') p = skip_flow_space(p + 1);
        else if (*p != ']') return nullptr;
    }
    return p + 1;
}

// A flow map at p ('{'): the value of its key sub, a scalar or a list of
// them, into into; the other values read past.
static const char* flow_map(const char* p, const char* sub, Values* into) {
    p = skip_flow_space(p + 1);
    while (*p != '}') {
        Values key = {};
        key.readable = true;
        p = flow_scalar(p, &key);
        if (p == nullptr) return nullptr;
        const bool wanted = into != nullptr && key.count == 1 && validator::same_text(key.text, sub);
        p = skip_flow_space(p);
        if (*p == ':') {
            p = skip_flow_space(p + 1);
            if (one_of(*p, ",}")) {
                if (wanted) return nullptr;  // no value: null
            } else if (*p == '[') {
                p = flow_list(p, wanted ? into : nullptr);
            } else if (*p == '{') {
                if (wanted) return nullptr;
                p = flow_map(p, nullptr, nullptr);
            } else {
                p = flow_scalar(p, wanted ? into : nullptr);
            }
            if (p == nullptr) return nullptr;
            p = skip_flow_space(p);
        } else if (wanted) {
            return nullptr;
        }
        if (*p == ',') p = skip_flow_space(p + 1);
        else if (*p != '}') return nullptr;
    }
    return p + 1;
}

// A flow collection at p, a '[' or '{' (the rest of the text from there):
// the items of a list (which stand for every sub-key, as a string does),
// or sub's value in a map; a map where a value is wanted is a form not
// read.  After it, nothing but blanks and a comment on its line.
static void read_flow(Values& v, const char* p, const char* sub) {
    const char* end = *p == '[' ? flow_list(p, &v) : flow_map(p, sub != nullptr ? sub : "", sub != nullptr ? &v : nullptr);
    if (end != nullptr && (*p == '[' || sub != nullptr)) {
        while (*end == ' ' || *end == '\t') end++;
        if (*end == '#' || *end == '\r' || *end == '\n' || *end == '\0') return;
    }
    v.readable = false;
}

// The value on a key's line from p to end: a flow collection, or a scalar.
static void read_inline(Values& v, const char* p, const char* end, const char* sub) {
    p = skip_blanks(p, end);
    if (p < end && (*p == '[' || *p == '{')) {
        read_flow(v, p, sub);
        return;
    }
    read_scalar(v, p, end, "");
}

static int indent_of(const char* line, const char* end) { return int(skip_blanks(line, end) - line); }

// A key plain or quoted, then ':' and a blank or the line's end (a plain
// "key:value" is one scalar to YAML, no key).
static bool key_at(const char* p, const char* end, const char* key, const char** rest) {
    const int size = rt::text_length(key);
    const int quoted = p < end && (*p == '"' || *p == '\'') ? 1 : 0;
    if (end - p <= size + 2 * quoted || (quoted == 1 && p[size + 1] != *p) || p[size + 2 * quoted] != ':') return false;
    for (int k = 0; k < size; k++)
        if (p[quoted + k] != key[k]) return false;
    const char* after = p + size + 2 * quoted + 1;
    if (after < end && *after != ' ' && *after != '\t' && *after != '\r') return false;
    *rest = after;
    return true;
}

static const char* line_end(const char* p) {
    while (*p != '\0' && *p != '\n') p++;
    return p;
}

static bool blank_or_comment(const char* line, const char* end) {
    const char* p = skip_blanks(line, end);
    return p == end || *p == '#' || (p + 1 == end && *p == '\r');
}

// The values of key (and of sub below it, where given) in the text: none
// found leaves count 0.  The lines below a key: "- " items, or "sub:".
static Values lookup(const char* text, const char* key, const char* sub) {
    Values v = {};
    v.readable = true;
    for (const char* line = text; *line != '\0';) {
        const char* end = line_end(line);
        const char* rest = nullptr;
        const char* next = *end == '\0' ? end : end + 1;
        if (!key_at(line, end, key, &rest)) {
            line = next;
            continue;
        }
        const char* stripped_end = end > line && end[-1] == '\r' ? end - 1 : end;
        if (skip_blanks(rest, stripped_end) < stripped_end && *skip_blanks(rest, stripped_end) != '#') {
            // On the key's line: its value, which stands for every sub-key
            // as credits' string stands for its authors.
            read_inline(v, rest, stripped_end, sub);
            return v;
        }
        // The lines below, deeper than the key.
        const char* first_below = nullptr;
        for (const char* below = next; *below != '\0';) {
            const char* below_end = line_end(below);
            const char* after = *below_end == '\0' ? below_end : below_end + 1;
            const char* e = below_end > below && below_end[-1] == '\r' ? below_end - 1 : below_end;
            if (blank_or_comment(below, e)) {
                below = after;
                continue;
            }
            if (first_below == nullptr) first_below = below;
            if (indent_of(below, e) == 0) break;
            const char* p = skip_blanks(below, e);
            if (below == first_below && (*p == '[' || *p == '{')) {
                // The key's value a flow collection on the lines below.
                read_flow(v, p, sub);
                return v;
            }
            if (sub == nullptr && *p == '-') {
                read_scalar(v, p + 1, e, "");
            } else if (sub != nullptr && key_at(p, e, sub, &rest)) {
                if (skip_blanks(rest, e) < e) {
                    read_inline(v, rest, e, nullptr);
                    return v;
                }
                // Its items, one level deeper.
                const int depth = indent_of(below, e);
                for (const char* item = after; *item != '\0';) {
                    const char* item_end = line_end(item);
                    const char* item_after = *item_end == '\0' ? item_end : item_end + 1;
                    const char* ie = item_end > item && item_end[-1] == '\r' ? item_end - 1 : item_end;
                    if (blank_or_comment(item, ie)) {
                        item = item_after;
                        continue;
                    }
                    const char* q = skip_blanks(item, ie);
                    if (indent_of(item, ie) < depth || (indent_of(item, ie) == depth && *q != '-')) break;
                    if (*q != '-') v.readable = false;
                    else read_scalar(v, q + 1, ie, "");
                    item = item_after;
                }
                return v;
            }
            below = after;
        }
        return v;
    }
    return v;
}

// Whether the values read are the texts wanted, in order.
static bool same_values(const Values& v, const char* const* wanted, int count) {
    if (!v.readable || v.count != count) return false;
    for (int k = 0; k < count; k++)
        if (!validator::same_text(v.text + v.value_at[k], wanted[k])) return false;
    return true;
}

// A number of seconds read as it may be written: 2, 2.0, 2.00.
static bool same_seconds(const Values& v, int seconds) {
    if (!v.readable || v.count != 1) return false;
    std::int64_t read = 0;
    const char* const first = v.text + v.value_at[0];
    const char* p = first;
    for (; *p >= '0' && *p <= '9' && read <= seconds; p++) read = read * 10 + (*p - '0');
    if (p == first) return false;
    if (*p == '.')
        for (p++; *p == '0'; p++) {
        }
    return *p == '\0' && read == seconds;
}

static void read_problem_yaml(const Path& path) {
    rt::Handle in = 0;
    must(rt::sys_open_read(path.text, &in), "open", path.text);
    int size = 0;
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, yaml_text + size, yaml_size - 1 - size, &got), "read", path.text);
        if (got == 0 || size + got == yaml_size - 1) break;
        size += got;
    }
    must(rt::sys_close(in), "close", path.text);
    yaml_text[size] = '\0';
}

YamlValue problem_yaml_time_limit(const Path& path, char* text, int size) {
    if (kind_of(path.text) != rt::Kind::file) return YamlValue::absent;
    read_problem_yaml(path);
    const Values v = lookup(yaml_text, "limits", "time_limit");
    if (!v.readable || v.count > 1) return YamlValue::unread;
    if (v.count == 0) return YamlValue::absent;
    const char* value = v.text + v.value_at[0];
    int k = 0;
    for (; value[k] != '\0' && k < size - 1; k++) text[k] = value[k];
    text[k] = '\0';
    return YamlValue::read;
}

// Each key read is the options' (agrees), is not (differs), or is in a
// form this reader does not take (unread): never a difference it cannot see.
struct Verdicts {
    const char* differ[8];
    const char* unread[8];
    int differ_count;
    int unread_count;
};

static void judge(Verdicts& verdicts, const char* key, const Values& v, bool same) {
    if (!v.readable) verdicts.unread[verdicts.unread_count++] = key;
    else if (!same) verdicts.differ[verdicts.differ_count++] = key;
}

static void add_keys(rt::Text& line, const char* const* keys, int count) {
    for (int k = 0; k < count; k++) {
        if (k > 0) rt::text_add(line, ", ");
        rt::text_add(line, keys[k]);
    }
}

rt::Text compare_problem_yaml(const Path& path, const Settings& s) {
    read_problem_yaml(path);

    Verdicts verdicts = {};
    const Values version = lookup(yaml_text, "problem_format_version", nullptr);
    const char* asked = s.modern ? "2025-09" : "legacy";
    judge(verdicts, "problem_format_version", version, (version.count == 0 && !s.modern) || same_values(version, &asked, 1));
    if (s.name != nullptr) {
        Values name = lookup(yaml_text, "name", nullptr);
        if (name.count == 0) name = lookup(yaml_text, "name", "en");
        judge(verdicts, "name", name, same_values(name, &s.name, 1));
    }
    if (s.uuid != nullptr) {
        const Values uuid = lookup(yaml_text, "uuid", nullptr);
        judge(verdicts, "uuid", uuid, same_values(uuid, &s.uuid, 1));
    }
    if (s.author_count > 0 && s.modern) {
        const Values authors = lookup(yaml_text, "credits", "authors");
        judge(verdicts, "credits.authors", authors, same_values(authors, s.authors, s.author_count));
    } else if (s.author_count > 0) {
        const char* joined = legacy_authors(s);
        const Values author = lookup(yaml_text, "author", nullptr);
        judge(verdicts, "author", author, same_values(author, &joined, 1));
    }
    if (s.license != no_license) {
        const Values license = lookup(yaml_text, "license", nullptr);
        judge(verdicts, "license", license, same_values(license, &license_words[s.license], 1));
    }
    if (s.rights_owner != nullptr) {
        const Values owner = lookup(yaml_text, "rights_owner", nullptr);
        judge(verdicts, "rights_owner", owner, same_values(owner, &s.rights_owner, 1));
    }
    if (s.modern && s.time_limit > 0) {
        const Values limit = lookup(yaml_text, "limits", "time_limit");
        judge(verdicts, "limits.time_limit", limit, same_seconds(limit, s.time_limit));
    }
    rt::Text line = {};
    if (verdicts.differ_count == 0 && verdicts.unread_count == 0) return line;
    rt::text_add(line, rt::program_name());
    rt::text_add(line, ": ");
    rt::text_add(line, path.text);
    rt::text_add(line, " is kept as it is");
    if (verdicts.differ_count > 0) {
        rt::text_add(line, ", and differs from the options given in: ");
        add_keys(line, verdicts.differ, verdicts.differ_count);
    }
    if (verdicts.unread_count > 0) {
        rt::text_add(line, verdicts.differ_count > 0 ? "; its " : ", and its ");
        add_keys(line, verdicts.unread, verdicts.unread_count);
        rt::text_add(line, verdicts.unread_count > 1 ? " are in a form " : " is in a form ");
        rt::text_add(line, rt::program_name());
        rt::text_add(line, " does not read, not compared with the options given");
    }
    return line;
}

// ---- the legacy time limit ----------------------------------------------------

bool timelimit_wanted(const Settings& s) { return !s.modern && s.time_limit > 0; }

void write_timelimit(const Path& path, const Settings& s) {
    open_file(path);
    put_number(s.time_limit);
    put("\n");
    close_file(path, false);
}

rt::Text compare_timelimit(const Path& path, const Settings& s) {
    rt::Handle in = 0;
    must(rt::sys_open_read(path.text, &in), "open", path.text);
    char text[64];
    int got = 0;
    must(rt::sys_read(in, text, int(sizeof text) - 1, &got), "read", path.text);
    must(rt::sys_close(in), "close", path.text);
    while (got > 0 && (text[got - 1] == '\n' || text[got - 1] == '\r' || text[got - 1] == ' ')) got--;
    text[got] = '\0';
    Values v = {};
    v.readable = true;
    add_value(v, text, text + got, false, false);
    rt::Text line = {};
    if (same_seconds(v, s.time_limit)) return line;
    rt::text_add(line, rt::program_name());
    rt::text_add(line, ": ");
    rt::text_add(line, path.text);
    rt::text_add(line, " is kept as it is, and its seconds differ from --time-limit");
    return line;
}

}  // namespace package
