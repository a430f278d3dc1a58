// readme_examples_test.cpp -- every script example of the README runs as
// written, in a folder like run/ (the font and the sample objects), and does
// what the sentence before it says. An example without a check here fails,
// so the README cannot gain an example that nothing runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/script_run.h"

namespace fs = std::filesystem;

namespace {

struct Example {
    int line;                 // of the README, where the block begins
    std::string script;       // the block's text
    std::string firstOutput;  // the file of its first snap or state
};

bool IsScriptVerb(const std::string& word) {
    for (const char* verb : {"key", "type", "mouse", "click", "wait", "snap", "state", "clock", "drive"})
        if (word == verb) return true;
    return false;
}

// The fenced blocks of the README whose every line is a script command.
std::vector<Example> ScriptExamples() {
    std::istringstream in(ReadWholeFile(README_FILE));
    std::vector<Example> examples;
    bool inBlock = false, allCommands = true;
    Example current;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            if (inBlock && allCommands && !current.script.empty()) examples.push_back(current);
            inBlock = !inBlock;
            current = Example{number, "", ""};
            allCommands = true;
            continue;
        }
        if (!inBlock || line.empty()) continue;
        std::istringstream words(line);
        std::string verb, file;
        words >> verb >> file;
        allCommands = allCommands && (IsScriptVerb(verb) || verb[0] == '#');
        if ((verb == "snap" || verb == "state") && current.firstOutput.empty()) current.firstOutput = file;
        current.script += line + "\n";
    }
    return examples;
}

// A fresh folder as the commands leave run/: the font, and the samples in DATA.
void AddSamples(const WorkFolder& folder) {
    for (const auto& entry : fs::directory_iterator(SAMPLE_DIRECTORY))
        fs::copy_file(entry.path(), folder / "DATA" / entry.path().filename());
}

// "make an 8 x 8 object and set one cell, the top left one of the floor view,
// on the ground floor in the current colour 25": cell.png shows it in entry
// 71 in the floor view and at the bottom left of the front view; in cell.json
// cells[27][0][0] is 25 and every other cell 0.
void CheckOneCell(const WorkFolder& folder) {
    const Snap snap = LoadSnap(folder / "cell.png");
    EXPECT_EQ(snap.at(21, 70), 71);  // front view column 0, floor 27
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(snap.at(2 * j + 189, 2 * i + 16), j + i == 0 ? 71 : 0) << j << "," << i;
    const nlohmann::json state = LoadState(folder / "cell.json");
    EXPECT_EQ(state["objectPresent"], 1);
    EXPECT_EQ(state["baseX"], 8);
    EXPECT_EQ(state["baseY"], 8);
    const nlohmann::json& cells = state["cells"];
    ASSERT_EQ(cells.size(), 28u);
    for (int z = 0; z < 28; ++z) {
        ASSERT_EQ(cells[z].size(), 9u);
        for (int y = 0; y <= 8; ++y)
            for (int x = 0; x <= 8; ++x)
                EXPECT_EQ(cells[z][y][x], z == 27 && y == 0 && x == 0 ? 25 : 0) << x << "," << y << "," << z;
    }
}

// "editing-screen.png is then docs/editing-screen.png, pixel for pixel". On a
// difference the new picture is left in the build folder, to be looked at or
// committed.
void CheckPicture(const WorkFolder& folder, const std::string& name) {
    const Snap made = LoadSnap(folder / name);
    const Snap committed = LoadSnap(fs::path(DOCS_DIRECTORY) / name);
    const bool same = made.pixels == committed.pixels && made.palette == committed.palette;
    if (!same) fs::copy_file(folder / name, name, fs::copy_options::overwrite_existing);
    EXPECT_TRUE(same) << "docs/" << name << " is not what its script makes; the new one is in " << fs::absolute(name);
}

void CheckTourPicture(const WorkFolder& folder) { CheckPicture(folder, "editing-screen.png"); }

// "selection-screen.png and recoloured-screen.png are then
// docs/selection-screen.png and docs/recoloured-screen.png, pixel for pixel".
void CheckSelectionPictures(const WorkFolder& folder) {
    CheckPicture(folder, "selection-screen.png");
    CheckPicture(folder, "recoloured-screen.png");
}

const std::map<std::string, std::function<void(const WorkFolder&)>> CHECKS = {
    {"cell.png", CheckOneCell},
    {"editing-screen.png", CheckTourPicture},
    {"selection-screen.png", CheckSelectionPictures},
};

}  // namespace

TEST(ReadmeExamples, EveryScriptExampleDoesWhatItsTextSays) {
    const std::vector<Example> examples = ScriptExamples();
    ASSERT_FALSE(examples.empty()) << "no script examples found in " << README_FILE;
    std::map<std::string, int> checked;
    for (const Example& example : examples) {
        SCOPED_TRACE("README line " + std::to_string(example.line));
        const auto check = CHECKS.find(example.firstOutput);
        if (check == CHECKS.end()) {
            ADD_FAILURE() << "the example writing \"" << example.firstOutput << "\" has no check here";
            continue;
        }
        WorkFolder folder;
        AddSamples(folder);
        const ScriptResult run = RunScript(folder, example.script);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        check->second(folder);
        ++checked[example.firstOutput];
    }
    // A check whose example has gone from the README is a stale check.
    for (const auto& [output, check] : CHECKS) EXPECT_EQ(checked[output], 1) << output;
}
