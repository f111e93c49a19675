// The zip is written by zlib's deflate and its CRC-32; the container, a
// local header before each file and the central directory after them, is
// the one laid down in PKWARE's APPNOTE (no ZIP64: a package is far below
// 4 GiB).  The same folder gives the same bytes: the entries in the order
// of their paths, every time 1980-01-01 00:00, every mode 644 or 755.
#include "tools/package/zip.h"

#include "tools/package/names.h"
#include "tools/package/problem_yaml.h"
#include "tools/package/writing.h"

#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/memory.h"
#include "runtime/output.h"
#include "runtime/posix_files.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"
#include "runtime/written_file.h"

#include <zlib.h>

namespace package {

// Checks a requested zip against the problem folder, and later writes that folder out as the zip.
// refuse_bad_zip compares the time limits, the zip's name and the run's inputs; write_zip then
// collects paths into fixed static tables, sorts them, and packs one file at a time in memory
// before writing its header and bytes. The same table is walked again for the central directory,
// so what packing learns about a file must stay in its Entry until the end. The tables are filled
// once and not reset, so write_zip counts on running once in a process.
static constexpr int max_entries = 8192;
static constexpr int names_size = 1 << 20;  // the entries' paths, NUL-ended
// Keeps a file's size, and the offset of a local header, within the zip's 32-bit fields.
static constexpr std::uint32_t largest_file = 0x7FFFFFFF;

// Filled in stages: gather sets path, pack sets executable, crc, size and packed, and write_zip
// sets offset just before the local header goes out. The central directory needs them all.
struct Entry {
    const char* path;  // inside the problem folder, '/' between its parts
    bool executable;
    std::uint32_t crc;
    std::uint32_t size;
    std::uint32_t packed;
    std::uint32_t offset;  // of its local header in the zip
};

// Entry.path points into this array, which never moves, so sorting the entries leaves the pointers
// good.
static char entry_names[names_size];
static int names_used = 0;
static Entry entries[max_entries];
static int entry_count = 0;

// Both objects are static, so the pointer handed out stays valid after the return.
static const rt::WrittenFileWords* zip_words() {
    static const rt::Text what = [] {
        rt::Text t = {};
        rt::text_add(t, "the zip");
        return t;
    }();
    static const rt::WrittenFileWords words = {what, "package", "packaged", "zip", "PK"};
    return &words;
}

static bool ends_with(const char* text, const char* end) {
    const int a = rt::text_length(text);
    const int b = rt::text_length(end);
    // Without this the index a - b + k would start below zero.
    if (b > a) return false;
    for (int k = 0; k < b; k++)
        if (text[a - b + k] != end[k]) return false;
    return true;
}

// A number as PHP's is_numeric takes one, blanks around it trimmed: a
// sign, digits with a '.' among them or after, an exponent; its value
// into *value.
static bool numeric(const char* text, long double* value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') p++;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    long double v = 0;
    int digits = 0, scale = 0;
    for (; *p >= '0' && *p <= '9'; p++, digits++) v = v * 10 + (*p - '0');
    if (*p == '.')
        for (p++; *p >= '0' && *p <= '9'; p++, digits++, scale--) v = v * 10 + (*p - '0');
    // A sign, a '.' or an exponent without a digit before it is no number: "." and "e5" fail here,
    // while "5." and ".5" pass.
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        p++;
        const bool down = *p == '-';
        if (*p == '-' || *p == '+') p++;
        int e = 0, e_digits = 0;
        // Stops growing once e reaches 100000, so a long exponent neither overflows int nor makes
        // the scaling loops below run for more than about a million steps.
        for (; *p >= '0' && *p <= '9'; p++, e_digits++) e = e < 100000 ? e * 10 + (*p - '0') : e;
        if (e_digits == 0) return false;
        // scale is already minus the count of digits after the '.': "1.5e2" gives v = 15 and scale
        // = -1, then scale = 1, and so 150.
        scale += down ? -e : e;
    }
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') p++;
    // Anything left over, such as the "s" of "10s", makes the whole text no number.
    if (*p != '\0') return false;
    for (; scale > 0; scale--) v *= 10;
    for (; scale < 0; scale++) v /= 10;
    *value = negative ? -v : v;
    return true;
}

