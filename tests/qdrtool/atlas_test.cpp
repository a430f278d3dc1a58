// atlas_test.cpp -- qdrtool atlas as processes: every frame of the pages and
// their maps against the same frame of the uniform sheet of its input
// (qdrtool sheet, uncropped, the same options), the JSON's fields against
// that sheet's, the trim, the extrusion, several pages and their files in
// both JSON layouts, frames stored once, the result line and the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;
// Read in their order, which the frames' names keep.
using Json = nlohmann::ordered_json;

// The ordered type keeps the members as the file lists them, which the check of the frames' names
// relies on; the plain json type would sort them by name. Input that is missing or malformed makes
// the parser throw.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

// The images of a sheet or of an atlas's page: colours, normals, depths.
struct Images {
    // The three layers share one pixel grid, so one pair of coordinates serves them all.
    RgbaPicture colours;
    RgbaPicture normals;
    GreyPicture depths;
};

Images ReadImages(const fs::path& png, const fs::path& normals, const fs::path& depths) {
    return {ReadRgbaPng(png), ReadRgbaPng(normals), ReadGrey16Png(depths)};
}

// Samples lie row after row. The cast comes before the multiplication, so the index is worked out
// in size_t and not in int.
uint16_t DepthAt(const GreyPicture& picture, int x, int y) {
    return picture.samples[static_cast<size_t>(y) * picture.width + x];
}

