// tiled_test.cpp -- qdrtool sheet's Tiled tilesets drawn by Debian's Tiled
// 1.8: an isometric map made by the test puts three frames' tiles on cells
// of its tile layer, and a second layer a marker tile on each of them, a
// tile of the map's own size whose one opaque pixel is the cell's centre
// (the pixel (W / 2, H / 2) of a W x H tile drawn in its cell). Tiled's
// tmxrasterizer draws each layer alone without a window; every object must
// be its frame of the sheet with its pivot on its marker, and nothing else
// drawn. Its own main: skipped (status 77) where tmxrasterizer is missing.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

std::string rasterizer;

std::string FindProgram(const std::string& name) {
    const char* path = getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The marker colours, one a placed frame.
constexpr std::array<std::array<uint8_t, 4>, 3> MARKERS = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}};

// The markers' tileset: three tiles of the map's size side by side, each
// transparent but for its centre pixel in its marker colour; written with
// libpng.
void WriteMarkers(const fs::path& folder, int cellWidth, int cellHeight) {
    std::vector<uint8_t> pixels(4 * 3 * cellWidth * cellHeight, 0);
    for (int k = 0; k < 3; ++k) {
        const size_t at = 4 * (static_cast<size_t>(cellHeight / 2) * 3 * cellWidth + k * cellWidth + cellWidth / 2);
        std::copy(MARKERS[k].begin(), MARKERS[k].end(), pixels.begin() + static_cast<long>(at));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(3 * cellWidth);
    image.height = static_cast<png_uint_32>(cellHeight);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, (folder / "markers.png").c_str(), 0, pixels.data(), 0, nullptr));
    const std::string w = std::to_string(cellWidth), h = std::to_string(cellHeight);
    WriteWholeFile(
        folder / "markers.tsx",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" name=\"markers\" tilewidth=\"" + w +
            "\" tileheight=\"" + h + "\" tilecount=\"3\" columns=\"3\">\n <image source=\"markers.png\" width=\"" +
            std::to_string(3 * cellWidth) + "\" height=\"" + h + "\"/>\n</tileset>\n");
}

// An isometric map of 16 x 16 cells of cellWidth x cellHeight: the
// markers' tileset first, then the sheet's; the layer "objects" holds each
// of the tiles (the sheet's ids) on its cell, the layer "markers" marker k
// on the cell of tile k.
struct Placed {
    int column = 0, row = 0;
    int tile = 0;  // in the sheet's tileset
};
void WriteMap(const fs::path& path, const std::string& tileset, int cellWidth, int cellHeight,
              const std::vector<Placed>& placed) {
    constexpr int SIDE = 16;
    auto layer = [&](int id, const std::string& name, bool markers) {
        std::vector<int> cells(SIDE * SIDE, 0);
        for (size_t k = 0; k < placed.size(); ++k)
            cells[placed[k].row * SIDE + placed[k].column] = markers ? 1 + static_cast<int>(k) : 4 + placed[k].tile;
        std::string text = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name +
                           "\" width=\"16\" height=\"16\">\n"
                           "  <data encoding=\"csv\">\n";
        for (size_t i = 0; i < cells.size(); ++i)
            text += std::to_string(cells[i]) + (i + 1 == cells.size() ? "\n" : (i + 1) % SIDE == 0 ? ",\n" : ",");
        return text + "</data>\n </layer>\n";
    };
    WriteWholeFile(path,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"isometric\" "
                   "renderorder=\"right-down\" width=\"16\" height=\"16\" tilewidth=\"" +
                       std::to_string(cellWidth) + "\" tileheight=\"" + std::to_string(cellHeight) +
                       "\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"1\">\n"
                       " <tileset firstgid=\"1\" source=\"markers.tsx\"/>\n"
                       " <tileset firstgid=\"4\" source=\"" +
                       tileset + "\"/>\n" + layer(1, "objects", false) + layer(2, "markers", true) + "</map>\n");
}

// One layer of the map drawn by tmxrasterizer.
RgbaPicture Rasterized(const fs::path& map, const std::string& layer) {
    const fs::path png = fs::path(map).replace_filename(layer + ".png");
    const ProcessResult run = RunProcess(rasterizer, {"--show-layer", layer, map.string(), png.string()},
                                         map.parent_path().string(), "", InputKind::Closed);
    EXPECT_EQ(run.status, 0) << run.output;
    // Tiled says what it could not read (a tileset, an image) and goes on.
    EXPECT_EQ(run.output, "") << run.output;
    return ReadRgbaPng(png);
}

struct Case {
    std::vector<std::string> args;
    int cellWidth = 32, cellHeight = 16;
    std::vector<int> frames;  // the frames (JSON indices) placed
};

