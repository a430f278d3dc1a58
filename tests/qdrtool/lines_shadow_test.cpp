// lines_shadow_test.cpp -- the shadow, the inner lines, the auto outline and
// the indexed sheet's one palette, as processes: every pixel of the sheets
// read back against the reference frame over the ray walk, placed by the
// JSON; the options' values, refusals and files; the palette's order, the
// same whatever the order of the frames, and its refusal above 255 shades.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "model/object_model.h"
#include "tests/qdrtool/qdrtool_support.h"
#include "tests/sprites/reference_frame.h"
#include "tests/support/test_objects.h"

namespace {

namespace fs = std::filesystem;

using Pixel = std::array<uint8_t, 4>;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    // Throws when the file is missing or is not JSON, which ends the test as a failure, so callers
    // need no check of their own.
    return nlohmann::json::parse(in);
}

// What the reference gives a pixel of the sheet: its colour, its source and
// its shadow's alpha.
struct SheetPixel {
    int x = 0, y = 0;
    Pixel colour{};
    uint16_t source = 0;
    uint8_t shadow = 0;
};

// Terraces of three colours and a foreign value, with a bar floating above
// them: few shades, so that a sheet of them fits one palette, and a shadow
// that reaches past what covers it.
std::string Terraces() {
    return ObjectFileBytes(
        12, 10,
        [](int x, int y, int z) {
            // Height counts up from the ground while z counts down. The terrace's top lies between
            // 1 and 4: x 0, y 0 gives 1, and x 9, y 0 gives 4.
            const int height = 27 - z, top = (x / 3 + y / 4) % 4 + 1;
            // Leaves the stored-only column and row empty, so they add nothing to the picture.
            if (x >= 12 || y >= 10) return 0;
            // The bar fills x 3 to 11 at height 9. The terraces end at height 4 at most, so at
            // least four empty floors lie beneath it and its shadow falls clear of it. This has to
            // come before the next line, which empties everything above the terraces.
            if (height == 9 && y == 6 && x > 2) return 2;
            if (height > top) return 0;
            // Below the top every cube is 3. On the top it is 1, except where x + y is a multiple
            // of 7, which gives the foreign 60: at 0,0 and 3,4 for instance.
            return height == top ? (x + y) % 7 == 0 ? 60 : 1 : 3;
        },
        [](int k) {
            // The remainder keeps every component within the 0 to 63 of the file; colour 1 gets
            // 23, 37 and 11.
            return std::array<int, 3>{(k * 23) % 64, (k * 37) % 64, (k * 11) % 64};
        });
}

// Holds one object in the forms the tests need: a file for the tool to read, and the model and
// palette for the reference to draw from. Use sets them all together, so that the tool and the
// reference never work from different objects.
class QdrtoolLines : public testing::Test {
protected:
    WorkFolder folder;
    // The file's contents, kept because the classic reference frame is drawn straight from them.
    std::string bytes;
    std::unique_ptr<ObjectModel> object;
    // The editor's colours after loading the object, by entry, in the type the reference takes.
    std::array<Rgb8, 256> palette{};
    // Every test thus starts with STEPS.3MP in a folder of its own.
    void SetUp() override { Use("STEPS.3MP", Terraces()); }

    // The object the reference draws: written as name, read back.
    void Use(const std::string& name, const std::string& fileBytes) {
        // Set first, as the model, the file and the palette are all made from it. A later call
        // changes what the reference draws but leaves earlier files in the folder, so STEPS.3MP
        // can still be named.
        bytes = fileBytes;
        object = ObjectOfFileBytes(bytes);
        WriteWholeFile(folder / name, bytes);
        const auto shown = EditorPaletteAfterLoading(bytes);
        for (int e = 0; e < 256; ++e) palette[e] = Rgb8{shown[e][0], shown[e][1], shown[e][2]};
    }

