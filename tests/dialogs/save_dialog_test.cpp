// save_dialog_test.cpp -- the save dialog through the real program: the
// offered name, the overwrite question, refused names, what is written, and
// a failed write that keeps the user's work.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "tests/dialogs/dialog_test_support.h"

namespace fs = std::filesystem;

namespace {

// Every script first lets the start-up screen finish.
const std::string START = "wait 1\n";

// F2, the field emptied, the name typed, Enter.
std::string SaveAs(const std::string& name) { return "key F2\n" + ClearField() + "type " + name + "\nkey ENTER\n"; }

// Ends the saved message (a key) and lets the main loop run.
const std::string DISMISS = "wait 2\nkey x\nwait 2\n";

}  // namespace

// Drives a new 8 by 8 object through F2 and Enter without typing a name, so the name in the field
// and the file written are the program's own choice.
TEST(SaveDialog, OffersTheStandardNameForANewObject) {
    WorkFolder folder;
    const ScriptResult run = RunScript(folder, START +
                                                   "key F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nwait 2\n"
                                                   "key F2\nwait 2\nsnap field.png\nkey ENTER\nwait 2\n"
                                                   "snap saved.png\nkey x\nwait 2\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string path = ProgramPath(folder, "NONAME.3MP");
    std::string shown = path;
    // The program holds its path with backslashes, while the field and the messages show forward
    // slashes, so the expected text is converted before it is compared with the screen.
    for (char& c : shown)
        if (c == '\\') c = '/';
    EXPECT_TRUE(TextAt(LoadSnap(folder / "field.png"), 29, 1, shown, 15)) << shown;
    // The confirmed name is kept in upper case; the folder is found regardless.
    std::string upper = path;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string upperShown = upper;
    for (char& c : upperShown)
        if (c == '\\') c = '/';
    EXPECT_TRUE(TextAt(LoadSnap(folder / "saved.png"), 4, 1, "File " + upperShown + " saved.", 7));
    // A base of 8 is stored as 9 columns by 9 rows of 28 floors, 2268 cell bytes. The other 77 are
    // the two base sizes in front and 75 colour bytes at the end, 2345 in all.
    EXPECT_EQ(ReadWholeFile(folder / "DATA" / "NONAME.3MP").size(), 28u * 9 * 9 + 77);
    // The state keeps the backslashes that the message on screen replaces, so this compares with
    // upper and not with upperShown.
    EXPECT_EQ(LoadState(folder / "s.json")["currentFileName"], upper);
}

// The script gives no answer between Enter and the snapshot, so an overwrite question would still
// be standing where the saved message is expected.
TEST(SaveDialog, SavingUnderTheLoadedNameAsksNothing) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "CAR.3MP", 12, 9, 4);
    // A click on floor-view cell (0, 0) sets it on floor 27 in colour 25.
    const ScriptResult run = RunScript(folder, START + LoadFirst() +
                                                   "click 378 16\nwait 2\nkey F2\nkey ENTER\n"
                                                   "wait 2\nsnap saved.png\nkey x\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string expected = ObjectBytes(12, 9, 4);
    // Cells follow the two size bytes, with the 28 floors of a cell side by side. Cell (0, 0)
    // therefore starts at byte 2 and its floor 27 is byte 29, the only one the click may change.
    expected[2 + 27] = 25;
    EXPECT_EQ(ReadWholeFile(folder / "DATA" / "CAR.3MP"), expected);
    // Only the start of the message is compared, since the rest holds the path of the work folder.
    EXPECT_TRUE(TextAt(LoadSnap(folder / "saved.png"), 4, 1, "File ", 7));
}

