// sprite_frames.h -- frames of the turning preview as sprites: rendered at
// chosen angles, cropped alike, scaled and coloured.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "formats/png_image.h"
#include "model/object_model.h"

// A frame is the preview box of the editing screen, 71 x 81 pixels, without
// its one-pixel frame (which the renderer never draws on).
constexpr int SPRITE_WIDTH = 71;
constexpr int SPRITE_HEIGHT = 81;

// The palette entries of one frame, row by row; 0 where the object does not
// cover the pixel (the renderer draws only entries 47..173).
struct SpriteFrame {
    std::vector<uint8_t> entries = std::vector<uint8_t>(SPRITE_WIDTH * SPRITE_HEIGHT, 0);
    uint8_t At(int x, int y) const { return entries[y * SPRITE_WIDTH + x]; }
};

// The frames at the angles (whole degrees 0..359), exactly the pixels the F3
// preview shows at each angle. The object is packed once for all of them.
std::vector<SpriteFrame> RenderSpriteFrames(const ObjectModel& object, const std::vector<int>& angles);

// A rectangle of frame pixels.
struct PixelBox {
    int left = 0;
    int top = 0;
    int width = SPRITE_WIDTH;
    int height = SPRITE_HEIGHT;
};

// The smallest box holding every covered pixel of all the frames, so a crop
// by it keeps them alike. When nothing is covered: one pixel at (0, 0), so
// a cropped image still has a size.
PixelBox CoveredBox(const std::vector<SpriteFrame>& frames);

// Draws the box of frame into image at (atX, atY), each pixel as a
// scale x scale block: covered pixels in the palette's colour and opaque,
// the others fully transparent.
void DrawRgba(const SpriteFrame& frame, const PixelBox& box, int scale, const std::array<Rgb8, 256>& palette,
              RgbaImage& image, int atX, int atY);
// The same as palette indices: an uncovered pixel is index 0.
void DrawIndexed(const SpriteFrame& frame, const PixelBox& box, int scale, IndexedImage& image);
