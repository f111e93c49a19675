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
// name.en).  A value in any other form counts as differing.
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

static const char* skip_blanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) p++;
    return p;
}

// One scalar from p to end (a line's rest): quoted, or plain up to a
// comment; its end returned.
static const char* read_scalar(Values& v, const char* p, const char* end, const char* stops) {
    p = skip_blanks(p, end);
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

// The value on a key's line from p to end: a flow list, or a scalar.
static void read_inline(Values& v, const char* p, const char* end) {
    p = skip_blanks(p, end);
    if (p < end && *p == '[') {
        p++;
        for (;;) {
            p = skip_blanks(p, end);
            if (p < end && *p == ']') return;
            p = skip_blanks(read_scalar(v, p, end, ",]"), end);
            if (p < end && *p == ',') {
                p++;
                continue;
            }
            if (p < end && *p == ']') return;
            v.readable = false;
            return;
        }
    }
    read_scalar(v, p, end, "");
}

static int indent_of(const char* line, const char* end) { return int(skip_blanks(line, end) - line); }

static bool key_at(const char* p, const char* end, const char* key, const char** rest) {
    const int size = rt::text_length(key);
    if (end - p <= size || p[size] != ':') return false;
    for (int k = 0; k < size; k++)
        if (p[k] != key[k]) return false;
    *rest = p + size + 1;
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
            read_inline(v, rest, stripped_end);
            return v;
        }
        // The lines below, deeper than the key.
        for (const char* below = next; *below != '\0';) {
            const char* below_end = line_end(below);
            const char* after = *below_end == '\0' ? below_end : below_end + 1;
            const char* e = below_end > below && below_end[-1] == '\r' ? below_end - 1 : below_end;
            if (blank_or_comment(below, e)) {
                below = after;
                continue;
            }
            if (indent_of(below, e) == 0) break;
            const char* p = skip_blanks(below, e);
            if (sub == nullptr && *p == '-') {
                read_scalar(v, p + 1, e, "");
            } else if (sub != nullptr && key_at(p, e, sub, &rest)) {
                if (skip_blanks(rest, e) < e) {
                    read_inline(v, rest, e);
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

rt::Text compare_problem_yaml(const Path& path, const Settings& s) {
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

    const char* differ[8];
    int count = 0;
    const Values version = lookup(yaml_text, "problem_format_version", nullptr);
    const char* asked = s.modern ? "2025-09" : "legacy";
    if (!(version.count == 0 && !s.modern) && !same_values(version, &asked, 1)) differ[count++] = "problem_format_version";
    if (s.name != nullptr) {
        Values name = lookup(yaml_text, "name", nullptr);
        if (name.count == 0) name = lookup(yaml_text, "name", "en");
        if (!same_values(name, &s.name, 1)) differ[count++] = "name";
    }
    if (s.uuid != nullptr && !same_values(lookup(yaml_text, "uuid", nullptr), &s.uuid, 1)) differ[count++] = "uuid";
    if (s.author_count > 0) {
        if (s.modern && !same_values(lookup(yaml_text, "credits", "authors"), s.authors, s.author_count))
            differ[count++] = "credits.authors";
        const char* joined = legacy_authors(s);
        if (!s.modern && !same_values(lookup(yaml_text, "author", nullptr), &joined, 1)) differ[count++] = "author";
    }
    if (s.license != no_license && !same_values(lookup(yaml_text, "license", nullptr), &license_words[s.license], 1))
        differ[count++] = "license";
    if (s.rights_owner != nullptr && !same_values(lookup(yaml_text, "rights_owner", nullptr), &s.rights_owner, 1))
        differ[count++] = "rights_owner";
    if (s.modern && s.time_limit > 0 && !same_seconds(lookup(yaml_text, "limits", "time_limit"), s.time_limit))
        differ[count++] = "limits.time_limit";
    rt::Text line = {};
    if (count == 0) return line;
    rt::text_add(line, rt::program_name());
    rt::text_add(line, ": ");
    rt::text_add(line, path.text);
    rt::text_add(line, " is kept as it is, and differs from the options given in: ");
    for (int k = 0; k < count; k++) {
        if (k > 0) rt::text_add(line, ", ");
        rt::text_add(line, differ[k]);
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
