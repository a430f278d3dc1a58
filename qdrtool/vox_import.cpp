// vox_import.cpp -- a .vox file made into objects: the reading, the colour
// mapping over all frames and the merge of a frame into an object's cells.
#include "qdrtool/vox_import.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/vox_format.h"
#include "model/object_model.h"
#include "model/startup_palette.h"
#include "objfile/object_file.h"
#include "qdrtool/colour_reduction.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/vox_axes.h"

namespace {

// The voxels the frames ImportVoxFrames makes may place together, each
// keyframe's scene once: a thousand frames of a full object, and the time
// of the merges stays in proportion to the file.
constexpr uint64_t ANIMATION_VOXEL_LIMIT = uint64_t{1} << 26;

// The file's bytes, which the scene points into, and the scene.
struct VoxInput {
    std::vector<uint8_t> bytes;
    VoxScene scene;
};

void ReadVoxFile(const std::string& path, VoxInput& input) {
    input.bytes = ReadInputFile(path, VOX_FILE_LIMIT, "a .vox model");
    std::string message;
    if (!ReadVoxScene(input.bytes.data(), input.bytes.size(), input.scene, message))
        throw InputError(path, "damaged .vox file: " + message);
}

int FrameCount(const VoxScene& scene) { return scene.keyframes.back() + 1; }

// How a refusal of one frame begins: its name when the file is animated.
std::string FrameName(const VoxScene& scene, int frame) {
    return FrameCount(scene) > 1 ? "frame " + std::to_string(frame) + ": " : "";
}

// How the model's colour indices become the object's colour numbers.
struct ColourMapping {
    uint8_t numberOf[256] = {};         // index -> colour number 1..25
    Colour colours[COLOUR_COUNT] = {};  // the object's 25 colours
    bool reduced = false;
    int distinct = 0;
    double largestError = 0;
};

// The mapping of every index the keyframes' scenes use, so that all frames
// of an animation share it.
ColourMapping MapColours(const VoxScene& model, bool reduce, const std::string& path) {
    std::map<int, long long> used;  // index -> voxels
    const std::array<uint64_t, 256> counts = VoxAnimationIndexCounts(model);
    for (int index = 1; index < 256; ++index)
        if (counts[index] > 0) used[index] = static_cast<long long>(counts[index]);
    ColourMapping mapping;
    mapping.distinct = static_cast<int>(used.size());
    // Colours no voxel takes keep the editor's start-up colours.
    const std::array<Colour, 256> startup = StartupPalette();
    for (int k = 1; k <= COLOUR_COUNT; ++k) mapping.colours[k - 1] = startup[COLOUR_ENTRY_BASE + k];

    const bool ownNumbers = used.empty() || used.rbegin()->first <= COLOUR_COUNT;
    if (ownNumbers) {
        for (int k = 1; k <= COLOUR_COUNT; ++k) {
            mapping.numberOf[k] = static_cast<uint8_t>(k);
            mapping.colours[k - 1] = ToColour6(model.palette[k]);
        }
        return mapping;
    }
    if (mapping.distinct <= COLOUR_COUNT) {
        int number = 0;
        for (const auto& [index, voxels] : used) {
            mapping.numberOf[index] = static_cast<uint8_t>(++number);
            mapping.colours[number - 1] = ToColour6(model.palette[index]);
        }
        return mapping;
    }
    if (!reduce)
        throw InputError(path, (FrameCount(model) > 1 ? "the model's frames use " : "the model uses ") +
                                   std::to_string(mapping.distinct) +
                                   " colours and an object holds 25: give --reduce to merge them");
    std::vector<WeightedColour> colours;
    std::vector<int> indices;
    for (const auto& [index, voxels] : used) {
        colours.push_back({model.palette[index], voxels});
        indices.push_back(index);
    }
    const ColourReduction reduction = ReduceColours(colours, COLOUR_COUNT);
    for (size_t g = 0; g < reduction.groupColours.size(); ++g)
        mapping.colours[g] = ToColour6(reduction.groupColours[g]);
    for (size_t i = 0; i < indices.size(); ++i) {
        const int group = reduction.groupOf[i];
        mapping.numberOf[indices[i]] = static_cast<uint8_t>(group + 1);
        // The error as the editor will show it: after the 6-bit colour table.
        const Rgb8 shown = ToRgb8(mapping.colours[group]);
        mapping.largestError = std::max(mapping.largestError, ColourDistance(colours[i].colour, shown));
    }
    mapping.reduced = true;
    return mapping;
}

// The one place a cell of the new object is written: a place outside the
// object's extent is refused, whatever led to it.
void PutCell(ObjectFile& object, int x, int y, int floor, uint8_t value, const std::string& path) {
    if (x < 0 || x >= object.baseX || y < 0 || y >= object.baseY || floor < 0 || floor >= FLOOR_COUNT)
        throw InputError(path, "a voxel lies outside the object");
    object.cells[x][y][floor] = value;
}

// Places frame `frame` and checks that its box fits an object, before a
// single voxel is merged.
void PlaceFrame(VoxScene& model, int frame, const std::string& path) {
    std::string message;
    if (!PlaceVoxFrame(model, frame, message))
        throw InputError(path, FrameName(model, frame) + "damaged .vox file: " + message);
    if (model.sizeX > MAX_BASE || model.sizeY > MAX_BASE || model.sizeZ > FLOOR_COUNT)
        throw InputError(path, FrameName(model, frame) + "the model is " + std::to_string(model.sizeX) + " x " +
                                   std::to_string(model.sizeY) + " x " + std::to_string(model.sizeZ) +
                                   "; an object holds at most 32 x 32 x 28");
}

// The object of the frame PlaceFrame placed.
std::unique_ptr<ObjectFile> MergeFrame(const VoxScene& model, const ColourMapping& mapping, const std::string& path) {
    auto object = std::make_unique<ObjectFile>();
    object->baseX = std::max(model.sizeX, MIN_BASE);
    object->baseY = std::max(model.sizeY, MIN_BASE);
    const VoxAxes axes{object->baseX, object->baseY};
    // Straight into the object's cells, in the file's order: a later voxel
    // at the same place wins.
    ForEachPlacedVoxel(model, [&](int vx, int vy, int vz, uint8_t index) {
        int x = 0, y = 0, floor = 0;
        axes.ToCell(vx, vy, vz, x, y, floor);
        PutCell(*object, x, y, floor, mapping.numberOf[index], path);
    });
    for (int k = 0; k < COLOUR_COUNT; ++k) object->colours[k] = mapping.colours[k];
    return object;
}

}  // namespace

