// shaded_faces.h -- a shaded frame's faces drawn straight into its layers:
// every seen face of the scene, back to front, as an exact parallelogram,
// each pixel it covers written with the face's colour, and with its normal
// and its depth when those are asked.
//
// A pixel shows the face that the line of sight through its centre meets
// first, and nothing where it meets none: exact cubes, no gaps, nothing seen
// through a face. Ties go one way: a centre that lies exactly on an edge
// counts as lying a hair to its right, and on an edge that runs across the
// screen also a hair below it, so it shows the face to the right of the edge
// (below it on a level edge), and a face's right and lower edges belong to
// what lies beyond them.
#pragma once

#include <array>
#include <cstdint>

#include "common/colour.h"
#include "sprites/shaded_camera.h"
#include "sprites/shaded_renderer.h"

// The layers of one frame, each row by row over the geometry's width x
// height pixels, already holding what shows where no face is. A pixel a face
// covers gets in colours (RGBA, 4 bytes a pixel) the colour of palette entry
// SurfaceVoxel::entry times the face's ShadeFactor, each channel rounded
// (ShadeChannel), opaque; in normals (RGBA, when not null) the face's
// FaceNormalRgb, opaque; in depths (when not null) the depth of the face's
// plane at the pixel's centre in steps of the scene base's DepthPlane,
// rounded to the nearest step, half steps up, kept within 0..65534. Pixels
// no face covers keep what they hold.
struct FaceLayers {
    uint8_t* colours = nullptr;
    uint8_t* normals = nullptr;
    uint16_t* depths = nullptr;
};

// Draws the scene with the camera into the layers of a frame of the geometry
// given (any size; what falls outside it is cut).
void DrawSceneFaces(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                    const std::array<Rgb8, 256>& palette, const FaceLayers& layers);