// DOMjudge's time limit: the .timelimit the zip holds (the folder's where
// it has one, else --time-limit's) a number, and problem.yaml's
// limits.time_limit, where it has one, the same seconds (within 1e-9), or
// it refuses the problem; so is the run, before anything is written.
static void refuse_bad_time_limits(const Settings& s) {
    const Path timelimit = join({s.folder, ".timelimit"});
    char text[64] = {};
    // The folder's own file wins over --time-limit, which is looked at only when there is none.
    if (kind_of(timelimit.text) == rt::Kind::file) {
        rt::Handle in = 0;
        must(rt::sys_open_read(timelimit.text, &in), "open", timelimit.text);
        int got = 0;
        // One byte is held back for the NUL that numeric stops at.
        must(rt::sys_read(in, text, int(sizeof text) - 1, &got), "read", timelimit.text);
        must(rt::sys_close(in), "close", timelimit.text);
        text[got] = '\0';
    } else if (s.time_limit > 0) {
        text[rt::format_count(std::uint64_t(s.time_limit), text)] = '\0';
    } else {
        // With neither source of a limit there is nothing to compare problem.yaml with.
        return;
    }
    long double seconds = 0;
    if (!numeric(text, &seconds))
        rt::usage_error({"--zip: ", timelimit.text, " is not a number, and DOMjudge refuses the problem"});
    char yaml_text[64];
    const Path yaml = join({s.folder, "problem.yaml"});
    const YamlValue found = problem_yaml_time_limit(yaml, yaml_text, int(sizeof yaml_text));
    if (found == YamlValue::absent) return;
    if (found == YamlValue::unread)
        rt::usage_error({"--zip: ", yaml.text, "'s limits.time_limit is in a form pairlist_package does not read, so it "
                                              "cannot be checked against .timelimit, as DOMjudge will: write it as "
                                              "limits: {time_limit: SECONDS}"});
    long double yaml_seconds = 0;
    // A yaml value that is no number counts as 1 second apart, so it is refused below like a
    // disagreement.
    const long double apart = numeric(yaml_text, &yaml_seconds) ? seconds - yaml_seconds : 1;
    if (apart > 1e-9L || apart < -1e-9L)
        rt::usage_error({"--zip: ", yaml.text, "'s limits.time_limit is not the seconds of .timelimit, and DOMjudge "
                                              "refuses a problem whose two time limits disagree"});
}

// Only checks, and writes nothing. The time limits come first, then the name, then the rule on
// written files, which needs the run's inputs as a table.
void refuse_bad_zip(const Settings& s, const char* const* inputs, int count) {
    if (s.zip == nullptr) return;
    refuse_bad_time_limits(s);
    // Ending in the wanted name and being as long as it means being equal to it: for a folder
    // "pairs" only "pairs.zip" passes, not "my-pairs.zip".
    const Path wanted = concat({folder_name_of(s.folder).text, ".zip"});
    const char* base = base_of(s.zip);
    if (!ends_with(base, wanted.text) || rt::text_length(base) != rt::text_length(wanted.text))
        rt::usage_error({"--zip: DOMjudge names the problem after the zip's file name, so it is ", wanted.text,
                         ", not "},
                        base);
    // The rule's table of the run's inputs: argv[1] .. argv[count].
    static char* argv[1 + 1024 + 1];
    const int files = count < 1024 ? count : 1024;
    // Slot 0 stays null, as the place of a program's name; the inputs start at 1.
    for (int k = 0; k < files; k++) argv[1 + k] = const_cast<char*>(inputs[k]);
    rt::Inputs table = {};
    if (!rt::inputs_of(table, files, argv)) give_up(failed_status);
    rt::check_written_file(s.zip, table, *zip_words());
    rt::inputs_release(table);
}

// Negative, zero or positive as a sorts before, with or after b. The bytes are compared unsigned,
// so UTF-8 names sort after ASCII ones whether or not char is signed.
static int compare(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; a++, b++) {}
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

// Set by write_zip before gather runs, which uses it to leave the zip out of itself.
static const char* zip_base = "";