    // The reference's pixels of every frame of the sheet whose JSON is given
    // (every frame at its angle, scale as given), in the sheet's places.
    std::vector<SheetPixel> ReferenceSheet(const nlohmann::json& json, const SpriteLook& look, int scale) const {
        std::vector<SheetPixel> pixels;
        for (const nlohmann::json& frame : json["frames"]) {
            const int fx = frame["frame"]["x"], fy = frame["frame"]["y"];
            const int fw = frame["frame"]["w"], fh = frame["frame"]["h"];
            // What the crop took away at the left and top, in unscaled pixels.
            const int left = int(frame["spriteSourceSize"]["x"]) / scale;
            const int top = int(frame["spriteSourceSize"]["y"]) / scale;
            // The size before cropping, which the reference needs to lay out the same frame.
            const int width = int(frame["sourceSize"]["w"]) / scale, height = int(frame["sourceSize"]["h"]) / scale;
            // The JSON gives the pivot from the corner of the cropped frame, so the cropped part
            // is added back to get its place in the whole one.
            const int px = left + int(frame["pivotPixel"]["x"]) / scale;
            const int py = top + int(frame["pivotPixel"]["y"]) / scale;
            const ReferencePixels reference =
                ReferenceShadedFrame(*object, palette, frame["angle"], look, width, height, px, py);
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x) {
                    // Each reference pixel covers a square of scale x scale sheet pixels. With
                    // scale 2 and a crop offset of 10 in the JSON, left is 5, and sheet column 7
                    // of the frame reads reference column 5 + 7 / 2 = 8.
                    const size_t p = size_t(top + y / scale) * width + left + x / scale;
                    pixels.push_back({fx + x, fy + y, reference.colours[p], reference.sources[p], reference.shadow[p]});
                }
        }
        return pixels;
    }
};

// All else stays at the defaults of SpriteLook. Tests that give no --voxel compare against
// Look(2), so they also hold the tool to a default of 2.
SpriteLook Look(int voxel) {
    SpriteLook look;
    look.voxel = voxel;
    return look;
}

