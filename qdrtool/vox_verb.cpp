// vox_verb.cpp -- qdrtool vox: an object as a MagicaVoxel .vox model, or
// objects as the frames of one animated model.
#include <algorithm>
#include <string>
#include <vector>

#include "formats/vox_format.h"
#include "model/object_model.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/verbs.h"
#include "qdrtool/vox_axes.h"
#include "qdrtool/vox_import.h"

namespace {

// The model of an object's editable cells; the cubes of the stored-only
// column and row are left out and counted in leftOut.
VoxModel ModelOf(const InputObject& input, int& leftOut) {
    // ModelOf leaves `input` untouched and reports the left-out cubes through `leftOut`. Run calls
    // it once, and RunJoined once for each frame, so both ways give an object the same voxels and
    // palette.
    const ObjectModel& object = *input.object;
    // A base below 1 in either direction leaves the loops below without a cell to visit and the
    // model without an extent, so it is refused by name before anything is built.
    if (object.baseX < 1 || object.baseY < 1)
        throw InputError(input.path, "the object has no editable cells (its base is " + std::to_string(object.baseX) +
                                         " x " + std::to_string(object.baseY) + ")");
    // Import turns voxels back into cells with the same VoxAxes, so a change of axes belongs there
    // and not in this loop. With baseY 16, cell y 0 on floor 27 becomes vox y 15, z 0.
    const VoxAxes axes{object.baseX, object.baseY};
    VoxModel model;
    model.sizeX = object.baseX;
    model.sizeY = object.baseY;
    // The height is the full floor count even when the upper floors are empty, so the ground floor
    // stays at z = 0 and frames of one animation differ only in their base.
    model.sizeZ = FLOOR_COUNT;
    for (int x = 0; x < object.baseX; ++x)
        for (int y = 0; y < object.baseY; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                // Only the low byte of the cell counts, which makes the cast to uint8_t below
                // lossless. A value of 0 is an empty cell and makes no voxel.
                const int value = object.cells[x][y][floor] & 0xFF;
                if (value != 0) model.voxels.push_back(axes.ToVox(x, y, floor, static_cast<uint8_t>(value)));
            }
    // The loops above stop at the base, so they never see the stored-only cells. The count is the
    // difference of two totals: 120 filled stored cells against 117 editable ones gives 3.
    leftOut = static_cast<int>(FilledCells(object, CellExtent::Stored) - FilledCells(object, CellExtent::Editable));
    // Index i shows as the editor shows a cell of value i.
    for (int i = 1; i <= 255; ++i) model.palette[i] = input.palette[CellColourEntry(i)];
    return model;
}

std::string LeftOutNote(int leftOut) {
    return std::to_string(leftOut) + (leftOut == 1 ? " cube of the stored-only column and row was left out"
                                                   : " cubes of the stored-only column and row were left out");
}

std::string Size(int x, int y, int z) {
    return std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z);
}

// One job serves both forms of the verb: by default each input makes its own model in Run, and
// with `frames` set the inputs go together through RunJoined. Both only read the job, as several
// threads may call Run at once.
class VoxJob : public VerbJob {
public:
    bool frames = false;

