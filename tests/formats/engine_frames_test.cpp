// engine_frames_test.cpp -- the engine files' writers on descriptions no sheet
// makes (an atlas's): frames of other trims and pivots padded to one frame,
// animations of mixed durations in Godot 3 and 4, the grid of a tileset with
// empty cells, and every refusal.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/godot_sprite_frames.h"
#include "formats/tiled_tileset.h"

namespace {

// A frame of w x h at (x, y) of page 0, trimmed from a source frame of
// sw x sh at (sx, sy), its pivot (px, py).
EngineFrame Frame(int x, int y, int w, int h, int sx, int sy, int sw, int sh, int px, int py, int ms = 100) {
    return {.name = "",
            .page = 0,
            .rect = {x, y, w, h},
            .spriteSourceSize = {sx, sy, w, h},
            .sourceWidth = sw,
            .sourceHeight = sh,
            .pivot = {px, py},
            .durationMs = ms};
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Frames of different sources and pivots: in the common frame every pivot
// falls on the one pixel, and every source frame fits whole.
TEST(EngineFrames, CommonFramePutsEveryPivotOnOnePixel) {
    EngineFrames frames;
    frames.pages = {{"atlas.png", 256, 256}};
    frames.frames = {Frame(0, 0, 10, 20, 5, 30, 40, 60, 3, 15),   // source pivot 8, 45
                     Frame(20, 0, 30, 8, 0, 2, 30, 12, 20, 6),    // source pivot 20, 8
                     Frame(60, 0, 4, 4, 50, 70, 64, 80, -2, 9)};  // source pivot 48, 79
    const CommonFrame common = CommonFrameOf(frames);
    EXPECT_EQ(common.pivot.x, 48);
    EXPECT_EQ(common.pivot.y, 79);
    ASSERT_EQ(common.placed.size(), 3u);
    for (size_t k = 0; k < frames.frames.size(); ++k) {
        const EngineFrame& frame = frames.frames[k];
        EXPECT_EQ(common.placed[k].x + frame.pivot.x, common.pivot.x) << k;
        EXPECT_EQ(common.placed[k].y + frame.pivot.y, common.pivot.y) << k;
        // The whole source frame lies inside.
        const int left = common.placed[k].x - frame.spriteSourceSize.x;
        const int top = common.placed[k].y - frame.spriteSourceSize.y;
        EXPECT_GE(left, 0) << k;
        EXPECT_GE(top, 0) << k;
        EXPECT_LE(left + frame.sourceWidth, common.width) << k;
        EXPECT_LE(top + frame.sourceHeight, common.height) << k;
    }
    // As small as that allows: the first frame reaches furthest right of
    // the pivot (40 - 8), the second furthest down (12 - 8 = 4, less than
    // the first's 15 and the third's 1).
    EXPECT_EQ(common.width, 48 + 32);
    EXPECT_EQ(common.height, 79 + 15);

    // The margins of the Godot file pad each region out to it.
    frames.animations = {{"all", {0, 1, 2}}};
    GodotSpriteFrames file;
    std::string message;
    ASSERT_TRUE(WriteGodotSpriteFrames(frames, {}, file, message)) << message;
    EXPECT_NE(file.text.find("region = Rect2(20, 0, 30, 8)\nmargin = Rect2(28, 73, 50, 86)\n"), std::string::npos)
        << file.text;
    EXPECT_EQ(file.offset.x, -48);
    EXPECT_EQ(file.offset.y, -79);
}

// Mixed durations: Godot 4 gives each frame its share of the shortest,
// Godot 3 repeats each frame by the greatest common divisor, and, where
// that would make a list too long, by a coarser unit.
TEST(EngineFrames, DurationsBecomeSpeedsAndRepeats) {
    EngineFrames frames;
    frames.pages = {{"sheet.png", 64, 16}};
    frames.frames = {Frame(0, 0, 16, 16, 0, 0, 16, 16, 8, 12, 100), Frame(16, 0, 16, 16, 0, 0, 16, 16, 8, 12, 250),
                     Frame(32, 0, 16, 16, 0, 0, 16, 16, 8, 12, 1), Frame(48, 0, 16, 16, 0, 0, 16, 16, 8, 12, 60000)};
    frames.animations = {{"mixed", {0, 1, 0}}, {"long", {2, 3}}};
    GodotSpriteFrames four, three;
    std::string message;
    ASSERT_TRUE(WriteGodotSpriteFrames(frames, {}, four, message)) << message;
    GodotOptions old;
    old.format = GodotFormat::Godot3;
    ASSERT_TRUE(WriteGodotSpriteFrames(frames, old, three, message)) << message;

    EXPECT_NE(four.text.find("\"duration\": 1.0,\n\"texture\": SubResource(\"AtlasTexture_1\")\n}, {\n"
                             "\"duration\": 2.5,\n\"texture\": SubResource(\"AtlasTexture_2\")\n}, {\n"
                             "\"duration\": 1.0,\n\"texture\": SubResource(\"AtlasTexture_1\")\n}],\n"
                             "\"loop\": true,\n\"name\": &\"mixed\",\n\"speed\": 10.0\n}"),
              std::string::npos)
        << four.text;
    EXPECT_NE(four.text.find("\"duration\": 60000.0,"), std::string::npos);
    EXPECT_NE(four.text.find("\"speed\": 1000.0\n"), std::string::npos);

    // 100, 250, 100 ms: 50 ms entries, 2 + 5 + 2 of them, 20 a second.
    EXPECT_NE(three.text.find("\"frames\": [ SubResource( 1 ), SubResource( 1 ), SubResource( 2 ), SubResource( 2 ), "
                              "SubResource( 2 ), SubResource( 2 ), SubResource( 2 ), SubResource( 1 ), "
                              "SubResource( 1 ) ],\n\"loop\": true,\n\"name\": \"mixed\",\n\"speed\": 20.0\n}"),
              std::string::npos)
        << three.text;
    // 1 and 60000 ms would be 60001 entries: 15 ms entries instead, the
    // short frame once and the long one 4000 times.
    const size_t longAt = three.text.find("\"name\": \"long\"");
    ASSERT_NE(longAt, std::string::npos);
    const std::string longList = three.text.substr(three.text.rfind("\"frames\"", longAt));
    EXPECT_EQ(Count(longList, "SubResource( 3 )"), 1u);
    EXPECT_EQ(Count(longList, "SubResource( 4 )"), 4000u);
    EXPECT_NE(longList.find("\"speed\": 66.66666666666667\n"), std::string::npos) << longList.substr(0, 80);
    // Only the frames shown are resources; ids are whole numbers in Godot 3.
    EXPECT_NE(three.text.find("[gd_resource type=\"SpriteFrames\" load_steps=6 format=2]\n"), std::string::npos);
    EXPECT_NE(three.text.find("[ext_resource path=\"res://sheet.png\" type=\"Texture\" id=1]\n"), std::string::npos);
}

// An animation sheet's grid has empty cells where an animation has fewer
// frames: the tile ids count them, as Tiled cuts the image.
TEST(EngineFrames, TilesetCountsTheGridsEmptyCells) {
    EngineFrames frames;
    // A margin and spacing of 2, three columns; the last row holds one frame.
    frames.pages = {{"../sprites/hero & co.png", 2 + 3 * 12, 2 + 2 * 22}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < (row == 0 ? 3 : 1); ++column)
            frames.frames.push_back(Frame(2 + column * 12, 2 + row * 22, 10, 20, 1, 1, 12, 30, 5, 17));
    TiledTileset tileset;
    std::string message;
    TiledOptions options;
    options.name = "hero";
    options.cellWidth = 64;
    options.cellHeight = 32;
    ASSERT_TRUE(WriteTiledTileset(frames, options, tileset, message)) << message;
    EXPECT_EQ(tileset.tiles, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(tileset.tileCount, 6);
    EXPECT_EQ(tileset.offset.x, 32 - 5);
    EXPECT_EQ(tileset.offset.y, 20 - 16 - 17);
    EXPECT_EQ(tileset.text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<tileset version=\"1.8\" name=\"hero\" tilewidth=\"10\" tileheight=\"20\" spacing=\"2\" margin=\"2\" "
              "tilecount=\"6\" columns=\"3\">\n"
              " <tileoffset x=\"27\" y=\"-13\"/>\n"
              " <grid orientation=\"isometric\" width=\"64\" height=\"32\"/>\n"
              " <image source=\"../sprites/hero &amp; co.png\" width=\"38\" height=\"46\"/>\n"
              "</tileset>\n");
}

// What each writer refuses, and why.
TEST(EngineFrames, RefusalsSayWhy) {
    EngineFrames good;
    good.pages = {{"sheet.png", 40, 20}};
    good.frames = {Frame(0, 0, 20, 20, 0, 0, 20, 20, 10, 15), Frame(20, 0, 20, 20, 0, 0, 20, 20, 10, 15)};
    good.animations = {{"turn", {0, 1}}};
    struct Case {
        const char* what;
        void (*change)(EngineFrames&);
        const char* godot;  // nullptr: Godot takes it
        const char* tiled;  // nullptr: Tiled takes it
    } cases[] = {
        {"no page", [](EngineFrames& f) { f.pages.clear(); }, "no page", "no page"},
        {"no frame", [](EngineFrames& f) { f.frames.clear(); }, "no frame", "no frame"},
        {"an empty page", [](EngineFrames& f) { f.pages[0].height = 0; }, "page 0 has no name or no pixels",
         "page 0 has no name or no pixels"},
        {"a missing page", [](EngineFrames& f) { f.frames[1].page = 1; }, "frame 1 lies on a page that is not there",
         "frame 1 lies on a page that is not there"},
        {"outside the page", [](EngineFrames& f) { f.frames[1].rect.x = 21; }, "frame 1 reaches outside its page",
         "frame 1 reaches outside its page"},
        {"no pixels", [](EngineFrames& f) { f.frames[0].rect.w = 0; }, "frame 0 has no pixels",
         "frame 0 has no pixels"},
        {"outside its source", [](EngineFrames& f) { f.frames[0].spriteSourceSize.x = 1; },
         "frame 0 does not lie in its source frame", "frame 0 does not lie in its source frame"},
        {"no duration", [](EngineFrames& f) { f.frames[0].durationMs = 0; }, "frame 0 has no duration",
         "frame 0 has no duration"},
        {"a nameless animation", [](EngineFrames& f) { f.animations[0].name = ""; }, "an animation has no name",
         "an animation has no name"},
        {"an empty animation", [](EngineFrames& f) { f.animations[0].frames.clear(); },
         "the animation turn has no frame", "the animation turn has no frame"},
        {"a missing frame", [](EngineFrames& f) { f.animations[0].frames.push_back(2); },
         "the animation turn shows a frame that is not there", "the animation turn shows a frame that is not there"},
        {"no animation", [](EngineFrames& f) { f.animations.clear(); }, "no animation", nullptr},
        {"two pages",
         [](EngineFrames& f) {
             f.pages.push_back(f.pages[0]);
             f.frames[1].page = 1;
         },
         nullptr, "a tileset of one image takes the frames of one page"},
        {"two sizes", [](EngineFrames& f) { f.frames[1].rect.w = f.frames[1].spriteSourceSize.w = 18; }, nullptr,
         "a tileset of one image takes frames of one size"},
        {"two pivots", [](EngineFrames& f) { f.frames[1].pivot.y = 14; }, nullptr,
         "a tileset has one offset: the frames must have one pivot"},
        {"off the grid",
         [](EngineFrames& f) {
             f.pages[0].height = 21;
             f.frames[1].rect.y = 1;
         },
         nullptr, "the frames do not lie on one grid"},
        {"overlapping", [](EngineFrames& f) { f.frames[1].rect.x = 10; }, nullptr, "the frames do not lie on one grid"},
    };
    for (const Case& c : cases) {
        EngineFrames frames = good;
        c.change(frames);
        GodotSpriteFrames godot;
        TiledTileset tiled;
        std::string godotMessage, tiledMessage;
        EXPECT_EQ(WriteGodotSpriteFrames(frames, {}, godot, godotMessage), c.godot == nullptr) << c.what;
        EXPECT_EQ(godotMessage, c.godot == nullptr ? "" : c.godot) << c.what;
        EXPECT_EQ(WriteTiledTileset(frames, {}, tiled, tiledMessage), c.tiled == nullptr) << c.what;
        EXPECT_EQ(tiledMessage, c.tiled == nullptr ? "" : c.tiled) << c.what;
    }

    GodotSpriteFrames godot;
    std::string message;
    GodotOptions outside;
    outside.folder = "sprites";
    EXPECT_FALSE(WriteGodotSpriteFrames(good, outside, godot, message));
    EXPECT_EQ(message, "the folder \"sprites\" is not a project folder (res://...)");
    for (const auto& [w, h] : {std::pair{31, 16}, std::pair{32, 15}, std::pair{0, 16}}) {
        TiledTileset tiled;
        TiledOptions odd;
        odd.cellWidth = w;
        odd.cellHeight = h;
        EXPECT_FALSE(WriteTiledTileset(good, odd, tiled, message)) << w << "x" << h;
        EXPECT_EQ(message, "the map's cells must be of even sizes");
    }
}

}  // namespace
