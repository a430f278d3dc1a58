// atlas_layout_test.cpp -- an atlas's frames and pages in memory: frames of
// identical pixels stored once wherever they sat in their frames, each frame
// trimmed to its covered box, the pages' extrusion and padding around every
// stored frame in all three layers, the refusals of a frame too large for a
// page and of frames over the cap, and the largest page for a size.
#include "sprites/atlas_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sprites/atlas_images.h"
#include "sprites/shaded_camera.h"
#include "sprites/sprite_atlas.h"
#include "tests/support/test_objects.h"

namespace {

std::array<Rgb8, 256> TestPalette() {
    std::array<Rgb8, 256> palette{};
    for (int e = 0; e < 256; ++e)
        palette[e] = Rgb8{static_cast<uint8_t>(e), static_cast<uint8_t>(255 - e), static_cast<uint8_t>(e * 7)};
    return palette;
}

// A cube of one colour in cell (x, y) of an 8 x 8 base, `floors` high.
std::unique_ptr<ObjectModel> Pillar(int x, int y, int floors) {
    std::unique_ptr<ObjectModel> object = EmptyObject(8, 8);
    for (int h = 0; h < floors; ++h) object->cells[x][y][FLOOR_COUNT - 1 - h] = 5;
    return object;
}

// At 45 degrees a pillar one cell further along x lies whole pixels (the
// half of a top's width, the half of its height) away: the same pixels,
// elsewhere in the frame; but at another depth. The same view twice, and an
// empty object from anywhere (one pixel at the pivot), are the same frame.
TEST(AtlasFrames, IdenticalPixelsAreStoredOnceWhereverTheyLie) {
    const std::array<Rgb8, 256> palette = TestPalette();
    const std::unique_ptr<ObjectModel> here = Pillar(1, 2, 3), there = Pillar(2, 2, 3), empty = EmptyObject(8, 8);
    const std::vector<std::vector<SpriteView>> sets = {
        {{here.get(), &palette, 45}, {there.get(), &palette, 45}, {here.get(), &palette, 0}},
        {{empty.get(), &palette, 0}, {empty.get(), &palette, 200}, {here.get(), &palette, 45}},
    };
    SpriteLook look;
    look.normals = true;
    for (const bool depths : {false, true}) {
        SCOPED_TRACE(depths ? "with depths" : "without depths");
        look.depths = depths;
        const AtlasFrames frames = DrawAtlasFrames(sets, look, AtlasFrameLimit{1, 0, 0, 1000000});
        ASSERT_EQ(frames.frames.size(), 6u);
        ASSERT_EQ(frames.sizes.size(), 2u);
        // Without depths the pillar over there is the one here; with them
        // it is not. The last frame is the first's view again.
        const std::vector<size_t> stored = {0, depths ? 1u : 0u, 2, 3, 3, 0};
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(frames.frames[k].stored, stored[k]) << k;
            EXPECT_EQ(frames.frames[k].set, k / 3) << k;
            EXPECT_EQ(frames.pixels[k].colours.empty(), stored[k] != k) << k << ": only stored frames keep pixels";
        }
        const FrameBox &a = frames.frames[0].box, &b = frames.frames[1].box;
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_FALSE(a.left == b.left && a.top == b.top) << "the same place: the test shows nothing";
        // An empty frame is one pixel at the pivot.
        const FrameBox& none = frames.frames[3].box;
        EXPECT_EQ(none.width, 1);
        EXPECT_EQ(none.height, 1);
        EXPECT_EQ(none.left, frames.sizes[1].pivotX);
        EXPECT_EQ(none.top, frames.sizes[1].pivotY);
        // Each stored frame's box is its covered box: every edge row and
        // column of it covers a pixel.
        for (size_t k : {size_t{0}, size_t{2}}) {
            const FrameBox& box = frames.frames[k].box;
            const std::vector<uint8_t>& colours = frames.pixels[k].colours;
            const auto alpha = [&](int x, int y) { return colours[4 * (static_cast<size_t>(y) * box.width + x) + 3]; };
            bool top = false, bottom = false, left = false, right = false;
            for (int x = 0; x < box.width; ++x) top |= alpha(x, 0) != 0, bottom |= alpha(x, box.height - 1) != 0;
            for (int y = 0; y < box.height; ++y) left |= alpha(0, y) != 0, right |= alpha(box.width - 1, y) != 0;
            EXPECT_TRUE(top && bottom && left && right) << k;
            EXPECT_EQ(frames.pixels[k].normals.size(), colours.size()) << k;
            EXPECT_EQ(frames.pixels[k].depths.size(), depths ? colours.size() / 4 : 0) << k;
        }
    }
}

