// drawn_texts_test.cpp -- every text the editor draws on the graphics screen
// uses only characters its font has a glyph for, or blanks. The editor runs
// inside the test on the scripted display, through sessions that open every
// screen, dialog and message, and a watcher on PrintText records each text.
// Each session runs in a child process, since the display, the script and the
// object are global and the program ends by exiting.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/run_editor.h"
#include "objfile/host_path.h"
#include "platform/script/script_backend.h"
#include "tests/dialogs/dialog_test_support.h"
#include "ui/font_layout.h"
#include "ui/text_renderer.h"

namespace {

// Texts of the program that keep a character without a glyph on purpose: the
// "_" of the palette dialogs' key hints shows as a gap between the key and
// its action, and the description of the file layout keeps its own wording.
const std::set<std::string> GAPS_BY_DESIGN = {
    " TAB_Modify",
    "ENTER_Accept",
    "ENTER_Accept  F1_AutoSoft",
    "will follow, every with his own base (to load: for x;y;z). Followed",
    "from the 25 colors of the object (3 byte per color: blue;green;red).",
};

bool HasGlyph(char c) {
    int band = 0, cell = 0;
    return c == ' ' || FontCellOf(static_cast<uint8_t>(c), band, cell);
}

// --- The child: the editor with a watcher that writes each text down --------

FILE* record = nullptr;

// One text a record: its length on a line, then its bytes and a line end.
void Record(int, int, const std::string& text, int) {
    std::fprintf(record, "%zu\n", text.size());
    std::fwrite(text.data(), 1, text.size(), record);
    std::fputc('\n', record);
}

[[noreturn]] void RunRecordedEditor(const WorkFolder& folder) {
    if (chdir(folder.path.c_str()) != 0) std::_Exit(3);
    record = std::fopen("texts.txt", "wb");
    if (record == nullptr) std::_Exit(3);
    SetTextWatcher(Record);
    UseScriptBackend("script.txt");
    RunEditor();  // ends the process when the script has run out
}

std::vector<std::string> ReadRecord(const std::filesystem::path& path) {
    const std::string bytes = ReadWholeFile(path);
    std::vector<std::string> texts;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find('\n', at);
        if (end == std::string::npos) break;
        const size_t length = std::stoul(bytes.substr(at, end - at));
        texts.push_back(bytes.substr(end + 1, length));
        at = end + 1 + length + 1;
    }
    return texts;
}

// Runs the script in the folder and returns every text drawn, in order.
std::vector<std::string> DrawnTexts(const WorkFolder& folder, const std::string& script) {
    WriteWholeFile(folder / "script.txt", script);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) RunRecordedEditor(folder);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadWholeFile(folder / "texts.txt");
    return ReadRecord(folder / "texts.txt");
}

// --- The sessions -------------------------------------------------------------

std::string Field(const std::string& text) { return ClearField() + "type " + text + "\nkey ENTER\n"; }
// Ends a message that waits for a key, and lets the main loop run again.
const std::string DISMISS = "wait 2\nkey x\nwait 2\n";

// The menus, the editing screen and its messages, the preview and the palette
// editor with both dialogs; the quit dialog answered no, then yes.
const std::string EDITING_SESSION =
    "wait 1\nkey F6\nkey x\nwait 2\nkey ESC\nwait 1\nkey ESC\nwait 2\n"
    // Setup refused in X, then in Y, then made.
    "key F4\ntype 99\nkey ENTER\n" +
    DISMISS + "key F4\ntype 8\nkey ENTER\ntype 99\nkey ENTER\n" + DISMISS +
    "key F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nwait 1\n"
    // Goto refused, then taken.
    "key g\ntype 99\nkey ENTER\ntype 1\nkey ENTER\n" +
    DISMISS + "key g\ntype 1\nkey ENTER\ntype 1\nkey ENTER\nwait 2\n" +
    "key F3\nwait 3\nkey x\nwait 2\n"
    // The palette editor: the modify dialog, then a range and the soften
    // dialog with AutoSoft.
    "key F5\nwait 1\nkey TAB\nwait 1\nkey ENTER\nwait 2\n"
    "key F5\nwait 1\nclick 180 68\nwait 1\nclick 180 82\nwait 1\nclick 260 68\nwait 1\nclick 260 82\nwait 2\n"
    "key F1\nwait 2\nkey ESC\nwait 2\n"
    "key ESC\nwait 1\nkey ENTER\nwait 2\n";

