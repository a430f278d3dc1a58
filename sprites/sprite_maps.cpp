// sprite_maps.cpp -- colours, normals, depths and outlines of frames of faces.
#include "sprites/sprite_maps.h"

namespace {

// 128-bit integers for the depth's exact fractions (GCC's, without the
// pedantic warning).
__extension__ typedef __int128 Wide;

RgbaFrame EmptyFrame(const FaceFrame& frame) {
    RgbaFrame image;
    image.width = frame.geometry.width;
    image.height = frame.geometry.height;
    image.pixels.assign(4 * static_cast<size_t>(image.width) * image.height, 0);
    return image;
}

void Put(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue) {
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
    pixel[3] = 255;
}

// Solves [a b; c d] (p, q) = (e, f) as p = pNumerator / det, q = qNumerator / det.
struct Solution {
    Wide p, q, det;
};
Solution Solve(Wide a, Wide b, Wide c, Wide d, Wide e, Wide f) { return {e * d - b * f, a * f - c * e, a * d - b * c}; }

// The depth in steps of the face's plane at the point (x, y) subpixels from
// the pivot.
uint16_t DepthAt(const FaceFrame& frame, const DepthPlane& plane, uint32_t code, int64_t x, int64_t y) {
    const ShadedCamera& k = frame.camera;
    const FaceDirection direction = CodeDirection(code);
    Wide u = 2 * CodeColumn(code) - frame.baseX, v = 2 * CodeRow(code) - frame.baseY, w = 2 * CodeHeight(code);
    Wide numerator = 0, det = 0;
    if (direction == FaceDirection::Top) {
        w += 2;
        const Solution s = Solve(k.xu, k.xv, k.yu, k.yv, x, y - k.yw * w);
        det = s.det;
        numerator = plane.du * s.p + plane.dv * s.q + (plane.d0 + plane.dw * w) * det;
    } else if (direction == FaceDirection::PlusI || direction == FaceDirection::MinusI) {
        if (direction == FaceDirection::PlusI) u += 2;
        const Solution s = Solve(k.xv, 0, k.yv, k.yw, x - k.xu * u, y - k.yu * u);
        det = s.det;
        numerator = plane.dv * s.p + plane.dw * s.q + (plane.d0 + plane.du * u) * det;
    } else {
        if (direction == FaceDirection::PlusJ) v += 2;
        const Solution s = Solve(k.xu, 0, k.yu, k.yw, x - k.xv * v, y - k.yv * v);
        det = s.det;
        numerator = plane.du * s.p + plane.dw * s.q + (plane.d0 + plane.dv * v) * det;
    }
    if (det < 0) {
        det = -det;
        numerator = -numerator;
    }
    // To the nearest step, halves up: floor((2n + d) / 2d).
    const Wide denominator = 2 * det * DEPTH_FRACTION;
    Wide twice = 2 * numerator + det * DEPTH_FRACTION;
    Wide steps = twice / denominator;
    if (twice % denominator != 0 && twice < 0) --steps;
    if (steps < 0) steps = 0;
    if (steps > DEPTH_NOTHING - 1) steps = DEPTH_NOTHING - 1;
    return static_cast<uint16_t>(steps);
}

}  // namespace

std::vector<uint8_t> OutlinePixels(const FaceFrame& frame) {
    const int width = frame.geometry.width, height = frame.geometry.height;
    std::vector<uint8_t> outline(frame.faces.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (frame.At(x, y) != 0) continue;
            const bool touches = (x > 0 && frame.At(x - 1, y) != 0) || (x + 1 < width && frame.At(x + 1, y) != 0) ||
                                 (y > 0 && frame.At(x, y - 1) != 0) || (y + 1 < height && frame.At(x, y + 1) != 0);
            outline[static_cast<size_t>(y) * width + x] = touches;
        }
    return outline;
}

