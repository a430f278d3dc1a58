// modal_window.cpp -- opening and closing a window over the screen.
#include "ui/modal_window.h"

#include "platform/screen.h"
#include "ui/image_stores.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

ModalWindow::ModalWindow() : ModalWindow({0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, ScreenSnapshot) {}

// Only the address of store is kept, so it must stay alive and unchanged until Close reads it.
ModalWindow::ModalWindow(const ScreenRect& area, ScreenImage& store) : area_(area), store_(&store) {
    CaptureRect(area.left, area.top, area.right, area.bottom, store);
}

// Resets the text backdrop only; the covered pixels stay overdrawn unless Close is called.
ModalWindow::~ModalWindow() { BackdropFromBackground(); }

// The source is ScreenSnapshot even when store_ is another image, so whatever was drawn since that
// snapshot disappears inside the rectangle.
void ModalWindow::Shade(const ScreenRect& rect, int mode) const {
    ShadeRect(rect.left, rect.top, rect.right, rect.bottom, mode);
}

void ModalWindow::Frame(const ScreenRect& rect) const {
    DrawBox(rect.left, rect.top, rect.right, rect.bottom, FRAME_COLOUR);
}

// Shade and Frame come before this: ShadeRect also works in ScratchImage, and a later Shade would
// overwrite the backdrop that text still reads through its pointer.
void ModalWindow::BackdropFromWindow() const {
    CaptureRect(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, ScratchImage);
    SetTextBackdrop(ScratchImage);
}

void ModalWindow::BackdropFromBackground() const { SetTextBackdrop(BackgroundImage); }

// Only the corner is passed, as the width and height are in the store's own header.
void ModalWindow::Close() const { PutImage(area_.left, area_.top, *store_, PUT_COPY); }

void PutBackScreenSnapshot() { PutImage(0, 0, ScreenSnapshot, PUT_COPY); }
