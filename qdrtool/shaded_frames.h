// shaded_frames.h -- frames of the shaded renderer as sprites: rendered at
// chosen angles in one frame size, outlined, cropped alike, and drawn scaled
// into images of colours, normals and depths.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "formats/png_image.h"
#include "model/object_model.h"
#include "sprites/sprite_maps.h"

// The outline's colour when none is given.
constexpr Rgb8 DEFAULT_OUTLINE = {0x1a, 0x1a, 0x1a};

struct ShadedStyle {
    int voxel = 2;  // MIN_VOXEL_SIZE..MAX_VOXEL_SIZE
    bool outline = false;
    Rgb8 outlineColour = DEFAULT_OUTLINE;
};

// The frames of one sheet (or one render), all of one geometry: the
// cylinder's frame of the object's base, one pixel larger on every side with
// an outline.
struct ShadedFrames {
    FrameGeometry geometry;
    std::vector<FaceFrame> faces;
    std::vector<std::vector<uint8_t>> outlines;  // per frame; empty without an outline
};

// The geometry of the frames of an object of this base (any number: one
// outside 1..32 draws nothing, in the frame of the nearest), known before
// anything is drawn.
FrameGeometry ShadedFramesGeometry(int baseX, int baseY, const ShadedStyle& style);

// The object is packed once for all the angles (whole degrees 0..359).
ShadedFrames RenderShadedFrames(const ObjectModel& object, const std::vector<int>& angles, const ShadedStyle& style);

// A rectangle of frame pixels.
struct FrameBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The whole frame.
FrameBox WholeFrame(const ShadedFrames& frames);
// The smallest box holding every covered or outlined pixel of all the
// frames; one pixel at the pivot when there is none.
FrameBox CoveredBox(const ShadedFrames& frames);

// Draws the box of an RGBA frame into image at (atX, atY), each pixel as a
// scale x scale block.
void DrawFrame(const RgbaFrame& frame, const FrameBox& box, int scale, RgbaImage& image, int atX, int atY);

// The same for a frame's depths (frameWidth of them a row).
void DrawDepths(const std::vector<uint16_t>& depths, int frameWidth, const FrameBox& box, int scale, Grey16Image& image,
                int atX, int atY);

// The colour frame as palette indices: index 0 transparent, then each
// distinct colour in the order the pixels show it, row by row. False when
// there are more than 255 colours.
bool IndexFrame(const RgbaFrame& frame, const FrameBox& box, int scale, IndexedImage& image);
