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
// entries themselves, with the palette of the frames. Shaded: one palette
// for every frame of the sheet, whatever their order, so that one palette
// swap recolours them all: each distinct shade (a colour and the source it
// shows, sprites/pixel_sources.h, from frames drawn with SpriteLook::sources)
// once, ordered by its source (the object's colours 1..255, then the
// outline's own colour, then the lines'), then from light to dark (by the
// luma 299 R + 587 G + 114 B, greatest first), then by the colour's value
// RRGGBB, greatest first. So the shades of each colour of the object lie
// together, the face towards the light first. shades is the number of
// distinct shades; false when it is more than 255.
bool DrawIndexedSheet(const SpriteFrames& frames, const SheetLayout& layout, IndexedImage& image, size_t& shades);

// The normal map, RGBA as the colours (shaded frames drawn with normals), its
// green turned over where the look asks for +y down.
RgbaImage DrawNormalSheet(const SpriteFrames& frames, const SheetLayout& layout);

// The shadows (shaded frames drawn with them): black of the shadow's alpha
// where one lies, 0, 0, 0, 0 elsewhere.
RgbaImage DrawShadowSheet(const SpriteFrames& frames, const SheetLayout& layout);

// The depths, DEPTH_NOTHING where no frame draws (shaded frames drawn with
// depths), to be encoded as 16-bit grey or, as the look asks, as RGB 8.
Grey16Image DrawDepthSheet(const SpriteFrames& frames, const SheetLayout& layout);
