// preview_command.cpp -- runs the turning preview in the editing screen's box.
#include "editor/preview_command.h"

#include <cassert>
#include <string>

#include "model/editor_state.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "preview/preview_scene.h"
#include "preview/trig_tables.h"
#include "ui/image_stores.h"
#include "ui/panels.h"
#include "ui/screen_layout.h"

int16_t previewAngle = PREVIEW_START_ANGLE;

namespace {

uint8_t previewImageBytes[PREVIEW_IMAGE_BYTES];
// The object as packed at the start of the last preview.
PreviewScene previewScene;

// The box captured in ScratchImage is every frame's background.
void DrawFrame(int angle) {
    RenderPreviewScene(previewScene, angle, ScratchImage.bytes, previewImage.bytes);
    PutImage(PREVIEW_BOX.left, PREVIEW_BOX.top, previewImage, PUT_COPY);
}

}  // namespace

ScreenImage previewImage = {previewImageBytes, PREVIEW_IMAGE_BYTES};

void InitPreview() {
    previewAngle = PREVIEW_START_ANGLE;
    BuildTrigTables();
}

void RunPreview() {
    // A frame copies PREVIEW_TARGET_BYTES of its background and target; both
    // stores are far larger, once start-up has allocated them.
    static_assert(PREVIEW_IMAGE_BYTES >= PREVIEW_TARGET_BYTES);
    assert(ScratchImage.bytes != nullptr && ScratchImage.capacity >= PREVIEW_TARGET_BYTES);

    // A loaded file may bring a base of 0 in either direction. Such an object
    // has no cell to show: its scene draws nothing, so each frame is only the
    // cleared box, and the preview still turns until a key or button.
    PackPreviewScene(objectModel, previewScene);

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
