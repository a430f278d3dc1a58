// maps_test.cpp -- the maps beside the colours, as processes: named after
// their image in folder runs and in watch (NAME_n.png, NAME_depth.png) and by
// default in single runs; the normal map's green turned over for engines
// that read +y down; the depths as RGB 8 read back to the 16-bit values;
// each frame's pivotDepth.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A PNG's bit depth and colour type, from its IHDR.
std::pair<int, int> PngType(const fs::path& path) {
    const std::string bytes = ReadWholeFile(path);
    return {static_cast<uint8_t>(bytes.at(24)), static_cast<uint8_t>(bytes.at(25))};
}

class QdrtoolMaps : public testing::Test {
protected:
    WorkFolder folder;
    void SetUp() override {
        WriteWholeFile(folder / "CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
        WriteWholeFile(folder / "TOWER.3MP", SampleObject(13, 9));
    }
};

TEST_F(QdrtoolMaps, MapsAreNamedAfterTheirImage) {
    // A folder run: each NAME_n.png and NAME_depth.png beside NAME.png, the
    // same as a single run of each input makes.
    ProcessResult run =
        RunQdrtool(folder.path, {"sheet", "CAR.3MP", "TOWER.3MP", "-o", "OUT/", "--normals", "--depth"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* stem : {"CAR", "TOWER"}) {
        run = RunQdrtool(folder.path, {"sheet", std::string(stem) + ".3MP", "-o", "one.png", "--normals", "n.png",
                                       "--depth", "d.png"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ReadWholeFile(folder / "OUT" / (std::string(stem) + "_n.png")), ReadWholeFile(folder / "n.png"));
        EXPECT_EQ(ReadWholeFile(folder / "OUT" / (std::string(stem) + "_depth.png")), ReadWholeFile(folder / "d.png"));
    }
    // A single run without names puts them beside its image.
    run = RunQdrtool(folder.path, {"render", "CAR.3MP", "-o", "car.PNG", "--normals", "--depth"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("car_n.png: the normal map of 1 frame of "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("car_depth.png: the 16-bit depths of 1 frame of "), std::string::npos) << run.output;
    // An object after the option is an input, not the map's name.
    run = RunQdrtool(folder.path, {"render", "--normals", "CAR.3MP", "-o", "car2.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder / "car2_n.png"));
    // A folder run takes no names for them.
    run = RunQdrtool(folder.path, {"render", "CAR.3MP", "TOWER.3MP", "-o", "OUT2/", "--normals", "x.png"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--normals and --depth take no file in a folder run"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "OUT2"));
}

TEST_F(QdrtoolMaps, NormalsDownTurnTheGreenOver) {
    ASSERT_EQ(
        RunQdrtool(folder.path, {"sheet", "CAR.3MP", "-o", "up.png", "--normals", "up_n.png", "--outline"}).status, 0);
    ASSERT_EQ(RunQdrtool(folder.path, {"sheet", "CAR.3MP", "-o", "down.png", "--normals", "down_n.png", "--outline",
                                       "--normals-y", "down"})
                  .status,
              0);
    const RgbaPicture up = ReadRgbaPng(folder / "up_n.png"), down = ReadRgbaPng(folder / "down_n.png");
    ASSERT_EQ(up.width, down.width);
    ASSERT_EQ(up.height, down.height);
    EXPECT_EQ(ReadWholeFile(folder / "up.png"), ReadWholeFile(folder / "down.png")) << "the colours are the same";
    int covered = 0;
    for (int y = 0; y < up.height; ++y)
        for (int x = 0; x < up.width; ++x) {
            const auto a = up.At(x, y), b = down.At(x, y);
            ASSERT_EQ(a[3], b[3]) << x << "," << y;
            if (a[3] == 0) continue;
            ++covered;
            ASSERT_EQ((std::array<int, 4>{a[0], 255 - a[1], a[2], a[3]}), (std::array<int, 4>{b[0], b[1], b[2], b[3]}))
                << x << "," << y;
        }
    EXPECT_GT(covered, 1000);
}

TEST_F(QdrtoolMaps, DepthsAsRgb8KeepEveryValue) {
    ASSERT_EQ(RunQdrtool(folder.path, {"sheet", "TOWER.3MP", "-o", "t.png", "--depth", "grey.png"}).status, 0);
    ASSERT_EQ(
        RunQdrtool(folder.path, {"sheet", "TOWER.3MP", "-o", "t.png", "--depth", "rg.png", "--depth-format", "rg8"})
            .status,
        0);
    EXPECT_EQ(PngType(folder / "rg.png"), (std::pair<int, int>{8, 2})) << "8-bit RGB";
    const GreyPicture grey = ReadGrey16Png(folder / "grey.png");
    const RgbaPicture rg = ReadRgbaPng(folder / "rg.png");
    ASSERT_EQ(rg.width, grey.width);
    ASSERT_EQ(rg.height, grey.height);
    std::set<uint16_t> values;
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) {
            const auto pixel = rg.At(x, y);
            const uint16_t value = grey.samples[size_t(y) * grey.width + x];
            ASSERT_EQ(pixel[0] * 256 + pixel[1], value) << x << "," << y;
            ASSERT_EQ(pixel[2], 0);
            values.insert(value);
        }
    EXPECT_GT(values.size(), 256u) << "more depths than 8 bits could hold";
}

// The pivot is the turning axis's ground point; the depth map counts from
// the nearest point the frame can hold, the top rim of the cylinder around
// the whole base (radius R, half the base's diagonal) towards the viewer,
// 1024 steps a voxel along the line of sight seen from 30 degrees up: the
// pivot lies cos 30 R across and 28 voxels times sin 30 down from it.
TEST_F(QdrtoolMaps, EveryShadedFrameGivesItsPivotsDepth) {
    for (const char* object : {"TOWER.3MP", "CAR.3MP"}) {
        ASSERT_EQ(RunQdrtool(folder.path, {"sheet", object, "-o", "s.png", "--directions", "16"}).status, 0);
        const nlohmann::json json = ReadJson(folder / "s.json");
        const ProcessResult info = RunQdrtool(folder.path, {"info", object, "--json"});
        const nlohmann::json facts = nlohmann::json::parse(info.output);
        const int baseX = facts["baseX"], baseY = facts["baseY"];
        const long double radius = std::sqrt(static_cast<long double>(baseX * baseX + baseY * baseY)) / 2;
        const long expected = std::lround(1024 * (std::sqrt(3.0L) / 2 * radius + 14));
        for (const nlohmann::json& frame : json["frames"]) EXPECT_EQ(frame["pivotDepth"], expected) << object;
    }
    ASSERT_EQ(RunQdrtool(folder.path, {"sheet", "CAR.3MP", "-o", "c.png", "--style", "classic"}).status, 0);
    EXPECT_FALSE(ReadJson(folder / "c.json")["frames"][0].contains("pivotDepth")) << "classic frames have no depth";
}

}  // namespace
