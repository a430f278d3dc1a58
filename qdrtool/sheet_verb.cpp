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
#include "qdrtool/image_limit.h"
#include "qdrtool/object_input.h"
#include "qdrtool/shaded_frames.h"
#include "qdrtool/sprite_frames.h"
#include "qdrtool/style_options.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

// Where the turning axis stands on the ground in a classic frame: the pixel
// of the ground floor of cell (baseX / 2, baseY / 2), the preview's centre.
constexpr int CLASSIC_PIVOT_X = 35;
constexpr int CLASSIC_PIVOT_Y = 52;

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
    int padding = 0;
    bool crop = false;
    std::string json;
    StyleOptions look;

    void Prepare() override {
        if (columns > directions)
            throw UsageError(OutOfRangeMessage("--columns", 1, directions, std::to_string(columns)));
        look.Check();
    }

    std::vector<std::string> Extensions() const override { return {".png", ".json"}; }

    uint64_t MemoryEstimate(const std::string& input) const override {
        int baseX = MAX_BASE, baseY = MAX_BASE;  // a classic frame's size does not depend on the base
        if (look.Shaded() && !PeekObjectBase(input, baseX, baseY)) return SMALL_JOB_MEMORY;
        const Layout whole = UncroppedLayout(baseX, baseY);
        const uint64_t frames = static_cast<uint64_t>(directions) * whole.frameWidth * whole.frameHeight;
        // Refused before anything is drawn: too many frames, or too large a sheet that no crop can trim.
        if ((look.Shaded() && frames > IMAGE_PIXEL_LIMIT) || (!crop && whole.width * whole.height > IMAGE_PIXEL_LIMIT))
            return SMALL_JOB_MEMORY;
        // A shaded frame holds a face a pixel (4 bytes) and its outline (1),
        // a classic one a palette entry (1); all are held until the end.
        const uint64_t frameBytes = look.Shaded() ? 4 + (look.outline ? 1 : 0) : 1;
        return SMALL_JOB_MEMORY + frames * frameBytes +
               ImagesMemory(whole.width * whole.height, !look.normals.empty(), !look.depth.empty());
    }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            if (!json.empty()) throw UsageError("--json names one file: leave it out when -o names a folder");
            if (!look.normals.empty() || !look.depth.empty())
                throw UsageError("--normals and --depth name one file: leave them out when -o names a folder");
            return VerbJob::OutputPaths(input, target);
        }
        const std::string jsonPath = json.empty() ? DefaultJsonPath(target.path) : json;
        std::vector<std::string> paths = {target.path, jsonPath};
        if (!look.normals.empty()) paths.push_back(look.normals);
        if (!look.depth.empty()) paths.push_back(look.depth);
        for (size_t a = 1; a < paths.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                if (SameIgnoringAsciiCase(HostPathForCreating(paths[a]), HostPathForCreating(paths[b])))
                    throw InputError(paths[a], a == 1
                                                   ? "the JSON would replace the sheet's PNG: give --json another name"
                                                   : "two of the sheet's files would have this name: give each "
                                                     "its own");
        return paths;
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const int perRow = columns == 0 ? directions : columns;
        const int rows = (directions + perRow - 1) / perRow;
        std::vector<int> angles;
        for (int k = 0; k < directions; ++k) angles.push_back((start + k * (360 / directions)) % 360);
        // The frames are all held at once before they are cropped and laid
        // out: they are bounded as a sheet of one row would be. Uncropped,
        // the sheet's own size is known before a frame is drawn too.
        const Layout whole = UncroppedLayout(input.object->baseX, input.object->baseY);
        if (look.Shaded())
            CheckImageSize(static_cast<uint64_t>(directions) * whole.frameWidth, whole.frameHeight, outputs[0],
                           "sheet's frames");
        if (!crop) CheckImageSize(whole.width, whole.height, outputs[0], "sheet");

        // Either renderer gives the frames, their source size, the box kept
        // of them and the pivot; both are laid out alike.
        ShadedFrames shaded;
        std::vector<SpriteFrame> classic;
        int sourceWidth = 0, sourceHeight = 0, pivotX = 0, pivotY = 0, left = 0, top = 0, width = 0, height = 0;
        if (look.Shaded()) {
            shaded = RenderShadedFrames(*input.object, angles, look.Look());
            const FrameBox box = crop ? CoveredBox(shaded) : WholeFrame(shaded);
            left = box.left, top = box.top, width = box.width, height = box.height;
            sourceWidth = shaded.geometry.width, sourceHeight = shaded.geometry.height;
            pivotX = shaded.geometry.pivotX, pivotY = shaded.geometry.pivotY;
        } else {
            classic = RenderSpriteFrames(*input.object, angles);
            const PixelBox box = crop ? CoveredBox(classic) : PixelBox{};
            left = box.left, top = box.top, width = box.width, height = box.height;
            sourceWidth = SPRITE_WIDTH, sourceHeight = SPRITE_HEIGHT;
            pivotX = CLASSIC_PIVOT_X, pivotY = CLASSIC_PIVOT_Y;
        }
        const int frameWidth = width * scale;
        const int frameHeight = height * scale;

        const uint64_t sheetWidth =
            padding + static_cast<uint64_t>(perRow) * static_cast<uint64_t>(frameWidth + padding);
        const uint64_t sheetHeight =
            padding + static_cast<uint64_t>(rows) * static_cast<uint64_t>(frameHeight + padding);
        CheckImageSize(sheetWidth, sheetHeight, outputs[0], "sheet");
        RgbaImage image;
        image.width = static_cast<int>(sheetWidth);
        image.height = static_cast<int>(sheetHeight);
        image.pixels.resize(4 * static_cast<size_t>(image.width) * image.height);
        RgbaImage normals;
        Grey16Image depths;
        if (!look.normals.empty()) normals = image;
        if (!look.depth.empty()) {
            depths.width = image.width, depths.height = image.height;
            depths.pixels.assign(static_cast<size_t>(image.width) * image.height, DEPTH_NOTHING);
        }
        SheetDescription sheet{
            "qdrtool", QUADERNA_VERSION, FinalComponent(outputs[0]), image.width, image.height, scale, "turn", {}};
        for (int k = 0; k < directions; ++k) {
            const int x = padding + (k % perRow) * (frameWidth + padding);
            const int y = padding + (k / perRow) * (frameHeight + padding);
            if (look.Shaded()) {
                const FrameBox box{left, top, width, height};
                const FaceFrame& faces = shaded.faces[k];
                const Rgb8 ink = look.Look().outlineColour;
                DrawFrame(ShadedColours(faces, *input.object, input.palette, shaded.outlines[k], ink), box, scale,
                          image, x, y);
                if (!look.normals.empty())
                    DrawFrame(NormalColours(faces, shaded.outlines[k]), box, scale, normals, x, y);
                if (!look.depth.empty()) DrawDepths(DepthSteps(faces), faces.geometry.width, box, scale, depths, x, y);
            } else {
                DrawRgba(classic[k], PixelBox{left, top, width, height}, scale, input.palette, image, x, y);
            }
            SheetFrame frame;
            frame.filename = std::to_string(k);
            frame.frame = {x, y, frameWidth, frameHeight};
            frame.trimmed = crop;
            frame.spriteSourceSize = {left * scale, top * scale, frameWidth, frameHeight};
            frame.sourceWidth = sourceWidth * scale;
            frame.sourceHeight = sourceHeight * scale;
            frame.angle = angles[k];
            frame.pivot = {(pivotX - left) * scale, (pivotY - top) * scale};
            sheet.frames.push_back(frame);
        }
        // Shaded sheets are large: they are compressed for speed.
        const PngCompression compression = look.Shaded() ? PngCompression::Fast : PngCompression::Small;
        std::vector<uint8_t> png;
        std::string message;
        if (!EncodeRgbaPng(image, png, message, compression)) throw InputError(outputs[0], message);
        const std::string text = SheetJson(sheet);
        const std::string frameFacts = std::to_string(directions) + (directions == 1 ? " frame of " : " frames of ") +
                                       std::to_string(frameWidth) + " x " + std::to_string(frameHeight);
        const std::string pivotFacts = look.Shaded() ? ", pivot " + std::to_string(sheet.frames[0].pivot.x) + ", " +
                                                           std::to_string(sheet.frames[0].pivot.y)
                                                     : "";
        VerbResult result;
        result.guarded = {in};
        result.files.push_back(
            {{outputs[0], std::move(png)},
             frameFacts + " in " + std::to_string(image.width) + " x " + std::to_string(image.height) + pivotFacts});
        result.files.push_back(
            {{outputs[1], std::vector<uint8_t>(text.begin(), text.end())}, frameFacts + ", Aseprite's array layout"});
        size_t next = 2;
        if (!look.normals.empty()) {
            std::vector<uint8_t> bytes;
            if (!EncodeRgbaPng(normals, bytes, message, compression)) throw InputError(outputs[next], message);
            result.files.push_back({{outputs[next++], std::move(bytes)}, "the normal map of the " + frameFacts});
        }
        if (!look.depth.empty()) {
            std::vector<uint8_t> bytes;
            if (!EncodeGrey16Png(depths, bytes, message, compression)) throw InputError(outputs[next], message);
            result.files.push_back({{outputs[next], std::move(bytes)}, "the 16-bit depths of the " + frameFacts});
        }
        return result;
    }

private:
    // The sizes of the sheet of an object of this base before any crop, the
    // largest it can be: a frame unscaled, as it is rendered, and the sheet.
    struct Layout {
        uint64_t frameWidth = 0, frameHeight = 0;
        uint64_t width = 0, height = 0;
    };
    Layout UncroppedLayout(int baseX, int baseY) const {
        Layout layout;
        if (look.Shaded()) {
            const FrameGeometry g = ShadedFramesGeometry(baseX, baseY, look.Look());
            layout.frameWidth = static_cast<uint64_t>(g.width);
            layout.frameHeight = static_cast<uint64_t>(g.height);
        } else {
            layout.frameWidth = SPRITE_WIDTH;
            layout.frameHeight = SPRITE_HEIGHT;
        }
        const uint64_t perRow = static_cast<uint64_t>(columns == 0 ? directions : columns);
        const uint64_t rows = (static_cast<uint64_t>(directions) + perRow - 1) / perRow;
        const uint64_t gap = static_cast<uint64_t>(padding);
        layout.width = gap + perRow * (layout.frameWidth * static_cast<uint64_t>(scale) + gap);
        layout.height = gap + rows * (layout.frameHeight * static_cast<uint64_t>(scale) + gap);
        return layout;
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
