// sheet_verb.cpp -- qdrtool sheet: the object turning, one frame a direction,
// on a uniform grid, with its Aseprite-style JSON and the engine files asked
// for.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/sprite_sheet_json.h"
#include "objfile/host_path.h"
#include "qdrtool/animation_option.h"
#include "qdrtool/command_line.h"
#include "qdrtool/engine_outputs.h"
#include "qdrtool/object_input.h"
#include "qdrtool/sprite_outputs.h"
#include "qdrtool/standard_streams.h"
#include "qdrtool/style_options.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

// The PNG's name with its ".png" replaced by ".json" (or ".json" added).
std::string DefaultJsonPath(const std::string& png) {
    const std::string name = FinalComponent(png);
    // Only the last component is measured, and it must be longer than the extension: Turn.PNG
    // gives Turn.json, but a file named just .png gives .png.json.
    if (name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png")
        return png.substr(0, png.size() - 4) + ".json";
    return png + ".json";
}

// "1 frame" or "N frames", and the like.
std::string Counted(size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Makes a sheet either of one object turning (Run) or of animations whose frames are separate
// object files (RunJoined); both end in Sheet. Prepare or TakeAnimations must have filled
// animations before OwnInputs, RunJoined or MemoryEstimate reads it.
class SheetJob : public VerbJob, public AnimationJob {
public:
    int directions = 8;
    double start = 0;
    int columns = 0;  // 0: as many as there are directions
    int padding = 0;
    bool indexed = false;
    std::string json;
    std::vector<std::string> animationValues;
    int frameMs = 100;
    StyleOptions look;
    EngineOptions engine;

    void Prepare() override {
        if (!animationValues.empty() && columns != 0)
            throw UsageError("--columns does not go with --animation: a sheet of animations has a column a frame");
        // The option itself allows up to 360, since N is known only once all options are parsed.
        // With 8 directions, 9 columns are refused here with the range 1..8.
        if (columns > directions)
            throw UsageError(OutOfRangeMessage("--columns", 1, directions, std::to_string(columns)));
        look.Check();
        engine.Check();
        animations = ParseAnimations(animationValues, frameMs);
    }

    void TakeAnimations(const std::vector<std::string>& values) override {
        // Both lists are set together: JoinsInputs looks at the values, while OwnInputs and
        // RunJoined use the parsed animations.
        animationValues = values;
        animations = ParseAnimations(animationValues, frameMs);
    }

    bool JoinsInputs() const override { return !animationValues.empty(); }
    const char* NoPlainInputs() const override { return "--animation names every frame: give no IN besides"; }

    std::vector<std::string> OwnInputs() const override {
        // The frames are listed animation by animation, and a file used twice appears twice.
        std::vector<std::string> inputs;
        for (const AnimationSpec& animation : animations)
            inputs.insert(inputs.end(), animation.frames.begin(), animation.frames.end());
        return inputs;
    }

    std::vector<std::string> Extensions() const override { return SpriteExtensions(*this, look); }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            // In a folder each input gets its own names, so an option that names one file has no
            // place there.
            if (!json.empty()) throw UsageError("--json names one file: leave it out when -o names a folder");
            if (engine.Any())
                throw UsageError("--godot and --tiled name one file: leave them out when -o names a folder");
            return VerbJob::OutputPaths(input, target);
        }
        // DefaultJsonPath would turn "-" into a file called "-.json", so the JSON must be named by
        // the user.
        if (IsStandardStream(target.path) && json.empty())
            throw UsageError("-o - writes the PNG to standard output: give the JSON a file with --json FILE");
        // Sheet depends on the order of these paths: the PNG, the JSON, the maps, then the engine
        // files.
        return SpriteOutputPaths({target.path, json.empty() ? DefaultJsonPath(target.path) : json}, look, "sheet",
                                 "the JSON would replace the sheet's PNG: give --json another name",
                                 engine.EnginePaths());
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const SheetRequest request = Request(&input);
        VerbResult result = Sheet(request, in, outputs, Counted(request.views.size(), "frame of ", "frames of "));
        result.guarded = {in};
        return result;
    }

    VerbResult RunJoined(const std::vector<std::string>& inputs,
                         const std::vector<std::string>& outputs) const override {
        if (animations.empty()) return Run(inputs.front(), outputs);
        // Every frame is read before anything is drawn, so a frame that is no
        // object refuses the sheet before a file is written.
        std::vector<InputObject> objects;
        // The objects go into one flat list, animation by animation; the index first + f below
        // depends on this order.
        for (const AnimationSpec& animation : animations)
            for (const std::string& frame : animation.frames) {
                try {
                    objects.push_back(ReadInputObject(frame));
                } catch (const InputError& error) {
                    // The file of the first error is kept, and the message gains the animation's
                    // name, so the user can tell which --animation value to look at.
                    throw InputError(error.file, "a frame of the animation " + animation.name + ": " + error.what());
                }
            }
        // One row an animation and direction, one column a frame.
        SheetRequest request = Request(nullptr);
        // Request supplies the options, but its views are those of a turning object. They are
        // dropped, and views, cells and roles are then filled in step, one of each a frame.
        request.views.clear();
        size_t most = 0, first = 0;
        for (size_t a = 0; a < animations.size(); ++a) {
            const AnimationSpec& animation = animations[a];
            most = std::max(most, animation.frames.size());
            for (int d = 0; d < directions; ++d)
                for (size_t f = 0; f < animation.frames.size(); ++f) {
                    const InputObject& object = objects[first + f];
                    // The view points into objects rather than copying from it. The list is
                    // therefore complete before the first view is made, since a later push_back
                    // could move its elements, and it must live until Sheet returns.
                    request.views.push_back({object.object.get(), &object.palette, Angle(d)});
                    // Each animation takes a block of as many rows as there are directions: with 8
                    // of them, direction 3 of the second animation (a = 1) is row 1 * 8 + 3 = 11.
                    // A shorter animation leaves the end of its rows without frames.
                    request.cells.push_back({static_cast<int>(a) * directions + d, static_cast<int>(f)});
                    request.roles.push_back({animation.name, d, static_cast<int>(f), animation.durationMs});
                }
            // first is where the next animation begins in objects. With animations of 4 and 6
            // frames it goes from 0 to 4, so frame 2 of the second is objects[6].
            first += animation.frames.size();
        }
        // The text ends in "of " because Sheet adds the frame's size to it: "2 animations in 8
        // directions, up to 6 frames of 64 x 64".
        const std::string frames = Counted(animations.size(), "animation", "animations") + " in " +
                                   Counted(static_cast<size_t>(directions), "direction", "directions") + ", up to " +
                                   Counted(most, "frame of ", "frames of ");
        VerbResult result = Sheet(request, inputs.front(), outputs, frames);
        // Every frame's file is guarded, not just the first one that Sheet was given.
        result.guarded = inputs;
        return result;
    }

    uint64_t MemoryEstimate(const std::string& in) const override {
        SheetRequest request = Request(nullptr);
        if (!animations.empty()) {
            size_t views = 0;
            for (const AnimationSpec& animation : animations)
                views += animation.frames.size() * static_cast<size_t>(directions);
            // The estimate needs only the number of views, so empty ones stand in for objects not
            // yet read. Animations of 4 and 6 frames in 8 directions make 80.
            request.views.assign(views, SpriteView{});
        }
        return SpriteMemoryEstimate(in, request);
    }

private:
    std::vector<AnimationSpec> animations;  // found by Prepare

    // The angle of direction d: A + d * 360 / N, in degrees below 360.
    double Angle(int d) const {
        // 360.0 keeps the division in floating point, so 7 directions are 51.43 degrees apart and
        // not 51. The added part stays below 360, so for a start below 360 one subtraction is
        // enough: start 300 with d = 2 of 8 gives 390, which becomes 30.
        const double angle = start + 360.0 * d / directions;
        return angle >= 360 ? angle - 360 : angle;
    }

    // The request for the sheet of input turning (nullptr: of no object, for
    // an estimate, or for the views an animation puts in their place).
    SheetRequest Request(const InputObject* input) const {
        std::vector<double> angles;
        for (int d = 0; d < directions; ++d) angles.push_back(Angle(d));
        SheetRequest request = SpriteRequest(input, angles, look);
        // The default is worked out here and not stored in the field, where 0 still tells Prepare
        // that --columns was not given.
        request.columns = columns == 0 ? directions : columns;
        request.padding = padding;
        request.indexed = indexed;
        // Shaded sheets are large: they are compressed for speed.
        request.compression = look.Shaded() ? PngCompression::Fast : PngCompression::Small;
        return request;
    }

    // The sheet's files and their result lines; `frames` says what the
    // frames are ("8 frames of "), and the frame's size follows it.
    VerbResult Sheet(const SheetRequest& request, const std::string& in, const std::vector<std::string>& outputs,
                     std::string frames) const {
        // The 2 counts the PNG and the JSON, which come before the maps in outputs; AddMapFiles
        // below must be given the same number.
        SpriteSheet sheet = MakeSheetOf(request, in, outputs, 2);
        SheetDescription description = DescribeSheet(sheet, request);
        description.app = "qdrtool";
        description.version = QUADERNA_VERSION;
        // The JSON names the PNG without its folder: out/HOUSE.png is recorded as HOUSE.png.
        description.image = FinalComponent(outputs[0]);
        description.tagName = "turn";
        const std::string text = SheetJson(description);
        // The first frame speaks for all, since they share one size and pivot. There must be at
        // least one view, which --directions ensures for a turning object by starting at 1.
        const SheetFrame& first = description.frames[0];
        frames += std::to_string(first.frame.w) + " x " + std::to_string(first.frame.h);
        const std::string pivot =
            look.Shaded() ? ", pivot " + std::to_string(first.pivot.x) + ", " + std::to_string(first.pivot.y) : "";
        // Only RunJoined fills roles, so they tell an animation sheet from a turning one.
        const bool animated = !request.roles.empty();
        VerbResult result;
        result.files.push_back({{outputs[0], std::move(sheet.colours)},
                                frames + (animated ? ", in " : " in ") + std::to_string(sheet.layout.width) + " x " +
                                    std::to_string(sheet.layout.height) + pivot + (indexed ? ", 8-bit palette" : "")});
        result.files.push_back(
            {{outputs[1], std::vector<uint8_t>(text.begin(), text.end())}, frames + ", Aseprite's array layout"});
        AddMapFiles(sheet, outputs, 2, (animated ? "" : "the ") + frames, result);
        // The engine files follow the maps.
        const size_t firstEngine = 2 + look.MapPaths(outputs[0]).size();
        AddEngineFiles(engine, EngineFramesOfSheet(description, outputs[0]), outputs, firstEngine, result);
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<SheetJob>();
    AddWholeNumberOption(app, "--directions", "N", job->directions, 1, 360, "how many directions");
    AddAngleOption(app, "--start", "A", job->start, "the first direction's angle");
    // The field keeps 0 when the option is left out, a value outside the range the user may give;
    // the help shows "N: one row" for it.
    AddWholeNumberOption(app, "--columns", "C", job->columns, 1, 360, "frames a row, at most N", "N: one row");
    DeclareScaleAndCrop(app, job->look);
    AddWholeNumberOption(app, "--padding", "P", job->padding, 0, 16,
                         "transparent pixels between the frames and around the sheet");
    AddFlagOption(app, "--indexed", job->indexed,
                  "an 8-bit palette PNG with index 0 transparent, one palette for all frames: classic, colour k of "
                  "the object is index 46 + k, as in the editor; shaded, the sheet's shades by colour number, each "
                  "colour's light to dark");
    DeclareStyleOptions(app, job->look);
    AddTextOption(app, "--json", "FILE", job->json, "the JSON to write (default: the PNG's name with .json)");
    DeclareEngineOptions(app, job->engine);
    AddRepeatedTextOption(app, "--animation", "NAME=FRAMES", job->animationValues,
                          "an animation instead of IN: its frames a folder of objects, a quoted glob or a list "
                          "A,B,C, in natural name order; @MS its frame duration");
    AddWholeNumberOption(app, "--frame-ms", "MS", job->frameMs, MIN_FRAME_MS, MAX_FRAME_MS,
                         "the frame duration of the animations without @MS, in milliseconds");
    return job;
}

}  // namespace

