// shaded_renderer.h -- the shaded sprites' scene: an object's surface packed
// once for all the frames drawn of it (sprites/shaded_faces.h draws them).
//
// Only the editable base is drawn; a cell is filled when the low byte of its
// value is not 0, as the .vox and glTF exports read it, and it shows palette
// entry CellColourEntry of that byte, the colour the editor shows for it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/object_model.h"
#include "sprites/shaded_camera.h"

// The filled voxels that have an empty neighbour above or beside them (the
// outside of the base counts as empty), with the faces that border the empty
// ones and the palette entry of their colour. A face between two filled
// voxels is never drawn.
struct ShadedScene {
    struct SurfaceVoxel {
        uint8_t height;  // 0..27, 0 the ground
        uint8_t faces;   // bit d: the face of FaceDirection d borders an empty cell
        uint8_t entry;   // the palette entry it shows: CellColourEntry of the cell's low byte
    };
    int baseX = 0;  // the editable base, 0 x 0 when outside 1..MAX_BASE
    int baseY = 0;
    // The voxels of column (i, j), lowest first, are voxels[columnStart[c]]
    // up to voxels[columnStart[c + 1]] for c = i * MAX_BASE + j.
    std::vector<uint32_t> columnStart;
    std::vector<SurfaceVoxel> voxels;
    // The palette entries the voxels show, each once, in ascending order.
    std::vector<uint8_t> entries;
};

ShadedScene PackShadedScene(const ObjectModel& object);
