// shaded_sheet_test.cpp -- qdrtool render and sheet in the shaded style as
// processes: every pixel of the PNGs read back with libpng (colours, normal
// map, 16-bit depths) against the ray walk through the object, placed by the
// JSON's rectangles and pivots; padding, outline, crop and scale; indexed
// frames; the options the classic style refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "model/object_model.h"
#include "tests/qdrtool/qdrtool_support.h"
#include "tests/sprites/ray_walk.h"
#include "tests/sprites/reference_look.h"
#include "tests/support/test_objects.h"

namespace {

namespace fs = std::filesystem;

using Pixel = std::array<uint8_t, 4>;

// Holds one object in three forms: the file that qdrtool reads, the parsed cells that the rays
// walk through, and the palette that turns a cell's value into a colour. A test runs the program
// on the file and works out the expected pixels from the other two.
class QdrtoolShaded : public testing::Test {
protected:
    WorkFolder folder;
    // Declared before object and palette, which are initialised from it; members are set up in the
    // order of their declaration. The unequal sides let a mix-up of the two axes show.
    std::string bytes = SampleObject(13, 9);
    std::unique_ptr<ObjectModel> object = ObjectOfFileBytes(bytes);
    std::vector<std::array<uint8_t, 3>> palette = EditorPaletteAfterLoading(bytes);
    // The program gets the very bytes the expected values are made from.
    void SetUp() override { WriteWholeFile(folder / "TOWER.3MP", bytes); }

