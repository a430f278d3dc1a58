// sprite_maps.h -- a shaded frame's layers: its colours, its normal map and
// its depth map, drawn from the scene in one pass over its faces; and the
// outline around them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "sprites/shaded_camera.h"
#include "sprites/shaded_renderer.h"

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
    // When asked: what each pixel shows (sprites/pixel_sources.h), 0 where
    // nothing is.
    std::vector<uint16_t> sources;
};

// What a shaded frame is drawn with besides the scene's faces: the palette
// (the scene holds each voxel's entry) and the maps wanted.
struct ShadedPaint {
    const std::array<Rgb8, 256>* palette = nullptr;
    bool normals = false;
    bool depths = false;
};

// Draws the scene with the camera into the layers of a frame of the geometry
// given (any size; what falls outside it is cut). A pixel shows the face the
// line of sight through its centre meets first (sprites/shaded_faces.h).
ShadedLayers DrawShadedFrame(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                             const ShadedPaint& paint);

// Adds the outline to a frame's layers: every pixel no face covers that
// touches a covered pixel on one of its four sides takes colour, opaque, and
// the normal towards the viewer (128, 128, 255), opaque, and the depth of the
// nearest covered pixel it touches.
void AddOutline(ShadedLayers& layers, Rgb8 colour);
