// sheet_verb.cpp -- qdrtool sheet: the object turning, one frame a direction,
// on a uniform grid, with its Aseprite-style JSON.
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/png_image.h"
#include "formats/sprite_sheet_json.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/sprite_frames.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

// The PNG's name with its ".png" replaced by ".json" (or ".json" added).
std::string DefaultJsonPath(const std::string& png) {
    const std::string name = FinalComponent(png);
    if (name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png")
        return png.substr(0, png.size() - 4) + ".json";
    return png + ".json";
}

class SheetJob : public VerbJob {
public:
    int directions = 8;
    int start = 0;
    int columns = 0;  // 0: as many as there are directions
    int scale = 1;
    bool crop = false;
    std::string json;

    void Prepare() override {
        if (columns > directions)
            throw UsageError(OutOfRangeMessage("--columns", 1, directions, std::to_string(columns)));
    }

    std::vector<std::string> Extensions() const override { return {".png", ".json"}; }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            if (!json.empty()) throw UsageError("--json names one file: leave it out when -o names a folder");
            return VerbJob::OutputPaths(input, target);
        }
        const std::string jsonPath = json.empty() ? DefaultJsonPath(target.path) : json;
        if (HostPathForCreating(jsonPath) == HostPathForCreating(target.path))
            throw InputError(jsonPath, "the JSON would replace the sheet's PNG: give --json another name");
        return {target.path, jsonPath};
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const int perRow = columns == 0 ? directions : columns;
        std::vector<int> angles;
        for (int k = 0; k < directions; ++k) angles.push_back((start + k * (360 / directions)) % 360);
        const std::vector<SpriteFrame> frames = RenderSpriteFrames(*input.object, angles);
        const PixelBox box = crop ? CoveredBox(frames) : PixelBox{};
        const int frameWidth = box.width * scale;
        const int frameHeight = box.height * scale;
        const int rows = (directions + perRow - 1) / perRow;

        RgbaImage image;
        image.width = perRow * frameWidth;
        image.height = rows * frameHeight;
        image.pixels.resize(4 * static_cast<size_t>(image.width) * image.height);
        SheetDescription sheet{
            "qdrtool", QUADERNA_VERSION, FinalComponent(outputs[0]), image.width, image.height, scale, "turn", {}};
        for (int k = 0; k < directions; ++k) {
            const int x = (k % perRow) * frameWidth;
            const int y = (k / perRow) * frameHeight;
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
        if (!EncodeRgbaPng(image, png, message)) throw InputError(outputs[0], message);
        const std::string text = SheetJson(sheet);
        const std::string frameFacts = std::to_string(directions) + (directions == 1 ? " frame of " : " frames of ") +
                                       std::to_string(frameWidth) + " x " + std::to_string(frameHeight);
        VerbResult result;
        result.guarded = {in};
        result.files.push_back(
            {{outputs[0], std::move(png)},
             frameFacts + " in " + std::to_string(image.width) + " x " + std::to_string(image.height)});
        result.files.push_back(
            {{outputs[1], std::vector<uint8_t>(text.begin(), text.end())}, frameFacts + ", Aseprite's array layout"});
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<SheetJob>();
    AddDivisorOf360Option(app, "--directions", "N", job->directions, "how many directions");
    AddWholeNumberOption(app, "--start", "A", job->start, 0, 359, "the first frame's angle");
    AddWholeNumberOption(app, "--columns", "C", job->columns, 1, 360, "frames a row, at most N", "N: one row");
    AddWholeNumberOption(app, "--scale", "N", job->scale, 1, 16, "each pixel becomes an N x N block");
    AddFlagOption(app, "--crop", job->crop,
                  "trim every frame by the same rectangle, the union of what the object covers in all directions");
    AddTextOption(app, "--json", "FILE", job->json, "the JSON to write (default: the PNG's name with .json)");
    return job;
}

}  // namespace

const Verb SHEET_VERB = {"sheet",
                         "the object turning: a sprite sheet and its JSON",
                         "sheet IN.3MP... -o SHEET.png",
                         "Writes a sprite sheet of the object turning: N frames at the angles\n"
                         "A + k * 360 / N, frame k at column k mod C and row k div C of a uniform\n"
                         "grid with no spacing, and its description in the JSON layout of\n"
                         "Aseprite's array export. In a folder of outputs, IN's stem names both:\n"
                         "HOUSE.3MP makes HOUSE.png and HOUSE.json.\n",
                         true,
                         Declare};
