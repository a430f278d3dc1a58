// ground_shadow.cpp -- the ground points of a frame's pixel centres, in whole
// numbers.
//
// For a border the ground point reaches exactly, the nudge decides: u of the
// centre (x + e, y + e^2) is (U + e yv - e^2 xv) / det, so U counts as a hair
// less than itself when yv < 0, or yv = 0 and xv > 0; v's V + e (-yu) + e^2
// xu likewise. For whole numbers, a hair less than A has the floor of A - 1
// over any divisor, so the cell is floor((U + baseX det - less) / 2 det)
// with less 1 or 0, and no case of its own. The numerators stay below 2^47
// for every frame the options allow (subpixel positions below 2^27, the
// coefficients below 2^20), so 64 bits hold them.
#include "sprites/ground_shadow.h"

#include <cstddef>

#include "model/object_model.h"

namespace {

// The nudge's sense for the numerator whose change with the nudge e is
// first e + second e^2: 1 where it counts as a hair less.
int64_t Less(int64_t first, int64_t second) { return first < 0 || (first == 0 && second < 0) ? 1 : 0; }

}  // namespace

std::vector<uint8_t> DrawGroundShadow(const ShadedScene& scene, const ShadedCamera& camera,
                                      const FrameGeometry& geometry, uint8_t alpha) {
    std::vector<uint8_t> shadow(static_cast<size_t>(geometry.width) * geometry.height, 0);
    if (scene.baseX == 0 || geometry.width <= 0 || geometry.height <= 0) return shadow;
    const int64_t xu = camera.xu, xv = camera.xv, yu = camera.yu, yv = camera.yv;
    const int64_t det = xu * yv - xv * yu;  // > 0: the projection of the ground turns nothing over
    if (det <= 0) return shadow;
    std::vector<uint8_t> casts(static_cast<size_t>(MAX_BASE) * MAX_BASE, 0);
    for (int c = 0; c < MAX_BASE * MAX_BASE; ++c) casts[c] = scene.columnStart[c + 1] > scene.columnStart[c];
    const int64_t cell = 2 * det;
    const int64_t uSpan = scene.baseX * cell, vSpan = scene.baseY * cell;
    // U + baseX det - less at the centre of pixel (0, row), and its steps.
    const int64_t x0 = -geometry.pivotX * SUBPIXELS + SUBPIXELS / 2;
    const int64_t uAcross = yv * SUBPIXELS, vAcross = -yu * SUBPIXELS;
    const int64_t uLess = Less(yv, -xv), vLess = Less(-yu, xu);
    for (int row = 0; row < geometry.height; ++row) {
        const int64_t y = (row - geometry.pivotY) * SUBPIXELS + SUBPIXELS / 2;
        int64_t u = x0 * yv - xv * y + scene.baseX * det - uLess;
        int64_t v = xu * y - yu * x0 + scene.baseY * det - vLess;
        uint8_t* const line = shadow.data() + static_cast<size_t>(row) * geometry.width;
        for (int column = 0; column < geometry.width; ++column, u += uAcross, v += vAcross) {
            if (u < 0 || u >= uSpan || v < 0 || v >= vSpan) continue;
            const int64_t i = u / cell, j = v / cell;
            if (casts[static_cast<size_t>(i * MAX_BASE + j)]) line[column] = alpha;
        }
    }
    return shadow;
}
