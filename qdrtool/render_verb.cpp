// render_verb.cpp -- qdrtool render: one frame as a PNG sprite, shaded or the
// preview's own, with the shaded frame's normal and depth maps.
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/png_image.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/image_limit.h"
#include "qdrtool/object_input.h"
#include "qdrtool/shaded_frames.h"
#include "qdrtool/sprite_frames.h"
#include "qdrtool/style_options.h"
#include "qdrtool/verbs.h"

namespace {

// A transparent RGBA image of width x height, already checked against the
// size limit.
RgbaImage TransparentImage(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(4 * static_cast<size_t>(width) * height);
    return image;
}

class RenderJob : public VerbJob {
public:
    int angle = 45;
    int scale = 1;
    bool crop = false;
    bool indexed = false;
    StyleOptions look;

    void Prepare() override { look.Check(); }

    std::vector<std::string> Extensions() const override { return {".png"}; }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            if (!look.normals.empty() || !look.depth.empty())
                throw UsageError("--normals and --depth name one file: leave them out when -o names a folder");
            return VerbJob::OutputPaths(input, target);
        }
        std::vector<std::string> paths = {target.path};
        if (!look.normals.empty()) paths.push_back(look.normals);
        if (!look.depth.empty()) paths.push_back(look.depth);
        for (size_t a = 1; a < paths.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                if (SameIgnoringAsciiCase(HostPathForCreating(paths[a]), HostPathForCreating(paths[b])))
                    throw InputError(paths[a], "two of the render's files would have this name: give each its own");
        return paths;
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        return look.Shaded() ? Shaded(in, input, outputs) : Classic(in, input, outputs);
    }

    // A classic frame is never larger than 71 x 81 pixels at scale 16: the default.
    uint64_t MemoryEstimate(const std::string& input) const override {
        int baseX = 0, baseY = 0;
        if (!look.Shaded() || !PeekObjectBase(input, baseX, baseY)) return SMALL_JOB_MEMORY;
        const FrameGeometry g = ShadedFramesGeometry(baseX, baseY, look.Look());
        const uint64_t frame = static_cast<uint64_t>(g.width) * static_cast<uint64_t>(g.height);
        const uint64_t pixels = frame * static_cast<uint64_t>(scale) * static_cast<uint64_t>(scale);
        if (!crop && pixels > IMAGE_PIXEL_LIMIT) return SMALL_JOB_MEMORY;  // refused before it is drawn
        // The frame's faces, outline and colours, and its normals and depths
        // when asked for, before they are scaled into their images.
        const uint64_t frameBytes =
            4 + (look.outline ? 1 : 0) + 4 + (look.normals.empty() ? 0 : 4) + (look.depth.empty() ? 0 : 2);
        return SMALL_JOB_MEMORY + frame * frameBytes + ImagesMemory(pixels, !look.normals.empty(), !look.depth.empty());
    }

private:
    VerbResult Classic(const std::string& in, const InputObject& input, const std::vector<std::string>& outputs) const {
        const std::vector<SpriteFrame> frames = RenderSpriteFrames(*input.object, {angle});
        const PixelBox box = crop ? CoveredBox(frames) : PixelBox{};
        std::vector<uint8_t> png;
        std::string message;
        bool encoded = false;
        const int width = box.width * scale;
        const int height = box.height * scale;
        CheckImageSize(width, height, outputs[0], "frame");
        if (indexed) {
            IndexedImage image;
            image.width = width;
            image.height = height;
            image.pixels.resize(static_cast<size_t>(image.width) * image.height);
            image.palette = input.palette;
            DrawIndexed(frames[0], box, scale, image);
            encoded = EncodeIndexedPng(image, png, message);
        } else {
            RgbaImage image = TransparentImage(width, height);
            DrawRgba(frames[0], box, scale, input.palette, image, 0, 0);
            encoded = EncodeRgbaPng(image, png, message);
        }
        if (!encoded) throw InputError(outputs[0], message);
        VerbResult result;
        result.guarded = {in};
        result.files.push_back({{outputs[0], std::move(png)},
                                "1 frame of " + std::to_string(width) + " x " + std::to_string(height) +
                                    (indexed ? ", 8-bit palette" : "")});
        return result;
    }

