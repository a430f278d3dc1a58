// render_verb.cpp -- qdrtool render: one frame of the preview as a PNG sprite.
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/output_files.h"
#include "qdrtool/sprite_frames.h"
#include "qdrtool/verbs.h"

namespace {

const char* const USAGE =
    "usage: qdrtool render IN.3MP -o OUT.png [--angle A] [--scale N] [--crop] [--indexed]\n"
    "\n"
    "Writes one frame of the turning preview as a PNG sprite: the pixels the\n"
    "editor's F3 preview shows at angle A, in the 71 x 81 preview box, with a\n"
    "transparent background.\n"
    "\n"
    "  -o OUT.png     the PNG file to write (replaced safely)\n"
    "  --angle A      whole degrees 0..359 (default 45)\n"
    "  --scale N      each pixel becomes an N x N block, 1..16 (default 1)\n"
    "  --crop         trim to the pixels the object covers\n"
    "  --indexed      an 8-bit palette PNG: index 0 is transparent, colour k of\n"
    "                 the object is index 46 + k, as in the editor\n";

int Render(const std::vector<std::string>& args) {
    const VerbArguments arguments = ParseVerbArguments(args, {{"--angle", "--scale"}, {"--crop", "--indexed"}});
    const std::string& in = arguments.inputs[0];
    const int angle = WholeNumberIn(arguments.Value("--angle", "45"), 0, 359, in, "the angle");
    const int scale = WholeNumberIn(arguments.Value("--scale", "1"), 1, 16, in, "the scale");
    const InputObject input = ReadInputObject(in);

    const std::vector<SpriteFrame> frames = RenderSpriteFrames(*input.object, {angle});
    const PixelBox box = arguments.Has("--crop") ? CoveredBox(frames) : PixelBox{};
    std::vector<uint8_t> png;
    std::string message;
    bool encoded = false;
    if (arguments.Has("--indexed")) {
        IndexedImage image;
        image.width = box.width * scale;
        image.height = box.height * scale;
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        image.palette = input.palette;
        DrawIndexed(frames[0], box, scale, image);
        encoded = EncodeIndexedPng(image, png, message);
    } else {
        RgbaImage image;
        image.width = box.width * scale;
        image.height = box.height * scale;
        image.pixels.resize(4 * static_cast<size_t>(image.width) * image.height);
        DrawRgba(frames[0], box, scale, input.palette, image, 0, 0);
        encoded = EncodeRgbaPng(image, png, message);
    }
    if (!encoded) throw InputError(arguments.output, message);
    WriteOutputFiles({{arguments.output, png}}, {in});
    return EXIT_DONE;
}

}  // namespace

const Verb RENDER_VERB = {"render", "one frame of the preview as a PNG sprite", USAGE, Render};
