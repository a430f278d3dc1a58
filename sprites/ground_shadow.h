// ground_shadow.h -- the shadow an object casts straight down on the ground,
// in a frame of the shaded camera: a layer of its own, which a game draws
// under the sprite and under the sprites around it.
//
// A pixel is in the shadow when the line of sight through its centre meets
// the ground (height 0) inside a cell of the editable base whose column
// holds a filled cell at any height. The ground point of the centre (x, y),
// in subpixels from the pivot, is
//     u = (x yv - xv y) / det,  v = (xu y - yu x) / det,  det = xu yv - xv yu
// half voxels from the axis (sprites/shaded_camera.h), an exact fraction of
// the camera's coefficients, in cell floor((u + baseX) / 2), floor((v +
// baseY) / 2). A ground point that lies exactly on a border between cells
// counts as the centre nudged a hair right and then a hair down, as the
// faces' ties do: it falls in the cell whose ground-level top would show
// there. The shadow lies within the base's cylinder on the ground, which
// every frame of the base holds (ShadedFrameGeometry).
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/shaded_camera.h"
#include "sprites/shaded_renderer.h"

// The shadow of the scene's columns (a column casts one when it holds a
// surface voxel, as every column with a filled cell does: its highest cell
// shows its top) in a frame of the geometry given (any size; what falls
// outside it is cut): alpha where the shadow lies, 0 elsewhere, a byte a
// pixel, row by row.
std::vector<uint8_t> DrawGroundShadow(const ShadedScene& scene, const ShadedCamera& camera,
                                      const FrameGeometry& geometry, uint8_t alpha);
