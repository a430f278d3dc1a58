// atlas_images.cpp -- drawing the stored frames' layers onto a page.
#include "sprites/atlas_images.h"

#include <algorithm>

#include "sprites/shaded_camera.h"

namespace {

// Draws the layer (layer() of a stored frame's pixels, `channels` values a
// pixel over its box) of every stored frame on the page into pixels, a page
// of layout's width values a row: each frame pixel a scale x scale block,
// and the extrusion around it the nearest pixel of its edge, so that an
// engine that filters across the edge finds the edge's own colour there.
template <typename Value, typename Layer>
void DrawPage(const AtlasFrames& frames, const AtlasLayout& layout, int page, int channels, Layer layer,
              std::vector<Value>& pixels) {
    const int scale = layout.limits.scale, e = layout.limits.extrude;
    const size_t pageRow = static_cast<size_t>(layout.pages[page].width) * channels;
    for (size_t k = 0; k < frames.frames.size(); ++k) {
        const AtlasFrame& frame = frames.frames[k];
        const AtlasPlace& place = layout.places[k];
        if (frame.stored != k || place.page != page) continue;
        const std::vector<Value>& from = layer(frames.pixels[k]);
        const int w = frame.box.width * scale, h = frame.box.height * scale;
        const size_t frameRow = static_cast<size_t>(frame.box.width) * channels;
        for (int y = -e; y < h + e; ++y) {
            const Value* const source = from.data() + std::clamp(y, 0, h - 1) / scale * frameRow;
            Value* const row = pixels.data() + (place.y + y) * pageRow;
            for (int x = -e; x < w + e; ++x)
                std::copy_n(source + std::clamp(x, 0, w - 1) / scale * channels, channels,
                            row + static_cast<size_t>(place.x + x) * channels);
        }
    }
}

// A page drawn for the encoder, which filters it in its own memory when it
// has room for that (formats/png_image.h).
RgbaImage EmptyRgba(const AtlasLayout& layout, int page) {
    RgbaImage image;
    image.width = layout.pages[page].width;
    image.height = layout.pages[page].height;
    ReserveForEncoding(image);
    image.pixels.assign(4 * static_cast<size_t>(image.width) * image.height, 0);
    return image;
}

}  // namespace

RgbaImage DrawAtlasColours(const AtlasFrames& frames, const AtlasLayout& layout, int page) {
    RgbaImage image = EmptyRgba(layout, page);
    DrawPage(
        frames, layout, page, 4, [](const AtlasPixels& p) -> const auto& { return p.colours; }, image.pixels);
    return image;
}

RgbaImage DrawAtlasNormals(const AtlasFrames& frames, const AtlasLayout& layout, int page) {
    RgbaImage image = EmptyRgba(layout, page);
    DrawPage(
        frames, layout, page, 4, [](const AtlasPixels& p) -> const auto& { return p.normals; }, image.pixels);
    // Green turned over, as a sheet's normal map with normalsDown.
    if (frames.look.normalsDown)
        for (size_t p = 0; p + 3 < image.pixels.size(); p += 4)
            if (image.pixels[p + 3] != 0) image.pixels[p + 1] = static_cast<uint8_t>(255 - image.pixels[p + 1]);
    return image;
}

Grey16Image DrawAtlasDepths(const AtlasFrames& frames, const AtlasLayout& layout, int page) {
    Grey16Image image;
    image.width = layout.pages[page].width;
    image.height = layout.pages[page].height;
    ReserveForEncoding(image);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, DEPTH_NOTHING);
    DrawPage(
        frames, layout, page, 1, [](const AtlasPixels& p) -> const auto& { return p.depths; }, image.pixels);
    return image;
}