// One frame of an atlas (its JSON entry, on a page's images) against the
// uniform sheet's frame (its JSON entry, on the sheet's images): the source
// size, the pivot and the angle alike; inside the trimmed part every pixel
// of every layer the sheet's, outside it nothing covered in the sheet; and
// the extrusion around the trimmed part each layer's nearest edge pixel.
void ExpectFrameIsTheSheets(const Json& atlasFrame, const Images& page, const Json& sheetFrame, const Images& sheet,
                            int extrude, const std::string& name) {
    // Puts the frame's name into each failure message below, which otherwise gives only pixel
    // coordinates.
    SCOPED_TRACE(name);
    EXPECT_EQ(atlasFrame["sourceSize"], sheetFrame["sourceSize"]);
    EXPECT_EQ(atlasFrame["pivotPixel"], sheetFrame["pivotPixel"]);
    EXPECT_EQ(atlasFrame["pivot"], sheetFrame["pivot"]);
    EXPECT_EQ(atlasFrame["anchor"], sheetFrame["anchor"]);
    EXPECT_EQ(atlasFrame["angle"], sheetFrame["angle"]);
    // With -1 for a missing field, two frames that both lack it would compare equal. The next
    // check, that the atlas has the field, closes that gap.
    EXPECT_EQ(atlasFrame.value("pivotDepth", -1), sheetFrame.value("pivotDepth", -1));
    EXPECT_TRUE(atlasFrame.contains("pivotDepth"));
    // The pixel loops below map columns to columns and rows to rows, which holds only for frames
    // that lie unturned.
    EXPECT_EQ(atlasFrame["rotated"], false);
    // Three origins are in play: fx, fy is the trimmed part on the page, sx, sy the same part
    // within the untrimmed frame, and ox, oy the untrimmed frame on the sheet.
    const int fx = atlasFrame["frame"]["x"], fy = atlasFrame["frame"]["y"];
    const int w = atlasFrame["frame"]["w"], h = atlasFrame["frame"]["h"];
    const int sx = atlasFrame["spriteSourceSize"]["x"], sy = atlasFrame["spriteSourceSize"]["y"];
    EXPECT_EQ(atlasFrame["spriteSourceSize"]["w"], w);
    EXPECT_EQ(atlasFrame["spriteSourceSize"]["h"], h);
    const int sw = sheetFrame["frame"]["w"], sh = sheetFrame["frame"]["h"];
    const int ox = sheetFrame["frame"]["x"], oy = sheetFrame["frame"]["y"];
    // The flag must be true exactly when the trimmed box differs from the whole frame in position
    // or size, and false for a frame that fills its cell.
    EXPECT_EQ(atlasFrame["trimmed"], sx != 0 || sy != 0 || w != sw || h != sh);
    int covered = 0;
    // Walks the whole untrimmed frame and not just the trimmed part, so that pixels lost by the
    // trim are found too.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // The right and bottom bounds are exclusive: with sx 10 and w 5 the trimmed part holds
            // columns 10 to 14.
            const bool inside = x >= sx && y >= sy && x < sx + w && y < sy + h;
            const auto expected = sheet.colours.At(ox + x, oy + y);
            covered += expected[3] != 0;
            if (!inside) {
                ASSERT_EQ(expected[3], 0) << "the sheet covers " << x << "," << y << " outside the trim";
                continue;
            }
            // From the untrimmed frame to the page: with sx 10 and fx 3, the frame's column 12 is
            // column 5 on the page.
            const int px = fx + x - sx, py = fy + y - sy;
            // All four channels must match, also where the alpha is 0, and the normals and depths
            // likewise.
            ASSERT_EQ(page.colours.At(px, py), expected) << x << "," << y;
            ASSERT_EQ(page.normals.At(px, py), sheet.normals.At(ox + x, oy + y)) << x << "," << y;
            ASSERT_EQ(DepthAt(page.depths, px, py), DepthAt(sheet.depths, ox + x, oy + y)) << x << "," << y;
        }
    // The trim is tight: each edge row and column of it covers a pixel,
    // unless the frame covers nothing (one pixel at the pivot).
    if (covered > 0) {
        // A trim that is too wide would pass the pixel loop above, because its extra border
        // matches the sheet's transparent pixels. This part catches it: each of the four edges
        // needs at least one covered pixel.
        bool top = false, bottom = false, left = false, right = false;
        for (int x = 0; x < w; ++x) {
            top = top || page.colours.At(fx + x, fy)[3] != 0;
            bottom = bottom || page.colours.At(fx + x, fy + h - 1)[3] != 0;
        }
        for (int y = 0; y < h; ++y) {
            left = left || page.colours.At(fx, fy + y)[3] != 0;
            right = right || page.colours.At(fx + w - 1, fy + y)[3] != 0;
        }
        EXPECT_TRUE(top && bottom && left && right) << "the trim is not the covered box";
    } else {
        // A box without size could not be stored, so a frame that covers nothing keeps a single
        // pixel.
        EXPECT_EQ(w * h, 1);
    }
    // Visits the ring around the trimmed part and skips the part itself. With extrude 0 there is
    // no ring and nothing is checked. The ring has to lie on the page, so a frame starts at least
    // extrude pixels from its edges.
    for (int y = -extrude; y < h + extrude; ++y)
        for (int x = -extrude; x < w + extrude; ++x) {
            if (x >= 0 && y >= 0 && x < w && y < h) continue;
            // Clamping finds the nearest pixel of the trimmed part: x -2 becomes 0 and x w + 1
            // becomes w - 1. In a corner of the ring both coordinates are clamped, so it repeats
            // the corner pixel.
            const int nx = fx + std::clamp(x, 0, w - 1), ny = fy + std::clamp(y, 0, h - 1);
            ASSERT_EQ(page.colours.At(fx + x, fy + y), page.colours.At(nx, ny)) << "extrusion " << x << "," << y;
            ASSERT_EQ(page.normals.At(fx + x, fy + y), page.normals.At(nx, ny)) << "extrusion " << x << "," << y;
            ASSERT_EQ(DepthAt(page.depths, fx + x, fy + y), DepthAt(page.depths, nx, ny))
                << "extrusion " << x << "," << y;
        }
}

// Holds two single objects and one animation of three frames, the walk, whose last frame is a
// sample file and whose first two are made with different base sizes.
class QdrtoolAtlas : public testing::Test {
protected:
    WorkFolder folder;
    void SetUp() override {
        fs::copy_file(SamplePath("HOUSE.3MP"), folder / "HOUSE.3MP");
        fs::copy_file(SamplePath("CAR.3MP"), folder / "CAR.3MP");
        fs::create_directories(folder / "hero/walk");
        WriteWholeFile(folder / "hero/walk/STEP_1.3MP", SampleObject(9, 11));
        WriteWholeFile(folder / "hero/walk/STEP_2.3MP", SampleObject(12, 10));
        fs::copy_file(SamplePath("FIGURE.3MP"), folder / "hero/walk/STEP_3.3MP");
    }

    ProcessResult Run(std::vector<std::string> args) { return RunQdrtool(folder.path, args); }
};

