// render_verb.cpp -- qdrtool render: one frame as a PNG sprite, shaded or the
// preview's own, with the shaded frame's normal and depth maps and shadow.
#include <string>
#include <vector>

#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/sprite_outputs.h"
#include "qdrtool/style_options.h"
#include "qdrtool/verbs.h"

namespace {

// Draws one object at one angle into a PNG, along with any maps the style options ask for. Prepare
// checks those options, OutputPaths settles the names, and Run reads the object, has MakeSheetOf
// draw a request of a single view and hands the bytes back in a VerbResult. Run and MemoryEstimate
// both go through Request, so an option set there counts in the estimate as well as in the
// drawing.
class RenderJob : public VerbJob {
public:
    double angle = 45;
    bool indexed = false;
    StyleOptions look;

    void Prepare() override { look.Check(); }

    std::vector<std::string> Extensions() const override { return SpriteExtensions(*this, look); }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            return VerbJob::OutputPaths(input, target);
        }
        return SpriteOutputPaths({target.path}, look, "render", "");
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const SheetRequest request = Request(&input);
        // The 1 here and in AddMapFiles below must agree: outputs[0] is the sprite, so the maps
        // start at outputs[1].
        SpriteSheet sheet = MakeSheetOf(request, in, outputs, 1);
        const std::string size = std::to_string(sheet.layout.width) + " x " + std::to_string(sheet.layout.height);
        // The pivot is known in unscaled pixels of the whole frame, so the crop is taken off
        // before scaling. With pivotX 40, box.left 10 and scale 3 it lies at (40 - 10) * 3 = 90 in
        // the written PNG.
        const std::string pivot = look.Shaded()
                                      ? ", pivot " + std::to_string((sheet.size.pivotX - sheet.box.left) * look.scale) +
                                            ", " + std::to_string((sheet.size.pivotY - sheet.box.top) * look.scale)
                                      : "";
        // The classic style turns in whole degrees: say which one was drawn.
        const std::string drawn = !look.Shaded() && ClassicAngle(angle) != angle
                                      ? ", drawn at " + std::to_string(ClassicAngle(angle)) + " degrees"
                                      : "";
        VerbResult result;
        result.guarded = {in};
        // The colours are moved out of the sheet here, so nothing after this line may count on
        // sheet.colours.
        result.files.push_back({{outputs[0], std::move(sheet.colours)},
                                "1 frame of " + size + pivot + drawn + (indexed ? ", 8-bit palette" : "")});
        AddMapFiles(sheet, outputs, 1, "1 frame of " + size, result);
        return result;
    }

    uint64_t MemoryEstimate(const std::string& in) const override { return SpriteMemoryEstimate(in, Request(nullptr)); }

private:
    // The request for the frame of input (nullptr: of no object, for an estimate).
    SheetRequest Request(const InputObject* input) const {
        SheetRequest request = SpriteRequest(input, {angle}, look);
        request.indexed = indexed;
        request.what = "frame";
        return request;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    // The options are bound to fields of the job. It lives on the heap, so those fields stay where
    // they are when the unique_ptr is returned.
    auto job = std::make_unique<RenderJob>();
    AddAngleOption(app, "--angle", "A", job->angle,
                   "the direction seen from (the classic style takes the nearest whole degree)");
    DeclareScaleAndCrop(app, job->look);
    AddFlagOption(app, "--indexed", job->indexed,
                  "an 8-bit palette PNG with index 0 transparent: classic, colour k of the object is index 46 + k, as "
                  "in the editor; shaded, the frame's shades by colour number, each colour's light to dark");
    DeclareStyleOptions(app, job->look);
    return job;
}

}  // namespace

const Verb RENDER_VERB = {
    .name = "render",
    .summary = "one frame of the object turned as a PNG sprite",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".png"},
    .description =
        "Writes one frame of the object at angle A as a PNG sprite with a\n"
        "transparent background. Shaded (the default): exact cubes seen from\n"
        "30 degrees up, the top in the palette colour, the sides darker, in the\n"
        "frame that holds the object at every angle. Classic: the pixels the\n"
        "editor's F3 preview shows, in the 71 x 81 preview box. A frame of more\n"
        "than 64 megapixels (64,000,000 pixels) is refused.\n",
    .watch = {.flag = "--render", .help = "one PNG sprite an object", .place = 2},
    .declare = Declare,
};
