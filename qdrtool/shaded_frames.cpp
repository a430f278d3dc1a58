// shaded_frames.cpp -- rendering, outlining, cropping and drawing shaded frames.
#include "qdrtool/shaded_frames.h"

#include <algorithm>
#include <map>

#include "sprites/shaded_renderer.h"

// Renders an object at several angles in one frame size, finds the box that crops all the frames
// alike, and draws that box scaled into colour, depth or palette images. RenderShadedFrames stores
// one faces entry and one outlines entry an angle, and CoveredBox relies on that pairing. The
// drawing functions expect a box inside the frame and a scale of at least 1. DrawFrame and
// DrawDepths also need an image already large enough, while IndexFrame sizes its own.
FrameGeometry ShadedFramesGeometry(int baseX, int baseY, const ShadedStyle& style) {
    // A base outside 1..32 draws nothing, in the frame of the nearest base in it.
    FrameGeometry g =
        ShadedFrameGeometry(std::clamp<int>(baseX, 1, MAX_BASE), std::clamp<int>(baseY, 1, MAX_BASE), style.voxel);
    // Two more pixels each way leave one on every side, so the pivot moves by one to stay on the
    // same point: 40 x 30 with pivot 20, 25 becomes 42 x 32 with pivot 21, 26.
    if (style.outline) g = {g.width + 2, g.height + 2, g.pivotX + 1, g.pivotY + 1};
    return g;
}

ShadedFrames RenderShadedFrames(const ObjectModel& object, const std::vector<int>& angles, const ShadedStyle& style) {
    ShadedFrames frames;
    frames.geometry = ShadedFramesGeometry(object.baseX, object.baseY, style);
    const ShadedScene scene = PackShadedScene(object);
    for (int angle : angles) {
        frames.faces.push_back(RenderFaceFrame(scene, MakeSpriteCamera(angle, style.voxel), frames.geometry));
        // An empty entry is stored even without an outline, because CoveredBox reads outlines[k]
        // for every frame.
        frames.outlines.push_back(style.outline ? OutlinePixels(frames.faces.back()) : std::vector<uint8_t>{});
    }
    return frames;
}

FrameBox WholeFrame(const ShadedFrames& frames) {
    return FrameBox{0, 0, frames.geometry.width, frames.geometry.height};
}

FrameBox CoveredBox(const ShadedFrames& frames) {
    const int width = frames.geometry.width, height = frames.geometry.height;
    // The box starts inside out, so the first covered pixel sets all four edges, and right stays
    // -1 when there is none.
    int left = width, top = height, right = -1, bottom = -1;
    for (size_t k = 0; k < frames.faces.size(); ++k) {
        const std::vector<uint32_t>& faces = frames.faces[k].faces;
        const std::vector<uint8_t>& outline = frames.outlines[k];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t p = static_cast<size_t>(y) * width + x;
                if (faces[p] == 0 && (outline.empty() || outline[p] == 0)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // The pivot may lie past the last column or row, so it is held inside the frame.
    if (right < 0)
        return FrameBox{std::min(frames.geometry.pivotX, width - 1), std::min(frames.geometry.pivotY, height - 1), 1,
                        1};
    return FrameBox{left, top, right - left + 1, bottom - top + 1};
}

void DrawFrame(const RgbaFrame& frame, const FrameBox& box, int scale, RgbaImage& image, int atX, int atY) {
    for (int y = 0; y < box.height * scale; ++y) {
        // With scale 3, rows 0 to 2 read frame row box.top and row 3 reads the next. The cast to
        // size_t comes before the multiplication, so a large image does not overflow int.
        const uint8_t* const from = frame.pixels.data() + 4 * (static_cast<size_t>(box.top + y / scale) * frame.width);
        uint8_t* const row = image.pixels.data() + 4 * (static_cast<size_t>(atY + y) * image.width + atX);
        for (int x = 0; x < box.width * scale; ++x) std::copy_n(from + 4 * (box.left + x / scale), 4, row + 4 * x);
    }
}

void DrawDepths(const std::vector<uint16_t>& depths, int frameWidth, const FrameBox& box, int scale, Grey16Image& image,
                int atX, int atY) {
    for (int y = 0; y < box.height * scale; ++y) {
        const uint16_t* const from = depths.data() + static_cast<size_t>(box.top + y / scale) * frameWidth;
        uint16_t* const row = image.pixels.data() + static_cast<size_t>(atY + y) * image.width + atX;
        for (int x = 0; x < box.width * scale; ++x) row[x] = from[box.left + x / scale];
    }
}

bool IndexFrame(const RgbaFrame& frame, const FrameBox& box, int scale, IndexedImage& image) {
    image.width = box.width * scale;
    image.height = box.height * scale;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    image.palette = {};
    std::map<uint32_t, uint8_t> indices;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* const pixel =
                frame.pixels.data() +
                4 * (static_cast<size_t>(box.top + y / scale) * frame.width + box.left + x / scale);
            if (pixel[3] == 0) continue;
            const uint32_t key = uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
            auto found = indices.find(key);
            if (found == indices.end()) {
                // Index 0 is taken by transparency, which leaves 1..255. A 256th colour ends the
                // work with the image half filled, so the caller must not use it after false.
                if (indices.size() == 255) return false;
                const uint8_t index = static_cast<uint8_t>(indices.size() + 1);
                found = indices.emplace(key, index).first;
                image.palette[index] = Rgb8{pixel[0], pixel[1], pixel[2]};
            }
            image.pixels[static_cast<size_t>(y) * image.width + x] = found->second;
        }
    return true;
}
