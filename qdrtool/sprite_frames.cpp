// sprite_frames.cpp -- rendering, cropping, scaling and colouring sprite frames.
#include "qdrtool/sprite_frames.h"

#include <algorithm>
#include <memory>

#include "preview/preview_scene.h"
#include "preview/trig_tables.h"

namespace {

// The renderer's target: the box's header words, then 71-byte rows.
constexpr int IMAGE_HEADER_BYTES = 4;

}  // namespace

// One scene, one background and one target buffer serve all the angles, so each picture has to be
// copied out before the next render writes into the same target. frames[i] belongs to angles[i],
// and an empty list of angles gives an empty result.
std::vector<SpriteFrame> RenderSpriteFrames(const ObjectModel& object, const std::vector<int>& angles) {
    // Once for the process: verbs render on several threads at once.
    static const bool tablesBuilt = (BuildTrigTables(), true);
    (void)tablesBuilt;
    auto scene = std::make_unique<PreviewScene>();
    PackPreviewScene(object, *scene);
    // A background of 0 leaves 0 where nothing is drawn: no drawn entry is 0.
    std::vector<uint8_t> background(PREVIEW_TARGET_BYTES, 0);
    std::vector<uint8_t> target(PREVIEW_TARGET_BYTES, 0);
    std::vector<SpriteFrame> frames(angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        RenderPreviewScene(*scene, angles[i], background.data(), target.data());
        // Skips the 4 header bytes and copies 71 * 81 = 5751 entries. The destination already has
        // that size from SpriteFrame's initialiser, which the copy relies on.
        std::copy(target.begin() + IMAGE_HEADER_BYTES,
                  target.begin() + IMAGE_HEADER_BYTES + SPRITE_WIDTH * SPRITE_HEIGHT, frames[i].entries.begin());
    }
    return frames;
}

PixelBox CoveredBox(const std::vector<SpriteFrame>& frames) {
    // The bounds start inside out, so the first covered pixel sets all four; right stays at -1
    // only when no pixel is covered.
    int left = SPRITE_WIDTH, top = SPRITE_HEIGHT, right = -1, bottom = -1;
    for (const SpriteFrame& frame : frames)
        for (int y = 0; y < SPRITE_HEIGHT; ++y)
            for (int x = 0; x < SPRITE_WIDTH; ++x) {
                if (frame.At(x, y) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return PixelBox{0, 0, 1, 1};
    // The edges are inclusive, hence the + 1: covered columns 10 to 55 give a width of 46.
    return PixelBox{left, top, right - left + 1, bottom - top + 1};
}

void DrawRgba(const SpriteFrame& frame, const PixelBox& box, int scale, const std::array<Rgb8, 256>& palette,
              RgbaImage& image, int atX, int atY) {
    // The image must already have room for the scaled box at (atX, atY).
    for (int y = 0; y < box.height * scale; ++y) {
        uint8_t* row = image.pixels.data() + 4 * (static_cast<size_t>(atY + y) * image.width + atX);
        for (int x = 0; x < box.width * scale; ++x) {
            // Integer division repeats each frame pixel: at scale 3, x = 0, 1 and 2 read column
            // box.left, and x = 3 moves on to the next.
            const uint8_t entry = frame.At(box.left + x / scale, box.top + y / scale);
            const Rgb8 colour = palette[entry];
            row[4 * x] = entry != 0 ? colour.red : 0;
            row[4 * x + 1] = entry != 0 ? colour.green : 0;
            row[4 * x + 2] = entry != 0 ? colour.blue : 0;
            row[4 * x + 3] = entry != 0 ? 255 : 0;
        }
    }
}

// Unlike DrawRgba this takes no offset: the box starts at the image's top left corner.
void DrawIndexed(const SpriteFrame& frame, const PixelBox& box, int scale, IndexedImage& image) {
    for (int y = 0; y < box.height * scale; ++y)
        for (int x = 0; x < box.width * scale; ++x)
            image.pixels[static_cast<size_t>(y) * image.width + x] =
                frame.At(box.left + x / scale, box.top + y / scale);
}
