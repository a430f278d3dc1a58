// image_limit.h -- the largest image qdrtool draws, checked before a byte of
// it is taken.
#pragma once

#include <cstdint>
#include <string>

#include "qdrtool/command_line.h"

// The most pixels an image (a frame or a sheet, and each of its maps) may
// have: 256 MB of RGBA, drawn before it is compressed. A sheet of 360
// directions at scale 16 would be 530 megapixels.
constexpr uint64_t IMAGE_PIXEL_LIMIT = 64000000;

// Throws an InputError naming the size for an image of width x height pixels
// above the limit. Both factors are at most a few hundred thousand, so the
// product cannot overflow.
inline void CheckImageSize(uint64_t width, uint64_t height, const std::string& path, const char* what) {
    if (width * height <= IMAGE_PIXEL_LIMIT) return;
    throw InputError(path, std::string("the ") + what + " would be " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels (" +
                               std::to_string((width * height + 999999) / 1000000) + " megapixels); a " + what +
                               " may have at most 64 megapixels");
}
