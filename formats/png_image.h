// png_image.h -- images as PNG bytes, written through libpng: full colour with
// alpha, or 8-bit indexed with one transparent index.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/colour.h"

// 8-bit RGBA, row by row from the top: pixel (x, y) at 4 * (y * width + x).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// One byte a pixel, an index into palette, row by row from the top.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::array<Rgb8, 256> palette = {};
};

// How hard the compressor works: Small is libpng's default (every filter
// tried, zlib level 6); Fast is the Up filter at zlib level 1, for the large
// images of shaded sheets.
enum class PngCompression { Small, Fast };

// The PNG file of an RGBA image (colour type RGBA, 8 bits a channel). Width
// and height must be 1..1,000,000 (libpng's limit) and pixels hold
// 4 * width * height bytes.
// False with a message when libpng fails or memory runs out.
bool EncodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>& bytes, std::string& message,
                   PngCompression compression = PngCompression::Small);

// 16-bit grey, row by row from the top: pixel (x, y) at y * width + x.
struct Grey16Image {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

// The PNG file of a 16-bit greyscale image (colour type grey, 16 bits).
bool EncodeGrey16Png(const Grey16Image& image, std::vector<uint8_t>& bytes, std::string& message,
                     PngCompression compression = PngCompression::Small);

// The PNG file of an indexed image: a 256-entry PLTE, and a tRNS chunk that
// makes index 0 fully transparent and every other index opaque.
bool EncodeIndexedPng(const IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message);
