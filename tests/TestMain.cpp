// Every test program's entry: the tests, then background work brought to rest before the exit
// clean-up, so a web transfer or lookup a test started never races the libraries' shutdown.
#include <gtest/gtest.h>

#include "platform/QuitBackgroundWork.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    kelvo::QuitBackgroundWork(5.0);
    return status;
}
