// test_main.cpp -- the unit tests of ui/: errors raised by the code under test
// arrive as exceptions, so a test can expect one.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tests/ui/ui_test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    InstallErrorHandler([](int code) { throw RaisedError{code}; });
    return RUN_ALL_TESTS();
}