    // What the walk through the centre of source pixel (x, y) of a frame
    // whose pivot is at (px, py) meets.
    RayHit Walk(const ShadedCamera& camera, int x, int y, int px, int py) const {
        // The offset from the pivot is turned into subpixels, and half a pixel is added to reach
        // the centre. Pixel (px, py) itself gives SUBPIXELS / 2 both ways, and its left neighbour
        // gives -SUBPIXELS + SUBPIXELS / 2 across.
        return WalkRay(*object, camera, (x - px) * SUBPIXELS + SUBPIXELS / 2, (y - py) * SUBPIXELS + SUBPIXELS / 2);
    }
    // Call it only for a ray that hit, as the cell is looked up from the hit's position.
    Rgb8 Colour(const RayHit& hit) const {
        // Height counts upwards while the floor index goes down from GROUND_FLOOR. The cell is cut
        // to a byte and the sum wraps within the 256 entries: value 1 takes entry 47, 25 takes 71,
        // and a foreign value of 210 takes 256 & 0xFF = 0.
        const auto& c = palette[(46 + (object->cells[hit.i][hit.j][GROUND_FLOOR - hit.height] & 0xFF)) & 0xFF];
        return Rgb8{c[0], c[1], c[2]};
    }
};

// Each case draws one sheet with its normals and depths, takes the frames' places from the JSON,
// and walks a ray for every frame pixel to get the three expected values.
TEST_F(QdrtoolShaded, SheetColoursNormalsAndDepthsAreTheRayWalk) {
    struct Case {
        int directions;
        double start;
        int columns, scale, padding, voxel;
        bool crop;
        const char* outline;  // nullptr: none, "": the default
    } cases[] = {{8, 10, 3, 2, 2, 2, true, "ff8000"},
                 {4, 0, 4, 1, 0, 3, false, nullptr},
                 {6, 45, 6, 1, 1, 1, true, ""},
                 // Directions at fractions of a degree, and a start that is one.
                 {16, 0, 8, 1, 1, 2, true, nullptr},
                 {7, 12.5, 7, 1, 0, 2, false, ""}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.directions) + " directions, voxel " + std::to_string(c.voxel);
        // The start goes through the JSON writer, whose text reads back as the same double (12.5
        // stays 12.5), because the angles are compared exactly below.
        std::vector<std::string> args = {"sheet",        "TOWER.3MP",
                                         "-o",           "s.png",
                                         "--normals",    "n.png",
                                         "--depth",      "d.png",
                                         "--columns",    std::to_string(c.columns),
                                         "--scale",      std::to_string(c.scale),
                                         "--padding",    std::to_string(c.padding),
                                         "--voxel",      std::to_string(c.voxel),
                                         "--start",      nlohmann::json(c.start).dump(),
                                         "--directions", std::to_string(c.directions)};
        if (c.crop) args.push_back("--crop");
        // A colour has to be joined on with an equals sign, as in --outline=ff8000; an empty
        // string passes the bare option.
        if (c.outline) args.push_back(std::string("--outline") + (*c.outline ? std::string("=") + c.outline : ""));
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        // The one colour named in the cases is ff8000, spelled out here; a case with another
        // colour needs this line changed too.
        const Pixel ink = c.outline && *c.outline ? Pixel{0xff, 0x80, 0x00, 255} : Pixel{0x1a, 0x1a, 0x1a, 255};

        const RgbaPicture colours = ReadRgbaPng(folder / "s.png");
        const RgbaPicture normals = ReadRgbaPng(folder / "n.png");
        const GreyPicture depths = ReadGrey16Png(folder / "d.png");
        std::ifstream in(folder / "s.json");
        const nlohmann::json json = nlohmann::json::parse(in);
        ASSERT_EQ(json["frames"].size(), size_t(c.directions));
        ASSERT_EQ(normals.width, colours.width);
        // The depth samples are indexed directly with the colour sheet's coordinates, so both
        // sizes must agree before the loops start.
        ASSERT_EQ(depths.width, colours.width);
        ASSERT_EQ(depths.height, colours.height);
        // One flag per sheet pixel, set by the frame loops. What stays false is padding or an
        // unused grid cell, such as the ninth cell of 8 directions in 3 columns.
        std::vector<bool> inFrame(size_t(colours.width) * colours.height, false);
        for (int k = 0; k < c.directions; ++k) {
            const nlohmann::json& frame = json["frames"][k];
            const double angle = frame["angle"];
            const int fx = frame["frame"]["x"], fy = frame["frame"]["y"];
            const int fw = frame["frame"]["w"], fh = frame["frame"]["h"];
            // An exact comparison: 16 directions from 0 give 22.5 for k = 1, but sevenths of a
            // circle are rounded, so the order of the operations here matters.
            EXPECT_EQ(angle, std::fmod(c.start + 360.0 * k / c.directions, 360.0));
            // Cells fill row by row with padding before each one. With 3 columns and padding 2,
            // frame 4 is in column 1 of row 1, at x = 2 + (fw + 2). This holds only if all frames
            // share one size.
            EXPECT_EQ(fx, c.padding + (k % c.columns) * (fw + c.padding)) << what;
            EXPECT_EQ(fy, c.padding + (k / c.columns) * (fh + c.padding)) << what;
            // Every frame of a sheet has the same pivot.
            EXPECT_EQ(frame["pivotPixel"], json["frames"][0]["pivotPixel"]);
            const int sourceW = frame["sourceSize"]["w"], sourceH = frame["sourceSize"]["h"];
            // The JSON counts scaled pixels and the walk unscaled ones, hence the divisions. left
            // and top are what cropping took off.
            const int left = int(frame["spriteSourceSize"]["x"]) / c.scale,
                      top = int(frame["spriteSourceSize"]["y"]) / c.scale;
            // pivotPixel is measured from the cropped frame, so the cropped margin is added back.
            // At scale 2, an offset of 6 and a pivot of 20 give px = 3 + 10 = 13.
            const int px = left + int(frame["pivotPixel"]["x"]) / c.scale,
                      py = top + int(frame["pivotPixel"]["y"]) / c.scale;
            // The fractional pivot is relative to the uncropped frame.
            EXPECT_DOUBLE_EQ(frame["pivot"]["x"], double(px * c.scale) / sourceW);
            EXPECT_DOUBLE_EQ(frame["pivot"]["y"], double(py * c.scale) / sourceH);
            const ShadedCamera camera = MakeShadedCamera(angle, c.voxel);
            const int width = sourceW / c.scale, height = sourceH / c.scale;
            // Tests a pixel of the uncropped frame. Those outside it count as empty without a
            // walk, so they call for no outline at the border.
            const auto covered = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < width && y < height && Walk(camera, x, y, px, py).hit;
            };
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x) {
                    inFrame[size_t(fy + y) * colours.width + fx + x] = true;
                    // Each source pixel becomes a block of scale x scale: at scale 2, x = 4 and x
                    // = 5 both read left + 2.
                    const int sx = left + x / c.scale, sy = top + y / c.scale;
                    const RayHit hit = Walk(camera, sx, sy, px, py);
                    // Expected values of an empty pixel. Its depth, 65535, is also the largest
                    // there is, so the minimum taken for an outline pixel can start from it.
                    Pixel colour{0, 0, 0, 0}, normal{0, 0, 0, 0};
                    uint16_t depth = 65535;
                    if (hit.hit) {
                        colour = ReferenceShade(Colour(hit), angle, hit.face);
                        normal = ReferenceNormal(angle, hit.face);
                        depth = hit.depth;
                    } else if (c.outline && (covered(sx - 1, sy) || covered(sx + 1, sy) || covered(sx, sy - 1) ||
                                             covered(sx, sy + 1))) {
                        // Only an empty pixel with a covered one beside, above or below it is
                        // inked; a diagonal neighbour is not enough.
                        colour = ink;
                        normal = {128, 128, 255, 255};
                        // The depth of the nearest covered pixel it touches.
                        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                            if (covered(sx + dx, sy + dy))
                                depth = std::min<uint16_t>(depth, Walk(camera, sx + dx, sy + dy, px, py).depth);
                    }
                    const std::string where =
                        what + ", frame " + std::to_string(k) + " at " + std::to_string(x) + "," + std::to_string(y);
                    const Pixel gotColour = colours.At(fx + x, fy + y);
                    // Where nothing is drawn only the alpha is compared; the colour bytes beneath
                    // it are left open.
                    if (colour[3] == 0)
                        ASSERT_EQ(gotColour[3], 0) << where;
                    else
                        ASSERT_EQ(gotColour, colour) << where;
                    const Pixel gotNormal = normals.At(fx + x, fy + y);
                    if (normal[3] == 0)
                        ASSERT_EQ(gotNormal[3], 0) << where;
                    else
                        ASSERT_EQ(gotNormal, normal) << where;
                    // The grey picture has no alpha, so depth is compared at empty pixels too.
                    ASSERT_EQ(depths.samples[size_t(fy + y) * depths.width + fx + x], depth) << where;
                }
        }
        // The padding and the unused cells of the grid are empty.
        for (int y = 0; y < colours.height; ++y)
            for (int x = 0; x < colours.width; ++x) {
                if (inFrame[size_t(y) * colours.width + x]) continue;
                ASSERT_EQ(colours.At(x, y)[3], 0) << what << " at " << x << "," << y;
                ASSERT_EQ(normals.At(x, y)[3], 0) << what << " at " << x << "," << y;
                ASSERT_EQ(depths.samples[size_t(y) * depths.width + x], 65535) << what << " at " << x << "," << y;
            }
    }
}