// Makes the case's sheet and tileset, places its frames on three cells far
// apart and checks the drawn map.
void ExpectPivotsOnCellCentres(const WorkFolder& folder, const Case& c, const std::string& what) {
    const fs::path work = folder / what;
    fs::create_directories(work / "tiles");
    std::vector<std::string> args = {"sheet", "-o", (work / "sheet.png").string(), "--tiled",
                                     (work / "tiles/sheet.tsx").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = RunQdrtool(folder.path, args);
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json sheet = ReadJson(work / "sheet.json");
    const RgbaPicture image = ReadRgbaPng(work / "sheet.png");

    // Each frame's tile: its cell of the sheet's grid, counted row by row;
    // a turning sheet's frames fill it, an animation sheet's rows are an
    // animation and direction each, a frame a column.
    std::vector<Placed> placed;
    const std::pair<int, int> cells[] = {{2, 13}, {8, 8}, {13, 2}};
    for (size_t k = 0; k < c.frames.size(); ++k) {
        const nlohmann::json& frame = sheet["frames"][c.frames[k]];
        int tile = c.frames[k];
        if (frame.contains("animation")) {
            int columns = 0, row = 0;
            for (const nlohmann::json& f : sheet["frames"]) columns = std::max(columns, int(f["animationFrame"]) + 1);
            for (const nlohmann::json& tag : sheet["meta"]["frameTags"]) {
                if (c.frames[k] >= int(tag["from"]) && c.frames[k] <= int(tag["to"])) break;
                ++row;
            }
            tile = row * columns + int(frame["animationFrame"]);
        }
        placed.push_back({cells[k].first, cells[k].second, tile});
    }
    WriteMarkers(work, c.cellWidth, c.cellHeight);
    WriteMap(work / "map.tmx", "tiles/sheet.tsx", c.cellWidth, c.cellHeight, placed);
    const RgbaPicture markers = Rasterized(work / "map.tmx", "markers");
    const RgbaPicture objects = Rasterized(work / "map.tmx", "objects");
    ASSERT_EQ(markers.width, objects.width);
    ASSERT_EQ(markers.height, objects.height);

    // Every pixel the frames' opaque pixels cover, their pivots on the
    // markers, and transparency everywhere else.
    std::vector<std::array<uint8_t, 4>> expected(static_cast<size_t>(objects.width) * objects.height,
                                                 std::array<uint8_t, 4>{0, 0, 0, 0});
    for (size_t k = 0; k < placed.size(); ++k) {
        int cx = -1, cy = -1;
        for (int y = 0; y < markers.height; ++y)
            for (int x = 0; x < markers.width; ++x)
                if (markers.At(x, y) == MARKERS[k]) cx = x, cy = y;
        ASSERT_GE(cx, 0) << what << ": marker " << k << " was not drawn";
        const nlohmann::json& frame = sheet["frames"][c.frames[k]];
        const int left = cx - int(frame["pivotPixel"]["x"]), top = cy - int(frame["pivotPixel"]["y"]);
        int opaque = 0;
        for (int y = 0; y < int(frame["frame"]["h"]); ++y)
            for (int x = 0; x < int(frame["frame"]["w"]); ++x) {
                const std::array<uint8_t, 4> pixel =
                    image.At(int(frame["frame"]["x"]) + x, int(frame["frame"]["y"]) + y);
                if (pixel[3] == 0) continue;
                ASSERT_TRUE(left + x >= 0 && top + y >= 0 && left + x < objects.width && top + y < objects.height)
                    << what << ": frame " << c.frames[k] << " reaches out of the map's image";
                expected[static_cast<size_t>(top + y) * objects.width + left + x] = pixel;
                ++opaque;
            }
        EXPECT_GT(opaque, 0) << what;
    }
    int wrong = 0;
    std::string first;
    for (int y = 0; y < objects.height; ++y)
        for (int x = 0; x < objects.width; ++x) {
            const std::array<uint8_t, 4> want = expected[static_cast<size_t>(y) * objects.width + x];
            const std::array<uint8_t, 4> got = objects.At(x, y);
            if (want[3] == 0 ? got[3] != 0 : got != want) {
                if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        }
    EXPECT_EQ(wrong, 0) << what << ": " << wrong << " pixels of the map are not the frames on their cells, first at "
                        << first;
}

class Tiled : public testing::Test {
protected:
    WorkFolder folder;
    void SetUp() override {
        for (const char* name : {"HOUSE.3MP", "CAR.3MP"}) fs::copy_file(SamplePath(name), folder / name);
        fs::create_directories(folder / "hero/walk");
        WriteWholeFile(folder / "hero/walk/W1.3MP", SampleObject(8, 8));
        WriteWholeFile(folder / "hero/walk/W2.3MP", SampleObject(12, 10));
        WriteWholeFile(folder / "hero/walk/W3.3MP", SampleObject(9, 11));
        fs::create_directories(folder / "hero/idle");
        WriteWholeFile(folder / "hero/idle/I1.3MP", SampleObject(10, 8));
        WriteWholeFile(folder / "hero/idle/I2.3MP", SampleObject(8, 12));
    }
};

// A trimmed, padded turning sheet on the default cells; a sheet of
// animations, whose grid has empty cells, on larger ones; an uncropped
// classic sheet on two rows on cells of another proportion.
TEST_F(Tiled, EachPivotLandsOnItsCellsCentre) {
    const Case cases[] = {
        {{"HOUSE.3MP", "--directions", "8", "--crop", "--padding", "1"}, 32, 16, {0, 3, 7}},
        {{"--animation", "walk=hero/walk", "--animation", "idle=hero/idle", "--directions", "2", "--crop", "--padding",
          "2", "--tile", "64x32"},
         64,
         32,
         {5, 7, 8}},
        {{"CAR.3MP", "--style", "classic", "--directions", "5", "--columns", "3", "--tile", "48x24"},
         48,
         24,
         {4, 2, 0}},
    };
    for (size_t c = 0; c < std::size(cases); ++c)
        ExpectPivotsOnCellCentres(folder, cases[c], "case" + std::to_string(c + 1));
}

}  // namespace

int main(int argc, char** argv) {
    rasterizer = FindProgram("tmxrasterizer");
    if (rasterizer.empty()) {
        std::printf("no tmxrasterizer (Debian's tiled): skipped\n");
        return 77;
    }
    // Qt draws without a display, and keeps its runtime files in a folder
    // of the run.
    std::string pattern = (fs::temp_directory_path() / "quaderna-tiled-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    fs::remove_all(pattern);
    return status;
}