TEST(AtlasPages, ExtrusionRepeatsTheEdgeAndThePaddingStaysClear) {
    const std::array<Rgb8, 256> palette = TestPalette();
    std::vector<std::unique_ptr<ObjectModel>> objects;
    std::vector<SpriteView> views;
    for (int k = 0; k < 6; ++k) {
        objects.push_back(Pillar(k, 7 - k, 2 + 2 * k));
        views.push_back({objects.back().get(), &palette, 30.0 * k});
    }
    SpriteLook look;
    look.normals = look.depths = true;
    const AtlasLimits limits{160, 120, false, 2, 2, 3};  // scale 2, extrusion 2, padding 3
    const AtlasFrames frames = DrawAtlasFrames({views}, look, FrameLimitOf(limits, 1000000));
    const AtlasLayout layout = LayOutAtlas(frames, limits);
    ASSERT_GE(layout.pages.size(), 1u);
    const int e = 2, p = 3, s = 2;
    for (int page = 0; page < static_cast<int>(layout.pages.size()); ++page) {
        const RgbaImage colours = DrawAtlasColours(frames, layout, page);
        const RgbaImage normals = DrawAtlasNormals(frames, layout, page);
        const Grey16Image depths = DrawAtlasDepths(frames, layout, page);
        const int width = colours.width, height = colours.height;
        const auto rgba = [&](const RgbaImage& image, int x, int y) {
            const uint8_t* const at = image.pixels.data() + 4 * (static_cast<size_t>(y) * width + x);
            return std::array<uint8_t, 4>{at[0], at[1], at[2], at[3]};
        };
        const auto depth = [&](int x, int y) { return depths.pixels[static_cast<size_t>(y) * width + x]; };
        // What every stored frame on the page takes, extrusion and padding.
        std::vector<bool> taken(static_cast<size_t>(width) * height, false);
        for (size_t k = 0; k < frames.frames.size(); ++k) {
            const AtlasPlace& place = layout.places[k];
            if (frames.frames[k].stored != k || place.page != page) continue;
            const FrameBox& box = frames.frames[k].box;
            const int w = box.width * s, h = box.height * s;
            ASSERT_GE(place.x - e - p, 0) << k;
            ASSERT_GE(place.y - e - p, 0) << k;
            ASSERT_LE(place.x + w + e + p, width) << k;
            ASSERT_LE(place.y + h + e + p, height) << k;
            for (int y = -e; y < h + e; ++y)
                for (int x = -e; x < w + e; ++x) {
                    taken[static_cast<size_t>(place.y + y) * width + place.x + x] = true;
                    // Inside, the frame's own pixel at scale; outside, the
                    // nearest pixel of its edge, in every layer.
                    const int fx = std::clamp(x, 0, w - 1) / s, fy = std::clamp(y, 0, h - 1) / s;
                    const size_t at = static_cast<size_t>(fy) * box.width + fx;
                    const AtlasPixels& pixels = frames.pixels[k];
                    const std::array<uint8_t, 4> colour{pixels.colours[4 * at], pixels.colours[4 * at + 1],
                                                        pixels.colours[4 * at + 2], pixels.colours[4 * at + 3]};
                    const std::array<uint8_t, 4> normal{pixels.normals[4 * at], pixels.normals[4 * at + 1],
                                                        pixels.normals[4 * at + 2], pixels.normals[4 * at + 3]};
                    ASSERT_EQ(rgba(colours, place.x + x, place.y + y), colour) << k << ": " << x << "," << y;
                    ASSERT_EQ(rgba(normals, place.x + x, place.y + y), normal) << k << ": " << x << "," << y;
                    ASSERT_EQ(depth(place.x + x, place.y + y), pixels.depths[at]) << k << ": " << x << "," << y;
                }
        }
        // Everything else is transparent, and no frame's extrusion comes
        // within the padding of another's or of the page's edges.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (taken[static_cast<size_t>(y) * width + x]) continue;
                ASSERT_EQ(rgba(colours, x, y)[3], 0) << x << "," << y;
                ASSERT_EQ(rgba(normals, x, y)[3], 0) << x << "," << y;
                ASSERT_EQ(depth(x, y), DEPTH_NOTHING) << x << "," << y;
            }
        for (size_t a = 0; a < frames.frames.size(); ++a)
            for (size_t b = a + 1; b < frames.frames.size(); ++b) {
                const AtlasPlace &pa = layout.places[a], &pb = layout.places[b];
                if (frames.frames[a].stored != a || frames.frames[b].stored != b || pa.page != page || pb.page != page)
                    continue;
                const int aw = frames.frames[a].box.width * s, ah = frames.frames[a].box.height * s;
                const int bw = frames.frames[b].box.width * s, bh = frames.frames[b].box.height * s;
                const bool apart = pa.x + aw + e + p + e <= pb.x || pb.x + bw + e + p + e <= pa.x ||
                                   pa.y + ah + e + p + e <= pb.y || pb.y + bh + e + p + e <= pa.y;
                EXPECT_TRUE(apart) << a << " and " << b;
            }
    }
}

