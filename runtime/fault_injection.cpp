// PAIRLIST_FAULTS read once, at the first call it could name, and each
// kind of call counted (fault_injection.h).  Built only with the test
// suite, on the POSIX side.
#include "runtime/fault_injection.h"

#include "runtime/exit.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace rt {

namespace {

constexpr int kinds = 5;
const char* const call_names[kinds] = {"rename", "exchange", "write", "sync", "remove"};

struct Error {
    const char* name;
    int code;
};
const Error errors[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EPERM", EPERM},
                        {"EINVAL", EINVAL}, {"EROFS", EROFS},   {"ENOSYS", ENOSYS}};

constexpr int stop = -1;
constexpr int most_faults = 16;
struct Fault {
    int call;
    std::uint64_t count;  // 0: each call
    int what;             // stop, or an error number
};
Fault faults[most_faults];
int fault_count = 0;
std::atomic<bool> read_once{false};
std::atomic<std::uint64_t> made[kinds];  // the calls of each kind so far

[[noreturn]] void unreadable(const char* text) {
    Text line = {};
    text_add(line, program_name());
    text_add(line, ": PAIRLIST_FAULTS does not read as CALL:COUNT:WHAT[,...]: ");
    text_add(line, text);
    diagnose(line);
    sys_exit(2);
}

bool same_word(const char* at, const char* end, const char* word) {
    for (; at < end && *word != '\0'; at++, word++)
        if (*at != *word) return false;
    return at == end && *word == '\0';
}

// One item, CALL:COUNT:WHAT, from at to end.
void read_item(const char* text, const char* at, const char* end) {
    const char* parts[3];
    const char* ends[3];
    for (int k = 0; k < 3; k++) {
        parts[k] = at;
        while (at < end && *at != ':') at++;
        ends[k] = at;
        if (k < 2) {
            if (at == end) unreadable(text);
            at++;
        }
    }
    if (ends[2] != end || fault_count == most_faults) unreadable(text);
    Fault fault = {-1, 0, 0};
    for (int k = 0; k < kinds; k++)
        if (same_word(parts[0], ends[0], call_names[k])) fault.call = k;
    if (fault.call < 0) unreadable(text);
    if (!same_word(parts[1], ends[1], "*")) {
        if (parts[1] == ends[1]) unreadable(text);
        for (const char* digit = parts[1]; digit < ends[1]; digit++) {
            if (*digit < '0' || *digit > '9' || fault.count > 1000000000) unreadable(text);
            fault.count = fault.count * 10 + std::uint64_t(*digit - '0');
        }
        if (fault.count == 0) unreadable(text);
    }
    fault.what = 0;
    if (same_word(parts[2], ends[2], "stop")) fault.what = stop;
    for (const Error& error : errors)
        if (same_word(parts[2], ends[2], error.name)) fault.what = error.code;
    if (fault.what == 0) unreadable(text);
    faults[fault_count++] = fault;
}

// Read by the first call, before any thread of the run's own can make one
// (the write behind starts after a write of the thread that starts it).
// The faults read so far hold while the rest is read.
void read_faults() {
    read_once.store(true);  // first: the report of a fault here writes, and is a call too
    const char* text = std::getenv("PAIRLIST_FAULTS");
    if (text != nullptr && *text != '\0') {
        const char* at = text;
        for (;;) {
            const char* end = at;
            while (*end != '\0' && *end != ',') end++;
            read_item(text, at, end);
            if (*end == '\0') break;
            at = end + 1;
        }
    }
}

int fault_of(int call, std::uint64_t number) {
    for (int k = 0; k < fault_count; k++) {
        if (faults[k].call != call || (faults[k].count != 0 && faults[k].count != number)) continue;
        if (faults[k].what == stop) {
            kill(getpid(), SIGKILL);
            for (;;) pause();  // the signal is on its way
        }
        return faults[k].what;
    }
    return 0;
}

}  // namespace

int injected_fault(Call call) {
    if (!read_once.load()) read_faults();
    const int kind = int(call);
    const int fault = fault_of(kind, made[kind].fetch_add(1) + 1);
    // An exchange that is made counts as a rename too; one failed here
    // was none.
    if (fault != 0 || call != Call::exchange) return fault;
    const int rename = int(Call::rename);
    return fault_of(rename, made[rename].fetch_add(1) + 1);
}

}  // namespace rt
