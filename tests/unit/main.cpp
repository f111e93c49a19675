// The unit test programs start the run-time layer as every program of the
// set does, first thing, and then run their tests.
#include "runtime/start.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    rt::start(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
