// icon_test.cpp -- the built icons: one of each size, showing the sample house
// alone, cropped so that it fills most of the icon, on a transparent ground.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/script_run.h"

namespace {

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* at(int x, int y) const { return &pixels[static_cast<size_t>(4 * (y * width + x))]; }
};

Rgba ReadIcon(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Rgba icon;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return icon;
    }
    image.format = PNG_FORMAT_RGBA;
    icon.width = static_cast<int>(image.width);
    icon.height = static_cast<int>(image.height);
    icon.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, icon.pixels.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
        icon = {};
    }
    return icon;
}

// The colours the editor shows the sample house's cells in: its palette's
// entries 47..71 once the house is loaded, as the icon's snap is taken.
std::set<std::array<uint8_t, 3>> HouseColours() {
    WorkFolder folder;
    std::filesystem::copy_file(std::filesystem::path(QUADERNA_SAMPLE_DIRECTORY) / "HOUSE.3MP",
                               folder / "DATA" / "HOUSE.3MP");
    const ScriptResult run =
        RunScript(folder, "wait 1\nkey F1\nkey ENTER\nwait 2\nkey ENTER\nwait 3\nkey F3\nsnap screen.png\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const Snap snap = LoadSnap(folder / "screen.png");
    std::set<std::array<uint8_t, 3>> colours;
    for (int entry = 47; entry <= 71; ++entry) colours.insert(snap.palette.at(static_cast<size_t>(entry)));
    return colours;
}

std::vector<int> IconSizes() {
    std::vector<int> sizes;
    std::istringstream words(QUADERNA_ICON_SIZES);
    for (int size; words >> size;) sizes.push_back(size);
    return sizes;
}

}  // namespace

// Each pixel is the house's or transparent, and the house's pixels reach
// within an eighth of the icon's side of two opposite edges, the middle of
// the icon in the middle of the house.
TEST(Icon, TheHouseAloneFillsMostOfEachSize) {
    const std::set<std::array<uint8_t, 3>> house = HouseColours();
    const std::vector<int> sizes = IconSizes();
    ASSERT_FALSE(sizes.empty());
    for (int size : sizes) {
        const std::filesystem::path path =
            std::filesystem::path(QUADERNA_ICON_DIRECTORY) / ("quaderna-" + std::to_string(size) + ".png");
        const Rgba icon = ReadIcon(path);
        ASSERT_EQ(icon.width, size) << path;
        ASSERT_EQ(icon.height, size) << path;
        int left = size, right = -1, top = size, bottom = -1, foreign = 0, translucent = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint8_t* p = icon.at(x, y);
                if (p[3] == 0) continue;
                if (p[3] != 255) ++translucent;
                if (!house.count({p[0], p[1], p[2]})) ++foreign;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(foreign, 0) << size << ": pixels of colours the house does not have";
        EXPECT_EQ(translucent, 0) << size << ": pixels neither opaque nor transparent";
        ASSERT_GE(right, 0) << size << ": an empty icon";
        const int width = right - left + 1, height = bottom - top + 1;
        EXPECT_GE(8 * std::max(width, height), 7 * size) << size << ": the house is " << width << " x " << height;
        EXPECT_LE(std::abs(left - (size - 1 - right)), size / 16 + 1) << size << ": the house is not in the middle";
        EXPECT_LE(std::abs(top - (size - 1 - bottom)), size / 16 + 1) << size << ": the house is not in the middle";
    }
}
