// pixel_sources.cpp -- the faces' colour numbers, drawn by the renderer
// itself in a palette that names them.
//
// The faces are drawn once more, colours alone, in a palette where entry e
// is (16 hi + 8, 16 lo + 8, 255) for e = 16 hi + lo, so the coverage is the
// renderer's own, ties and all. A face shows each channel c as round(c f)
// for its shade factor f, which lies between 0.35 and 1 for every face seen
// (sprites/shaded_camera.h: ShadeFactor). Blue gives f back as B / 255, and
// red read through it, R' = 255 R / B, lies within 2.9 of 16 hi + 8
// (|255 dR - R dB| / (255 f + dB) for roundings dR, dB of at most a half),
// so floor(R' / 16) is hi exactly; green gives lo the same way.
#include "sprites/pixel_sources.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "model/object_model.h"
#include "sprites/sprite_maps.h"

namespace {

const std::array<Rgb8, 256>& NamingPalette() {
    static const std::array<Rgb8, 256> palette = [] {
        std::array<Rgb8, 256> p{};
        for (int e = 0; e < 256; ++e)
            p[e] = Rgb8{static_cast<uint8_t>(16 * (e >> 4) + 8), static_cast<uint8_t>(16 * (e & 15) + 8), 255};
        return p;
    }();
    return palette;
}

// The palette entry named by a pixel's shade of its naming colour.
int NamedEntry(const uint8_t* pixel) {
    const int blue = pixel[2];
    assert(blue >= 89);  // round(255 * 0.35): a face seen at all
    const int hi = 255 * pixel[0] / (16 * blue), lo = 255 * pixel[1] / (16 * blue);
    return 16 * hi + lo;
}

}  // namespace

std::vector<uint16_t> DrawPixelSources(const ShadedScene& scene, const ShadedCamera& camera,
                                       const FrameGeometry& geometry) {
    const ShadedLayers named = DrawShadedFrame(scene, camera, geometry, ShadedPaint{&NamingPalette(), false, false});
    std::vector<uint16_t> sources(named.colours.size() / 4, SOURCE_NOTHING);
    for (size_t p = 0; p < sources.size(); ++p) {
        const uint8_t* const pixel = named.colours.data() + 4 * p;
        if (pixel[3] == 0) continue;
        // Entry e shows the cell value (e - 46) mod 256 (CellColourEntry),
        // never 0, which is an empty cell.
        sources[p] = static_cast<uint16_t>((NamedEntry(pixel) - COLOUR_ENTRY_BASE) & 0xFF);
    }
    return sources;
}
