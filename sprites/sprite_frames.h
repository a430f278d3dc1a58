// sprite_frames.h -- the pipeline's first step: the frames of a set of views
// in either style, all of one size with one pivot, and the crop common to
// all of them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "sprites/sprite_look.h"

// A rectangle of frame pixels.
struct FrameBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Every frame's size and pivot, known before any frame is drawn. The pivot
// is where the objects' turning axis meets the ground: in the shaded style
// the top left corner of pixel (pivotX, pivotY), in the classic style that
// pixel itself.
struct FrameSize {
    int width = 0;
    int height = 0;
    int pivotX = 0;
    int pivotY = 0;
};

// One frame's pixels, each layer row by row over the set's frame size.
struct SpriteFrame {
    std::vector<uint8_t> colours;  // RGBA, opaque where drawn, 0, 0, 0, 0 elsewhere
    std::vector<uint8_t> normals;  // shaded, when asked: RGBA as colours
    std::vector<uint16_t> depths;  // shaded, when asked: DEPTH_NOTHING where nothing is
    std::vector<uint8_t> entries;  // classic: the palette entry of each pixel, 0 where nothing is
    // Shaded, when asked: the shadow's alpha, 0 where it is not
    // (sprites/ground_shadow.h), and each pixel's source
    // (sprites/pixel_sources.h).
    std::vector<uint8_t> shadow;
    std::vector<uint16_t> sources;
};

struct SpriteFrames {
    SpriteLook look;
    FrameSize size;
    FrameBox box;  // the crop common to all frames: the whole frame, or CoveredBox
    // The palette of the first view: the classic style's indexed images
    // keep the palette entries and need it.
    const std::array<Rgb8, 256>* palette = nullptr;
    std::vector<SpriteFrame> frames;  // one a view, in the order of the views
};

// The frame size of the views. Shaded: the frame that holds each object's
// base at every angle (sprites/shaded_camera.h: ShadedFrameGeometry), one
// pixel larger on every side with an outline; objects of different bases
// share one frame, aligned on their pivots, large enough for each. Classic:
// the preview box.
FrameSize SpriteFrameSize(const std::vector<SpriteView>& views, const SpriteLook& look);

// The frame size of views of one object of this base (any numbers), as
// SpriteFrameSize gives it, for estimates made before the object is read.
FrameSize SpriteFrameSizeOfBase(int baseX, int baseY, const SpriteLook& look);

// Draws every view. With crop, box is the CoveredBox of the frames; without,
// the whole frame. Each object is packed once for all its views, wherever
// they lie among the others. Safe to call from several threads at once.
SpriteFrames DrawSpriteFrames(const std::vector<SpriteView>& views, const SpriteLook& look, bool crop);

// Draws the views in the frame size given, which must be the SpriteFrameSize
// of a set they are part of (so a large set can be drawn a part at a time,
// each frame as the whole set would draw it); box is the whole frame.
SpriteFrames DrawSpriteFramesOfSize(const std::vector<SpriteView>& views, const SpriteLook& look,
                                    const FrameSize& size);

// The one cropping rule: the smallest box holding every drawn pixel (covered
// or outlined, and the shadows' pixels) of all the frames, so a crop by it
// keeps them alike. When
// nothing is drawn, one pixel at the pivot, so a cropped image still has a
// size and its pivot stays where it was.
FrameBox CoveredBox(const SpriteFrames& frames);

// The same rule for one frame of the set alone (frames.frames[frame]): the
// box an atlas trims that frame to.
FrameBox CoveredBoxOfFrame(const SpriteFrames& frames, size_t frame);
