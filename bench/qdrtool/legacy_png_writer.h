// legacy_png_writer.h -- the PNG writer qdrtool used before its own encoder:
// libpng writing RGBA rows, kept only here so that the benchmarks can set
// today's encoder beside it in one run.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/png_image.h"

// The PNG file of image as libpng wrote it: Small with libpng's defaults
// (every filter tried row by row, zlib level 6), Fast with the Up filter at
// zlib level 1. Empty when libpng fails.
std::vector<uint8_t> LibpngRgbaPng(const RgbaImage& image, PngCompression compression);