VoxImport ImportVox(const std::string& in, bool reduce, int frame) {
    auto input = std::make_unique<VoxInput>();
    ReadVoxFile(in, *input);
    VoxScene& model = input->scene;
    PlaceFrame(model, frame, in);
    const ColourMapping mapping = MapColours(model, reduce, in);
    VoxImport made;
    made.object = MergeFrame(model, mapping, in);
    for (const uint64_t count : VoxIndexCounts(model)) made.voxels += count;
    made.reduced = mapping.reduced;
    made.distinct = mapping.distinct;
    made.largestError = mapping.largestError;
    made.frames = FrameCount(model);
    return made;
}

VoxFramesImport ImportVoxFrames(const std::string& in, bool reduce,
                                const std::function<void(int first, int last, const ObjectFile& object)>& take) {
    auto input = std::make_unique<VoxInput>();
    ReadVoxFile(in, *input);
    VoxScene& model = input->scene;
    const int frames = FrameCount(model);
    if (frames > VOX_FRAME_FILE_LIMIT)
        throw InputError(in, "the file has " + std::to_string(frames) + " frames (0.." + std::to_string(frames - 1) +
                                 "), more than the " + std::to_string(VOX_FRAME_FILE_LIMIT) +
                                 " made at once: take them one by one with --frame K");
    uint64_t voxels = 0;
    for (const uint64_t count : VoxAnimationIndexCounts(model)) voxels += count;
    if (voxels > ANIMATION_VOXEL_LIMIT)
        throw InputError(in, "damaged .vox file: the frames hold too many voxels to merge");
    const ColourMapping mapping = MapColours(model, reduce, in);
    const std::vector<int>& keyframes = model.keyframes;
    for (size_t k = 0; k < keyframes.size(); ++k) {
        PlaceFrame(model, keyframes[k], in);
        const int last = k + 1 < keyframes.size() ? keyframes[k + 1] - 1 : frames - 1;
        take(keyframes[k], last, *MergeFrame(model, mapping, in));
    }
    return {mapping.reduced, mapping.distinct, mapping.largestError, frames};
}

int VoxFrameCount(const std::string& in) {
    auto input = std::make_unique<VoxInput>();
    ReadVoxFile(in, *input);
    return FrameCount(input->scene);
}
