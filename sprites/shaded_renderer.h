// shaded_renderer.h -- the shaded sprites' renderer: which face of which voxel
// each pixel of a frame shows, from the object packed once for all frames.
//
// A pixel shows the face that the line of sight through its centre meets
// first, and nothing where it meets none: exact cubes, no gaps, nothing seen
// through a face. Ties go one way: a centre that lies exactly on an edge
// counts as lying a hair to its right, and on an edge that runs across the
// screen also a hair below it, so it shows the face to the right of the edge
// (below it on a level edge), and a face's right and lower edges belong to
// what lies beyond them. Only the editable base is drawn; a cell is filled
// when the low byte of its value is not 0, as the .vox and glTF exports read
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/object_model.h"
#include "sprites/shaded_camera.h"

// The object's surface, packed once for all frames of a sheet: the filled
// voxels that have an empty neighbour above or beside them (the outside of
// the base counts as empty), with the faces that border the empty ones. A
// face between two filled voxels is never drawn.
struct ShadedScene {
    struct SurfaceVoxel {
        uint8_t height;  // 0..27, 0 the ground
        uint8_t faces;   // bit d: the face of FaceDirection d borders an empty cell
    };
    int baseX = 0;  // the editable base, 0 x 0 when outside 1..MAX_BASE
    int baseY = 0;
    // The voxels of column (i, j), lowest first, are voxels[columnStart[c]]
    // up to voxels[columnStart[c + 1]] for c = i * MAX_BASE + j.
    std::vector<uint32_t> columnStart;
    std::vector<SurfaceVoxel> voxels;
};

ShadedScene PackShadedScene(const ObjectModel& object);

// A face of a voxel as a frame stores it: never 0.
inline uint32_t FaceCode(int i, int j, int height, FaceDirection direction) {
    return ((static_cast<uint32_t>(i * MAX_BASE + j) * HEIGHT_COUNT + height) << 3) + static_cast<uint32_t>(direction) +
           1;
}
inline FaceDirection CodeDirection(uint32_t code) { return static_cast<FaceDirection>((code & 7) - 1); }
inline int CodeHeight(uint32_t code) { return static_cast<int>((code >> 3) % HEIGHT_COUNT); }
inline int CodeRow(uint32_t code) { return static_cast<int>((code >> 3) / HEIGHT_COUNT % MAX_BASE); }
inline int CodeColumn(uint32_t code) { return static_cast<int>((code >> 3) / HEIGHT_COUNT / MAX_BASE); }

// One frame: for each pixel, row by row, the FaceCode it shows or 0.
struct FaceFrame {
    ShadedCamera camera;
    FrameGeometry geometry;
    int baseX = 0;  // of the object drawn, for its depth plane
    int baseY = 0;
    std::vector<uint32_t> faces;
    uint32_t At(int x, int y) const { return faces[static_cast<size_t>(y) * geometry.width + x]; }
};

// Draws the scene with the camera into a frame of the geometry given (any
// size; what falls outside it is cut).
FaceFrame RenderFaceFrame(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry);
