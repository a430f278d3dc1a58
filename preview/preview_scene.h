// preview_scene.h -- the object packed once per preview for fast frames, and the renderer that draws them from it.
//
// PreviewScene (scene_cells.h) holds each base cell's 28 floors as finished
// palette entries, one 32-byte run per cell. RenderPreviewScene draws a frame
// from it that is byte for byte the frame the preview's first renderer drew
// for the same object (colour offset 46, 3000 copied words, rows of 71 bytes,
// view height 105; the tests keep that routine as their reference), in a
// fraction of the time. The preview command packs the object once when a
// preview starts and renders every frame of the turn from the scene.
#pragma once

#include <cstdint>

#include "model/object_model.h"
#include "preview/preview_layout.h"
#include "preview/scene_cells.h"

// Fills scene from the cell store of an object: cells[x][y][floor] with floor
// 0 the top and 27 the ground. Only the editable extent x < baseX, y < baseY
// is read, and only the low byte of a value counts: it is drawn when, read as
// a signed byte, it is 1..127. A base outside 1..MAX_BASE either way gives a
// scene that draws nothing. Overwrites all an earlier packing left in scene
// (32 KB). Called by the preview command once at the start of a preview.
void PackPreviewScene(int baseX, int baseY, const int16_t (&cells)[CELL_STORE][CELL_STORE][FLOOR_COUNT],
                      PreviewScene& scene);
// The same for an object's base and cells.
inline void PackPreviewScene(const ObjectModel& object, PreviewScene& scene) {
    PackPreviewScene(object.baseX, object.baseY, object.cells, scene);
}

// Draws one frame at angle (whole degrees, 0..359; asserted): copies the
// first 3000 16-bit words of background (header included) over target, then
// draws the scene over it. background and target are
// ScreenImage bytes, at least 6,000 each, and must not overlap. Writes nothing
// of target past those 6,000 bytes; every drawn pixel lies in rows 2..75 and
// columns 12..58 of the 71 x 81 box. Reads sinTable and cosTable, so
// BuildTrigTables (trig_tables.h) must have run. Called once per frame.
void RenderPreviewScene(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target);

// The three ways a frame can be drawn; all give the same frame, byte for
// byte. Portable is plain C++ with GCC's generic vectors and runs on any
// processor; Avx2 needs x86-64 with AVX2, Avx512 x86-64 with AVX-512 (F, BW
// and VL). RenderPreviewScene takes the widest the processor has.
enum class SceneRenderer { Portable, Avx2, Avx512 };

// Whether this build and processor can draw with the renderer given.
bool SceneRendererAvailable(SceneRenderer renderer);

// The renderer RenderPreviewScene draws with here: Avx512 where available,
// else Avx2 where available, else Portable. Decided once, at the first call.
SceneRenderer ChosenSceneRenderer();

// RenderPreviewScene with the renderer given, which must be available (the
// tests and benchmarks hold each against the others and the reference).
void RenderPreviewSceneWith(SceneRenderer renderer, const PreviewScene& scene, int angle, const uint8_t* background,
                            uint8_t* target);
