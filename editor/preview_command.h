// preview_command.h -- the F3 command: the object turning in the preview box.
#pragma once

#include <cstdint>

#include "platform/drawing.h"

constexpr int PREVIEW_START_ANGLE = 45;     // the angle of the first preview of a run
constexpr int PREVIEW_ANGLE_STEP = 5;       // degrees between frames; 72 frames a turn
constexpr int PREVIEW_FRAME_WAIT = 16000;   // microseconds waited after each further frame
constexpr int PREVIEW_IMAGE_BYTES = 20000;  // the store the renderer draws into

// Editor-wide: the angle of the last frame shown, in degrees, a multiple of 5
// in 0..355. InitPreview sets it to 45; RunPreview starts there and writes
// back where it stopped.
extern int16_t previewAngle;

// The image the renderer draws into and RunPreview shows in the box
// (PREVIEW_IMAGE_BYTES bytes, a ScreenImage: header words, then 71-byte rows).
extern ScreenImage previewImage;

// Start-up: previewAngle = 45 and the sine and cosine tables. Called once at
// start-up.
void InitPreview();

// F3: packs the object, clears the inside of the preview box (PREVIEW_BOX in
// ui/screen_layout.h) to the dark panel look,
// captures the box into ScratchImage and shows one frame after another, 5
// degrees further each time, until a key is read (and so used up) or a mouse
// button is down; the first frame is always shown. Draws only inside the box
// and nothing on leaving; the last frame stays. The caller (the main loop)
// hides the pointer and needs an object; a base of 0 shows the cleared box.
void RunPreview();
