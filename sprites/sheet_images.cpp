// sheet_images.cpp -- drawing frames' layers into the sheet's images.
#include "sprites/sheet_images.h"

#include <algorithm>
#include <unordered_map>

#include "sprites/shaded_camera.h"

namespace {

// Copies the box of every placed frame's layer (`channels` values a pixel,
// layer() of a frame giving them row by row over the frame size) into
// pixels, a sheet of layout.width values a row, each pixel a scale x scale
// block.
template <typename Value, typename Layer>
void DrawPlaced(const SpriteFrames& frames, const SheetLayout& layout, int channels, Layer layer,
                std::vector<Value>& pixels) {
    const int scale = layout.scale;
    const size_t frameRow = static_cast<size_t>(frames.size.width) * channels;
    const size_t sheetRow = static_cast<size_t>(layout.width) * channels;
    for (const PlacedFrame& placed : layout.placed) {
        const std::vector<Value>& from = layer(frames.frames[placed.frame]);
        const FrameBox& box = placed.box;
        for (int y = 0; y < box.height * scale; ++y) {
            const Value* const source = from.data() + (box.top + y / scale) * frameRow + box.left * channels;
            Value* const row = pixels.data() + (placed.y + y) * sheetRow + static_cast<size_t>(placed.x) * channels;
            if (scale == 1) {
                std::copy_n(source, static_cast<size_t>(box.width) * channels, row);
                continue;
            }
            for (int x = 0; x < box.width * scale; ++x)
                std::copy_n(source + (x / scale) * channels, channels, row + static_cast<size_t>(x) * channels);
        }
    }
}

// The sheets are drawn for the encoder, which filters them in their own
// memory when it has room for that (formats/png_image.h).
RgbaImage EmptyRgba(const SheetLayout& layout) {
    RgbaImage image;
    image.width = layout.width;
    image.height = layout.height;
    ReserveForEncoding(image);
    image.pixels.assign(4 * static_cast<size_t>(layout.width) * layout.height, 0);
    return image;
}

}  // namespace

RgbaImage DrawColourSheet(const SpriteFrames& frames, const SheetLayout& layout) {
    RgbaImage image = EmptyRgba(layout);
    DrawPlaced(
        frames, layout, 4, [](const SpriteFrame& f) -> const auto& { return f.colours; }, image.pixels);
    return image;
}

RgbaImage DrawNormalSheet(const SpriteFrames& frames, const SheetLayout& layout) {
    RgbaImage image = EmptyRgba(layout);
    DrawPlaced(
        frames, layout, 4, [](const SpriteFrame& f) -> const auto& { return f.normals; }, image.pixels);
    if (frames.look.normalsDown)
        for (size_t p = 0; p + 3 < image.pixels.size(); p += 4)
            if (image.pixels[p + 3] != 0) image.pixels[p + 1] = static_cast<uint8_t>(255 - image.pixels[p + 1]);
    return image;
}

Grey16Image DrawDepthSheet(const SpriteFrames& frames, const SheetLayout& layout) {
    Grey16Image image;
    image.width = layout.width;
    image.height = layout.height;
    ReserveForEncoding(image);
    image.pixels.assign(static_cast<size_t>(layout.width) * layout.height, DEPTH_NOTHING);
    DrawPlaced(
        frames, layout, 1, [](const SpriteFrame& f) -> const auto& { return f.depths; }, image.pixels);
    return image;
}

RgbaImage DrawShadowSheet(const SpriteFrames& frames, const SheetLayout& layout) {
    std::vector<uint8_t> alpha(static_cast<size_t>(layout.width) * layout.height, 0);
    DrawPlaced(
        frames, layout, 1, [](const SpriteFrame& f) -> const auto& { return f.shadow; }, alpha);
    RgbaImage image = EmptyRgba(layout);
    for (size_t p = 0; p < alpha.size(); ++p) image.pixels[4 * p + 3] = alpha[p];
    return image;
}

namespace {

// A shade of the indexed sheet: its source above its colour RRGGBB.
uint64_t ShadeKey(uint16_t source, const uint8_t* pixel) {
    return uint64_t{source} << 24 | uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
}

int Luma(uint64_t key) { return 299 * int(key >> 16 & 0xFF) + 587 * int(key >> 8 & 0xFF) + 114 * int(key & 0xFF); }

// The sheet's order of shades (DrawIndexedSheet).
bool ComesBefore(uint64_t a, uint64_t b) {
    if (a >> 24 != b >> 24) return a >> 24 < b >> 24;
    if (Luma(a) != Luma(b)) return Luma(a) > Luma(b);
    return a > b;
}

}  // namespace

bool DrawIndexedSheet(const SpriteFrames& frames, const SheetLayout& layout, IndexedImage& image, size_t& shades) {
    image.width = layout.width;
    image.height = layout.height;
    image.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    image.palette = {};
    shades = 0;
    if (!frames.look.Shaded()) {
        if (frames.palette != nullptr) image.palette = *frames.palette;
        DrawPlaced(
            frames, layout, 1, [](const SpriteFrame& f) -> const auto& { return f.entries; }, image.pixels);
        return true;
    }
    const RgbaImage colours = DrawColourSheet(frames, layout);
    std::vector<uint16_t> sources(image.pixels.size(), 0);
    if (frames.look.sources)
        DrawPlaced(
            frames, layout, 1, [](const SpriteFrame& f) -> const auto& { return f.sources; }, sources);
    // Two passes: the shades, then their indices in the sheet's order. A
    // sheet's pixels come in runs of one shade, so the last one is kept.
    std::unordered_map<uint64_t, uint8_t> indices;
    uint64_t last = ~uint64_t{0};
    for (size_t p = 0; p < image.pixels.size(); ++p) {
        const uint8_t* const pixel = colours.pixels.data() + 4 * p;
        if (pixel[3] == 0) continue;
        const uint64_t key = ShadeKey(sources[p], pixel);
        if (key != last) indices.emplace(key, 0);
        last = key;
    }
    shades = indices.size();
    if (shades > 255) return false;
    std::vector<uint64_t> order;
    for (const auto& [key, index] : indices) order.push_back(key);
    std::sort(order.begin(), order.end(), ComesBefore);
    for (size_t k = 0; k < order.size(); ++k) {
        const uint64_t key = order[k];
        indices[key] = static_cast<uint8_t>(k + 1);
        image.palette[k + 1] = Rgb8{uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)};
    }
    last = ~uint64_t{0};
    uint8_t index = 0;
    for (size_t p = 0; p < image.pixels.size(); ++p) {
        const uint8_t* const pixel = colours.pixels.data() + 4 * p;
        if (pixel[3] == 0) continue;
        const uint64_t key = ShadeKey(sources[p], pixel);
        if (key != last) index = indices.at(key);
        last = key;
        image.pixels[p] = index;
    }
    return true;
}