// A Setup's new object is no file's, though the loaded name stays on offer:
// saving it over that file asks, as for any other file. Once saved there, it
// is that file's, and the next save asks nothing. Undoing the Setup gives the
// loaded object back its file; redoing it takes the file away again.
TEST(SaveDialog, ANewObjectAsksBeforeReplacingTheLoadedFile) {
    const std::string question = " malfunction: file always exsits !! overwrite (Y/N)";
    const std::string setup = "key F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nwait 2\n";
    // F2 and Enter on the offered name, then a snap of what the prompt line shows.
    auto saveOffered = [](const std::string& snap) { return "key F2\nkey ENTER\nwait 2\nsnap " + snap + "\n"; };
    const std::string car = ObjectBytes(12, 9, 4);
    // The empty 8 x 8 object in the loaded object's colours.
    const std::string empty = std::string{8, 8} + std::string(9 * 9 * 28, '\0') + car.substr(car.size() - 75);

    WorkFolder folder;
    WriteObject(folder / "DATA" / "CAR.3MP", 12, 9, 4);
    const ScriptResult refused = RunScript(folder, START + LoadFirst() + setup +
                                                       "key F2\nwait 2\nsnap offered.png\nkey ENTER\nwait 2\n"
                                                       "snap asked.png\nkey n\nwait 2\nstate s.json\n");
    ASSERT_EQ(refused.status, 0) << refused.errors;
    std::string offered = ProgramPath(folder, "CAR.3MP");
    for (char& c : offered)
        if (c == '\\') c = '/';
    EXPECT_TRUE(TextAt(LoadSnap(folder / "offered.png"), 29, 1, offered, 15)) << "the loaded name is still offered";
    EXPECT_TRUE(TextAt(LoadSnap(folder / "asked.png"), 4, 1, question, 14));
    EXPECT_TRUE(ReadWholeFile(folder / "DATA" / "CAR.3MP") == car) << "the loaded file kept";
    EXPECT_EQ(LoadState(folder / "s.json")["currentFileName"], ProgramPath(folder, "CAR.3MP"));

    // Yes: the new object is written, and is that file's from then on.
    const ScriptResult confirmed =
        RunScript(folder, START + LoadFirst() + setup + saveOffered("asked.png") + "key y\nwait 2\nkey x\nwait 2\n" +
                              saveOffered("again.png") + DISMISS);
    ASSERT_EQ(confirmed.status, 0) << confirmed.errors;
    EXPECT_TRUE(TextAt(LoadSnap(folder / "asked.png"), 4, 1, question, 14));
    EXPECT_TRUE(TextAt(LoadSnap(folder / "again.png"), 4, 1, "File ", 7)) << "saved again without a question";
    EXPECT_TRUE(ReadWholeFile(folder / "DATA" / "CAR.3MP") == empty) << "the new object written";

    // Undone, the Setup leaves the loaded object, which is its file's again:
    // its save asks nothing. Redone, the new object is no file's again.
    WriteObject(folder / "DATA" / "CAR.3MP", 12, 9, 4);
    const ScriptResult undone =
        RunScript(folder, START + LoadFirst() + setup + "key CTRL+Z\nwait 2\n" + saveOffered("undone.png") + DISMISS +
                              "key CTRL+Y\nwait 2\n" + saveOffered("redone.png") + "key ESC\nwait 2\n");
    ASSERT_EQ(undone.status, 0) << undone.errors;
    EXPECT_TRUE(TextAt(LoadSnap(folder / "undone.png"), 4, 1, "File ", 7));
    EXPECT_TRUE(TextAt(LoadSnap(folder / "redone.png"), 4, 1, question, 14));
    EXPECT_TRUE(ReadWholeFile(folder / "DATA" / "CAR.3MP") == car) << "the loaded object written back";
}