// The extensions stand in the order of outputs, the PNG before the JSON, as Sheet expects them.
const Verb SHEET_VERB = {
    .name = "sheet",
    .summary = "the object turning, or animations: a sprite sheet and its JSON",
    .input = "IN.3MP",
    .output = "SHEET",
    .extensions = {".png", ".json"},
    .description =
        "Writes a sprite sheet of the object turning: N frames at the angles\n"
        "A + k * 360 / N (exact in the shaded style, the nearest whole degree in\n"
        "the classic one), frame k at column k mod C and row k div C of a uniform\n"
        "grid, P pixels apart, and its description in the JSON layout of\n"
        "Aseprite's array export: frames named by their index, each with the\n"
        "pixel of its pivot, the turning axis on the ground. All frames have one\n"
        "size, and the pivot lies on the same pixel in each. In a folder of\n"
        "outputs, IN's stem names both: HOUSE.3MP makes HOUSE.png and HOUSE.json.\n"
        "With --animation NAME=FRAMES (again for more) instead of IN: one row an\n"
        "animation and direction, one column a frame, objects of any base\n"
        "aligned on their turning axis, and one frame tag NAME_D an animation and\n"
        "direction. --godot and --tiled also write the frames as a Godot\n"
        "SpriteFrames resource (an AtlasTexture a frame, an animation a tag) and\n"
        "as a Tiled tileset whose offset stands each object on its isometric\n"
        "cell. A sheet of more than 64 megapixels (64,000,000 pixels) is\n"
        "refused.\n",
    .watch = {.flag = "--sheet", .help = "a sprite sheet and its JSON an object (the default)", .place = 1},
    .declare = Declare,
};
