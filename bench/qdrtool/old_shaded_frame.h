// old_shaded_frame.h -- the shaded renderer as it was before faces were drawn
// straight into their layers, kept in the benchmark alone so that one run
// times both side by side: every pixel labelled with the face it shows, then
// its colour, normal and depth looked up in passes of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "model/object_model.h"
#include "sprites/shaded_camera.h"
#include "sprites/sprite_maps.h"

namespace old_shaded {

// The object's surface as the old renderer packed it: each filled voxel with
// an empty neighbour above or beside it, and the faces that border one.
struct OldScene {
    struct SurfaceVoxel {
        uint8_t height;
        uint8_t faces;
    };
    int baseX = 0;
    int baseY = 0;
    std::vector<uint32_t> columnStart;  // column c = i * MAX_BASE + j
    std::vector<SurfaceVoxel> voxels;
};

OldScene PackOldScene(const ObjectModel& object);

// The old two-pass DrawShadedFrame: the same layers, drawn the old way, the
// colours looked up in the object's cells.
ShadedLayers OldDrawShadedFrame(const OldScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                                const ObjectModel& object, const ShadedPaint& paint);

}  // namespace old_shaded