TEST(SaveDialog, LoadSaveLoadKeepsEveryByte) {
    WorkFolder folder;
    // Cells of 200 and colour bytes above 63, as a converted file may hold.
    WriteObject(folder / "DATA" / "A.3MP", 12, 9, 5, true);
    // A is loaded and saved as B, then DOWN picks the second entry of the list, B, which is loaded
    // and saved as C. Any change made by loading or saving shows in one of the two copies.
    const ScriptResult run = RunScript(folder, START + LoadFirst() + SaveAs("DATA/B.3MP") + DISMISS +
                                                   "key F1\nkey ENTER\nwait 2\n"
                                                   "key DOWN\nkey ENTER\nwait 3\nstate b.json\n" +
                                                   SaveAs("DATA/C.3MP") + DISMISS);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string expected = ObjectBytes(12, 9, 5, true);
    // The last 75 bytes are 25 colours of 3 bytes, and a value above 63 comes back as 63, so 200
    // becomes 63. Without the cast a signed char would hold 200 as -56 and escape the comparison.
    // Cell bytes are expected unchanged, even those of 200.
    for (size_t i = expected.size() - 75; i < expected.size(); ++i)
        if (static_cast<uint8_t>(expected[i]) > 63) expected[i] = 63;
    EXPECT_EQ(ReadWholeFile(folder / "DATA" / "B.3MP"), expected);
    EXPECT_EQ(ReadWholeFile(folder / "DATA" / "C.3MP"), expected);
    // A save leaves the typed name, DATA\B.3MP, as the current one, while a load leaves the full
    // path. The full path here shows that B really was loaded again before C was written.
    EXPECT_EQ(LoadState(folder / "b.json")["currentFileName"], ProgramPath(folder, "B.3MP"));
}

TEST(SaveDialog, LowerCaseNameIsSavedInUpperCase) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "A.3MP", 8, 8, 1);
    const ScriptResult run = RunScript(folder, START + LoadFirst() + SaveAs("data/lower.3mp") +
                                                   "wait 2\nsnap saved.png\nkey x\nwait 2\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(folder / "DATA" / "LOWER.3MP"));
    // This holds only on a file system that tells upper from lower case; elsewhere both names
    // would lead to the same file.
    EXPECT_FALSE(fs::exists(folder / "DATA" / "lower.3mp"));
    EXPECT_TRUE(TextAt(LoadSnap(folder / "saved.png"), 4, 1, "File DATA/LOWER.3MP saved.", 7));
    EXPECT_EQ(LoadState(folder / "s.json")["currentFileName"], "DATA\\LOWER.3MP");
}

TEST(SaveDialog, ANameWithoutExtensionIsSavedAsAnObjectTheListShows) {
    // The extension is added only where the typed name has none, so CAR.OLD stays as it is. A name
    // without a folder lands in the work folder itself, not in DATA.
    struct Case {
        const char* typed;
        const char* file;  // below the folder
        const char* shown;
    } cases[] = {
        {"TEST", "TEST.3MP", "File TEST.3MP saved."},
        {"data/car", "DATA/CAR.3MP", "File DATA/CAR.3MP saved."},
        {"DATA/CAR.OLD", "DATA/CAR.OLD", "File DATA/CAR.OLD saved."},
    };
    for (const Case& c : cases) {
        WorkFolder folder;
        WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
        const ScriptResult run =
            RunScript(folder, START + LoadFirst() + SaveAs(c.typed) + "wait 2\nsnap saved.png\n" + DISMISS);
        ASSERT_EQ(run.status, 0) << c.typed << run.errors;
        EXPECT_EQ(ReadWholeFile(folder / c.file), ObjectBytes(12, 9, 1)) << c.typed;
        EXPECT_TRUE(TextAt(LoadSnap(folder / "saved.png"), 4, 1, c.shown, 7)) << c.typed;
    }
    // The name with its extension is the one asked about: it names another
    // file. Refused, that file stays; saved as a new name, the load dialog lists it.
    WorkFolder folder;
    WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
    WriteObject(folder / "DATA" / "OTHER.3MP", 8, 8, 2);
    // The first save is refused at the question and the second uses a free name, so one run covers
    // both the protected file and the new entry in the list.
    const ScriptResult run =
        RunScript(folder, START + LoadFirst() + SaveAs("DATA/OTHER") + "wait 2\nsnap question.png\nkey n\nwait 2\n" +
                              SaveAs("DATA/TEST") + DISMISS + OpenList() + "wait 2\nsnap list.png\nkey ESC\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(
        TextAt(LoadSnap(folder / "question.png"), 4, 1, " malfunction: file always exsits !! overwrite (Y/N)", 14));
    EXPECT_EQ(ReadWholeFile(folder / "DATA" / "OTHER.3MP"), ObjectBytes(8, 8, 2));
    const Snap list = LoadSnap(folder / "list.png");
    // DATA now holds three files, so three rows, 7 pixels apart, are searched and the order of the
    // list does not matter. The list pads the name to eight characters before the extension.
    bool listed = false;
    for (int row = 0; row < 3; ++row) listed = listed || TextAt(list, 136, 64 + 7 * row, "TEST    .3MP", 7);
    EXPECT_TRUE(listed);
}

