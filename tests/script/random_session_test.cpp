// random_session_test.cpp -- seeded random sessions of keys, clicks and drags
// over new and loaded objects, foreign files among them: the editor must end
// normally every time (under the sanitizers, without a report).
#include "tests/support/random_session.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/script_run.h"

TEST(RandomSessions, EveryOneEndsNormally) {
    std::mt19937 random(20261223);
    for (int session = 0; session < 40; ++session) {
        WorkFolder folder;
        WriteForeignFiles(folder, random);
        const std::string script = RandomSession(random, 250);
        const ScriptResult run = RunScript(folder, script);
        ASSERT_EQ(run.status, 0) << "session " << session << "\n" << run.errors << "\nscript:\n" << script;
    }
}
