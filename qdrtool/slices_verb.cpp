// slices_verb.cpp -- qdrtool slices: the object's floors seen from above, one
// slice each from the ground up, for sprite stacking, with their JSON.
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/sprite_sheet_json.h"
#include "model/object_model.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/floor_slices.h"
#include "qdrtool/object_input.h"
#include "qdrtool/standard_streams.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

// The PNG's name with its ".png" replaced by ".json" (or ".json" added).
std::string JsonBeside(const std::string& png) {
    // The test looks at the last path component alone, while the cut is made on the whole path, so
    // the folder is kept: out/walk.PNG gives out/walk.json. Whatever has another ending, or none,
    // gets .json added: walk.img gives walk.img.json.
    const std::string name = FinalComponent(png);
    // More than four characters are asked for, so a file called just .png counts as having no
    // ending and becomes .png.json, not a bare .json.
    if (name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png")
        return png.substr(0, png.size() - 4) + ".json";
    return png + ".json";
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// The fields are filled by the option parser through the references Declare hands out; the methods
// are const and only read them. OutputPaths settles the names, and Run gets them back as a list in
// which index 0 is the PNG and index 1 the JSON.
class SlicesJob : public VerbJob {
public:
    // The option accepts 1 to FLOOR_COUNT, so 0 stays only when it was not given. Grid turns it
    // into a real column count.
    int columns = 0;  // 0: every slice in one row
    int scale = 1;
    int padding = 0;
    bool allFloors = false;
    std::string json;

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) {
            // In a folder the names are made from the input and the verb's extensions, which
            // leaves no place for a name given by hand.
            if (!json.empty()) throw UsageError("--json names one file: leave it out when -o names a folder");
            return VerbJob::OutputPaths(input, target);
        }
        // Without this refusal JsonBeside would turn "-" into "-.json" and leave an oddly named
        // file beside a PNG that went down a pipe.
        if (IsStandardStream(target.path) && json.empty())
            throw UsageError("-o - writes the PNG to standard output: give the JSON a file with --json FILE");
        // A name given with --json is taken as it stands, without an extension being added. The
        // comparison below ignores ASCII case, so Walk.png and walk.PNG count as one file even
        // where the file system would keep them apart.
        const std::string jsonPath = json.empty() ? JsonBeside(target.path) : json;
        // Two files to standard output are refused as such by the run.
        if (!IsStandardStream(jsonPath) &&
            SameIgnoringAsciiCase(HostPathForCreating(jsonPath), HostPathForCreating(target.path)))
            throw InputError(jsonPath, "the JSON would replace the slices' PNG: give --json another name");
        return {target.path, jsonPath};
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const ObjectModel& object = *input.object;
        // This comes before the layout, so every slice has at least one pixel each way.
        if (object.baseX < 1 || object.baseY < 1)
            throw InputError(input.path,
                             "the object has no editable cells (its base is " + Size(object.baseX, object.baseY) + ")");
        // The count fixes both the number of frames and, without --columns, the width of the grid,
        // so the same value goes to the layout and to Grid.
        const int count = SliceCount(object, allFloors);
        const SheetLayout layout = SlicesLayout(object.baseX, object.baseY, count, Grid(count));
        std::vector<uint8_t> png;
        std::string message;
        // Nothing is written to disk here: the PNG and the JSON are built in memory and handed
        // back in the result. A failed encoding therefore throws before either file is in the
        // result.
        if (!EncodeRgbaPng(DrawSlices(object, input.palette, layout), png, message))
            throw InputError(outputs[0], message);
        const std::string text = SheetJson(Describe(layout, FinalComponent(outputs[0])));

        // This text opens the result line of both files. Five slices of a 10 x 8 base at scale 2
        // read "5 slices of 20 x 16".
        const std::string slices = std::to_string(count) + (count == 1 ? " slice of " : " slices of ") +
                                   Size(object.baseX * scale, object.baseY * scale);
        VerbResult result;
        result.guarded = {input.path};
        result.files.push_back({{outputs[0], std::move(png)}, slices + " in " + Size(layout.width, layout.height)});
        result.files.push_back(
            {{outputs[1], std::vector<uint8_t>(text.begin(), text.end())}, slices + ", Aseprite's array layout"});
        // The slices show only the editable cells, so the difference between the two counts is
        // what the picture lacks. With 120 stored and 117 editable cubes the note speaks of 3
        // cubes; with equal counts there is no note.
        const int leftOut = FilledCells(object, CellExtent::Stored) - FilledCells(object, CellExtent::Editable);
        if (leftOut > 0)
            result.notes.push_back(std::to_string(leftOut) + (leftOut == 1 ? " cube" : " cubes") +
                                   " of the stored-only column and row " + (leftOut == 1 ? "was" : "were") +
                                   " left out");
        return result;
    }

    // The image of every floor, once as pixels and once as the PNG, from the
    // base in the file; the largest base when the file cannot tell.
    uint64_t MemoryEstimate(const std::string& in) const override {
        int baseX = MAX_BASE, baseY = MAX_BASE;
        // Both sides go back to the maximum together, even if only one was bad, so a half-read
        // base never makes the estimate too small.
        if (!PeekObjectBase(in, baseX, baseY) || baseX < 1 || baseY < 1) baseX = baseY = MAX_BASE;
        // The object's height is not known from its base alone, so all the floors are assumed, as
        // if --all-floors were given.
        const SheetLayout layout = SlicesLayout(baseX, baseY, FLOOR_COUNT, Grid(FLOOR_COUNT));
        // Four bytes a pixel, counted twice. A 10 x 10 base at scale 1 in one row without padding
        // is 280 x 10 pixels, so 22400 bytes are added. The casts make the product 64 bits wide
        // before the sizes are multiplied.
        return SMALL_JOB_MEMORY + 2 * 4 * static_cast<uint64_t>(layout.width) * static_cast<uint64_t>(layout.height);
    }

private:
    // Run and MemoryEstimate both build their grid here, so the estimate follows the same columns,
    // scale and padding as the drawing.
    SliceGrid Grid(int count) const { return SliceGrid{columns == 0 ? count : columns, scale, padding}; }

    // The slices as the frames of a sheet, each with its height.
    SheetDescription Describe(const SheetLayout& layout, const std::string& image) const {
        SheetDescription description;
        description.app = "qdrtool";
        description.version = QUADERNA_VERSION;
        description.image = image;
        description.width = layout.width;
        description.height = layout.height;
        description.scale = scale;
        description.tagName = "slices";
        for (const PlacedFrame& placed : layout.placed) {
            SheetFrame frame;
            frame.filename = std::to_string(placed.frame);
            // The box is in unscaled pixels and is multiplied here, while placed.x and placed.y go
            // into the frame as they are.
            const int width = placed.box.width * scale, height = placed.box.height * scale;
            frame.frame = {placed.x, placed.y, width, height};
            // An offset of zero and a source size equal to the frame's say that nothing was
            // trimmed off the slice.
            frame.spriteSourceSize = {0, 0, width, height};
            frame.sourceWidth = width;
            frame.sourceHeight = height;
            // The index serves as name and height alike: slice 3 is called "3" and has height 3.
            frame.height = static_cast<int>(placed.frame);
            description.frames.push_back(frame);
        }
        return description;
    }
};

