// image_stores.h -- the full-screen image stores that every command shares.
#pragma once

#include "platform/drawing.h"

// Full-screen image stores (65,534 bytes each), allocated at start-up.
//   BackgroundImage: the striped background, captured once at start-up.
//   ScratchImage:    work area of RestoreRect/ShadeRect, a window's text
//                    backdrop, capture of the preview box.
//   ScreenSnapshot:  the whole screen, taken when a window opens, put back
//                    when it closes. Windows over the editing screen do not
//                    nest; the palette editor's dialogs keep their own store.
constexpr int FULL_IMAGE_BYTES = 65534;
extern ScreenImage BackgroundImage;
extern ScreenImage ScratchImage;
extern ScreenImage ScreenSnapshot;
// Allocates the three stores (error 7 when memory runs out).
void AllocateImageStores();