    VerbResult Shaded(const std::string& in, const InputObject& input, const std::vector<std::string>& outputs) const {
        const ShadedStyle style = look.Look();
        if (!crop) {
            // Uncropped, the frame's size is known before it is drawn.
            const FrameGeometry g = ShadedFramesGeometry(input.object->baseX, input.object->baseY, style);
            CheckImageSize(static_cast<uint64_t>(g.width) * scale, static_cast<uint64_t>(g.height) * scale, outputs[0],
                           "frame");
        }
        const ShadedFrames frames = RenderShadedFrames(*input.object, {angle}, style);
        const FrameBox box = crop ? CoveredBox(frames) : WholeFrame(frames);
        const FaceFrame& faces = frames.faces[0];
        const RgbaFrame colours =
            ShadedColours(faces, *input.object, input.palette, frames.outlines[0], style.outlineColour);
        const int width = box.width * scale;
        const int height = box.height * scale;
        CheckImageSize(width, height, outputs[0], "frame");
        std::vector<uint8_t> png;
        std::string message;
        bool encoded = false;
        if (indexed) {
            IndexedImage image;
            if (!IndexFrame(colours, box, scale, image))
                throw InputError(in, "the frame shows more than 255 colours, too many for --indexed");
            encoded = EncodeIndexedPng(image, png, message);
        } else {
            RgbaImage image = TransparentImage(width, height);
            DrawFrame(colours, box, scale, image, 0, 0);
            encoded = EncodeRgbaPng(image, png, message);
        }
        if (!encoded) throw InputError(outputs[0], message);
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        VerbResult result;
        result.guarded = {in};
        result.files.push_back(
            {{outputs[0], std::move(png)},
             "1 frame of " + size + ", pivot " + std::to_string((frames.geometry.pivotX - box.left) * scale) + ", " +
                 std::to_string((frames.geometry.pivotY - box.top) * scale) + (indexed ? ", 8-bit palette" : "")});
        size_t next = 1;
        if (!look.normals.empty()) {
            RgbaImage image = TransparentImage(width, height);
            DrawFrame(NormalColours(faces, frames.outlines[0]), box, scale, image, 0, 0);
            std::vector<uint8_t> bytes;
            if (!EncodeRgbaPng(image, bytes, message)) throw InputError(outputs[next], message);
            result.files.push_back({{outputs[next++], std::move(bytes)}, "the normal map of 1 frame of " + size});
        }
        if (!look.depth.empty()) {
            Grey16Image image;
            image.width = width;
            image.height = height;
            image.pixels.resize(static_cast<size_t>(image.width) * image.height);
            DrawDepths(DepthSteps(faces), faces.geometry.width, box, scale, image, 0, 0);
            std::vector<uint8_t> bytes;
            if (!EncodeGrey16Png(image, bytes, message)) throw InputError(outputs[next], message);
            result.files.push_back({{outputs[next], std::move(bytes)}, "the 16-bit depths of 1 frame of " + size});
        }
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<RenderJob>();
    AddWholeNumberOption(app, "--angle", "A", job->angle, 0, 359, "whole degrees");
    AddWholeNumberOption(app, "--scale", "N", job->scale, 1, 16, "each pixel becomes an N x N block");
    AddFlagOption(app, "--crop", job->crop, "trim to the pixels the object covers");
    AddFlagOption(app, "--indexed", job->indexed,
                  "an 8-bit palette PNG with index 0 transparent: classic, colour k of the object is index 46 + k, as "
                  "in the editor; shaded, the frame's shades in the order they first show, row by row");
    DeclareStyleOptions(app, job->look);
    return job;
}

}  // namespace

const Verb RENDER_VERB = {"render",
                          "one frame of the object turned as a PNG sprite",
                          "render IN.3MP... -o OUT.png",
                          "Writes one frame of the object at angle A as a PNG sprite with a\n"
                          "transparent background. Shaded (the default): exact cubes seen from\n"
                          "30 degrees up, the top in the palette colour, the sides darker, in the\n"
                          "frame that holds the object at every angle. Classic: the pixels the\n"
                          "editor's F3 preview shows, in the 71 x 81 preview box. A frame of more\n"
                          "than 64 megapixels (64,000,000 pixels) is refused.\n",
                          true,
                          Declare};
