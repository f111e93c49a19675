// Buffered output over the platform side: an Output's bytes reach the
// system through out_flush only.
#include "runtime/output.h"

#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace rt {

// The write behind, if one is going on, waited for: its failure is the
// output's.
static void wait_behind(Output& out) {
    if (!out.writing) return;
    out.writing = false;
    int error = sys_write_wait();
    if (error != 0 && out.error == 0) out.error = error;
}

// With a spare, the write before is waited for, so that one block at a
// time is in the system's hands, and the buffer and the spare trade places.
void out_flush(Output& out) {
    if (out.fill == 0 || out.error != 0) return;
    int error = 0;
    if (out.spare != nullptr) {
        wait_behind(out);
        if (out.error != 0) return;
        sys_write_behind(out.handle, out.buffer, out.fill);
        out.writing = true;
        char* written = out.buffer;
        out.buffer = out.spare;
        out.spare = written;
    } else {
        error = sys_write(out.handle, out.buffer, out.fill);
    }
    out.fill = 0;  // a failed block is dropped, not retried
    if (error != 0) out.error = error;
}

void out_finish(Output& out) {
    out_flush(out);
    wait_behind(out);
}

// The writers' pieces are a few bytes each (a number, a line end), which a
// loop copies in less time than a call to memcpy takes.
void out_put(Output& out, const char* bytes, int size) {
    while (size > 0 && out.error == 0) {
        int room = out.capacity - out.fill;
        int n = size < room ? size : room;
        for (int i = 0; i < n; i++) out.buffer[out.fill + i] = bytes[i];
        out.fill += n;
        bytes += n;
        size -= n;
        if (out.fill == out.capacity) out_flush(out);
    }
}

void out_put_text(Output& out, const char* text) { out_put(out, text, text_length(text)); }

void out_put_number(Output& out, std::int64_t v) {
    char digits[20];
    out_put(out, digits, format_int(v, digits));
}

static char stdout_buffer[stdout_buffer_size];

static Output stdout_output = output_start(-1, stdout_buffer, stdout_buffer_size);

Output* opened_standard_output = nullptr;

Output& open_standard_output() {
    stdout_output.error = sys_stdout(&stdout_output.handle, &stdout_output.console);
    opened_standard_output = &stdout_output;
    return stdout_output;
}

}  // namespace rt
