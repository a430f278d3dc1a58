// render_verb.cpp -- qdrtool render: one frame of the preview as a PNG sprite.
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/sprite_frames.h"
#include "qdrtool/verbs.h"

namespace {

class RenderJob : public VerbJob {
public:
    int angle = 45;
    int scale = 1;
    bool crop = false;
    bool indexed = false;

    std::vector<std::string> Extensions() const override { return {".png"}; }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const std::vector<SpriteFrame> frames = RenderSpriteFrames(*input.object, {angle});
        const PixelBox box = crop ? CoveredBox(frames) : PixelBox{};
        std::vector<uint8_t> png;
        std::string message;
        bool encoded = false;
        const int width = box.width * scale;
        const int height = box.height * scale;
        if (indexed) {
            IndexedImage image;
            image.width = width;
            image.height = height;
            image.pixels.resize(static_cast<size_t>(image.width) * image.height);
            image.palette = input.palette;
            DrawIndexed(frames[0], box, scale, image);
            encoded = EncodeIndexedPng(image, png, message);
        } else {
            RgbaImage image;
            image.width = width;
            image.height = height;
            image.pixels.resize(4 * static_cast<size_t>(image.width) * image.height);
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
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<RenderJob>();
    AddWholeNumberOption(app, "--angle", "A", job->angle, 0, 359, "whole degrees");
    AddWholeNumberOption(app, "--scale", "N", job->scale, 1, 16, "each pixel becomes an N x N block");
    AddFlagOption(app, "--crop", job->crop, "trim to the pixels the object covers");
    AddFlagOption(app, "--indexed", job->indexed,
                  "an 8-bit palette PNG: index 0 is transparent, colour k of the object is index 46 + k, as in the "
                  "editor");
    return job;
}

}  // namespace

const Verb RENDER_VERB = {"render",
                          "one frame of the preview as a PNG sprite",
                          "render IN.3MP... -o OUT.png",
                          "Writes one frame of the turning preview as a PNG sprite: the pixels the\n"
                          "editor's F3 preview shows at angle A, in the 71 x 81 preview box, with a\n"
                          "transparent background.\n",
                          true,
                          Declare};
