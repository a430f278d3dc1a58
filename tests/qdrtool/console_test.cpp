// console_test.cpp -- qdrtool as the console tools users know: plain
// numbers in every result line.
#include <gtest/gtest.h>

#include <regex>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// Every count in a result line and a message is a plain number, as scripts
// read them: no thousands separator anywhere.
TEST(QdrtoolResultLines, CountsArePlainNumbers) {
    WorkFolder folder;
    WriteWholeFile(folder / "FULL.3MP", ObjectFileBytes(
                                            32, 32, [](int x, int y, int z) { return x < 32 && y < 32 && z > 20; },
                                            [](int k) {
                                                return std::array<int, 3>{k, k, k};
                                            }));
    ASSERT_EQ(RunQdrtoolPiped(folder.path, {"vox", "FULL.3MP", "-o", "full.vox"}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"vox", "FULL.3MP", "-o", "x.vox"}, "x.vox: 32 x 32 x 28, 7168 voxels\n"},
        {{"vox", "--frames", "FULL.3MP", "FULL.3MP", "-o", "y.vox"}, "y.vox: 2 frames of 32 x 32 x 28, 14336 voxels\n"},
        {{"import", "full.vox", "-o", "X.3MP"}, "X.3MP: 32 x 32 base, 7168 cubes\n"},
        {{"transform", "FULL.3MP", "-o", "Y.3MP"}, "Y.3MP: 32 x 32 base, 7168 filled cells\n"},
        {{"info", "FULL.3MP", "-o", "INFO/"}, "INFO/FULL.txt: 32 x 32 base, 7168 cubes, 1 colours\n"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args);
        EXPECT_EQ(run.status, 0) << Joined(c.args) << "\n" << run.errors;
        EXPECT_EQ(run.output, c.output) << Joined(c.args);
        EXPECT_FALSE(std::regex_search(run.output + run.errors, std::regex("[0-9],[0-9]{3}"))) << run.output;
    }
}

}  // namespace