TEST_F(QdrtoolAtlas, EveryFrameIsItsUniformSheetsFrameTrimmed) {
    // Goes to the atlas and to each sheet alike. Pixels can be compared one to one only if both
    // are drawn with the same angles, scale and outline.
    const std::vector<std::string> look = {"--directions", "4",          "--start", "22.5", "--scale", "2",
                                           "--outline",    "--frame-ms", "80"};
    // --normals and --depth stand without a file name, so the tool forms the maps' names from the
    // output: game_n.png and game_depth.png. The walk's @120 takes precedence over the --frame-ms
    // of 80.
    std::vector<std::string> args = {"atlas", "HOUSE.3MP", "CAR.3MP",   "--animation", "walk=hero/walk@120",
                                     "-o",    "game.png",  "--padding", "1",           "--extrude",
                                     "2",     "--normals", "--depth"};
    args.insert(args.end(), look.begin(), look.end());
    const ProcessResult run = Run(args);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("game.png: 1 page of "), std::string::npos) << run.output;
    // Two objects in 4 directions give 8 frames, the walk's 3 frames in 4 directions another 12.
    // None of them are alike, hence 0 stored once.
    EXPECT_NE(run.output.find(", 20 frames (0 stored once), "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game.json: the frames of page 1 of 1, TexturePacker's JSON hash"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("game_n.png: the normal map of page 1 of 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game_depth.png: the 16-bit depths of page 1 of 1"), std::string::npos) << run.output;
    const Json atlas = ReadJson(folder / "game.json");
    const Images page = ReadImages(folder / "game.png", folder / "game_n.png", folder / "game_depth.png");
    EXPECT_EQ(atlas["meta"]["image"], "game.png");
    EXPECT_EQ(atlas["meta"]["normalMap"], "game_n.png");
    EXPECT_EQ(atlas["meta"]["depthMap"], "game_depth.png");
    EXPECT_EQ(atlas["meta"]["size"]["w"], page.colours.width);
    EXPECT_EQ(atlas["meta"]["size"]["h"], page.colours.height);
    // The scale is written as text, not as a number.
    EXPECT_EQ(atlas["meta"]["scale"], "2");
    // The list of the other pages' files belongs to an atlas of several pages; a single page must
    // not carry it.
    EXPECT_FALSE(atlas["meta"].contains("related_multi_packs"));

    // The sheets of the same inputs and look, uncropped.
    const auto sheetOf = [&](std::vector<std::string> inputs, const std::string& out) {
        std::vector<std::string> sheetArgs = {"sheet"};
        sheetArgs.insert(sheetArgs.end(), inputs.begin(), inputs.end());
        sheetArgs.insert(sheetArgs.end(),
                         {"-o", out + ".png", "--normals", out + "_n.png", "--depth", out + "_depth.png"});
        sheetArgs.insert(sheetArgs.end(), look.begin(), look.end());
        const ProcessResult sheetRun = Run(sheetArgs);
        EXPECT_EQ(sheetRun.status, 0) << sheetRun.output;
        return std::pair{ReadJson(folder / (out + ".json")),
                         ReadImages(folder / (out + ".png"), folder / (out + "_n.png"), folder / (out + "_depth.png"))};
    };
    std::vector<std::string> expectedNames;
    std::map<std::string, std::vector<std::string>> expectedTags;
    // Names and tags are gathered in the order the inputs stand on the command line, HOUSE, CAR,
    // then the walk, for the comparison of the order at the end.
    for (const std::string stem : {"HOUSE", "CAR"}) {
        const auto [json, sheet] = sheetOf({stem + ".3MP"}, "sheet_" + stem);
        for (int d = 0; d < 4; ++d) {
            const std::string name = stem + "/" + std::to_string(d);
            expectedNames.push_back(name);
            expectedTags[stem].push_back(name);
            ASSERT_TRUE(atlas["frames"].contains(name)) << name;
            const Json& frame = atlas["frames"][name];
            EXPECT_EQ(frame["duration"], 80) << name;
            EXPECT_FALSE(frame.contains("animation")) << name;
            // The 2 repeats the --extrude of the atlas command; the sheets have no extrusion.
            ExpectFrameIsTheSheets(frame, page, json["frames"][d], sheet, 2, name);
            if (HasFatalFailure()) return;
        }
    }
    {
        const auto [json, sheet] = sheetOf({"--animation", "walk=hero/walk@120"}, "sheet_walk");
        for (int d = 0; d < 4; ++d)
            for (int f = 0; f < 3; ++f) {
                // An animation has no single input file to be named after, so its tag starts with
                // the stem of the output, game, whereas an object's frames start with the stem of
                // their input.
                const std::string tag = "game/walk_" + std::to_string(d);
                const std::string name = tag + "/" + std::to_string(f);
                expectedNames.push_back(name);
                expectedTags[tag].push_back(name);
                ASSERT_TRUE(atlas["frames"].contains(name)) << name;
                const Json& frame = atlas["frames"][name];
                // The sheet lists the three frames of one direction together, so direction 2,
                // frame 1 is entry 2 * 3 + 1 = 7.
                const Json& sheetFrame = json["frames"][d * 3 + f];
                EXPECT_EQ(frame["duration"], 120) << name;
                EXPECT_EQ(frame["animation"], "walk") << name;
                EXPECT_EQ(frame["direction"], d) << name;
                EXPECT_EQ(frame["animationFrame"], f) << name;
                ExpectFrameIsTheSheets(frame, page, sheetFrame, sheet, 2, name);
                if (HasFatalFailure()) return;
            }
    }
    // The frames in order, and the tags: each object's directions, each
    // animation's frames in a direction.
    std::vector<std::string> names;
    for (const auto& [name, frame] : atlas["frames"].items()) names.push_back(name);
    // Compares the order as well as the names, which works because the JSON was read into the
    // ordered type.
    EXPECT_EQ(names, expectedNames);
    // Two objects and four directions of the walk make 6 tags. The size is checked because the
    // loop below looks up only the expected tags and would not notice an extra one.
    ASSERT_EQ(atlas["animations"].size(), expectedTags.size());
    for (const auto& [tag, frames] : expectedTags) EXPECT_EQ(atlas["animations"][tag], frames) << tag;
}

// Frames of one page never come within the padding of each other, nor of
// the page's edges, extrusions included.
void ExpectFramesApart(const Json& frames, int page, int extrude, int padding, int width, int height) {
    std::map<std::string, std::array<int, 4>> boxes;  // by rectangle, so frames stored once count once
    for (const auto& [name, frame] : frames.items()) {
        const int x = frame["frame"]["x"], y = frame["frame"]["y"], w = frame["frame"]["w"], h = frame["frame"]["h"];
        // The box is the frame with its extrusion on both sides: x 3, w 10 and extrude 1 give a
        // box from 2 that is 12 wide.
        boxes[std::to_string(x) + "," + std::to_string(y)] = {x - extrude, y - extrude, w + 2 * extrude,
                                                              h + 2 * extrude};
    }
    for (const auto& [key, a] : boxes) {
        EXPECT_GE(a[0], padding) << "page " << page << " " << key;
        EXPECT_GE(a[1], padding) << "page " << page << " " << key;
        // The margin on the far side is measured from the box's exclusive end. On a page 200 wide
        // with padding 2, a box from 2 may be at most 196 wide.
        EXPECT_LE(a[0] + a[2] + padding, width) << "page " << page << " " << key;
        EXPECT_LE(a[1] + a[3] + padding, height) << "page " << page << " " << key;
        for (const auto& [other, b] : boxes) {
            // Compares the keys as text, which skips the box itself and takes each pair only once.
            if (other <= key) continue;
            // A full padding of space along one axis is enough. With padding 2, a box from 2 that
            // is 12 wide lets its right neighbour start at 16 or later.
            const bool apart = a[0] + a[2] + padding <= b[0] || b[0] + b[2] + padding <= a[0] ||
                               a[1] + a[3] + padding <= b[1] || b[1] + b[3] + padding <= a[1];
            EXPECT_TRUE(apart) << "page " << page << ": " << key << " and " << other;
        }
    }
}

// n & (n - 1) clears the lowest set bit, which leaves 0 only if there was just one: 64 & 63 is 0,
// but 96 & 95 is 64. The test for n > 0 keeps out 0, which would pass otherwise.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Runs the same inputs three times, as plain hash, as hash with --pot and as phaser-multi, and
// brings the frames of either layout into one form, so that the checks of pages, distances and
// names are shared.
TEST_F(QdrtoolAtlas, SeveralPagesEachWithItsFilesInBothLayouts) {
    const struct {
        bool pot;
        const char* format;
    } cases[] = {{false, "hash"}, {true, "hash"}, {false, "phaser-multi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.pot ? ", --pot" : ""));
        std::vector<std::string> args = {"atlas",
                                         "HOUSE.3MP",
                                         "CAR.3MP",
                                         "-o",
                                         "out/many.png",
                                         "--max-size",
                                         "200",
                                         "--padding",
                                         "2",
                                         "--extrude",
                                         "1",
                                         "--directions",
                                         "16",
                                         "--normals",
                                         "--json-format",
                                         c.format,
                                         "--animation",
                                         "walk=hero/walk"};
        if (c.pot) args.push_back("--pot");
        // The files of the case before must go, since the folder is compared with an exact list
        // below and the cases can differ in their number of pages.
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        const ProcessResult run = Run(args);
        ASSERT_EQ(run.status, 0) << run.output;
        const size_t at = run.output.find("out/many.png: ");
        ASSERT_NE(at, std::string::npos) << run.output;
        // "out/many.png: " is 14 characters long; the number of pages follows it, and stoi stops
        // at the space.
        const int pages = std::stoi(run.output.substr(at + 14));
        // With a single page the checks of the related files and of frames spread over pages would
        // pass without testing anything.
        ASSERT_GT(pages, 1) << run.output;
        EXPECT_NE(run.output.find(" pages of "), std::string::npos) << run.output;
        // Every page's files, and no more.
        std::set<std::string> expected;
        // The first page takes the output's own stem and the next ones a number from 1: many,
        // many-1, many-2. The hash layout writes a JSON for each page, phaser-multi one for all of
        // them beside the first.
        for (int p = 0; p < pages; ++p) {
            const std::string stem = p == 0 ? "many" : "many-" + std::to_string(p);
            expected.insert(stem + ".png");
            expected.insert(stem + "_n.png");
            if (std::string(c.format) == "hash" || p == 0) expected.insert(stem + ".json");
        }
        std::set<std::string> written;
        for (const auto& entry : fs::directory_iterator(folder / "out")) written.insert(entry.path().filename());
        EXPECT_EQ(written, expected);

        // The pages' frames, by page.
        std::vector<Json> pageFrames(static_cast<size_t>(pages));
        Json animations;
        for (int p = 0; p < pages; ++p) {
            const std::string stem = p == 0 ? "many" : "many-" + std::to_string(p);
            Json frames, size;
            if (std::string(c.format) == "hash") {
                const Json json = ReadJson(folder / "out" / (stem + ".json"));
                frames = json["frames"];
                size = json["meta"]["size"];
                EXPECT_EQ(json["meta"]["image"], stem + ".png");
                EXPECT_EQ(json["meta"]["normalMap"], stem + "_n.png");
                std::vector<std::string> others;
                // Each page names all the others in page order and leaves itself out: of three
                // pages, page 1 lists many.json and many-2.json.
                for (int q = 0; q < pages; ++q)
                    if (q != p) others.push_back(q == 0 ? "many.json" : "many-" + std::to_string(q) + ".json");
                EXPECT_EQ(json["meta"]["related_multi_packs"], others) << stem;
                // The tags can refer to frames on several pages, so they are written once, with
                // the first page.
                EXPECT_EQ(json.contains("animations"), p == 0) << stem;
                if (p == 0) animations = json["animations"];
            } else {
                const Json json = ReadJson(folder / "out/many.json");
                ASSERT_EQ(json["textures"].size(), size_t(pages));
                const Json& texture = json["textures"][p];
                EXPECT_EQ(texture["image"], stem + ".png");
                EXPECT_EQ(texture["normalMap"], stem + "_n.png");
                size = texture["size"];
                // Here the frames are an array with the name inside each entry. Putting them under
                // their names gives the shape of the hash layout, which the code below expects.
                for (const Json& frame : texture["frames"]) frames[frame["filename"].get<std::string>()] = frame;
                animations = json["animations"];
            }
            const RgbaPicture png = ReadRgbaPng(folder / "out" / (stem + ".png"));
            EXPECT_EQ(size["w"], png.width);
            EXPECT_EQ(size["h"], png.height);
            // The limit holds with --pot as well, so there a side can be 128 at most, the largest
            // power of two below 200.
            EXPECT_LE(png.width, 200);
            EXPECT_LE(png.height, 200);
            if (c.pot) {
                EXPECT_TRUE(IsPowerOfTwo(png.width)) << png.width;
                EXPECT_TRUE(IsPowerOfTwo(png.height)) << png.height;
            }
            EXPECT_EQ(ReadRgbaPng(folder / "out" / (stem + "_n.png")).width, png.width);
            // The 1 and the 2 repeat --extrude and --padding of the command above.
            ExpectFramesApart(frames, p, 1, 2, png.width, png.height);
            pageFrames[static_cast<size_t>(p)] = frames;
        }
        // Every frame on exactly one page, and every tag's frames there.
        std::map<std::string, int> pageOf;
        // emplace leaves an existing entry alone and reports false, which shows a name that turned
        // up on an earlier page already.
        for (int p = 0; p < pages; ++p)
            for (const auto& [name, frame] : pageFrames[static_cast<size_t>(p)].items())
                EXPECT_TRUE(pageOf.emplace(name, p).second) << name << " is on two pages";
        // Two objects and the walk's three frames, each in 16 directions: 32 + 48 = 80 names over
        // all the pages.
        EXPECT_EQ(pageOf.size(), size_t{2 * 16 + 3 * 16});
        // One tag for each object and one for each direction of the walk, 18 in all.
        EXPECT_EQ(animations.size(), size_t{2 + 16});
        for (const auto& [tag, names] : animations.items())
            for (const std::string name : names) EXPECT_TRUE(pageOf.count(name)) << tag << ": " << name;
        // The lookup above shows only that each name exists; this one tag also fixes which frames
        // it lists and in which order.
        EXPECT_EQ(animations["many/walk_5"], Json({"many/walk_5/0", "many/walk_5/1", "many/walk_5/2"}));
    }
}

TEST_F(QdrtoolAtlas, IdenticalFramesAreStoredOnceUnderEachName) {
    // An empty object looks the same from everywhere, and an animation that
    // shows one object twice repeats its frames.
    WriteWholeFile(folder / "EMPTY.3MP", ObjectFileBytes(
                                             8, 8, [](int, int, int) { return 0; },
                                             [](int) {
                                                 return std::array<int, 3>{0, 0, 0};
                                             }));
    fs::create_directories(folder / "idle");
    fs::copy_file(SamplePath("TREE.3MP"), folder / "idle/A.3MP");
    fs::copy_file(SamplePath("TREE.3MP"), folder / "idle/B.3MP");
    const ProcessResult run =
        Run({"atlas", "EMPTY.3MP", "HOUSE.3MP", "--animation", "idle=idle", "-o", "once.png", "--depth"});
    ASSERT_EQ(run.status, 0) << run.output;
    // 8 empty frames stored as the first, 8 of the idle's as the other frame.
    EXPECT_NE(run.output.find("once.png: 1 page of "), std::string::npos) << run.output;
    // 8 directions each of EMPTY and HOUSE and 2 * 8 of the idle make 32. The first empty frame is
    // stored and the other 7 refer to it; with the 8 repeats of the idle's second frame that makes
    // 15.
    EXPECT_NE(run.output.find(", 32 frames (15 stored once), "), std::string::npos) << run.output;
    const Json json = ReadJson(folder / "once.json");
    const Json& frames = json["frames"];
    for (int d = 0; d < 8; ++d) {
        const Json& empty = frames["EMPTY/" + std::to_string(d)];
        // Sharing shows in the JSON as the same rectangle on the page under different names.
        EXPECT_EQ(empty["frame"], frames["EMPTY/0"]["frame"]) << d;
        EXPECT_EQ(empty["frame"]["w"], 1);
        // The single pixel kept for an empty frame lies at the pivot, so its offset in the
        // untrimmed frame equals the pivot's position.
        EXPECT_EQ(empty["spriteSourceSize"]["x"], empty["pivotPixel"]["x"]);
        const std::string tag = "once/idle_" + std::to_string(d);
        EXPECT_EQ(frames[tag + "/1"]["frame"], frames[tag + "/0"]["frame"]) << tag;
        // The offset has to agree as well: equal pixels at another place in the untrimmed frame
        // would be drawn shifted against the pivot.
        EXPECT_EQ(frames[tag + "/1"]["spriteSourceSize"], frames[tag + "/0"]["spriteSourceSize"]) << tag;
    }
    // The house's and the tree's directions are all different.
    std::set<std::string> rects;
    // The rectangle's text serves as its key, so shared frames fall together in the set: 1 for the
    // empty object, 8 for the house and 8 for the tree make 17. More would mean a copy stored
    // twice, fewer that different views were merged.
    for (const auto& [name, frame] : frames.items()) rects.insert(frame["frame"].dump());
    EXPECT_EQ(rects.size(), size_t{32 - 15});
}

TEST_F(QdrtoolAtlas, TheClassicStyleTrimsThePreviewsFrames) {
    const ProcessResult run = Run({"atlas", "CAR.3MP", "-o", "c.png", "--style", "classic", "--directions", "3"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The same style and directions as the atlas, so that the sheet shows the frames before the
    // trim.
    const ProcessResult sheetRun = Run({"sheet", "CAR.3MP", "-o", "s.png", "--style", "classic", "--directions", "3"});
    ASSERT_EQ(sheetRun.status, 0) << sheetRun.output;
    const Json atlas = ReadJson(folder / "c.json"), sheet = ReadJson(folder / "s.json");
    const RgbaPicture page = ReadRgbaPng(folder / "c.png"), sheetImage = ReadRgbaPng(folder / "s.png");
    for (int d = 0; d < 3; ++d) {
        const Json& frame = atlas["frames"]["CAR/" + std::to_string(d)];
        EXPECT_EQ(frame["angle"], sheet["frames"][d]["angle"]);
        // A field missing on both sides gives -1 twice and passes: the atlas has to agree with the
        // sheet on whether it is there as well as on its value.
        EXPECT_EQ(frame.value("drawnAngle", -1), sheet["frames"][d].value("drawnAngle", -1)) << d;
        // The size before the trim is the classic frame's full 71 x 81, however small the stored
        // part is.
        EXPECT_EQ(frame["sourceSize"], Json({{"w", 71}, {"h", 81}}));
        // The classic sheet sets its frames side by side in one row without padding, so frame d
        // starts at column d * 71 and the trim's offset is added to that. Only the trimmed part is
        // compared here.
        const int sx = frame["spriteSourceSize"]["x"], sy = frame["spriteSourceSize"]["y"];
        for (int y = 0; y < int(frame["frame"]["h"]); ++y)
            for (int x = 0; x < int(frame["frame"]["w"]); ++x)
                ASSERT_EQ(page.At(int(frame["frame"]["x"]) + x, int(frame["frame"]["y"]) + y),
                          sheetImage.At(d * 71 + sx + x, sy + y))
                    << d << ": " << x << "," << y;
    }
}

// The maps in the sheet's other forms: the normal map's green turned over,
// the depths as 8-bit RGB; each frame's part of them the sheet's.
TEST_F(QdrtoolAtlas, TheMapsTakeTheSheetsForms) {
    // Shared by both commands, so that the atlas's maps and the sheet's are written in the same
    // form.
    const std::vector<std::string> forms = {"--directions", "3", "--normals-y", "down", "--depth-format", "rg8"};
    std::vector<std::string> atlasArgs = {"atlas",     "HOUSE.3MP", "-o",        "a.png",
                                          "--normals", "--depth",   "--extrude", "1"};
    std::vector<std::string> sheetArgs = {"sheet", "HOUSE.3MP", "-o", "s.png", "--normals", "--depth"};
    atlasArgs.insert(atlasArgs.end(), forms.begin(), forms.end());
    sheetArgs.insert(sheetArgs.end(), forms.begin(), forms.end());
    for (const auto& args : {atlasArgs, sheetArgs}) {
        const ProcessResult run = Run(args);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const Json atlas = ReadJson(folder / "a.json"), sheet = ReadJson(folder / "s.json");
    // In this form the depths are an ordinary 8-bit colour picture, so they are read like the
    // normals and not as 16-bit grey.
    const RgbaPicture normals = ReadRgbaPng(folder / "a_n.png"), depths = ReadRgbaPng(folder / "a_depth.png");
    const RgbaPicture sheetNormals = ReadRgbaPng(folder / "s_n.png"), sheetDepths = ReadRgbaPng(folder / "s_depth.png");
    int flipped = 0;
    for (int d = 0; d < 3; ++d) {
        const Json& frame = atlas["frames"]["HOUSE/" + std::to_string(d)];
        const Json& sheetFrame = sheet["frames"][d];
        const int fx = frame["frame"]["x"], fy = frame["frame"]["y"], w = frame["frame"]["w"], h = frame["frame"]["h"];
        // The frame's place on the sheet plus the trim's offset within the frame: with the frame
        // at 100 and an offset of 12, the trimmed part starts at column 112.
        const int sx = int(sheetFrame["frame"]["x"]) + int(frame["spriteSourceSize"]["x"]);
        const int sy = int(sheetFrame["frame"]["y"]) + int(frame["spriteSourceSize"]["y"]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(normals.At(fx + x, fy + y), sheetNormals.At(sx + x, sy + y)) << d << ": " << x << "," << y;
                ASSERT_EQ(depths.At(fx + x, fy + y), sheetDepths.At(sx + x, sy + y)) << d << ": " << x << "," << y;
                // A face turned up has its green below the middle now.
                const auto n = normals.At(fx + x, fy + y);
                // The alpha is tested first, so pixels that show no surface are not counted. The
                // bound of 100 keeps well clear of the middle, where sideways faces lie.
                flipped += n[3] != 0 && n[1] < 100;
            }
    }
    // Atlas and sheet would also agree if both ignored --normals-y, so at least one turned normal
    // must be seen.
    EXPECT_GT(flipped, 0) << "no normal's green is turned over";
}

TEST_F(QdrtoolAtlas, RefusalsWriteNothing) {
    // Two folders are needed because the two files differ only in case. Their frames would be
    // TREE/0 and tree/0, and the refusal shows that such names count as the same.
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    fs::copy_file(SamplePath("TREE.3MP"), folder / "a/TREE.3MP");
    fs::copy_file(SamplePath("TREE.3MP"), folder / "b/tree.3MP");
    WriteWholeFile(folder / "hero/walk/BROKEN.3MP", "short");
    // Status 2 marks a command line wrong in itself, such as a value out of range or no input.
    // Status 1 marks options that are fine one by one but cannot be met with these inputs or file
    // names. In the case with scale 16, the classic frames are 1136 x 1296 before the trim and
    // there are 720 of them, too many for the tool to accept.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"HOUSE.3MP", "--max-size", "40"}, 1, "HOUSE.3MP: the frame HOUSE/0: the frame is "},
        {{"CAR.3MP", "HOUSE.3MP", "--max-size", "64", "--padding", "3", "--extrude", "4"},
         1,
         "with its extrusion and padding; a page is at most 64 x 64"},
        {{"a/TREE.3MP", "b/tree.3MP"}, 1, "b/tree.3MP: its frames would have the names of a/TREE.3MP's"},
        {{"--animation", "walk=hero/walk"}, 1, "hero/walk/BROKEN.3MP: a frame of the animation walk: not a .3MP"},
        {{"HOUSE.3MP", "CAR.3MP", "--style", "classic", "--directions", "360", "--scale", "16", "--max-size", "8192"},
         1,
         "out.png: the frames up to CAR/"},
        {{"CAR.3MP", "--style", "classic", "--normals"}, 2, "--normals needs --style shaded"},
        {{"CAR.3MP", "--json-format", "xml"}, 2, "--json-format"},
        {{"CAR.3MP", "--normals", "maps.png"}, 2, "--normals takes no file here: an atlas names each page's maps"},
        {{"CAR.3MP", "--depth", "d.png"}, 2, "--depth takes no file here"},
        {{"CAR.3MP", "--max-size", "8193"}, 2, "--max-size must be a whole number from 16 to 8192"},
        {{"CAR.3MP", "--extrude", "9"}, 2, "--extrude must be a whole number from 0 to 8"},
        {{"CAR.3MP", "--json", "out.png"}, 1, "two of the atlas's files would have this name"},
        {{}, 2, "no input file given"},
    };
    for (const auto& c : cases) {
        // The common output name comes first and the case's own arguments after it, so the empty
        // case is left with no input at all.
        std::vector<std::string> args = {"atlas", "-o", "out.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = Run(args);
        EXPECT_EQ(run.status, c.status) << run.output;
        // The messages are fragments, since the full text also holds sizes and names that the
        // table does not repeat.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The names of a second page are looked for too, so a refusal that came in the middle of
        // writing several pages would be noticed.
        for (const char* file : {"out.png", "out.json", "out-1.png", "out-1.json"})
            EXPECT_FALSE(fs::exists(folder / file)) << c.message << ": " << file;
    }
    // As for an animation sheet, a folder is no answer here: the inputs share one set of pages,
    // whose names come from a single file name.
    const ProcessResult run = Run({"atlas", "CAR.3MP", "HOUSE.3MP", "-o", "atlases/"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("-o names the one file all the inputs make together"), std::string::npos) << run.output;
}

}  // namespace
