// test_main.cpp -- the unit tests of ui/: errors raised by the code under test
// arrive as exceptions, so a test can expect one.
#include <gtest/gtest.h>

#include "tests/ui/ui_test_support.h"
#include "ui/platform.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    InstallErrorHandler([](int code) { throw RaisedError{code}; });
    return RUN_ALL_TESTS();
}
