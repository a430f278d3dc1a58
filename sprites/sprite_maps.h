// sprite_maps.h -- what a frame of faces becomes: its shaded colours, its
// normal map, its depth map, and an outline around it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "model/object_model.h"
#include "sprites/shaded_renderer.h"

// 8-bit RGBA, row by row: pixel (x, y) at 4 * (y * width + x).
struct RgbaFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Which pixels of a frame the outline takes: those no face covers that touch
// a covered pixel on one of their four sides. One byte a pixel, 1 or 0.
std::vector<uint8_t> OutlinePixels(const FaceFrame& frame);

// The colours: each covered pixel the colour of its voxel (palette entry
// CellColourEntry of the cell's low byte) times its face's ShadeFactor, each
// channel rounded, opaque; outline pixels (outline may be empty) in
// outlineColour, opaque; the rest 0, 0, 0, 0.
RgbaFrame ShadedColours(const FaceFrame& frame, const ObjectModel& object, const std::array<Rgb8, 256>& palette,
                        const std::vector<uint8_t>& outline, Rgb8 outlineColour);

// The normal map: each covered pixel its face's FaceNormalRgb, opaque;
// outline pixels the normal towards the viewer (128, 128, 255), opaque; the
// rest 0, 0, 0, 0.
RgbaFrame NormalColours(const FaceFrame& frame, const std::vector<uint8_t>& outline);

// The depth map, row by row: each covered pixel the depth of its face's
// plane at the pixel's centre (DepthPlane, rounded to the nearest step, half
// steps up, kept within 0..65534), DEPTH_NOTHING elsewhere.
std::vector<uint16_t> DepthSteps(const FaceFrame& frame);

// One shaded frame as the pipeline takes it: its layers, row by row over the
// geometry's width x height pixels.
struct ShadedLayers {
    FrameGeometry geometry;
    // RGBA: each covered pixel the colour of its voxel (palette entry
    // CellColourEntry of the cell's low byte) times its face's ShadeFactor,
    // each channel rounded, opaque; the rest 0, 0, 0, 0.
    std::vector<uint8_t> colours;
    // RGBA, when asked: each covered pixel its face's FaceNormalRgb, opaque;
    // the rest 0, 0, 0, 0.
    std::vector<uint8_t> normals;
    // When asked: each covered pixel the depth of its face's plane at the
    // pixel's centre (DepthPlane, rounded to the nearest step, half steps up,
    // kept within 0..65534), DEPTH_NOTHING elsewhere.
    std::vector<uint16_t> depths;
};

// What a shaded frame is drawn with besides the scene's faces: the object's
// cells (for their colours), its palette, and the maps wanted.
struct ShadedPaint {
    const ObjectModel* object = nullptr;
    const std::array<Rgb8, 256>* palette = nullptr;
    bool normals = false;
    bool depths = false;
};

// Draws the scene with the camera into the layers of a frame of the geometry
// given (any size; what falls outside it is cut).
ShadedLayers DrawShadedFrame(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                             const ShadedPaint& paint);

// Adds the outline to a frame's layers: every pixel no face covers that
// touches a covered pixel on one of its four sides takes colour, opaque, and
// the normal towards the viewer (128, 128, 255), opaque; its depth stays
// DEPTH_NOTHING.
void AddOutline(ShadedLayers& layers, Rgb8 colour);
