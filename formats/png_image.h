// png_image.h -- images as PNG bytes: full colour with alpha, 16-bit grey, or
// 8-bit indexed with one transparent index. Any PNG reader takes them (the
// tests read every kind back with libpng).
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

// How hard the compressor works: Small for the smallest files at a modest
// cost, Fast for the large images of shaded sheets (the Up filter at
// libdeflate's level 2). Either way the pixels and the PNG's type are the
// same; how they were chosen is in png_image.cpp.
enum class PngCompression { Small, Fast };

// The PNG file of an RGBA image (colour type RGBA, 8 bits a channel). Width
// and height must be 1..1,000,000 (the most libpng reads by default) and
// pixels hold 4 * width * height bytes. False with a message, and bytes
// empty, for another size ("image size out of range") or when memory runs
// out ("not enough memory").
bool EncodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>& bytes, std::string& message,
                   PngCompression compression = PngCompression::Small);

// The same file from an image given up to it: its rows are filtered in its
// own memory when ReserveForEncoding made room there (else copied), and it is
// left with unspecified pixels. A sheet, drawn for the encoder alone, so
// needs no second copy, whose fresh pages cost more to fault in than
// filtering it does.
bool EncodeRgbaPng(RgbaImage&& image, std::vector<uint8_t>& bytes, std::string& message,
                   PngCompression compression = PngCompression::Small);

// 16-bit grey, row by row from the top: pixel (x, y) at y * width + x.
struct Grey16Image {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

// The PNG file of a 16-bit greyscale image (colour type grey, 16 bits); sizes
// and failures as EncodeRgbaPng's, pixels holding width * height values.
bool EncodeGrey16Png(const Grey16Image& image, std::vector<uint8_t>& bytes, std::string& message,
                     PngCompression compression = PngCompression::Small);
// From an image given up to it, as the RGBA one's.
bool EncodeGrey16Png(Grey16Image&& image, std::vector<uint8_t>& bytes, std::string& message,
                     PngCompression compression = PngCompression::Small);

// The same depths as an 8-bit RGB PNG (colour type RGB, 8 bits a channel):
// each value's high byte in red, its low byte in green, blue 0, which loaders
// that keep 8 bits a channel (browser canvases, WebGL, Godot 3) keep exactly:
// value = red * 256 + green.
bool EncodeDepthRg8Png(const Grey16Image& image, std::vector<uint8_t>& bytes, std::string& message,
                       PngCompression compression = PngCompression::Small);

// Reserves the room the encoders taking an image (&&) need to filter it in
// place: a byte more a row. Call once width and height are set, before the
// pixels are filled, so that they are allocated once.
void ReserveForEncoding(RgbaImage& image);
void ReserveForEncoding(Grey16Image& image);

// The PNG file of an indexed image (colour type palette, 8 bits): a 256-entry
// PLTE, and a tRNS chunk that makes index 0 fully transparent and every other
// index opaque; sizes and failures as EncodeRgbaPng's, pixels holding
// width * height indices. Always compressed as Small.
bool EncodeIndexedPng(const IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message);