TEST_F(QdrtoolLines, ShadowLinesAndOutlinesAreTheReference) {
    struct Case {
        std::vector<std::string> options;
        SpriteLook look;
        int scale;
    };
    // Each look must say the same as the options of its case below; the two are written
    // separately, and a change to one needs the same change to the other.
    SpriteLook autoBoth = Look(2), ownColours = Look(3), shadowOnly = Look(1);
    autoBoth.outline = autoBoth.outlineAuto = autoBoth.lines = autoBoth.shadow = true;
    autoBoth.shadowAlpha = 90;
    ownColours.outline = ownColours.lines = ownColours.shadow = true;
    // Lines take their colour automatically unless told otherwise, so a colour of one's own needs
    // this switched off as well as lineColour set.
    ownColours.linesAuto = false;
    ownColours.outlineColour = Rgb8{0xff, 0x80, 0x00};
    ownColours.lineColour = Rgb8{0x10, 0x20, 0x30};
    shadowOnly.shadow = true;
    // The first case brings crop, scale, padding and a fractional start angle together, to
    // exercise every step of the placing. Three directions in two columns leave the fourth cell of
    // the grid empty, and the padding check at the end covers that cell too.
    const Case cases[] = {
        {{"--outline", "auto", "--lines", "--shadow", "--shadow-alpha", "90", "--crop", "--scale", "2", "--padding",
          "1", "--directions", "5", "--start", "7.5"},
         autoBoth,
         2},
        {{"--outline=ff8000", "--lines", "#102030", "--shadow", "--voxel", "3", "--directions", "3", "--columns", "2"},
         ownColours,
         1},
        {{"--shadow", "--voxel", "1", "--directions", "16", "--crop"}, shadowOnly, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"sheet", "STEPS.3MP", "-o", "s.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        // With no file name after --shadow, the name is made from the sheet's own.
        EXPECT_NE(run.output.find("s_shadow.png: the shadow of the "), std::string::npos) << run.output;
        const RgbaPicture colours = ReadRgbaPng(folder / "s.png");
        const RgbaPicture shadow = ReadRgbaPng(folder / "s_shadow.png");
        // The shadow has no JSON of its own here: equal sizes let the same frame places serve both
        // pictures.
        ASSERT_EQ(shadow.width, colours.width);
        ASSERT_EQ(shadow.height, colours.height);
        // Marks the sheet pixels that belong to some frame, so that the rest can be checked
        // afterwards.
        std::vector<bool> inFrame(size_t(colours.width) * colours.height, false);
        int shaded = 0;
        for (const SheetPixel& p : ReferenceSheet(ReadJson(folder / "s.json"), c.look, c.scale)) {
            inFrame[size_t(p.y) * colours.width + p.x] = true;
            const std::string where = args.back() + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
            // Only alpha is compared where nothing is drawn, since the colour under a transparent
            // pixel cannot be seen.
            if (p.colour[3] == 0)
                ASSERT_EQ(colours.At(p.x, p.y)[3], 0) << where;
            else
                ASSERT_EQ(colours.At(p.x, p.y), p.colour) << where;
            // The shadow is pure black and carries its strength in alpha alone. Pixels without
            // shadow must be zero in all four components.
            ASSERT_EQ(shadow.At(p.x, p.y), (Pixel{0, 0, 0, p.shadow})) << where;
            shaded += p.shadow != 0;
        }
        // Without this, a tool and a reference that both drew no shadow would agree and pass.
        EXPECT_GT(shaded, 100);
        for (int y = 0; y < colours.height; ++y)
            for (int x = 0; x < colours.width; ++x)
                if (!inFrame[size_t(y) * colours.width + x]) {
                    ASSERT_EQ(shadow.At(x, y), (Pixel{0, 0, 0, 0})) << "padding at " << x << "," << y;
                }
    }
}

TEST_F(QdrtoolLines, TheOptionsValuesAndRefusals) {
    // The next word is the option's value only when it is one.
    ProcessResult run = RunQdrtool(folder.path, {"render", "--lines", "STEPS.3MP", "-o", "a.png"});
    // STEPS.3MP is neither a colour nor auto, so it stays the input although it follows --lines
    // directly.
    ASSERT_EQ(run.status, 0) << run.output;
    run = RunQdrtool(folder.path, {"render", "--outline", "auto", "STEPS.3MP", "-o", "b.png", "--shadow"});
    ASSERT_EQ(run.status, 0) << run.output;
    // A single render gets its shadow file in the same way, and the message counts one frame.
    EXPECT_NE(run.output.find("b_shadow.png: the shadow of 1 frame of "), std::string::npos) << run.output;
    // --lines alone is --lines auto; an outline of auto differs from the default one.
    ASSERT_EQ(RunQdrtool(folder.path, {"render", "STEPS.3MP", "-o", "c.png", "--lines=auto"}).status, 0);
    EXPECT_EQ(ReadWholeFile(folder / "a.png"), ReadWholeFile(folder / "c.png"));
    ASSERT_EQ(RunQdrtool(folder.path, {"render", "STEPS.3MP", "-o", "d.png", "--outline"}).status, 0);
    EXPECT_NE(ReadWholeFile(folder / "b.png"), ReadWholeFile(folder / "d.png"));

    // Written with an equals sign, a word that is no colour is refused; as a separate word it
    // would have been taken for an input. The name clashes cover the render itself and a name
    // another map takes by default, x_depth.png.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"render", "STEPS.3MP", "-o", "x.png", "--style", "classic", "--lines"}, "--lines needs --style shaded"},
        {{"sheet", "STEPS.3MP", "-o", "x.png", "--style", "classic", "--shadow"}, "--shadow needs --style shaded"},
        {{"render", "STEPS.3MP", "-o", "x.png", "--lines=12345g"}, "--lines must be a colour RRGGBB or auto"},
        {{"render", "STEPS.3MP", "-o", "x.png", "--outline=automatic"}, "--outline must be a colour RRGGBB or auto"},
        {{"render", "STEPS.3MP", "-o", "x.png", "--shadow", "--shadow-alpha", "0"},
         "--shadow-alpha must be a whole number from 1 to 255"},
        {{"render", "STEPS.3MP", "-o", "x.png", "--shadow-alpha", "256"},
         "--shadow-alpha must be a whole number from 1 to 255"},
        {{"render", "STEPS.3MP", "-o", "x.png", "--shadow", "x.png"}, "two of the render's files would have this name"},
        {{"render", "STEPS.3MP", "-o", "x.png", "--depth", "--shadow", "x_depth.png"},
         "two of the render's files would have this name"},
        {{"render", "STEPS.3MP", "-o", "OUT/", "--shadow", "y.png"}, "--shadow takes no file in a folder run"},
    };
    for (const Case& c : cases) {
        run = RunQdrtool(folder.path, c.args);
        // The refusals do not all have the same status, so only success is ruled out and the
        // message tells them apart.
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder / "x.png")) << c.message;
        // The refusal has to come before the output folder is made, not just before a file is
        // written into it.
        EXPECT_FALSE(fs::exists(folder / "OUT")) << c.message;
    }
}

