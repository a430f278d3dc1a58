// vox_verb.cpp -- qdrtool vox: an object as a MagicaVoxel .vox model.
#include <string>
#include <vector>

#include "formats/vox_format.h"
#include "model/object_model.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/verbs.h"
#include "qdrtool/vox_axes.h"

namespace {

class VoxJob : public VerbJob {
public:
    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const ObjectModel& object = *input.object;
        if (object.baseX < 1 || object.baseY < 1)
            throw InputError(input.path, "the object has no editable cells (its base is " +
                                             std::to_string(object.baseX) + " x " + std::to_string(object.baseY) + ")");
        const VoxAxes axes{object.baseX, object.baseY};
        VoxModel model;
        model.sizeX = object.baseX;
        model.sizeY = object.baseY;
        model.sizeZ = FLOOR_COUNT;
        for (int x = 0; x < object.baseX; ++x)
            for (int y = 0; y < object.baseY; ++y)
                for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                    const int value = object.cells[x][y][floor] & 0xFF;
                    if (value != 0) model.voxels.push_back(axes.ToVox(x, y, floor, static_cast<uint8_t>(value)));
                }
        const int leftOut = FilledCells(object, CellExtent::Stored) - FilledCells(object, CellExtent::Editable);
        // Index i shows as the editor shows a cell of value i.
        for (int i = 1; i <= 255; ++i) model.palette[i] = input.palette[CellColourEntry(i)];
        VerbResult result;
        result.guarded = {input.path};
        result.files.push_back({{outputs[0], EncodeVox(model)},
                                std::to_string(model.sizeX) + " x " + std::to_string(model.sizeY) + " x " +
                                    std::to_string(model.sizeZ) + ", " +
                                    WithThousands(static_cast<long long>(model.voxels.size())) + " voxels"});
        if (leftOut > 0)
            result.notes.push_back(std::to_string(leftOut) + " cubes of the stored-only column and row were left out");
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App&) { return std::make_unique<VoxJob>(); }

}  // namespace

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
        "stored-only column and row are left out, and their count is said.\n",
    .watch = {.flag = "--vox", .help = "a MagicaVoxel .vox model an object", .place = 4},
    .declare = Declare,
};
