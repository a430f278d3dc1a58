// gltf_colour_test.cpp -- the table of glb's sRGB-to-linear colours against
// the sRGB curve for every channel value.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/gltf_export.h"

namespace {

TEST(GltfColour, TableIsTheSrgbCurveForEveryValue) {
    for (int value = 0; value < 256; ++value) {
        const double c = value / 255.0;
        const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        EXPECT_EQ(static_cast<float>(linear), LinearOfSrgb(static_cast<uint8_t>(value))) << value;
    }
    EXPECT_EQ(0.0f, LinearOfSrgb(0));
    EXPECT_EQ(1.0f, LinearOfSrgb(255));
    // Past the linear part near black: about 0.2159 for the middle value.
    EXPECT_NEAR(0.2159, LinearOfSrgb(128), 1e-4);
}

}  // namespace
