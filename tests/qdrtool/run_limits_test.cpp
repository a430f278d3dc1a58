// run_limits_test.cpp -- what a qdrtool run takes: images too large refused
// before anything is drawn, and the memory of many inputs at once held to the
// run's budget whatever -j.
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

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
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

// Five sheets of 55 megapixels take about 250 MB each: at -j 5 they would
// take 1.3 GB together. The default budget of 1 GiB lets three run at once,
// and the run's peak stays within 1.1 GiB. With --memory 1 every sheet is
// larger than the budget and runs alone, whatever -j: the peak is that of one.
TEST(QdrtoolLimits, ARunsMemoryStaysWithinItsBudget) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers keep freed memory for a while";
#endif
    WorkFolder folder;
    fs::create_directory(folder / "IN");
    std::vector<std::string> inputs;
    for (int i = 0; i < 5; ++i) {
        inputs.push_back("IN/F" + std::to_string(i) + ".3MP");
        WriteWholeFile(folder / inputs.back(), FullObject());
    }
    const std::vector<std::string> sheet = {"sheet", "--directions", "360", "--scale", "3", "--quiet", "-o", "OUT/"};

    const ProcessResult one = RunQdrtool(folder.path, Joined(sheet, {inputs[0]}));
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_GT(one.peakKilobytes, 200 * 1024) << "a sheet of 138240 x 399 pixels";

    const ProcessResult five = RunQdrtool(folder.path, Joined(Joined(sheet, inputs), {"-j", "5"}));
    ASSERT_EQ(five.status, 0) << five.output;
    EXPECT_EQ(five.output, "5 files: 5 written, 0 refused\n");
    EXPECT_LE(five.peakKilobytes, 1153434) << "1.1 GiB";

    const ProcessResult alone = RunQdrtool(folder.path, Joined(Joined(sheet, inputs), {"-j", "5", "--memory", "1"}));
    ASSERT_EQ(alone.status, 0) << alone.output;
    EXPECT_LE(alone.peakKilobytes, one.peakKilobytes + one.peakKilobytes / 8)
        << "one at a time: " << alone.peakKilobytes << " KB against " << one.peakKilobytes << " KB for one sheet";
    for (const std::string& input : inputs)
        EXPECT_EQ(ReadWholeFile(folder / "OUT" / fs::path(input).stem() += ".png"),
                  ReadWholeFile(folder / "OUT/F0.png"))
            << input;
}

}  // namespace
