// The rule for a file a tool writes at a name it is given, over the
// platform side: what the name comes to, whether the run may write it,
// and the writing itself, in place or whole.
#include "runtime/written_file.h"

#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/memory.h"
#include "runtime/options.h"
#include "runtime/output.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/stops.h"
#include "runtime/text.h"

#include <initializer_list>

namespace rt {

// Files made one after another often have neighbouring numbers, so number and device are
// multiplied and folded before the slot is taken. The mask stands in for a remainder only because
// count is a power of two: with count 8 it gives 0 .. 7.
static std::uint64_t slot_of(FileIdentity identity, std::uint64_t count) {
    std::uint64_t mixed = (identity.number ^ identity.device * 0x9E3779B97F4A7C15u) * 0xBF58476D1CE4E5B9u;
    return (mixed ^ mixed >> 31) & (count - 1);
}

static bool same_file(FileIdentity a, FileIdentity b) { return a.device == b.device && a.number == b.number; }

// The slot that holds identity, or the empty one where it would go.
static std::uint64_t find_slot(const Inputs& inputs, FileIdentity identity) {
    std::uint64_t slot = slot_of(identity, inputs.count);
    // Steps over slots taken by other files, from the last slot round to the first. The search
    // ends because the table holds at most files + 1 entries in at least twice as many slots, so
    // an empty one is always met.
    while (inputs.slots[slot].place != 0 && !same_file(inputs.slots[slot].identity, identity))
        slot = (slot + 1) & (inputs.count - 1);
    return slot;
}

static void add_input(Inputs& inputs, FileIdentity identity, std::int32_t place) {
    const std::uint64_t slot = find_slot(inputs, identity);
    // The first place wins: a file named twice, or through two links, keeps the place of its first
    // name, and a refusal quotes that one.
    if (inputs.slots[slot].place == 0) inputs.slots[slot] = {identity, place};
}

static bool is_standard_input(const char* path) { return path[0] == '-' && path[1] == '\0'; }

bool inputs_of(Inputs& inputs, int files, char** argv) {
    // The count doubles from 1 until it is at least 2 * (files + 1): 3 files need 8 slots and get
    // 8, 4 files need 10 and get 16.
    inputs = {nullptr, 1, argv};
    while (inputs.count < 2 * std::uint64_t(files + 1)) inputs.count *= 2;
    void* memory = nullptr;
    const int code = sys_reserve(inputs.count * sizeof(Inputs::Slot), &memory);
    if (code != 0) {
        diagnose_failure("get memory for", "the files to read", code);
        return false;
    }
    inputs.slots = static_cast<Inputs::Slot*>(memory);  // zeroed: every slot empty
    bool reads_standard_input = files == 0;
    for (int k = 1; k <= files; k++) {
        if (is_standard_input(argv[k])) {
            reads_standard_input = true;
            continue;
        }
        FileIdentity identity = {};
        bool exists = false;
        if (sys_file_identity(argv[k], &identity, &exists) == 0 && exists) add_input(inputs, identity, k);
    }
    FileIdentity identity = {};
    // Added after the named files, so a file that is both named and redirected to standard input
    // keeps its argv place.
    if (reads_standard_input && sys_handle_identity(sys_stdin(), &identity) == 0)
        add_input(inputs, identity, Inputs::standard_input);
    return true;
}

void inputs_release(Inputs& inputs) {
    // The size is worked out again from count, so count must stay as inputs_of left it.
    sys_release(inputs.slots, inputs.count * sizeof(Inputs::Slot));
    inputs.slots = nullptr;
}

// Joins the pieces into one line and ends the run. A null name drops the name and its commas:
// "PROGRAM: the constraints file has no name; nothing is checked".
[[noreturn]] static void refuse(const WrittenFileWords& words, const char* name,
                                std::initializer_list<const char*> middle) {
    Text line = {};
    text_add(line, program_name());
    text_add(line, ": ");
    text_add_bytes(line, words.what.bytes, words.what.length);
    if (name != nullptr) {
        text_add(line, ", ");
        text_add(line, name);
        text_add(line, ",");
    }
    for (const char* text : middle) text_add(line, text);
    text_add(line, "; nothing is ");
    text_add(line, words.done);
    diagnose(line);
    sys_exit(usage_status);
}

// Whether the file is the one standard output or standard error writes
// into: then it takes the new bytes after what the run wrote there.
static bool is_own_stream(FileIdentity identity) {
    Handle out = 0;
    bool console = false;
    FileIdentity stream = {};
    // A stream that cannot be identified counts as a different file.
    if (sys_stdout(&out, &console) == 0 && sys_handle_identity(out, &stream) == 0 && same_file(stream, identity))
        return true;
    return sys_handle_identity(sys_stderr(), &stream) == 0 && same_file(stream, identity);
}

// Whether the file at name is empty or starts as what the tool writes.
static bool holds_own_kind(const char* name, const char* start) {
    Handle handle = 0;
    if (sys_open_read(name, &handle) != 0) return true;  // none to lose: the writing says why it fails
    char head[32];
    // At most 32 bytes of start are compared, the size of head.
    int length = 0;
    while (start[length] != '\0' && length < int(sizeof head)) length++;
    // One read may give fewer bytes than asked for, so reading goes on until length bytes are
    // there, the file ends or a read fails.
    int got = 0;
    int total = 0;
    while (total < length && sys_read(handle, head + total, length - total, &got) == 0 && got > 0) total += got;
    sys_close(handle);
    if (total == 0) return true;
    // A file shorter than start is of another kind: "pair" against "pairlist:" fails at k = 4.
    for (int k = 0; k < length; k++)
        if (k >= total || head[k] != start[k]) return false;
    return true;
}

void check_written_file(const char* name, const Inputs& inputs, const WrittenFileWords& words) {
    if (name[0] == '\0') refuse(words, nullptr, {" has no name"});
    Kind kind = Kind::none;
    FileIdentity identity = {};
    bool identified = false;
    int code = sys_file_status(name, &kind, &identity, &identified);
    static char final[4096];
    // Only the code matters here, for final is not used again; written_file_start follows the name
    // anew. Kind::other is opened as it stands and needs no final name.
    if (code == 0 && kind != Kind::other) code = sys_final_name(name, final, sizeof final);
    if (code != 0) {
        diagnose_failure("create", name, code);
        sys_exit(usage_status);
    }
    if (kind == Kind::folder) refuse(words, name, {" is a folder"});
    if (!identified) return;
    // For a file that is no input this is an empty slot, with place 0.
    const Inputs::Slot& slot = inputs.slots[find_slot(inputs, identity)];
    if (slot.place != 0) {
        // standard_input is -1 and must be told apart before place serves as an index into argv.
        const char* input = slot.place == Inputs::standard_input ? "standard input" : inputs.argv[slot.place];
        refuse(words, name, {kind == Kind::other ? " would write into " : " would replace ", input, ", a file to ",
                             words.act});
    }
    // The run's own output is added to, not replaced, so its present content does not matter.
    if (kind == Kind::file && !is_own_stream(identity) && !holds_own_kind(name, words.start))
        refuse(words, name, {" would replace a file that is no ", words.kind, " (it starts otherwise than \"",
                             words.start, "\")"});
}

bool written_file_start(WrittenFile& file, const char* name, char* buffer, int size) {
    // No file is open yet, so the handle is -1 until one of the opening calls below fills it in.
    file.out = output_start(-1, buffer, size);
    file.name = name;
    Kind kind = Kind::none;
    FileIdentity identity = {};
    bool identified = false;
    int code = sys_file_status(name, &kind, &identity, &identified);
    file.in_place = code == 0 && (kind == Kind::other || (kind == Kind::file && identified && is_own_stream(identity)));
    if (file.in_place) {
        code = sys_open_write(name, &file.out.handle);
        if (code != 0) diagnose_failure("open", name, code);
        return code == 0;
    }
    // Each step runs only if the one before succeeded, so code keeps the first failure.
    if (code == 0) code = sys_final_name(name, file.final, sizeof file.final);
    if (code == 0) code = sys_create_temporary(file.final, file.temporary, sizeof file.temporary, &file.out.handle);
    if (code != 0) {
        diagnose_failure("create", name, code);
        return false;
    }
    sys_remove_on_stop(file.temporary);
    return true;
}

bool written_file_end(WrittenFile& file) {
    out_finish(file.out);
    const char* failed = nullptr;
    int code = file.out.error;
    // The bytes must reach the device before the rename; otherwise a crash could leave the final
    // name on a file whose content was never stored.
    if (code == 0 && !file.in_place) code = sys_sync(file.out.handle);
    if (code != 0) failed = "write";
    // Closed even after a failed write, but a close error is reported only when nothing failed
    // earlier.
    const int closed = sys_close(file.out.handle);
    if (failed == nullptr && closed != 0) failed = "close", code = closed;
    if (file.in_place) {
        if (failed != nullptr) diagnose_failure(failed, file.name, code);
        return failed == nullptr;
    }
    // The old file is given up only here, once writing, syncing and closing have all succeeded.
    if (failed == nullptr && (code = sys_rename(file.temporary, file.final)) != 0) failed = "create";
    if (failed != nullptr) {
        diagnose_failure(failed, file.name, code);
        const int removed = sys_remove(file.temporary);
        if (removed != 0) diagnose_failure("remove", file.temporary, removed);
    }
    // Cleared only after the rename or the removal, so a stop before that point still has the
    // temporary file to remove.
    sys_remove_on_stop(nullptr);
    return failed == nullptr;
}

}  // namespace rt
