// atlas_frames.h -- an atlas's first step: sets of views, each set drawn as a
// sheet of its own draws it (one frame size, one pivot), each frame trimmed
// to what it covers, and the frames whose pixels are identical kept once.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "sprites/sprite_frames.h"

// Why an atlas was not made. FrameTooLarge names the frame (its index) that
// no page holds; TooLarge the frame whose drawing took the atlas's frames
// together over the cap (its message goes after "the frames up to FRAME");
// Encoding names the page and image that failed.
struct AtlasError : std::runtime_error {
    enum class Cause { FrameTooLarge, TooLarge, Encoding };
    enum class Image { Colours, Normals, Depths };
    AtlasError(Cause why, const std::string& message, size_t frameIndex = 0, int pageIndex = 0,
               Image which = Image::Colours)
        : std::runtime_error(message), cause(why), frame(frameIndex), page(pageIndex), image(which) {}
    Cause cause;
    size_t frame;
    int page;
    Image image;
};

// One frame of the atlas: the set it is of (its size and pivot are the
// set's), the box of that frame it covers (in unscaled frame pixels), and the
// frame whose pixels stand for it: its own index, or that of the first frame
// with the same pixels.
struct AtlasFrame {
    size_t set = 0;
    FrameBox box;
    size_t stored = 0;
};

// A stored frame's layers, row by row over its box: what the frame's own
// layers hold there (sprites/sprite_frames.h), the maps only when the look
// asks for them.
struct AtlasPixels {
    std::vector<uint8_t> colours;
    std::vector<uint8_t> normals;
    std::vector<uint16_t> depths;
};

struct AtlasFrames {
    SpriteLook look;
    std::vector<FrameSize> sizes;     // one a set
    std::vector<AtlasFrame> frames;   // one a view, the sets' views in order
    std::vector<AtlasPixels> pixels;  // one a frame, empty but for stored ones
};

// What the drawn frames may take: each stored frame counts its box at scale,
// grown by `margin` on each side and `spacing` more on two (its extrusion and
// padding, as the pages hold it), and all of them together at most `pixels`.
struct AtlasFrameLimit {
    int scale = 1;
    int margin = 0;
    int spacing = 0;
    uint64_t pixels = 0;
};

// The most untrimmed frame pixels drawn at once: a set is drawn in parts of
// at most this many (at least one frame a part), each part's frames trimmed
// and kept before the next is drawn.
constexpr uint64_t ATLAS_DRAWN_AT_ONCE = 8000000;

// The area of a stored frame as AtlasFrameLimit counts it.
uint64_t AtlasFrameArea(const FrameBox& box, const AtlasFrameLimit& limit);

// Draws every set. Two frames are the same when their boxes' sizes and every
// layer's pixels there are. Throws AtlasError (TooLarge) once the stored
// frames exceed the limit, or std::bad_alloc. Safe to call from several
// threads at once.
AtlasFrames DrawAtlasFrames(const std::vector<std::vector<SpriteView>>& sets, const SpriteLook& look,
                            const AtlasFrameLimit& limit);
