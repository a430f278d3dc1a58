// sample_objects_test.cpp -- the generated sample objects load and stand on the ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objfile/object_file.h"
#include "tests/converter/run_process.h"
#include "tests/objfile/temp_directory.h"

namespace {

TEST(SampleObjects, GeneratedObjectsAreSound) {
    TempDirectory dir;
    const ProcessResult result = RunProcess(SAMPLE_GENERATOR_PATH, {dir.path}, dir.path, "");
    ASSERT_EQ(result.status, 0) << result.output;
    // The list must match exactly, so a sample added to the generator has to be added here as
    // well.
    EXPECT_EQ(DirectoryNames(dir.path), (std::vector<std::string>{"CAR.3MP", "FIGURE.3MP", "HOUSE.3MP", "TREE.3MP"}));
    for (const std::string& name : DirectoryNames(dir.path)) {
        ObjectFile object;
        ASSERT_EQ(LoadObjectFile(dir.File(name), object).result, ReadResult::Loaded) << name;
        // Stricter than the format, which also loads a base of 0 x 0.
        EXPECT_GE(object.baseX, 8) << name;
        EXPECT_LE(object.baseX, 32) << name;
        EXPECT_GE(object.baseY, 8) << name;
        EXPECT_LE(object.baseY, 32) << name;
        // z grows downwards, with 27 on the ground, so "highest" is the smallest z in use. It
        // starts at 27, and an object without any cells fails as flat.
        int onGround = 0, highest = 27, beyondBase = 0, badValues = 0;
        for (int x = 0; x <= object.baseX; ++x)
            for (int y = 0; y <= object.baseY; ++y)
                for (int z = 0; z < 28; ++z) {
                    const int value = object.cells[x][y][z];
                    // 0 is an empty cell; 1 to 25 match the file's 25 colours.
                    if (value == 0) continue;
                    if (value > 25) ++badValues;
                    if (x == object.baseX || y == object.baseY) ++beyondBase;
                    if (z == 27) ++onGround;
                    if (z < highest) highest = z;
                }
        EXPECT_GT(onGround, 0) << name << " does not stand on the ground floor";
        // Some cell must lie at z 20 or above, which makes the object at least 8 levels tall when
        // it stands on 27.
        EXPECT_LE(highest, 27 - 7) << name << " is flat";
        EXPECT_EQ(beyondBase, 0) << name << " uses the stored-only column or row";
        EXPECT_EQ(badValues, 0) << name;
    }
}

}  // namespace
