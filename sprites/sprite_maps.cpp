// sprite_maps.cpp -- a shaded frame's layers made and drawn, and outlines.
#include "sprites/sprite_maps.h"

#include <algorithm>
#include <cstddef>

#include "sprites/shaded_faces.h"

namespace {

// Fills a frame's pixel arrays from a scene and, in a separate call, rings the drawn shape. Both
// steps share one convention: alpha 255 in the colour layer marks a pixel as covered. The outline
// therefore has to follow the faces, and a second call would add another ring around the first. An
// empty normal or depth layer was not asked for and stays empty.
void Put(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue) {
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
    pixel[3] = 255;
}

}  // namespace

ShadedLayers DrawShadedFrame(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                             const ShadedPaint& paint) {
    ShadedLayers layers;
    layers.geometry = geometry;
    const size_t pixels = static_cast<size_t>(geometry.width) * geometry.height;
    layers.colours.assign(4 * pixels, 0);
    if (paint.normals) layers.normals.assign(4 * pixels, 0);
    if (paint.depths) layers.depths.assign(pixels, DEPTH_NOTHING);
    // A map not asked for goes in as null explicitly, because data() of an empty vector need not
    // be null.
    DrawSceneFaces(scene, camera, geometry, *paint.palette,
                   FaceLayers{layers.colours.data(), paint.normals ? layers.normals.data() : nullptr,
                              paint.depths ? layers.depths.data() : nullptr});
    return layers;
}

void AddOutline(ShadedLayers& layers, Rgb8 colour) {
    const int width = layers.geometry.width, height = layers.geometry.height;
    // Reads the alpha byte: at width 5, pixel (2, 1) is number 7 and its alpha is byte 31.
    const auto covered = [&](int x, int y) {
        return layers.colours[4 * (static_cast<size_t>(y) * width + x) + 3] == 255;
    };
    // The whole mask is found before anything is painted; painted pixels count as covered, so a
    // single pass would let the outline spread.
    std::vector<uint8_t> outline(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            outline[static_cast<size_t>(y) * width + x] =
                !covered(x, y) && ((x > 0 && covered(x - 1, y)) || (x + 1 < width && covered(x + 1, y)) ||
                                   (y > 0 && covered(x, y - 1)) || (y + 1 < height && covered(x, y + 1)));
    // An outline pixel's depth is that of the nearest covered pixel it
    // touches, read before any outline pixel takes one.
    const std::vector<uint16_t> depths = layers.depths;
    const auto nearest = [&](int x, int y) {
        uint16_t depth = DEPTH_NOTHING;
        const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || !covered(nx, ny)) continue;
            // Outline pixels already painted pass the covered test too, but the copy still holds
            // DEPTH_NOTHING for them, which lies above every drawn depth and so never wins the
            // minimum.
            depth = std::min(depth, depths[static_cast<size_t>(ny) * width + nx]);
        }
        return depth;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * width + x;
            if (outline[p] == 0) continue;
            Put(layers.colours.data() + 4 * p, colour.red, colour.green, colour.blue);
            if (!layers.normals.empty()) Put(layers.normals.data() + 4 * p, 128, 128, 255);
            if (!layers.depths.empty()) layers.depths[p] = nearest(x, y);
        }
}
