// sheet_images.h -- the images of a laid-out sheet: each frame's layer drawn
// into its place, scaled, and encoded as the PNG file a game loads. One
// function an image type; the ones a sheet is asked for are listed in
// SheetImages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "sprites/sheet_layout.h"
#include "sprites/sprite_frames.h"

// The colours: RGBA, transparent where no frame draws.
RgbaImage DrawColourSheet(const SpriteFrames& frames, const SheetLayout& layout);

// The colours as palette indices, index 0 transparent. Classic: the palette
// entries themselves, with the palette of the frames. Shaded: each distinct
// colour in the order the pixels show it, row by row over the sheet. False
// when that makes more than 255 colours.
bool DrawIndexedSheet(const SpriteFrames& frames, const SheetLayout& layout, IndexedImage& image);

// The normal map, RGBA as the colours (shaded frames drawn with normals), its
// green turned over where the look asks for +y down.
RgbaImage DrawNormalSheet(const SpriteFrames& frames, const SheetLayout& layout);

// The depths, DEPTH_NOTHING where no frame draws (shaded frames drawn with
// depths), to be encoded as 16-bit grey or, as the look asks, as RGB 8.
Grey16Image DrawDepthSheet(const SpriteFrames& frames, const SheetLayout& layout);