    bool JoinsInputs() const override { return frames; }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        // A joined run makes a single file, so naming outputs after their inputs in a folder has
        // no meaning here. Without --frames a folder is fine and the base class does the naming.
        if (frames && target.folder)
            throw UsageError("--frames makes one .vox of all the objects: -o must name a file");
        return VerbJob::OutputPaths(input, target);
    }
    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        // With the flag set even a lone input goes the joined way, so it becomes an animation of
        // one frame rather than a plain model.
        if (frames) return RunJoined({in}, outputs);
        const InputObject input = ReadInputObject(in);
        int leftOut = 0;
        const VoxModel model = ModelOf(input, leftOut);
        VerbResult result;
        // Guarding the object just read keeps an -o that points at the same file from overwriting
        // it.
        result.guarded = {input.path};
        result.files.push_back({{outputs[0], EncodeVox(model)},
                                Size(model.sizeX, model.sizeY, model.sizeZ) + ", " +
                                    std::to_string(static_cast<long long>(model.voxels.size())) + " voxels"});
        if (leftOut > 0) result.notes.push_back(LeftOutNote(leftOut));
        return result;
    }

    // The objects as keyframes 0, 1, 2 ... of one model, which import
    // --frames makes into the same objects again. One palette serves all
    // frames, so the objects must have the same colours.
    VerbResult RunJoined(const std::vector<std::string>& inputs,
                         const std::vector<std::string>& outputs) const override {
        // The limit is the one import holds to when it makes all frames at once, and it is checked
        // before the first object is read.
        if (inputs.size() > static_cast<size_t>(VOX_FRAME_FILE_LIMIT))
            throw InputError(outputs[0], std::to_string(inputs.size()) +
                                             " objects given, and an animation holds at most " +
                                             std::to_string(VOX_FRAME_FILE_LIMIT) + " frames");
        VerbResult result;
        VoxFramesWriter writer;
        std::array<Rgb8, 256> palette{};
        std::string first;
        int largestX = 0, largestY = 0;
        bool oneSize = true;
        long long voxels = 0;
        for (const std::string& in : inputs) {
            const InputObject input = ReadInputObject(in);
            // Each object read is guarded, not only the first, since the one output could fall on
            // any of them.
            result.guarded.push_back(input.path);
            int leftOut = 0;
            const VoxModel model = ModelOf(input, leftOut);
            // An empty `first` marks that no object has been read yet. The first object sets the
            // palette, and each later one must match it in full, even in colours that none of its
            // cells use.
            if (first.empty()) {
                first = input.path;
                palette = model.palette;
            } else if (model.palette != palette) {
                throw InputError(
                    input.path, "its colours are not those of " + first + ": the frames of one .vox share one palette");
            }
            // The writer has not taken this model yet, so Frames() is the number this frame is
            // about to get, counted from 0.
            if (leftOut > 0)
                result.notes.push_back("frame " + std::to_string(writer.Frames()) + " (" + input.path +
                                       "): " + LeftOutNote(leftOut));
            // This must come before the maxima are updated. While `oneSize` holds, they are the
            // size of every frame so far, so one comparison is enough. Bases 8 x 16 and then 16 x
            // 8 clear it, and the facts read "up to 16 x 16 x 28", an extent neither frame has
            // alone.
            oneSize = oneSize && (writer.Frames() == 0 || (model.sizeX == largestX && model.sizeY == largestY));
            largestX = std::max(largestX, model.sizeX);
            largestY = std::max(largestY, model.sizeY);
            voxels += static_cast<long long>(model.voxels.size());
            writer.AddFrame(model);
        }
        const int count = writer.Frames();
        std::string facts = std::to_string(count) + (count == 1 ? " frame of " : " frames of ") +
                            (oneSize ? "" : "up to ") + Size(largestX, largestY, FLOOR_COUNT) + ", " +
                            std::to_string(voxels) + " voxels";
        // The palette is written once, at the end, when every frame has been found to share it.
        result.files.push_back({{outputs[0], writer.Finish(palette)}, facts});
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<VoxJob>();
    // The option is bound to the job's own member, so parsing writes straight into it. Returning
    // the pointer moves ownership but not the job, and the binding stays valid.
    AddFlagOption(app, "--frames", job->frames,
                  "the objects, in the order given, as frames 0, 1, 2 ... of one animated model in the file -o names");
    return job;
}

}  // namespace

// Since `output` is given, -o is required, and the usage shows it as OUT.vox. The second place of
// `extensions` stays nullptr, because an input makes one file.
const Verb VOX_VERB = {
    .name = "vox",
    .summary = "the object as a MagicaVoxel .vox model",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".vox"},
    .description =
        "Writes the object as a MagicaVoxel .vox model (version 150) of baseX x\n"
        "baseY x 28 voxels: seen from above it looks as in the floor view, and the\n"
        "ground floor stands on z = 0. Colour k keeps its number; the cubes of the\n"
        "stored-only column and row are left out, and their count is said.\n"
        "\n"
        "With --frames, the objects (at most 1000, all of the same colours) become\n"
        "one animated model (version 200) as MagicaVoxel writes one: a shape whose\n"
        "models are the keyframes 0, 1, 2 ... in the order given. import --frames\n"
        "gives the objects back.\n",
    .watch = {.flag = "--vox", .help = "a MagicaVoxel .vox model an object", .place = 4},
    .declare = Declare,
};
