// sheet_verb.cpp -- qdrtool sheet: the object turning, one frame a direction,
// on a uniform grid, with its Aseprite-style JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/png_image.h"
#include "formats/sprite_sheet_json.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/output_files.h"
#include "qdrtool/sprite_frames.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

const char* const USAGE =
    "usage: qdrtool sheet IN.3MP -o SHEET.png [--directions N] [--start A] [--columns C]\n"
    "                    [--scale N] [--crop] [--json SHEET.json]\n"
    "\n"
    "Writes a sprite sheet of the object turning: N frames at the angles\n"
    "A + k * 360 / N, frame k at column k mod C and row k div C of a uniform\n"
    "grid with no spacing, and its description in the JSON layout of\n"
    "Aseprite's array export.\n"
    "\n"
    "  -o SHEET.png     the sheet to write (replaced safely)\n"
    "  --directions N   how many directions, a divisor of 360 (default 8)\n"
    "  --start A        the first frame's angle, 0..359 (default 0)\n"
    "  --columns C      frames a row, 1..N (default N: one row)\n"
    "  --scale N        each pixel becomes an N x N block, 1..16 (default 1)\n"
    "  --crop           trim every frame by the same rectangle, the union of what\n"
    "                   the object covers in all directions\n"
    "  --json FILE      the JSON to write (default: the PNG's name with .json)\n"
    "\n"
    "A sheet of more than 64 megapixels (64,000,000 pixels) is refused.\n";

// The most pixels a sheet may have: 256 MB of RGBA, drawn before it is
// compressed. 360 directions at scale 16 would be 530 megapixels.
constexpr uint64_t SHEET_PIXEL_LIMIT = 64000000;

// The PNG's name with its ".png" replaced by ".json" (or ".json" added).
std::string DefaultJsonPath(const std::string& png) {
    const std::string name = FinalComponent(png);
    if (name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png")
        return png.substr(0, png.size() - 4) + ".json";
    return png + ".json";
}

int Sheet(const std::vector<std::string>& args) {
    const VerbArguments arguments =
        ParseVerbArguments(args, {{"--directions", "--start", "--columns", "--scale", "--json"}, {"--crop"}});
    const std::string& in = arguments.inputs[0];
    const int directions = WholeNumberIn(arguments.Value("--directions", "8"), 1, 360, in, "the direction count");
    if (360 % directions != 0)
        throw InputError(in, "the direction count must divide 360 (got " + std::to_string(directions) + ")");
    const int start = WholeNumberIn(arguments.Value("--start", "0"), 0, 359, in, "the start angle");
    const int columns =
        WholeNumberIn(arguments.Value("--columns", std::to_string(directions)), 1, directions, in, "the column count");
    const int scale = WholeNumberIn(arguments.Value("--scale", "1"), 1, 16, in, "the scale");
    const std::string jsonPath = arguments.Value("--json", DefaultJsonPath(arguments.output));
    if (HostPathForCreating(jsonPath) == HostPathForCreating(arguments.output))
        throw InputError(jsonPath, "the JSON would replace the sheet's PNG: give --json another name");
    const InputObject input = ReadInputObject(in);

    std::vector<int> angles;
    for (int k = 0; k < directions; ++k) angles.push_back((start + k * (360 / directions)) % 360);
    const std::vector<SpriteFrame> frames = RenderSpriteFrames(*input.object, angles);
    const bool crop = arguments.Has("--crop");
    const PixelBox box = crop ? CoveredBox(frames) : PixelBox{};
    const int frameWidth = box.width * scale;
    const int frameHeight = box.height * scale;
    const int rows = (directions + columns - 1) / columns;

    // Every factor is small (360 frames of at most 1,136 x 1,296 pixels), so
    // the products fit; the image is checked before a byte of it is taken.
    const uint64_t width = static_cast<uint64_t>(columns) * static_cast<uint64_t>(frameWidth);
    const uint64_t height = static_cast<uint64_t>(rows) * static_cast<uint64_t>(frameHeight);
    if (width * height > SHEET_PIXEL_LIMIT)
        throw InputError(arguments.output, "the sheet would be " + std::to_string(width) + " x " +
                                               std::to_string(height) + " pixels (" +
                                               std::to_string((width * height + 999999) / 1000000) +
                                               " megapixels); a sheet may have at most 64 megapixels");
    RgbaImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(4 * static_cast<size_t>(image.width) * image.height);
    SheetDescription sheet{
        "qdrtool", QUADERNA_VERSION, FinalComponent(arguments.output), image.width, image.height, scale, "turn", {}};
    for (int k = 0; k < directions; ++k) {
        const int x = (k % columns) * frameWidth;
        const int y = (k / columns) * frameHeight;
        DrawRgba(frames[k], box, scale, input.palette, image, x, y);
        SheetFrame frame;
        frame.filename = FileStem(in) + " " + std::to_string(angles[k]);
        frame.frame = {x, y, frameWidth, frameHeight};
        frame.trimmed = crop;
        frame.spriteSourceSize = {box.left * scale, box.top * scale, frameWidth, frameHeight};
        frame.sourceWidth = SPRITE_WIDTH * scale;
        frame.sourceHeight = SPRITE_HEIGHT * scale;
        frame.angle = angles[k];
        sheet.frames.push_back(frame);
    }
    std::vector<uint8_t> png;
    std::string message;
    if (!EncodeRgbaPng(image, png, message)) throw InputError(arguments.output, message);
    const std::string json = SheetJson(sheet);
    WriteOutputFiles({{arguments.output, png}, {jsonPath, std::vector<uint8_t>(json.begin(), json.end())}}, {in});
    return EXIT_DONE;
}

}  // namespace

const Verb SHEET_VERB = {"sheet", "the object turning: a sprite sheet and its JSON", USAGE, Sheet};
