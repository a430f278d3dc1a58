// image_limit.h -- the largest image qdrtool draws, checked before a byte of
// it is taken, and the memory its images take.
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

// The memory at their peak of the images of one output of `pixels` pixels
// (no more than the limit): the colours (RGBA), the normal map (RGBA) and
// the depth map (16 bits, and its bytes in PNG order while it is encoded)
// when asked for, and their PNGs, reckoned at a quarter of the raw bytes.
// Sprites of flat faces compress far better than that; noise does not.
inline uint64_t ImagesMemory(uint64_t pixels, bool normals, bool depth) {
    if (pixels > IMAGE_PIXEL_LIMIT) pixels = IMAGE_PIXEL_LIMIT;
    const uint64_t raw = pixels * (4 + (normals ? 4 : 0) + (depth ? 2 : 0));
    return raw + (depth ? 2 * pixels : 0) + raw / 4;
}