// Every file under folder/below (below "" for the top), in no order yet.
static void gather(const char* folder, const char* below) {
    // Static, so the recursive calls share this one buffer instead of putting 64 KiB each on the
    // stack.
    static char listing[1 << 16];
    const Path here = below[0] == '\0' ? concat({folder}) : join({folder, below});
    int count = 0;
    must(rt::sys_list_folder(here.text, listing, sizeof listing, &count), "list", here.text);
    // The listing is reused below: keep this folder's names first.
    char* own = take_memory(sizeof listing, "the folder's names");
    for (int k = 0; k < int(sizeof listing); k++) own[k] = listing[k];
    const char* name = own;
    for (int k = 0; k < count; k++, name += rt::text_length(name) + 1) {
        const bool top = below[0] == '\0';
        // Skips hidden folders with all they hold, and a .timelimit anywhere but at the top.
        if (name[0] == '.' && !(top && compare(name, ".timelimit") == 0)) continue;
        const Path path = top ? concat({name}) : join({below, name});
        const Path full = join({folder, path.text});
        const rt::Kind kind = kind_of(full.text);
        if (kind == rt::Kind::folder) {
            // The path passed down is relative to the problem folder, so names come out as "a/b/c"
            // without the folder's own name.
            gather(folder, path.text);
            continue;
        }
        if (kind != rt::Kind::file) refuse({full.text, " is not a file nor a folder, which a zip does not hold"}, failed_status);
        if (top && compare(name, zip_base) == 0) continue;  // the zip itself, written into the folder

        // Counts the NUL, which is copied too and ends the path in entry_names.
        const int length = rt::text_length(path.text) + 1;
        if (entry_count == max_entries || names_used + length > names_size)
            refuse({folder, " holds too many files for the zip"}, failed_status);
        for (int b = 0; b < length; b++) entry_names[names_used + b] = path.text[b];
        entries[entry_count++].path = entry_names + names_used;
        names_used += length;
    }
    rt::sys_release(own, sizeof listing);
}

