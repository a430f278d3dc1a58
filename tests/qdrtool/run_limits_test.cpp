// run_limits_test.cpp -- what a qdrtool run takes: images too large refused
// before anything is drawn.
#include <gtest/gtest.h>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// 32 x 32, every cell of all 28 floors filled: the largest frames there are.
std::string FullObject() {
    return ObjectFileBytes(
        32, 32, [](int x, int y, int z) { return x < 32 && y < 32 ? 1 + (x + y + z) % 25 : 0; },
        [](int k) {
            return std::array<int, 3>{k * 2, 63 - k * 2, k};
        });
}

// A frame or sheet refused for its size is refused from the options and the
// object's base alone: the run's peak memory is that of a run that draws
// nothing at all (here info, which only reads the object).
TEST(QdrtoolLimits, ASizeTooLargeIsRefusedBeforeAnythingIsDrawn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
    WorkFolder folder;
    WriteWholeFile(folder / "FULL.3MP", FullObject());
    const ProcessResult idle = RunQdrtool(folder.path, {"info", "FULL.3MP"});
    ASSERT_EQ(idle.status, 0) << idle.output;
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"sheet", "FULL.3MP", "-o", "s.png", "--voxel", "6", "--scale", "5", "--directions", "360", "--normals",
          "n.png"},
         "qdrtool: sheet: s.png: the sheet would be 691200 x 1990 pixels (1376 megapixels); a sheet may have at "
         "most 64 megapixels\n"},
        {{"sheet", "FULL.3MP", "-o", "s.png", "--scale", "4", "--directions", "360", "--columns", "12", "--padding",
          "16", "--outline"},
         "qdrtool: sheet: s.png: the sheet would be 6448 x 16696 pixels (108 megapixels); a sheet may have at most 64 "
         "megapixels\n"},
        {{"render", "FULL.3MP", "-o", "r.png", "--voxel", "16", "--scale", "16", "--normals", "n.png", "--depth",
          "d.png"},
         "qdrtool: render: r.png: the frame would be 16384 x 16976 pixels (279 megapixels); a frame may have at most "
         "64 megapixels\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_EQ(run.status, 1) << c.args[0] << "\n" << run.output;
        EXPECT_EQ(run.output, c.output);
        EXPECT_LE(run.peakKilobytes, idle.peakKilobytes + 4096)
            << c.output << "nothing was drawn: " << run.peakKilobytes << " KB against " << idle.peakKilobytes;
    }
}

}  // namespace
