// screenshot_test.cpp -- F12 on the scripted display: the file, its name, and
// that neither the screen nor the program notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "tests/support/script_run.h"

namespace {

// Starts and puts the pointer over the floor view; snaps and states before
// and after the keys between.
const std::string BEFORE = "wait 1\nmouse 200 80 0\nwait 1\nsnap before.png pointer\nstate before.json\n";
// The second snap leaves out the pointer; it is the picture to compare with when a test must show
// that the pointer is in the shot.
const std::string AFTER = "wait 1\nsnap after.png pointer\nsnap plain.png\nstate after.json\n";

}  // namespace

TEST(Screenshot, F12WritesTheScreenAsShownAndChangesNothing) {
    WorkFolder folder;
    const ScriptResult run = RunScript(folder, BEFORE + "key F12\n" + AFTER);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // The same bytes as a snap with the pointer, at that moment and after.
    const std::string shot = ReadWholeFile(folder / "SHOT0001.PNG");
    // Stops here on an empty file, since two empty files would also compare equal below.
    ASSERT_FALSE(shot.empty());
    // Whole files are compared, not decoded pixels, so the palette and the PNG encoding must agree
    // as well.
    EXPECT_EQ(shot, ReadWholeFile(folder / "before.png"));
    EXPECT_EQ(shot, ReadWholeFile(folder / "after.png"));
    // Guards the two comparisons above: if pointer snaps looked like plain ones, they would hold
    // even for a shot without the pointer.
    EXPECT_NE(LoadSnap(folder / "SHOT0001.PNG").pixels, LoadSnap(folder / "plain.png").pixels) << "no pointer";
    EXPECT_EQ(LoadState(folder / "before.json"), LoadState(folder / "after.json"));
}

TEST(Screenshot, TheProgramNeverReadsTheKey) {
    // The info screen closes on any key; F12 takes it as it is and leaves it open.
    WorkFolder folder;
    const ScriptResult run =
        RunScript(folder,
                  "wait 1\nsnap editing.png pointer\nkey F6\nwait 1\nsnap info.png pointer\nkey F12\n"
                  "wait 1\nsnap still.png pointer\nkey x\nwait 1\nsnap closed.png pointer\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string info = ReadWholeFile(folder / "info.png");
    // Proves that F6 did open the info screen; otherwise the equalities below could hold on an
    // unchanged editing screen.
    EXPECT_NE(info, ReadWholeFile(folder / "editing.png"));
    EXPECT_EQ(ReadWholeFile(folder / "SHOT0001.PNG"), info);
    EXPECT_EQ(ReadWholeFile(folder / "still.png"), info);
    // The x closes the screen, so it was still waiting for its key after F12.
    EXPECT_EQ(ReadWholeFile(folder / "closed.png"), ReadWholeFile(folder / "editing.png"));
}

TEST(Screenshot, TheFirstFreeNameWithoutRegardToCase) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> written;  // by two presses
    } cases[] = {
        {{}, {"SHOT0001.PNG", "SHOT0002.PNG"}},
        {{"shot0001.png"}, {"SHOT0002.PNG", "SHOT0003.PNG"}},
        {{"SHOT0002.PNG"}, {"SHOT0001.PNG", "SHOT0003.PNG"}},
        {{"Shot0001.Png", "SHOT0003.PNG"}, {"SHOT0002.PNG", "SHOT0004.PNG"}},
    };
    // Each press takes the lowest number whose name is free in any letter case. In the last case
    // the first press skips Shot0001.Png and writes number 2; the second finds 1, 2 and 3 taken
    // and writes number 4.
    for (const Case& c : cases) {
        WorkFolder folder;
        // The text is no PNG, so reading it back unchanged shows that the file was not
        // overwritten.
        for (const std::string& name : c.present) WriteWholeFile(folder / name, "mine");
        const ScriptResult run = RunScript(folder, "wait 1\nkey F12\nwait 1\nkey F12\nwait 1\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        for (const std::string& name : c.present) EXPECT_EQ(ReadWholeFile(folder / name), "mine") << name;
        for (const std::string& name : c.written) {
            ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
            EXPECT_EQ(LoadSnap(folder / name).pixels.size(), 320u * 200u) << name;
        }
        // Counts every name beginning with SHOT in any case, so a stray extra file fails too: the
        // last case must end with 2 + 2 = 4. For names shorter than four characters substr returns
        // the whole name.
        size_t shots = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            shots += SameIgnoringAsciiCase(entry.path().filename().string().substr(0, 4), "SHOT");
        EXPECT_EQ(shots, c.present.size() + c.written.size());
    }
}

TEST(Screenshot, OneThatCannotBeWrittenSaysWhyAndChangesNothing) {
    WorkFolder folder;
    // Takes every number the four digits can hold, so the search runs to its end without a free
    // name. A name has 12 characters and its terminator, which fits the buffer of 16.
    for (int n = 1; n <= 9999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "SHOT%04d.PNG", n);
        WriteWholeFile(folder / name, "");
    }
    const ScriptResult run = RunScript(folder, BEFORE + "key F12\n" + AFTER);
    // Running out of names is only reported on standard error; the program carries on and ends
    // with status 0.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("No screenshot: no free name from SHOT0001.PNG to SHOT9999.PNG"), std::string::npos)
        << run.errors;
    EXPECT_EQ(ReadWholeFile(folder / "after.png"), ReadWholeFile(folder / "before.png"));
    EXPECT_EQ(LoadState(folder / "before.json"), LoadState(folder / "after.json"));
    // The first file is still empty, so the search did not wrap round and reuse number 1.
    EXPECT_EQ(ReadWholeFile(folder / "SHOT0001.PNG"), "");
}
