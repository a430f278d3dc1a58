// png_palette.h -- palettes as PNG images, as Lospec and pixel artists keep
// them: written as a strip one pixel wide, a colour a row from the top;
// read from any PNG through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/colour.h"

// The most pixels an image read as a palette may have (16 MB of RGBA).
constexpr uint64_t PNG_PALETTE_PIXEL_LIMIT = uint64_t{1} << 22;

struct PngPalette {
    std::vector<Rgb8> colours;
    bool strip = false;         // the image is one pixel wide or tall
    uint64_t partlyOpaque = 0;  // pixels neither transparent nor opaque, passed over
};

// The PNG file (8-bit RGBA, every pixel opaque) of 1 x colours.size()
// pixels, colour k on row k. False with a message for no colour or more
// than the encoder takes.
bool EncodePngPalette(const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes, std::string& message);

// Reads a PNG of any colour type and depth (palette and grey images
// expanded, 16 bits scaled to 8, interlaced or not), of at most
// PNG_PALETTE_PIXEL_LIMIT pixels. Only opaque pixels count. A strip, one
// pixel wide or tall, gives each opaque pixel as a colour, in order, so a
// colour that stands twice stays in both places (as EncodePngPalette writes
// them); any other image gives its distinct opaque colours in the order
// they first appear, row by row from the top. False with a one-line message
// for a file libpng refuses, a larger image, or more colours than limit.
bool DecodePngPalette(const std::vector<uint8_t>& bytes, size_t limit, PngPalette& palette, std::string& message);
