// The one rule for every file a tool of ours writes at a name its user
// gives (the validator's constraints file, the pictures under --out).
// What decides is the file the name finally comes to, after every link at
// its end (a dangling link names its target):
// - one of the run's inputs, the same device and number however it is
//   named (standard input too, where it is read), or a folder, or no name
//   at all: the run is refused before any input is read, one line and
//   exit status 2;
// - a device or a FIFO (/dev/stdout, /dev/null), or the very file the
//   run's standard output or standard error is (/dev/stdout where that is
//   a file, `> all.txt`): written as it stands, opened for writing and
//   added at its end, never replaced, so that what the run wrote there
//   stays;
// - a regular file that holds something other than what the tool writes
//   there (a test named where the constraints file was meant: the shell's
//   `--constraints_file *.txt`): refused as an input is, for the tool
//   writes over only what it wrote;
// - a regular file, or nothing: replaced whole, written under a name of
//   its own in that file's folder and then renamed over it, so that the
//   name holds the old file or the new one, never a part of either, and a
//   link to it stays a link, as `sort -o` leaves it.
#pragma once

#include "runtime/files.h"
#include "runtime/output.h"
#include "runtime/text.h"

namespace rt {

// The inputs of a run by their identity, in a table of at least twice as
// many slots: each file named (argv[1] .. argv[files]; "-" is standard
// input), and standard input where none is named.  A name that reaches
// no file is left out: it is no file to lose.
struct Inputs {
    struct Slot {
        FileIdentity identity;
        std::int32_t place;  // argv[place]; standard_input; or 0, an empty slot
    };
    static constexpr std::int32_t standard_input = -1;
    Slot* slots;
    std::uint64_t count;  // a power of two
    char** argv;
};
// False, the failure reported, when the table's memory cannot be had.
bool inputs_of(Inputs& inputs, int files, char** argv);
void inputs_release(Inputs& inputs);

// How a tool names the file and the work in its refusal:
// "PROGRAM: WHAT, NAME, would replace INPUT, a file to ACT; nothing is DONE".
struct WrittenFileWords {
    const Text& what;  // "the constraints file", "the picture of a.txt"
    const char* act;   // "check"
    const char* done;  // "checked"
    const char* kind;  // what the tool writes there: "constraints file", "picture"
    const char* start; // the first bytes of every such file: "pairlist:", "<svg "
};

// The rule's refusals for name, before any input is read: returns when
// name may be written; else ends the run with status 2 and one line (a
// name that cannot be followed to its end, a loop of links, too).
void check_written_file(const char* name, const Inputs& inputs, const WrittenFileWords& words);

// A file being written by the rule: its bytes go through out.
struct WrittenFile {
    Output out;
    const char* name;   // as given, for the messages
    bool in_place;      // a device or a FIFO, opened as it stands
    char final[4096];   // the name after every link, which the new file takes
    char temporary[4096 + 64];  // its name while it is written: FINAL.PID.COUNT.tmp
};

// Opens name for writing, out over buffer (size bytes): a device as it
// stands, else a new file of its own beside the final name, removed if the
// run is stopped.  False, the failure reported, when it cannot.
bool written_file_start(WrittenFile& file, const char* name, char* buffer, int size);
// The bytes handed over and the file closed; a new file brought down to
// the device first and renamed onto the final name.  Any failure is
// reported with the step and the name, and a new file removed.  True when
// every byte is there.
bool written_file_end(WrittenFile& file);

}  // namespace rt