// The load and save dialogs with every message they give.
const std::string FILE_SESSION =
    "wait 1\n"
    "key F1\n" +
    Field("NONE/*.3MP") + DISMISS + "key F1\n" + Field("MANY/*.3MP") + DISMISS + "key F1\n" + Field("DATA/BAD.3MP") +
    "wait 2\nkey ENTER\n" + DISMISS + "key F1\n" + Field("DATA/A.3MP") + "wait 2\nkey ENTER\nwait 3\n" +
    "key F2\nkey ENTER\n" + DISMISS + "key F2\n" + Field("DATA/OTHER.3MP") + "wait 2\nkey n\nwait 2\n" + "key F2\n" +
    Field("   ") + DISMISS + "key F2\n" + Field("NOWHERE/X.3MP") + DISMISS;

void WriteFileSessionObjects(const WorkFolder& folder) {
    WriteObject(folder / "DATA" / "A.3MP", 12, 9, 1);
    WriteObject(folder / "DATA" / "OTHER.3MP", 8, 8, 2);
    WriteWholeFile(folder / "DATA" / "BAD.3MP", ObjectBytes(8, 8, 3) + "x");
    std::filesystem::create_directory(folder / "MANY");
    for (int n = 0; n < 101; ++n) WriteObject(folder / "MANY" / ("M" + std::to_string(n) + ".3MP"), 8, 8, n);
}

// The folder as the dialogs show it in their fields and messages: the user's
// own text, which the program does not choose.
std::string ShownFolder(const WorkFolder& folder) {
    std::string shown = ProgramPath(folder, "");
    for (char& c : shown)
        if (c == '\\') c = '/';
    return shown.substr(0, shown.size() - std::string("/DATA/").size());
}

void ExpectOnlyGlyphs(const std::vector<std::string>& texts, const std::string& userFolder) {
    for (std::string text : texts) {
        if (GAPS_BY_DESIGN.count(text) != 0) continue;
        for (size_t at = text.find(userFolder); at != std::string::npos; at = text.find(userFolder))
            text.erase(at, userFolder.size());
        for (char c : text)
            EXPECT_TRUE(HasGlyph(c)) << "\"" << text << "\" draws character " << static_cast<int>(uint8_t(c))
                                     << ", which has no glyph";
    }
}

bool Drawn(const std::vector<std::string>& texts, const std::string& wanted) {
    for (const std::string& text : texts)
        if (text.find(wanted) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(DrawnTexts, EveryTextOfTheEditingSessionHasItsGlyphs) {
    WorkFolder folder;
    const std::vector<std::string> texts = DrawnTexts(folder, EDITING_SESSION);
    ExpectOnlyGlyphs(texts, ShownFolder(folder));
    // The session reached every screen it is meant to look at.
    for (const char* wanted :
         {" F1#Load", "Quaderna, Version 3.0", "Free to use", "Want to quit Quaderna", "max X base", "max Y base",
          "Floors", "hight", "position not possible", " Soften", "Blue Factor", "Blue Modifier"})
        EXPECT_TRUE(Drawn(texts, wanted)) << wanted;
    // The texts let through are drawn, and do hold their gap.
    for (const std::string& gapped : GAPS_BY_DESIGN) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), gapped), texts.end()) << gapped;
        EXPECT_FALSE(std::all_of(gapped.begin(), gapped.end(), HasGlyph)) << gapped;
    }
}

TEST(DrawnTexts, EveryTextOfTheFileDialogsHasItsGlyphs) {
    WorkFolder folder;
    WriteFileSessionObjects(folder);
    const std::vector<std::string> texts = DrawnTexts(folder, FILE_SESSION);
    ExpectOnlyGlyphs(texts, ShownFolder(folder));
    for (const char* wanted : {"FILES:", "no files found", "too much files", "no qdr format", "ENTER#Load",
                               "Loading ...", "Saving ...", " saved.", "exsits", "wrong filename", "path not found"})
        EXPECT_TRUE(Drawn(texts, wanted)) << wanted;
}

TEST(DrawnTexts, FileErrorMessagesHaveTheirGlyphs) {
    // The reasons a failed load or save shows after "malfunction: ".
    for (int errorNumber = 0; errorNumber < 200; ++errorNumber)
        for (char c : FileErrorText(errorNumber)) EXPECT_TRUE(HasGlyph(c)) << FileErrorText(errorNumber);
}
