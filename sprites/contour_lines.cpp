// contour_lines.cpp -- the inner lines and the outlines of a frame, found
// from its coverage and depths before either is drawn.
#include "sprites/contour_lines.h"

#include <cassert>
#include <cstddef>
#include <vector>

#include "sprites/pixel_sources.h"

namespace {

// The four sides, in the order ties between equal depths go.
constexpr int SIDE_X[4] = {-1, 1, 0, 0};
constexpr int SIDE_Y[4] = {0, 0, -1, 1};

std::vector<uint8_t> CoveredPixels(const ShadedLayers& layers) {
    std::vector<uint8_t> covered(layers.colours.size() / 4);
    for (size_t p = 0; p < covered.size(); ++p) covered[p] = layers.colours[4 * p + 3] == 255;
    return covered;
}

// The pixels that take a line: 1 in a byte a pixel.
std::vector<uint8_t> LinePixels(const ShadedLayers& layers, const std::vector<uint8_t>& covered) {
    const int width = layers.geometry.width, height = layers.geometry.height;
    std::vector<uint8_t> lines(covered.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * width + x;
            if (!covered[p]) continue;
            const int depth = layers.depths[p];
            for (int k = 0; k < 4 && !lines[p]; ++k) {
                const int nx = x + SIDE_X[k], ny = y + SIDE_Y[k];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t n = static_cast<size_t>(ny) * width + nx;
                lines[p] = covered[n] && depth > layers.depths[n] + LINE_DEPTH_STEP;
            }
        }
    return lines;
}

void Put(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue) {
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
    pixel[3] = 255;
}

void DrawLines(ShadedLayers& layers, const std::vector<uint8_t>& lines, const SpriteLook& look) {
    for (size_t p = 0; p < lines.size(); ++p) {
        if (!lines[p]) continue;
        uint8_t* const pixel = layers.colours.data() + 4 * p;
        if (look.linesAuto) {
            Put(pixel, DarkenChannel(pixel[0], AUTO_LINE_PERCENT), DarkenChannel(pixel[1], AUTO_LINE_PERCENT),
                DarkenChannel(pixel[2], AUTO_LINE_PERCENT));
            continue;
        }
        Put(pixel, look.lineColour.red, look.lineColour.green, look.lineColour.blue);
        if (!layers.sources.empty()) layers.sources[p] = SOURCE_LINES;
    }
}

// The outline in the colours it borders. Only pixels no face covers are
// written and only covered ones read, so what the first pixels take cannot
// change what the later ones see.
void AddAutoOutline(ShadedLayers& layers, const std::vector<uint8_t>& covered) {
    const int width = layers.geometry.width, height = layers.geometry.height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * width + x;
            if (covered[p]) continue;
            size_t nearest = 0;
            bool found = false;
            for (int k = 0; k < 4; ++k) {
                const int nx = x + SIDE_X[k], ny = y + SIDE_Y[k];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t n = static_cast<size_t>(ny) * width + nx;
                if (!covered[n] || (found && layers.depths[n] >= layers.depths[nearest])) continue;
                nearest = n;
                found = true;
            }
            if (!found) continue;
            const uint8_t* const from = layers.colours.data() + 4 * nearest;
            Put(layers.colours.data() + 4 * p, DarkenChannel(from[0], AUTO_OUTLINE_PERCENT),
                DarkenChannel(from[1], AUTO_OUTLINE_PERCENT), DarkenChannel(from[2], AUTO_OUTLINE_PERCENT));
            if (!layers.normals.empty()) Put(layers.normals.data() + 4 * p, 128, 128, 255);
            layers.depths[p] = layers.depths[nearest];
            if (!layers.sources.empty()) layers.sources[p] = layers.sources[nearest];
        }
}

}  // namespace

void AddContours(ShadedLayers& layers, const SpriteLook& look) {
    if (!look.outline && !look.lines) return;
    const std::vector<uint8_t> covered = CoveredPixels(layers);
    const bool needsDepths = look.lines || (look.outline && look.outlineAuto);
    assert(!needsDepths || layers.depths.size() == covered.size());
    if (needsDepths && layers.depths.size() != covered.size()) return;
    // The lines are found before the outline gives uncovered pixels depths,
    // and drawn after it has read the faces' colours.
    std::vector<uint8_t> lines;
    if (look.lines) lines = LinePixels(layers, covered);
    if (look.outline && look.outlineAuto) {
        AddAutoOutline(layers, covered);
    } else if (look.outline) {
        AddOutline(layers, look.outlineColour);
        if (!layers.sources.empty())
            for (size_t p = 0; p < covered.size(); ++p)
                if (!covered[p] && layers.colours[4 * p + 3] == 255) layers.sources[p] = SOURCE_OUTLINE;
    }
    if (look.lines) DrawLines(layers, lines, look);
}
