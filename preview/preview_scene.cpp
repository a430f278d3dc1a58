// preview_scene.cpp -- packing an object for the preview and drawing its frames.
#include "preview/preview_scene.h"

#include "preview/preview_packing.h"

void PackPreviewScene(const ObjectModel& object, PreviewScene& scene) {
    const bool drawable =
        object.baseX >= 1 && object.baseX <= MAX_BASE && object.baseY >= 1 && object.baseY <= MAX_BASE;
    scene.baseX = drawable ? object.baseX : 0;
    scene.baseY = drawable ? object.baseY : 0;
    if (drawable) PackPreviewObject(object, scene.buffers.layers, scene.buffers.flags);
}

void RenderPreviewScene(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target) {
    PreviewParams params = StartupPreviewParams(background, target, scene.buffers);
    params.baseX = static_cast<int16_t>(scene.baseX);
    params.baseY = static_cast<int16_t>(scene.baseY);
    params.angle = static_cast<int16_t>(angle);
    PreviewRenderer(params);
}
