// The solution's runs, one for each test.
#include "tools/package/answers.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/programs.h"
#include "runtime/reports.h"
#include "runtime/start.h"
#include "runtime/text.h"

namespace package {

// Runs the solution on one test with files for both its input and output, and turns a failed run
// into the end of the command. Both files are closed, and the answer synced, before the run's end
// is judged. The limit is looked at first, so a run ended there is reported as timed out whatever
// status or signal it carries.
void write_answer(const char* program, int seconds, const Path& input, const Path& answer, const char* test) {
    rt::Handle in = 0;
    must(rt::sys_open_read(input.text, &in), "open", input.text);
    const rt::Handle out = new_file(answer);
    rt::RunEnd end = {};
    must(rt::sys_run(program, in, out, seconds, &end), "run", program);
    must(rt::sys_close(in), "close", input.text);
    must(rt::sys_sync(out), "write", answer.text);
    must(rt::sys_close(out), "close", answer.text);
    if (end.timed_out) {
        char limit[12];
        // format_count's result is used as the place of the terminator; ten digits of 2147483647
        // and the terminator fit in 12 bytes.
        limit[rt::format_count(std::uint64_t(seconds), limit)] = '\0';
        refuse({"the solution ", program, " was still running after ", limit, " s (--solution-time) on ", test,
                ", and was ended; nothing is written"},
               failed_status);
    }
    if (end.status != 0 || end.signal != 0) {
        char number[12];
        number[rt::format_count(std::uint64_t(end.signal != 0 ? end.signal : end.status), number)] = '\0';
        refuse({"the solution ", program, end.signal != 0 ? " was ended by signal " : " exited with status ", number,
                " on ", test, "; nothing is written"},
               failed_status);
    }
}

void note_no_answers() {
    // A notice, not a refusal: diagnose returns, so the run goes on.
    rt::Text line = {};
    rt::text_add(line, rt::program_name());
    rt::text_add(line, ": --no-answers: no test has its NAME.ans yet: problemtools reports each test as "
                       "without its answer, BAPCtools skips every test and runs no validator, DOMjudge imports "
                       "no test (--solution PROGRAM writes them)");
    rt::diagnose(line);
}

}  // namespace package
