// sample: the one hand-made test of the set, nine fixed lines.
#include "kit/pair_list_writer.h"
#include "runtime/start.h"

static const char* const sample_lines[] = {
    "3 6",    // N and M
    "1 2 3",  // first weight row
    "4 2 1",  // second weight row
    "1 2", "1 1", "3 2", "1 2", "3 1", "2 3",  // the pairs; 1 2 twice
};

int main(int argc, char** argv) {
    rt::start(argc, argv);
    for (const char* line : sample_lines) kit::write_text_line(line);
    kit::finish_test();
    return 0;
}