TEST_F(QdrtoolLines, ShadowsAreNamedAfterTheirImage) {
    WriteWholeFile(folder / "CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    // Both sheets are made in one run here and one by one below, so equal files show that neither
    // input affects the other's maps.
    ProcessResult run =
        RunQdrtool(folder.path, {"sheet", "CAR.3MP", "STEPS.3MP", "-o", "OUT/", "--shadow", "--normals", "--depth"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* stem : {"CAR", "STEPS"}) {
        run = RunQdrtool(folder.path, {"sheet", std::string(stem) + ".3MP", "-o", "one.png", "--shadow", "sh.png",
                                       "--normals", "--depth"});
        ASSERT_EQ(run.status, 0) << run.output;
        // The folder run names the shadow by itself while the single run is told sh.png: the name
        // may differ, the bytes may not.
        EXPECT_EQ(ReadWholeFile(folder / "OUT" / (std::string(stem) + "_shadow.png")),
                  ReadWholeFile(folder / "sh.png"));
        EXPECT_EQ(ReadWholeFile(folder / "OUT" / (std::string(stem) + "_n.png")), ReadWholeFile(folder / "one_n.png"));
    }
    // The maps' result lines in their order: normals, depths, shadow.
    const size_t normals = run.output.find("one_n.png: "), depths = run.output.find("one_depth.png: "),
                 shadow = run.output.find("sh.png: the shadow of the 8 frames of ");
    // Needs its own check because a failed search gives the largest possible position, which would
    // satisfy the comparisons below. If one of the other two were missing, those comparisons would
    // fail.
    ASSERT_NE(shadow, std::string::npos) << run.output;
    EXPECT_LT(normals, depths);
    EXPECT_LT(depths, shadow);
}

// Luma, then the value: the indexed sheet's order within a source.
bool ComesBefore(const std::pair<uint16_t, Pixel>& a, const std::pair<uint16_t, Pixel>& b) {
    // The source comes first, so all the shades of one source lie together in the palette.
    if (a.first != b.first) return a.first < b.first;
    // Luma with the weights 0.299, 0.587 and 0.114, kept in whole thousandths so that no rounding
    // can make two shades tie or swap places. The largest sum, 255000, fits an int.
    const int la = 299 * a.second[0] + 587 * a.second[1] + 114 * a.second[2];
    const int lb = 299 * b.second[0] + 587 * b.second[1] + 114 * b.second[2];
    // Lighter shades come first, hence the reversed comparison: pure green, at 149685, goes before
    // pure red, at 76245.
    if (la != lb) return la > lb;
    // Shades of equal luma are ordered by the greater red, then green, then blue. Alpha is left
    // out, as only drawn pixels are ever sorted.
    return std::tie(a.second[0], a.second[1], a.second[2]) > std::tie(b.second[0], b.second[1], b.second[2]);
}

TEST_F(QdrtoolLines, TheIndexedSheetsPaletteIsTheShadesInTheirOrder) {
    struct Case {
        std::vector<std::string> options;
        SpriteLook look;
    };
    SpriteLook plain = Look(2), contours = Look(2), own = Look(3);
    contours.outline = contours.outlineAuto = contours.lines = true;
    own.outline = own.lines = true;
    own.linesAuto = false;
    own.lineColour = Rgb8{0x40, 0x40, 0x40};  // a colour of its own, though a shade may share it
    const Case cases[] = {
        {{"--directions", "4"}, plain},
        {{"--directions", "3", "--outline", "auto", "--lines"}, contours},
        {{"--directions", "2", "--start", "30", "--outline", "--lines", "404040", "--voxel", "3"}, own},
    };
    for (const Case& c : cases) {
        // The positions count: the file name is argument 3 and --indexed argument 4, and both are
        // changed by index further down.
        std::vector<std::string> args = {"sheet", "STEPS.3MP", "-o", "i.png", "--indexed"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(", 8-bit palette\n"), std::string::npos) << run.output;
        const IndexedPicture indexed = ReadIndexedPng(folder / "i.png");
        // PNG treats palette entries beyond the end of the transparency list as opaque, so a list
        // holding a single 0 makes index 0 clear and leaves all others solid.
        EXPECT_EQ(indexed.alpha, std::vector<uint8_t>{0}) << "index 0 alone is transparent";
        const std::vector<SheetPixel> pixels = ReferenceSheet(ReadJson(folder / "i.json"), c.look, 1);
        // A shade is a source together with a colour, so the same colour from two sources is kept
        // twice. This is what gives the 404040 lines an index of their own even where a surface
        // has that very grey.
        std::set<std::pair<uint16_t, Pixel>> shades;
        for (const SheetPixel& p : pixels)
            if (p.colour[3] != 0) shades.insert({p.source, p.colour});
        std::vector<std::pair<uint16_t, Pixel>> order(shades.begin(), shades.end());
        std::sort(order.begin(), order.end(), ComesBefore);
        // The extra one is the transparent index 0. The palette may be longer than this, and the
        // check must stop the test because the loop below reads up to the last shade.
        ASSERT_GE(indexed.palette.size(), order.size() + 1) << args.back();
        for (size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(indexed.palette[k + 1],
                      (std::array<uint8_t, 3>{order[k].second[0], order[k].second[1], order[k].second[2]}))
                << "index " << k + 1;
        for (const SheetPixel& p : pixels) {
            const uint8_t index = indexed.indices[size_t(p.y) * indexed.width + p.x];
            if (p.colour[3] == 0) {
                ASSERT_EQ(index, 0) << p.x << "," << p.y;
                continue;
            }
            // Always found, since the list was built from these very pixels. Adding 1 skips the
            // transparent entry, so the third shade has index 3.
            const auto at = std::find(order.begin(), order.end(), std::pair{p.source, p.colour});
            ASSERT_EQ(index, at - order.begin() + 1) << p.x << "," << p.y;
        }
        // The same pixels as the sheet in RGBA.
        args[3] = "rgba.png";
        // Takes out --indexed and leaves the rest of the command line as it was.
        args.erase(args.begin() + 4);
        ASSERT_EQ(RunQdrtool(folder.path, args).status, 0);
        EXPECT_EQ(ReadRgbaPng(folder / "i.png").pixels, ReadRgbaPng(folder / "rgba.png").pixels);
    }
}

// The directions of a sheet in another order (another start, so the first
// frame is another one; another grid): one palette, and each frame the same
// indices wherever it lies.
TEST_F(QdrtoolLines, TheSheetsPaletteIsTheSameWhateverTheFramesOrder) {
    const std::vector<std::string> common = {"STEPS.3MP", "--indexed", "--directions", "8",
                                             "--lines",   "--outline", "auto",         "--crop"};
    // Uses EXPECT because the lambda returns a picture, and ASSERT can only be used where nothing
    // is returned.
    const auto sheet = [&](const std::string& name, const std::vector<std::string>& more) {
        std::vector<std::string> args = {"sheet", "-o", name};
        args.insert(args.end(), common.begin(), common.end());
        args.insert(args.end(), more.begin(), more.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadIndexedPng(folder / name);
    };
    const IndexedPicture first = sheet("a.png", {});
    // Eight directions are 45 degrees apart, so starting at 180 shifts the frames by four places.
    const IndexedPicture turned = sheet("b.png", {"--start", "180"});
    const IndexedPicture grid = sheet("c.png", {"--columns", "3"});
    EXPECT_EQ(first.palette, turned.palette);
    EXPECT_EQ(first.palette, grid.palette);
    // Makes sure there is enough in the picture for the comparison of indices to mean something.
    EXPECT_GT(std::set<uint8_t>(first.indices.begin(), first.indices.end()).size(), 20u);
    // All eight frames lie in one row without padding, so the sheet's height is that of a frame
    // and an eighth of its width is a frame's width.
    const int w = first.width / 8, h = first.height;
    ASSERT_EQ(grid.width, 3 * w);
    for (int k = 0; k < 8; ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t index = first.indices[size_t(y) * first.width + k * w + x];
                // Frame k at 45k degrees is frame (k + 4) % 8 of the turned sheet: frame 1, at 45,
                // is found again as frame 5, at 180 + 225 = 405, which is 45 once more.
                ASSERT_EQ(index, turned.indices[size_t(y) * turned.width + ((k + 4) % 8) * w + x]) << k;
                // Three to a row: frame 5 lies in row 1, column 2.
                ASSERT_EQ(index, grid.indices[size_t((k / 3) * h + y) * grid.width + (k % 3) * w + x]) << k;
            }
}

// A render is a sheet of one frame: its palette is in the sheet's order, not
// in the order its colours first show.
TEST_F(QdrtoolLines, AnIndexedRenderHasTheSheetsPalette) {
    // One whole and one fractional angle, passed on as text so that both verbs get exactly the
    // same characters.
    for (const char* angle : {"30", "200.5"}) {
        ASSERT_EQ(RunQdrtool(folder.path, {"render", "STEPS.3MP", "-o", "r.png", "--indexed", "--angle", angle,
                                           "--lines", "--outline", "auto"})
                      .status,
                  0);
        ASSERT_EQ(RunQdrtool(folder.path, {"sheet", "STEPS.3MP", "-o", "s.png", "--indexed", "--directions", "1",
                                           "--start", angle, "--lines", "--outline", "auto"})
                      .status,
                  0);
        // Palette and indices are compared apart, so a failure tells whether the order of the
        // shades or the picture itself differs.
        const IndexedPicture render = ReadIndexedPng(folder / "r.png"), sheet = ReadIndexedPng(folder / "s.png");
        EXPECT_EQ(render.palette, sheet.palette) << angle;
        EXPECT_EQ(render.indices, sheet.indices) << angle;
        // The first shade of the render is the lightest of colour 1 (a
        // terrace's top), wherever it first shows.
        SpriteLook look = Look(2);
        // Matches the --lines and --outline auto of the sheet run, whose JSON places the single
        // frame for the reference.
        look.outline = look.outlineAuto = look.lines = true;
        std::set<std::pair<uint16_t, Pixel>> shades;
        for (const SheetPixel& p : ReferenceSheet(ReadJson(folder / "s.json"), look, 1))
            if (p.colour[3] != 0) shades.insert({p.source, p.colour});
        std::vector<std::pair<uint16_t, Pixel>> order(shades.begin(), shades.end());
        std::sort(order.begin(), order.end(), ComesBefore);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order[0].first, 1);
        // Entry 0 is the transparent one, so the first shade in order is entry 1.
        EXPECT_EQ(render.palette[1],
                  (std::array<uint8_t, 3>{order[0].second[0], order[0].second[1], order[0].second[2]}));
    }
}

TEST_F(QdrtoolLines, MoreThan255ShadesAreRefusedByTheirCount) {
    // 25 colours with many directions and their lines and outlines.
    Use("TOWER.3MP", SampleObject(13, 9));
    const std::vector<std::string> options = {"--directions", "24", "--lines", "--outline", "auto"};
    std::vector<std::string> args = {"sheet", "TOWER.3MP", "-o", "many.png", "--indexed"};
    args.insert(args.end(), options.begin(), options.end());
    // This result is kept until the end of the count: its message can only be checked once the
    // reference has told how many shades there are.
    ProcessResult run = RunQdrtool(folder.path, args);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_FALSE(fs::exists(folder / "many.png"));
    // The JSON must be held back along with the PNG, or it would describe a sheet that does not
    // exist.
    EXPECT_FALSE(fs::exists(folder / "many.json"));
    // The count is that of the reference's shades.
    args.erase(args.begin() + 4);
    // The same sheet in RGBA has no limit on shades, so it succeeds and writes the JSON from which
    // the reference takes the frames' places.
    ASSERT_EQ(RunQdrtool(folder.path, args).status, 0);
    SpriteLook look = Look(2);
    look.outline = look.outlineAuto = look.lines = true;
    std::set<std::pair<uint16_t, Pixel>> shades;
    for (const SheetPixel& p : ReferenceSheet(ReadJson(folder / "many.json"), look, 1))
        if (p.colour[3] != 0) shades.insert({p.source, p.colour});
    // Shows that the object really goes over the limit; otherwise the refusal would be the
    // mistake.
    ASSERT_GT(shades.size(), 255u);
    EXPECT_NE(run.output.find("qdrtool: sheet: TOWER.3MP: the sheet shows " + std::to_string(shades.size()) +
                              " shades, more than the 255 of an indexed PNG (fewer directions, --ao-levels 2 or "
                              "--ao 0 make fewer)\n"),
              std::string::npos)
        << run.output;
    // A frame alone has no directions to give up: here 255 colour numbers,
    // the foreign ones too, each with its top and its sides.
    WriteWholeFile(
        folder / "WIDE.3MP",
        ObjectFileBytes(
            32, 32, [](int x, int y, int z) { return x < 32 && y < 32 && z == 27 ? 1 + (x * 32 + y) % 255 : 0; },
            [](int k) {
                // The triple repeats every 64 numbers: 1 and 65 both give 13, 29 and 41. Shades
                // are told apart by their source as well as their colour, so such repeats do not
                // merge. The floor of 1024 cells goes through the numbers 1 to 255 just over four
                // times, so each of them appears.
                return std::array<int, 3>{(k * 13) % 64, (k * 29) % 64, (k * 41) % 64};
            }));
    run = RunQdrtool(folder.path, {"render", "WIDE.3MP", "-o", "w.png", "--indexed", "--angle", "30"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("qdrtool: render: WIDE.3MP: the frame shows "), std::string::npos) << run.output;
    // The advice must not offer fewer directions here, unlike the sheet's message above.
    EXPECT_NE(run.output.find(" shades, more than the 255 of an indexed PNG (--ao-levels 2 or --ao 0 make fewer)"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(folder / "w.png"));
}

TEST_F(QdrtoolLines, ClassicIndexedSheetsKeepTheEditorsEntries) {
    const ProcessResult run = RunQdrtool(
        folder.path, {"sheet", "STEPS.3MP", "-o", "c.png", "--indexed", "--style", "classic", "--directions", "3"});
    ASSERT_EQ(run.status, 0) << run.output;
    const IndexedPicture sheet = ReadIndexedPng(folder / "c.png");
    const nlohmann::json json = ReadJson(folder / "c.json");
    for (int k = 0; k < 3; ++k) {
        // The classic reference gives an entry of the editor's palette for each pixel, and the
        // sheet must hold the very same numbers, without the sorting that shaded sheets get.
        const std::vector<uint8_t> expected = ReferenceFrame(bytes, ClassicAngle(json["frames"][k]["angle"]));
        const int fx = json["frames"][k]["frame"]["x"], fw = json["frames"][k]["frame"]["w"];
        // Three directions fit in one row, so the sheet's height is the frame's height. Nothing is
        // cropped, so the reference's rows are as long as the frame is wide.
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < fw; ++x)
                ASSERT_EQ(sheet.indices[size_t(y) * sheet.width + fx + x], expected[size_t(y) * fw + x]) << k;
    }
    // Entry 0 is skipped because it stands for transparency and its colour is never seen. The
    // second limit allows for a palette of fewer than 256 entries.
    for (int e = 1; e < 256 && e < int(sheet.palette.size()); ++e)
        EXPECT_EQ(sheet.palette[e], (std::array<uint8_t, 3>{palette[e].red, palette[e].green, palette[e].blue}));
}

}  // namespace