TEST(AtlasPages, RefusalsNameTheFrame) {
    const std::array<Rgb8, 256> palette = TestPalette();
    const std::unique_ptr<ObjectModel> small = Pillar(3, 3, 1), tall = Pillar(4, 4, 28);
    const std::vector<std::vector<SpriteView>> sets = {{{small.get(), &palette, 0}, {tall.get(), &palette, 0}}};
    const SpriteLook look;
    // A page of 40 x 40 holds the small one but not the tall one.
    const AtlasLimits limits{40, 40, false, 1, 1, 2};
    const AtlasFrames frames = DrawAtlasFrames(sets, look, FrameLimitOf(limits, 1000000));
    try {
        LayOutAtlas(frames, limits);
        FAIL() << "the tall frame was placed";
    } catch (const AtlasError& error) {
        EXPECT_EQ(error.cause, AtlasError::Cause::FrameTooLarge);
        EXPECT_EQ(error.frame, 1u);
        EXPECT_NE(std::string(error.what()).find("a page is at most 40 x 40"), std::string::npos) << error.what();
    }
    // The cap counts each stored frame's area at scale with its margins:
    // the second frame goes over a cap the first fits in.
    const uint64_t first = AtlasFrameArea(frames.frames[0].box, FrameLimitOf(limits, 0));
    try {
        DrawAtlasFrames(sets, look, FrameLimitOf(limits, first));
        FAIL() << "the cap was not kept";
    } catch (const AtlasError& error) {
        EXPECT_EQ(error.cause, AtlasError::Cause::TooLarge);
        EXPECT_EQ(error.frame, 1u);
    }
}

TEST(AtlasPages, TheLargestPageHoldsAtMostAnImagesPixels) {
    const struct {
        int maxSize;
        bool pot;
        int width;
        int height;
    } cases[] = {
        {2048, false, 2048, 2048}, {8000, false, 8000, 8000}, {8192, false, 8192, 7812},
        {8192, true, 8192, 4096},  {6000, true, 6000, 6000},  {16, true, 16, 16},
    };
    for (const auto& c : cases) {
        AtlasRequest request;
        request.maxSize = c.maxSize;
        request.powerOfTwo = c.pot;
        const AtlasLimits limits = AtlasLimitsOf(request);
        EXPECT_EQ(limits.maxWidth, c.width) << c.maxSize;
        EXPECT_EQ(limits.maxHeight, c.height) << c.maxSize;
    }
}

}  // namespace