RgbaFrame ShadedColours(const FaceFrame& frame, const ObjectModel& object, const std::array<Rgb8, 256>& palette,
                        const std::vector<uint8_t>& outline, Rgb8 outlineColour) {
    // Every shade the frame can show, by face direction and palette entry.
    std::array<std::array<Rgb8, 256>, FACE_DIRECTIONS> shades;
    for (int d = 0; d < FACE_DIRECTIONS; ++d) {
        const double factor = ShadeFactor(frame.camera, static_cast<FaceDirection>(d));
        for (int e = 0; e < 256; ++e)
            shades[d][e] = Rgb8{ShadeChannel(palette[e].red, factor), ShadeChannel(palette[e].green, factor),
                                ShadeChannel(palette[e].blue, factor)};
    }
    RgbaFrame image = EmptyFrame(frame);
    for (size_t p = 0; p < frame.faces.size(); ++p) {
        uint8_t* const pixel = image.pixels.data() + 4 * p;
        const uint32_t code = frame.faces[p];
        if (code == 0) {
            if (!outline.empty() && outline[p] != 0)
                Put(pixel, outlineColour.red, outlineColour.green, outlineColour.blue);
            continue;
        }
        const int value = object.cells[CodeColumn(code)][CodeRow(code)][GROUND_FLOOR - CodeHeight(code)] & 0xFF;
        const Rgb8 colour = shades[static_cast<int>(CodeDirection(code))][CellColourEntry(value)];
        Put(pixel, colour.red, colour.green, colour.blue);
    }
    return image;
}

RgbaFrame NormalColours(const FaceFrame& frame, const std::vector<uint8_t>& outline) {
    NormalRgb normals[FACE_DIRECTIONS];
    for (int d = 0; d < FACE_DIRECTIONS; ++d) normals[d] = FaceNormalRgb(frame.camera, static_cast<FaceDirection>(d));
    RgbaFrame image = EmptyFrame(frame);
    for (size_t p = 0; p < frame.faces.size(); ++p) {
        uint8_t* const pixel = image.pixels.data() + 4 * p;
        const uint32_t code = frame.faces[p];
        if (code != 0) {
            const NormalRgb n = normals[static_cast<int>(CodeDirection(code))];
            Put(pixel, n.red, n.green, n.blue);
        } else if (!outline.empty() && outline[p] != 0) {
            Put(pixel, 128, 128, 255);
        }
    }
    return image;
}

std::vector<uint16_t> DepthSteps(const FaceFrame& frame) {
    const DepthPlane plane = MakeDepthPlane(frame.camera, frame.baseX, frame.baseY);
    const FrameGeometry& g = frame.geometry;
    std::vector<uint16_t> depths(frame.faces.size(), DEPTH_NOTHING);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const uint32_t code = frame.At(x, y);
            if (code == 0) continue;
            const int64_t cx = (x - g.pivotX) * SUBPIXELS + SUBPIXELS / 2;
            const int64_t cy = (y - g.pivotY) * SUBPIXELS + SUBPIXELS / 2;
            depths[static_cast<size_t>(y) * g.width + x] = DepthAt(frame, plane, code, cx, cy);
        }
    return depths;
}

ShadedLayers DrawShadedFrame(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                             const ShadedPaint& paint) {
    const FaceFrame faces = RenderFaceFrame(scene, camera, geometry);
    ShadedLayers layers;
    layers.geometry = geometry;
    layers.colours = ShadedColours(faces, *paint.object, *paint.palette, {}, Rgb8{}).pixels;
    if (paint.normals) layers.normals = NormalColours(faces, {}).pixels;
    if (paint.depths) layers.depths = DepthSteps(faces);
    return layers;
}

void AddOutline(ShadedLayers& layers, Rgb8 colour) {
    const int width = layers.geometry.width, height = layers.geometry.height;
    const auto covered = [&](int x, int y) {
        return layers.colours[4 * (static_cast<size_t>(y) * width + x) + 3] == 255;
    };
    std::vector<uint8_t> outline(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            outline[static_cast<size_t>(y) * width + x] =
                !covered(x, y) && ((x > 0 && covered(x - 1, y)) || (x + 1 < width && covered(x + 1, y)) ||
                                   (y > 0 && covered(x, y - 1)) || (y + 1 < height && covered(x, y + 1)));
    for (size_t p = 0; p < outline.size(); ++p) {
        if (outline[p] == 0) continue;
        Put(layers.colours.data() + 4 * p, colour.red, colour.green, colour.blue);
        if (!layers.normals.empty()) Put(layers.normals.data() + 4 * p, 128, 128, 255);
    }
}
