// ray_walk.h -- the reference the shaded renderer is held against: for one
// pixel centre, a walk along the line of sight through the voxel grid, cell
// by cell, in exact fractions, written apart from the renderer; and where
// the line of sight meets the ground, for the shadow.
#pragma once

#include <cstdint>

#include "model/object_model.h"
#include "sprites/shaded_camera.h"

struct RayHit {
    bool hit = false;
    int i = 0, j = 0, height = 0;
    FaceDirection face = FaceDirection::Top;
    // The depth of the point met, in steps of the camera's depth plane, to
    // the nearest step (halves up), kept within 0..65534.
    uint16_t depth = 0;
};

// The first face the line of sight through the point (x, y) meets, x and y
// in subpixels right of and below the pivot, with the tie rule's nudge of
// the point a hair right and a hair less down. Cells outside the editable
// base and cells whose low byte is 0 are empty.
RayHit WalkRay(const ObjectModel& object, const ShadedCamera& camera, int64_t x, int64_t y);

// The cell of the ground (height 0) the line of sight through the point (x,
// y) meets, with WalkRay's nudge: column i, row j of the floor view, any
// whole numbers (outside the base too).
struct GroundCell {
    int64_t i = 0, j = 0;
};
GroundCell WalkRayToGround(const ObjectModel& object, const ShadedCamera& camera, int64_t x, int64_t y);