TEST(SaveDialog, OverwriteQuestionAnsweredBothWays) {
    struct Case {
        const char* answer;
        bool written;
    } cases[] = {{"y", true}, {"Y", true}, {"ENTER", true}, {"n", false}, {"N", false}, {"ESC", false}};
    // Each answer gets a fresh folder, since a written OTHER.3MP would spoil the starting point of
    // the next case.
    for (const Case& c : cases) {
        WorkFolder folder;
        WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
        WriteObject(folder / "DATA" / "OTHER.3MP", 32, 32, 2);  // larger than A
        // Another key first: only the answers count.
        const ScriptResult run = RunScript(folder, START + LoadFirst() + SaveAs("DATA/OTHER.3MP") +
                                                       "wait 2\nsnap question.png\nkey q\nkey " + c.answer +
                                                       "\nwait 2\nkey x\nwait 2\nstate s.json\n");
        ASSERT_EQ(run.status, 0) << c.answer << run.errors;
        EXPECT_TRUE(
            TextAt(LoadSnap(folder / "question.png"), 4, 1, " malfunction: file always exsits !! overwrite (Y/N)", 14))
            << c.answer;
        const std::string other = ReadWholeFile(folder / "DATA" / "OTHER.3MP");
        // The old file has 28 * 33 * 33 + 77 = 30569 bytes and the new one 28 * 13 * 10 + 77 =
        // 3717. Comparing the whole content also catches an overwrite that leaves the tail of the
        // longer file behind.
        EXPECT_EQ(other, c.written ? ObjectBytes(12, 9, 1) : ObjectBytes(32, 32, 2)) << c.answer;
        EXPECT_EQ(ReadWholeFile(folder / "DATA" / "A.3MP"), ObjectBytes(12, 9, 1)) << c.answer;
        // The current name moves to the typed one only when the file was written; a refusal keeps
        // the full path set by the load.
        EXPECT_EQ(LoadState(folder / "s.json")["currentFileName"],
                  c.written ? std::string("DATA\\OTHER.3MP") : ProgramPath(folder, "A.3MP"))
            << c.answer;
    }
}

TEST(SaveDialog, RefusedNamesWriteNothing) {
    // The blank name and the wildcard names give the same message but differ in what they leave
    // behind: blanks empty the current name, wildcards leave the loaded one.
    struct Case {
        const char* typed;
        bool keepsName;  // else currentFileName is left empty
    } cases[] = {{"   ", false}, {"DATA/*.3MP", true}, {"DATA/A?.3MP", true}};
    for (const Case& c : cases) {
        WorkFolder folder;
        WriteObject(folder / "DATA" / "A.3MP", 8, 8, 1);
        const ScriptResult run = RunScript(folder, START + LoadFirst() + "snap before.png\n" + SaveAs(c.typed) +
                                                       "wait 2\nsnap message.png\nkey x\nwait 2\n"
                                                       "snap after.png\nstate s.json\n");
        ASSERT_EQ(run.status, 0) << c.typed << run.errors;
        EXPECT_TRUE(TextAt(LoadSnap(folder / "message.png"), 4, 1, "malfunction: wrong filename !", 14)) << c.typed;
        // The whole picture is compared, so the field and the message must both have given back
        // what they covered.
        EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels) << c.typed;
        // A.3MP must be the only entry left in DATA. This catches a file created with a literal *
        // or ? in its name, which the host system would allow.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "DATA"), fs::directory_iterator()), 1) << c.typed;
        EXPECT_EQ(ReadWholeFile(folder / "DATA" / "A.3MP"), ObjectBytes(8, 8, 1)) << c.typed;
        EXPECT_EQ(LoadState(folder / "s.json")["currentFileName"],
                  c.keepsName ? ProgramPath(folder, "A.3MP") : std::string(""))
            << c.typed;
    }
}

