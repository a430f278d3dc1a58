// preview_scene.h -- an object packed once for the preview, and one frame of it.
//
// The console tools and the editor's F3 command draw the preview through
// these two calls: PackPreviewScene once per object, RenderPreviewScene once
// per frame.
#pragma once

#include <cstdint>

#include "model/object_model.h"
#include "preview/preview_renderer.h"

// Bytes of the box image a frame is drawn into (and copied from): the header
// words and 71 x 81 pixels, and the 245 bytes after them the copy also takes.
constexpr int PREVIEW_TARGET_BYTES = 2 * PREVIEW_COPY_WORDS;

struct PreviewScene {
    int baseX = 0;  // 1..32, or 0 x 0 for a base that cannot be drawn
    int baseY = 0;
    PreviewBuffers buffers;
};

// Packs the editable extent of the object. A base outside 1..32 either way
// gives a scene that draws nothing but the background.
void PackPreviewScene(const ObjectModel& object, PreviewScene& scene);

// Copies the first PREVIEW_TARGET_BYTES of background over target, then draws
// the scene at angle (0..359) as the F3 preview shows it. Needs the trig
// tables (BuildTrigTables).
void RenderPreviewScene(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target);
