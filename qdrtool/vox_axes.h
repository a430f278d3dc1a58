// vox_axes.h -- how an object's cells lie in a .vox model, both ways.
//
// vox x = cell x, vox y = baseY - 1 - cell y, vox z = 27 - floor: seen from
// above the model looks as in the floor view, not mirrored, and the ground
// floor stands on z = 0.
#pragma once

#include <cstdint>

#include "formats/vox_format.h"
#include "model/object_model.h"

struct VoxAxes {
    int baseX;
    int baseY;

    VoxVoxel ToVox(int x, int y, int floor, uint8_t index) const {
        return VoxVoxel{x, baseY - 1 - y, GROUND_FLOOR - floor, index};
    }
    // The cell of the voxel at vx, vy, vz: x, y and floor.
    void ToCell(int vx, int vy, int vz, int& x, int& y, int& floor) const {
        x = vx;
        y = baseY - 1 - vy;
        floor = GROUND_FLOOR - vz;
    }
};
