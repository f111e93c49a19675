// A tool's standard output and its one end when that fails.
#include "runtime/tool_output.h"

#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/output.h"
#include "runtime/reports.h"

namespace rt {

void output_failed(int code) {
    diagnose_failure("write", "standard output", code);
    sys_exit(output_failed_status);
}

void use_standard_output(Output& out) {
    int code = sys_stdout(&out.handle, &out.console);
    if (code != 0) output_failed(code);
}

void flush_standard_output(Output& out) {
    out_finish(out);
    if (out.error != 0) output_failed(out.error);
}

}  // namespace rt
