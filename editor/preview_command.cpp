// preview_command.cpp -- runs the turning preview in the editing screen's box.
#include "editor/preview_command.h"

#include <cassert>
#include <string>

#include "model/editor_state.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "preview/preview_packing.h"
#include "preview/preview_renderer.h"
#include "preview/trig_tables.h"
#include "ui/image_stores.h"
#include "ui/panels.h"
#include "ui/screen_layout.h"

int16_t previewAngle = PREVIEW_START_ANGLE;

namespace {

uint8_t previewImageBytes[PREVIEW_IMAGE_BYTES];
// The packed object and the renderer's record, kept for the whole run.
PreviewBuffers previewBuffers;
PreviewParams previewParams;

// A base the renderer can draw: at least one cell each way and no more than
// the cell store holds.
bool IsDrawableBase(int baseX, int baseY) { return baseX >= 1 && baseX <= MAX_BASE && baseY >= 1 && baseY <= MAX_BASE; }

void DrawFrame(int angle) {
    previewParams.angle = static_cast<int16_t>(angle);
    PreviewRenderer(previewParams);
    PutImage(PREVIEW_BOX.left, PREVIEW_BOX.top, previewImage, PUT_COPY);
}

}  // namespace

ScreenImage previewImage = {previewImageBytes, PREVIEW_IMAGE_BYTES};

void InitPreview() {
    previewAngle = PREVIEW_START_ANGLE;
    BuildTrigTables();
    previewParams = StartupPreviewParams(ScratchImage.bytes, previewImage.bytes, previewBuffers);
}

void RunPreview() {
    // The renderer copies its background and target by a fixed word count;
    // both stores are far larger, as long as start-up pointed it at them.
    assert(previewParams.backgroundImage == ScratchImage.bytes && ScratchImage.bytes != nullptr);
    assert(previewParams.targetImage == previewImage.bytes);

    // A loaded file may bring a base of 0 in either direction. Such an object
    // has no cell to show: the renderer gets a base of 0 x 0, so each frame is
    // only the cleared box, and the preview still turns until a key or button.
    const bool drawable = IsDrawableBase(objectModel.baseX, objectModel.baseY);
    if (drawable) PackPreviewObject(objectModel, previewBuffers.layers, previewBuffers.flags);
    previewParams.baseX = drawable ? objectModel.baseX : 0;
    previewParams.baseY = drawable ? objectModel.baseY : 0;

    // The inside of the frame gets the dark panel look; the capture then holds
    // that and the coloured frame, and serves as every frame's background.
    RestoreRect(PREVIEW_BOX.left + 1, PREVIEW_BOX.top + 1, PREVIEW_BOX.right - 1, PREVIEW_BOX.bottom - 1, RESTORE_DARK);
    CaptureRect(PREVIEW_BOX.left, PREVIEW_BOX.top, PREVIEW_BOX.right, PREVIEW_BOX.bottom, ScratchImage);

    // Only ever moved in steps of 5 and brought below 360, previewAngle is
    // already in range; the reduction keeps the table index safe regardless.
    int angle = ((previewAngle % 360) + 360) % 360;
    DrawFrame(angle);
    for (;;) {
        // The input test comes before every further frame, so a key already
        // waiting or a button still held ends the preview after its first
        // frame. ReadKey consumes the key: it has no effect on the editor.
        PollMouse();
        const std::string key = ReadKey();
        if (!key.empty() || mouseState.buttons != 0) break;
        angle += PREVIEW_ANGLE_STEP;
        if (angle >= 360) angle -= 360;
        DrawFrame(angle);
        WaitMicroseconds(PREVIEW_FRAME_WAIT);
    }
    // The angle of the last frame shown, so the next preview starts on it.
    previewAngle = static_cast<int16_t>(angle);
}
