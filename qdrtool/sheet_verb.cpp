// sheet_verb.cpp -- qdrtool sheet: the object turning, one frame a direction,
// on a uniform grid, with its Aseprite-style JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/sprite_sheet_json.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/sprite_outputs.h"
#include "qdrtool/style_options.h"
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
    int padding = 0;
    std::string json;
    StyleOptions look;

    void Prepare() override {
        if (columns > directions)
            throw UsageError(OutOfRangeMessage("--columns", 1, directions, std::to_string(columns)));
        look.Check();
    }

    std::vector<std::string> Extensions() const override { return {".png", ".json"}; }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            if (!json.empty()) throw UsageError("--json names one file: leave it out when -o names a folder");
            if (!look.normals.empty() || !look.depth.empty())
                throw UsageError("--normals and --depth name one file: leave them out when -o names a folder");
            return VerbJob::OutputPaths(input, target);
        }
        return SpriteOutputPaths({target.path, json.empty() ? DefaultJsonPath(target.path) : json}, look, "sheet",
                                 "the JSON would replace the sheet's PNG: give --json another name");
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const SheetRequest request = Request(&input);
        SpriteSheet sheet = MakeSheetOf(request, in, outputs, 2, "");

        SheetDescription description = DescribeSheet(sheet, request);
        description.app = "qdrtool";
        description.version = QUADERNA_VERSION;
        description.image = FinalComponent(outputs[0]);
        description.tagName = "turn";
        const std::string text = SheetJson(description);
        const SheetFrame& first = description.frames[0];
        const std::string frames = std::to_string(directions) + (directions == 1 ? " frame of " : " frames of ") +
                                   std::to_string(first.frame.w) + " x " + std::to_string(first.frame.h);
        const std::string pivot =
            look.Shaded() ? ", pivot " + std::to_string(first.pivot.x) + ", " + std::to_string(first.pivot.y) : "";
        VerbResult result;
        result.guarded = {in};
        result.files.push_back({{outputs[0], std::move(sheet.colours)},
                                frames + " in " + std::to_string(sheet.layout.width) + " x " +
                                    std::to_string(sheet.layout.height) + pivot});
        result.files.push_back(
            {{outputs[1], std::vector<uint8_t>(text.begin(), text.end())}, frames + ", Aseprite's array layout"});
        AddMapFiles(sheet, outputs, 2, "the " + frames, result);
        return result;
    }

    uint64_t MemoryEstimate(const std::string& in) const override { return SpriteMemoryEstimate(in, Request(nullptr)); }

private:
    // The request for the sheet of input (nullptr: of no object, for an estimate).
    SheetRequest Request(const InputObject* input) const {
        std::vector<int> angles;
        for (int k = 0; k < directions; ++k) angles.push_back((start + k * (360 / directions)) % 360);
        SheetRequest request = SpriteRequest(input, angles, look);
        request.columns = columns == 0 ? directions : columns;
        request.padding = padding;
        // Shaded sheets are large: they are compressed for speed.
        request.compression = look.Shaded() ? PngCompression::Fast : PngCompression::Small;
        return request;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<SheetJob>();
    AddDivisorOf360Option(app, "--directions", "N", job->directions, "how many directions");
    AddWholeNumberOption(app, "--start", "A", job->start, 0, 359, "the first frame's angle");
    AddWholeNumberOption(app, "--columns", "C", job->columns, 1, 360, "frames a row, at most N", "N: one row");
    DeclareScaleAndCrop(app, job->look);
    AddWholeNumberOption(app, "--padding", "P", job->padding, 0, 16,
                         "transparent pixels between the frames and around the sheet");
    DeclareStyleOptions(app, job->look);
    AddTextOption(app, "--json", "FILE", job->json, "the JSON to write (default: the PNG's name with .json)");
    return job;
}

}  // namespace

const Verb SHEET_VERB = {"sheet",
                         "the object turning: a sprite sheet and its JSON",
                         "sheet IN.3MP... -o SHEET.png",
                         "Writes a sprite sheet of the object turning: N frames at the angles\n"
                         "A + k * 360 / N, frame k at column k mod C and row k div C of a uniform\n"
                         "grid, P pixels apart, and its description in the JSON layout of\n"
                         "Aseprite's array export: frames named by their index, each with the\n"
                         "pixel of its pivot, the turning axis on the ground. All frames have one\n"
                         "size, and the pivot lies on the same pixel in each. In a folder of\n"
                         "outputs, IN's stem names both: HOUSE.3MP makes HOUSE.png and HOUSE.json.\n"
                         "A sheet of more than 64 megapixels (64,000,000 pixels) is refused.\n",
                         true,
                         Declare};