// ESC comes after a valid new name was typed in full, so the test shows that only Enter takes the
// field's text over.
TEST(SaveDialog, CancelKeepsTheName) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "A.3MP", 8, 8, 1);
    const ScriptResult run =
        RunScript(folder, START + LoadFirst() + "snap before.png\nkey F2\n" + ClearField() +
                              "type DATA/NEW.3MP\nkey ESC\nwait 2\nsnap after.png\nstate s.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(fs::exists(folder / "DATA" / "NEW.3MP"));
    EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels);
    EXPECT_EQ(LoadState(folder / "s.json")["currentFileName"], ProgramPath(folder, "A.3MP"));
}

TEST(SaveDialog, FailedWriteKeepsTheObjectAndTheName) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
    const ScriptResult run =
        RunScript(folder, START + LoadFirst() + "snap before.png\nstate before.json\n" + SaveAs("NOWHERE/X.3MP") +
                              "wait 2\nsnap message.png\nkey x\nwait 2\nsnap after.png\nstate after.json\n"
                              // The program goes on: the next save writes under the old name.
                              "key F2\nkey ENTER\n" +
                              DISMISS);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(TextAt(LoadSnap(folder / "message.png"), 4, 1, "malfunction: path not found !", 14));
    EXPECT_EQ(LoadSnap(folder / "before.png").pixels, LoadSnap(folder / "after.png").pixels);
    // Comparing the whole state, not just the name, shows that the failed save changed nothing the
    // state file reports.
    EXPECT_EQ(LoadState(folder / "before.json"), LoadState(folder / "after.json"));
    // A missing folder is reported and not created on the way.
    EXPECT_FALSE(fs::exists(folder / "NOWHERE"));
    // The last F2 and Enter save again under the old name, so damage done to the object in memory
    // by the failed write would show up in this file.
    EXPECT_EQ(ReadWholeFile(folder / "DATA" / "A.3MP"), ObjectBytes(12, 9, 1));
}

// A name taken by a pipe is refused and the pipe left alone; a name that is
// a link has the file it leads to saved, and stays a link.
TEST(SaveDialog, OnlyAFileOrANewNameIsWrittenAndALinkIsFollowed) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
    ASSERT_EQ(mkfifo((folder / "PIPE.3MP").c_str(), 0644), 0);
    fs::create_directory(folder / "KEPT");
    WriteObject(folder / "KEPT" / "B.3MP", 8, 8, 2);
    // A relative link target is resolved from the folder that holds the link, so this one leads to
    // KEPT/B.3MP whatever the current directory is.
    fs::create_symlink("KEPT/B.3MP", folder / "LINK.3MP");
    // Both names already exist, so each save passes the overwrite question first; the pipe is
    // refused only after the y.
    const ScriptResult run =
        RunScript(folder, START + LoadFirst() + SaveAs("PIPE.3MP") +
                              "wait 2\nsnap question.png\nkey y\nwait 2\nsnap message.png\nkey x\nwait 2\n" +
                              SaveAs("LINK.3MP") + "wait 2\nkey y\n" + DISMISS);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(TextAt(LoadSnap(folder / "message.png"), 4, 1, "malfunction: not a file !", 14));
    // Opening a pipe for writing normally blocks until a reader appears, so a program that tried
    // it would hang here instead of showing the message.
    EXPECT_TRUE(fs::is_fifo(folder / "PIPE.3MP"));
    EXPECT_TRUE(fs::is_symlink(folder / "LINK.3MP"));
    // A save that replaced the link by a new file would leave the 8 by 8 object here.
    EXPECT_EQ(ReadWholeFile(folder / "KEPT" / "B.3MP"), ObjectBytes(12, 9, 1));
}