// The options keep references to the job's fields, so the job must stay at its address until
// parsing is over. It lives on the heap, and moving the unique_ptr does not move it.
std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<SlicesJob>();
    AddWholeNumberOption(app, "--scale", "N", job->scale, 1, 16, "each pixel becomes an N x N block");
    AddWholeNumberOption(app, "--columns", "C", job->columns, 1, FLOOR_COUNT, "slices a row", "all in one row");
    AddWholeNumberOption(app, "--padding", "P", job->padding, 0, 16,
                         "transparent pixels between the slices and around them");
    AddFlagOption(app, "--all-floors", job->allFloors,
                  "a slice for each of the 28 floors, the empty ones above the object too");
    AddTextOption(app, "--json", "FILE", job->json, "the JSON to write (default: the PNG's name with .json)");
    return job;
}

}  // namespace

// The order of the extensions matters: Run takes the first output as the PNG and the second as the
// JSON.
const Verb SLICES_VERB = {
    .name = "slices",
    .summary = "sprite-stacking slices: the floors seen from above, and their JSON",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".png", ".json"},
    .description =
        "Writes the object's floors seen from straight above, one slice each, for\n"
        "sprite stacking: slice k shows height k, from the ground up, baseX x baseY\n"
        "pixels as the floor view shows the base (x to the right, y down), each\n"
        "cell in its colour and transparent where it is empty; --scale makes each\n"
        "pixel an N x N block. Slice k lies at column k mod C and row k div C of a\n"
        "uniform grid, P pixels apart. A game draws them bottom up, each one pixel\n"
        "(or N) above the one before. The empty floors above the object are left\n"
        "out, so the slices are as many as the object is high (one for an empty\n"
        "object); --all-floors keeps all 28. The JSON is in the layout of\n"
        "Aseprite's array export: slices named by their index, each with its\n"
        "height, and one frame tag slices over all of them.\n",
    .watch = {.flag = "--slices", .help = "sprite-stacking slices and their JSON an object", .place = 5},
    .declare = Declare,
};