// The low byte goes first, as the zip format wants: 0x4b50 is written as 50 4B, "PK".
static void put16(rt::Output& out, std::uint32_t v) {
    const char bytes[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    rt::out_put(out, bytes, 2);
}
static void put32(rt::Output& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Years since 1980 from bit 9, the month from bit 5, the day below: 33 in all.
static constexpr std::uint32_t dos_date = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
static constexpr std::uint32_t dos_time = 0;
static constexpr std::uint32_t needs_version = 20;                 // deflate
static constexpr std::uint32_t made_by = (3 << 8) | 20;            // Unix, so the modes count
static constexpr std::uint32_t utf8_names = 1 << 11;

// The file's bytes deflated into memory: the zip's local header, which
// comes first, holds their size and CRC.
static char* pack(const Path& full, Entry& e, std::uint64_t* reserved) {
    rt::Handle in = 0;
    must(rt::sys_open_read(full.text, &in), "open", full.text);
    std::uint64_t size = 0;
    must(rt::sys_file_size(in, &size), "look at", full.text);
    must(rt::sys_is_executable(in, &e.executable), "look at", full.text);
    if (size > largest_file) refuse({full.text, " is too large for the zip"}, failed_status);
    // The negative window size asks for a raw deflate stream, without zlib's own header and
    // trailer, which is what method 8 in a zip holds.
    z_stream z = {};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        refuse({"zlib cannot start deflating ", full.text}, failed_status);
    *reserved = deflateBound(&z, uLong(size)) + 64;
    char* packed = take_memory(*reserved, full.text);
    z.next_out = reinterpret_cast<Bytef*>(packed);
    z.avail_out = uInt(*reserved);
    std::uint32_t crc = std::uint32_t(crc32(0, nullptr, 0));
    std::uint64_t read = 0;
    for (;;) {
        int got = 0;
        must(rt::sys_read(in, input_buffer, input_block, &got), "read", full.text);
        read += std::uint64_t(got);
        // Checked before the block reaches deflate, since the output was sized for size bytes. A
        // file that became shorter is packed as read, with e.size taken from the bytes read.
        if (read > size) refuse({full.text, " grew while it was packed"}, failed_status);
        crc = std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(input_buffer), uInt(got)));
        z.next_in = reinterpret_cast<Bytef*>(input_buffer);
        z.avail_in = uInt(got);
        // An empty read marks the end of the file and finishes the stream, so an empty file still
        // gets a valid, short deflate stream.
        const int status = deflate(&z, got == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (got == 0 ? status != Z_STREAM_END : status != Z_OK) refuse({"zlib cannot deflate ", full.text}, failed_status);
        if (got == 0) break;
    }
    must(rt::sys_close(in), "close", full.text);
    e.crc = crc;
    e.size = std::uint32_t(read);
    e.packed = std::uint32_t(z.total_out);
    deflateEnd(&z);
    return packed;
}

// Writes both kinds of header, which share the middle fields in the same order. Without the path a
// local one is 30 bytes and a central one 46; write_zip adds up offsets with these numbers, so a
// field added here must be counted there.
static void put_header(rt::Output& out, const Entry& e, bool central) {
    put32(out, central ? 0x02014b50 : 0x04034b50);
    if (central) put16(out, made_by);
    put16(out, needs_version);
    put16(out, utf8_names);
    put16(out, 8);  // deflate
    put16(out, dos_time);
    put16(out, dos_date);
    put32(out, e.crc);
    put32(out, e.packed);
    put32(out, e.size);
    put16(out, std::uint32_t(rt::text_length(e.path)));
    put16(out, 0);  // no extra field: no times but the fixed one
    if (central) {
        put16(out, 0);  // comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        // The Unix mode sits in the upper 16 bits, with 0100000 marking a regular file: an
        // executable gives 0x81ED0000, another file 0x81A40000.
        put32(out, std::uint32_t(0100000 | (e.executable ? 0755 : 0644)) << 16);
        put32(out, e.offset);
    }
    rt::out_put_text(out, e.path);
}

// The order matters: gather, sort, local entries, directory, end record. The LaTeX notice comes
// last and leaves the finished zip as it is.
void write_zip(const Settings& s) {
    if (s.zip == nullptr) return;
    zip_base = base_of(s.zip);
    gather(s.folder, "");
    // In the order of their paths, byte by byte: the same on every machine.
    for (int k = 1; k < entry_count; k++)
        for (int j = k; j > 0 && compare(entries[j - 1].path, entries[j].path) > 0; j--) {
            // An insertion sort: quadratic, but over max_entries paths at most. '-' is below '/',
            // so "a-b/x" comes before "a/x".
            const Entry swap = entries[j];
            entries[j] = entries[j - 1];
            entries[j - 1] = swap;
        }

    static char buffer[65536];
    static rt::WrittenFile zip;
    if (!rt::written_file_start(zip, s.zip, buffer, sizeof buffer)) give_up(failed_status);
    std::uint64_t at = 0;
    for (int k = 0; k < entry_count; k++) {
        Entry& e = entries[k];
        std::uint64_t reserved = 0;
        // Must come before put_header, which writes the CRC and sizes that pack stores in e.
        char* packed = pack(join({s.folder, e.path}), e, &reserved);
        if (at > largest_file) refuse({s.zip, " would be too large"}, failed_status);
        e.offset = std::uint32_t(at);
        put_header(zip.out, e, false);
        rt::out_put(zip.out, packed, int(e.packed));
        rt::sys_release(packed, reserved);
        // Follows what was just written: a 12-character path with 100 packed bytes moves the next
        // header on by 30 + 12 + 100 = 142.
        at += 30 + std::uint64_t(rt::text_length(e.path)) + e.packed;
    }
    // Where the local entries end and the central directory starts; the end record gives this
    // offset, and the directory's length as at - directory.
    const std::uint64_t directory = at;
    for (int k = 0; k < entry_count; k++) {
        put_header(zip.out, entries[k], true);
        at += 46 + std::uint64_t(rt::text_length(entries[k].path));
    }
    // The end record: its signature, two disk numbers, the entry count for this disk and in all,
    // the directory's size and offset, and an empty comment. max_entries keeps the count within 16
    // bits.
    put32(zip.out, 0x06054b50);
    put16(zip.out, 0);
    put16(zip.out, 0);
    put16(zip.out, std::uint32_t(entry_count));
    put16(zip.out, std::uint32_t(entry_count));
    put32(zip.out, std::uint32_t(at - directory));
    put32(zip.out, std::uint32_t(directory));
    put16(zip.out, 0);
    if (!rt::written_file_end(zip)) give_up(failed_status);

    // DOMjudge reads the statement as problem.pdf, .html or .txt alone.
    bool statement = false;
    bool latex = false;
    for (int k = 0; k < entry_count; k++) {
        const char* p = entries[k].path;
        for (const char* name : {"problem_statement/problem.pdf", "problem_statement/problem.html",
                                 "problem_statement/problem.txt", "problem.pdf", "problem.html", "problem.txt"})
            statement = statement || compare(p, name) == 0;
        bool in_statement = true;
        // 18 is the length of "problem_statement/". A shorter path differs at its NUL, which stops
        // the loop before it reads past the end.
        for (int c = 0; c < 18 && in_statement; c++) in_statement = p[c] == "problem_statement/"[c];
        latex = latex || (in_statement && ends_with(p, ".tex"));
    }
    if (latex && !statement) {
        rt::Text line = {};
        rt::text_add(line, rt::program_name());
        rt::text_add(line, ": ");
        rt::text_add(line, s.zip);
        rt::text_add(line, ": the statement is LaTeX alone, which DOMjudge does not read: it will have none "
                           "(problemtools' problem2pdf makes problem_statement/problem.pdf)");
        rt::diagnose(line);
    }
}

}  // namespace package