// Draws the same view three ways. The files are overwritten for each angle, and the status checks
// stop the test before a failed run could leave an earlier picture to be compared.
TEST_F(QdrtoolShaded, RenderIsTheFirstSheetFrameAndIndexedKeepsItsPixels) {
    for (const char* angle : {"45", "0", "300"}) {
        ASSERT_EQ(RunQdrtool(folder.path, {"render", "TOWER.3MP", "-o", "r.png", "--angle", angle, "--crop"}).status,
                  0);
        ASSERT_EQ(
            RunQdrtool(folder.path, {"render", "TOWER.3MP", "-o", "i.png", "--angle", angle, "--crop", "--indexed"})
                .status,
            0);
        ASSERT_EQ(RunQdrtool(folder.path,
                             {"sheet", "TOWER.3MP", "-o", "s.png", "--start", angle, "--directions", "1", "--crop"})
                      .status,
                  0);
        const RgbaPicture render = ReadRgbaPng(folder / "r.png");
        const RgbaPicture sheet = ReadRgbaPng(folder / "s.png");
        const RgbaPicture indexedAsRgba = ReadRgbaPng(folder / "i.png");
        EXPECT_EQ(render.width, sheet.width);
        EXPECT_EQ(render.height, sheet.height);
        // Compares whole buffers, so the colour bytes of transparent pixels count here as well.
        EXPECT_EQ(render.pixels, sheet.pixels) << angle;
        EXPECT_EQ(indexedAsRgba.pixels, render.pixels) << angle;
        const IndexedPicture indexed = ReadIndexedPng(folder / "i.png");
        // In a PNG, palette entries beyond the end of tRNS are opaque, so a single 0 makes just
        // the first one transparent.
        EXPECT_EQ(indexed.alpha, std::vector<uint8_t>{0}) << "index 0 alone is transparent";
    }
}

// The first three rows give shaded options to the classic style; the others are refused for a bad
// value or for two outputs of one name.
TEST_F(QdrtoolShaded, ClassicRefusesTheShadedOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"render", "TOWER.3MP", "-o", "x.png", "--style", "classic", "--normals", "n.png"},
         "--normals needs --style shaded"},
        {{"sheet", "TOWER.3MP", "-o", "x.png", "--style", "classic", "--voxel", "3"}, "--voxel needs --style shaded"},
        {{"render", "TOWER.3MP", "-o", "x.png", "--style", "classic", "--outline"}, "--outline needs --style shaded"},
        {{"render", "TOWER.3MP", "-o", "x.png", "--style", "flat"}, "--style must be one of shaded|classic"},
        {{"render", "TOWER.3MP", "-o", "x.png", "--outline=12345g"}, "--outline must be a colour RRGGBB"},
        {{"render", "TOWER.3MP", "-o", "x.png", "--voxel", "17"}, "--voxel must be a whole number from 1 to 16"},
        {{"sheet", "TOWER.3MP", "-o", "x.png", "--padding", "17"}, "--padding must be a whole number from 0 to 16"},
        {{"render", "TOWER.3MP", "-o", "x.png", "--normals", "x.png"},
         "two of the render's files would have this name"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_NE(run.status, 0) << c.message;
        // The message is searched for within the output, which may hold more text around it.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Every row names x.png as its output, so a row that wrote it would make the later ones
        // fail as well.
        EXPECT_FALSE(fs::exists(folder / "x.png")) << c.message;
    }
}

}  // namespace
