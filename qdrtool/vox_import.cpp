// vox_import.cpp -- a .vox file made into an object: the reading, the colour
// mapping and the merge into the object's cells.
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

// The file's bytes, which the scene points into, and the scene.
struct VoxInput {
    std::vector<uint8_t> bytes;
    VoxScene scene;
};

void ReadVoxFile(const std::string& path, VoxInput& input) {
    input.bytes = ReadInputFile(path, VOX_FILE_LIMIT, "a .vox model");
    std::string message;
    if (!DecodeVox(input.bytes.data(), input.bytes.size(), input.scene, message))
        throw InputError(path, "damaged .vox file: " + message);
}

// How the model's colour indices become the object's colour numbers.
struct ColourMapping {
    uint8_t numberOf[256] = {};         // index -> colour number 1..25
    Colour colours[COLOUR_COUNT] = {};  // the object's 25 colours
    bool reduced = false;
    int distinct = 0;
    double largestError = 0;
};

ColourMapping MapColours(const VoxScene& model, bool reduce, const std::string& path) {
    std::map<int, long long> used;  // index -> voxels
    const std::array<uint64_t, 256> counts = VoxIndexCounts(model);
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
        throw InputError(path, "the model uses " + std::to_string(mapping.distinct) +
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

}  // namespace

VoxImport ImportVox(const std::string& in, bool reduce) {
    auto input = std::make_unique<VoxInput>();
    ReadVoxFile(in, *input);
    const VoxScene& model = input->scene;
    // Checked before a single voxel is merged: what passes fits the object.
    if (model.sizeX > MAX_BASE || model.sizeY > MAX_BASE || model.sizeZ > FLOOR_COUNT)
        throw InputError(in, "the model is " + std::to_string(model.sizeX) + " x " + std::to_string(model.sizeY) +
                                 " x " + std::to_string(model.sizeZ) + "; an object holds at most 32 x 32 x 28");
    const ColourMapping mapping = MapColours(model, reduce, in);

    auto object = std::make_unique<ObjectFile>();
    object->baseX = std::max(model.sizeX, MIN_BASE);
    object->baseY = std::max(model.sizeY, MIN_BASE);
    const VoxAxes axes{object->baseX, object->baseY};
    // Straight into the object's cells, in the file's order: a later voxel
    // at the same place wins.
    ForEachPlacedVoxel(model, [&](int vx, int vy, int vz, uint8_t index) {
        int x = 0, y = 0, floor = 0;
        axes.ToCell(vx, vy, vz, x, y, floor);
        PutCell(*object, x, y, floor, mapping.numberOf[index], in);
    });
    for (int k = 0; k < COLOUR_COUNT; ++k) object->colours[k] = mapping.colours[k];
    uint64_t voxels = 0;
    for (const uint64_t count : VoxIndexCounts(model)) voxels += count;
    return {std::move(object), voxels, mapping.reduced, mapping.distinct, mapping.largestError};
}
