// preview_scene.cpp -- packs the object into a PreviewScene and picks the renderer that draws its frames.
#include "preview/preview_scene.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "preview/preview_layout.h"
#include "preview/scene_strips.h"
#include "preview/trig_tables.h"

using namespace scene_strips;

namespace {

static_assert(FLOOR_COUNT == PREVIEW_LAYERS && FLOOR_COUNT <= SCENE_CELL_BYTES);

constexpr int32_t HALF_PIXEL = 1 << (FRACTION_BITS - 1);

constexpr int CENTRE_COLUMN = PREVIEW_ROW_LENGTH / 2;  // 35
constexpr int CENTRE_ROW = PREVIEW_VIEW_HEIGHT / 2;    // 52: ground row of the centre
constexpr int TOP_FLOOR_RISE = PREVIEW_LAYERS - 1;     // floor 0 is drawn 27 rows above the ground

// 0 in the packed bytes and the strips means "not drawn", so no drawn colour
// 1..127 may come out as palette entry 0.
static_assert(PREVIEW_COLOUR_OFFSET % 256 <= 128, "an offset of 129..255 would turn some colour into 0");

// Only 1..127, read as a signed byte, is drawn; 0 and 128..255 are empty.
bool IsDrawn(uint8_t byte) { return static_cast<int8_t>(byte) >= 1; }

// The cells of the drawn box as the first renderer took them: x outer, y
// inner, each the way the rows grow in the angle's quadrant.
CellWalk MakeWalk(const PreviewScene& scene, int angle) {
    // The quadrants, boundaries in the earlier one:
    //   0..90: x up, y up      91..180: x up, y down
    //   181..270: x down, y down   271..359: x down, y up
    const bool xUp = angle <= 180;
    const bool yUp = angle <= 90 || angle > 270;
    const SceneSpan& xs = scene.drawnX;
    const SceneSpan& ys = scene.drawnY;
    const int firstX = xUp ? xs.first : xs.end - 1;
    const int firstY = yUp ? ys.first : ys.end - 1;
    const int stepX = xUp ? 1 : -1;
    const int stepY = yUp ? 1 : -1;

    const int32_t s = sinTable[angle];
    const int32_t c = cosTable[angle];
    // The centre is cell base div 2, as in the first renderer.
    const int32_t dx = firstX - scene.baseX / 2;
    const int32_t dy = firstY - scene.baseY / 2;
    const int32_t p = dx * s + dy * c + HALF_PIXEL + ((CENTRE_ROW - TOP_FLOOR_RISE) << FRACTION_BITS);
    const int32_t q = dx * c - dy * s + HALF_PIXEL + ((CENTRE_COLUMN - STRIP_FIRST_COLUMN) << FRACTION_BITS);
    const int32_t cell = firstY * MAX_BASE + firstX;
    const int32_t pStepX = stepX * s, qStepX = stepX * c, cellStepX = stepX;
    const int32_t pStepY = stepY * c, qStepY = -stepY * s, cellStepY = stepY * MAX_BASE;
    const int countX = xs.end - xs.first;
    const int countY = ys.end - ys.first;

    return {countX, countY, p, q, cell, pStepY, qStepY, cellStepY, pStepX, qStepX, cellStepX};
}

#if defined(__x86_64__)
bool ProcessorHas(SceneRenderer renderer) {
    __builtin_cpu_init();
    switch (renderer) {
        case SceneRenderer::Portable:
            return true;
        case SceneRenderer::Avx2:
            return __builtin_cpu_supports("avx2");
        case SceneRenderer::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vl");
    }
    return false;
}
#else
// Only the portable renderer is built for other processors.
bool ProcessorHas(SceneRenderer renderer) { return renderer == SceneRenderer::Portable; }
#endif

}  // namespace

void PackPreviewScene(int baseX, int baseY, const int16_t (&cells)[CELL_STORE][CELL_STORE][FLOOR_COUNT],
                      PreviewScene& scene) {
    std::memset(scene.pixels, 0, sizeof scene.pixels);
    scene.drawnX = {0, 0};
    scene.drawnY = {0, 0};
    if (baseX < 1 || baseX > MAX_BASE || baseY < 1 || baseY > MAX_BASE) {
        scene.baseX = 0;
        scene.baseY = 0;
        return;
    }
    scene.baseX = baseX;
    scene.baseY = baseY;
    SceneSpan xs = {MAX_BASE, 0};
    SceneSpan ys = {MAX_BASE, 0};
    for (int x = 0; x < baseX; ++x) {
        for (int y = 0; y < baseY; ++y) {
            uint8_t* const voxels = scene.pixels[y * MAX_BASE + x];
            bool any = false;
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                const uint8_t value = static_cast<uint8_t>(cells[x][y][floor] & 0xFF);
                if (!IsDrawn(value)) continue;
                voxels[floor] = static_cast<uint8_t>(value + PREVIEW_COLOUR_OFFSET);
                any = true;
            }
            if (!any) continue;
            xs = {std::min(xs.first, x), std::max(xs.end, x + 1)};
            ys = {std::min(ys.first, y), std::max(ys.end, y + 1)};
        }
    }
    if (xs.end > 0) {
        scene.drawnX = xs;
        scene.drawnY = ys;
    }
}

bool SceneRendererAvailable(SceneRenderer renderer) {
    static const bool available[] = {ProcessorHas(SceneRenderer::Portable), ProcessorHas(SceneRenderer::Avx2),
                                     ProcessorHas(SceneRenderer::Avx512)};
    return available[static_cast<int>(renderer)];
}

SceneRenderer ChosenSceneRenderer() {
    static const SceneRenderer chosen = SceneRendererAvailable(SceneRenderer::Avx512) ? SceneRenderer::Avx512
                                        : SceneRendererAvailable(SceneRenderer::Avx2) ? SceneRenderer::Avx2
                                                                                      : SceneRenderer::Portable;
    return chosen;
}

void RenderPreviewSceneWith(SceneRenderer renderer, const PreviewScene& scene, int angle, const uint8_t* background,
                            uint8_t* target) {
    assert(angle >= 0 && angle < TRIG_TABLE_ENTRIES);
    assert(SceneRendererAvailable(renderer));
    std::memcpy(target, background, 2u * PREVIEW_COPY_WORDS);
    if (scene.drawnX.first == scene.drawnX.end) return;
    uint8_t* const pixels = target + HEADER_BYTES;
    const CellWalk walk = MakeWalk(scene, angle);
    switch (renderer) {
#if defined(__x86_64__)
        case SceneRenderer::Avx512:
            DrawAvx512(scene, walk, pixels);
            return;
        case SceneRenderer::Avx2:
            DrawAvx2(scene, walk, pixels);
            return;
#else
        case SceneRenderer::Avx512:
        case SceneRenderer::Avx2:  // not built for this processor, so never available
#endif
        case SceneRenderer::Portable:
            DrawPortable(scene, walk, pixels);
            return;
    }
}

void RenderPreviewScene(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target) {
    RenderPreviewSceneWith(ChosenSceneRenderer(), scene, angle, background, target);
}
