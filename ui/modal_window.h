// modal_window.h -- a window over the screen, and putting back what it covered.
//
// Every dialog opens the same way, in the order it needs: the screen under
// the window is kept, the window's panel is shaded and framed, the window as
// drawn so far is captured as the backdrop of its text, then its text is
// printed. ModalWindow does those steps; the text backdrop goes back to the
// start-up background at the latest when the object goes out of scope. The
// caller hides the pointer while the window is drawn.
#pragma once

#include "platform/drawing.h"
#include "ui/screen_layout.h"

class ModalWindow {
public:
    // Keeps the whole screen in ScreenSnapshot.
    ModalWindow();
    // Keeps only `area` in store (the palette editor's dialogs, which open
    // over its window while ScreenSnapshot holds the screen beneath it).
    ModalWindow(const ScreenRect& area, ScreenImage& store);
    ~ModalWindow();
    ModalWindow(const ModalWindow&) = delete;
    ModalWindow& operator=(const ModalWindow&) = delete;

    // ShadeRect over the rectangle (SHADE_DARK for a window's panel,
    // SHADE_LIGHT for a field or list inside it).
    void Shade(const ScreenRect& rect, int mode) const;
    // The frame in FRAME_COLOUR.
    void Frame(const ScreenRect& rect) const;
    // Captures the screen as it now is into ScratchImage and makes that the
    // text backdrop, so text printed next sits on the window's own colours.
    void BackdropFromWindow() const;
    // The start-up background is the text backdrop again.
    void BackdropFromBackground() const;
    // Puts back what the window covered.
    void Close() const;

private:
    ScreenRect area_;
    ScreenImage* store_;
};

// Puts ScreenSnapshot back over the whole screen: what a whole-screen
// ModalWindow's Close does, for a caller that closes a window opened elsewhere.
void PutBackScreenSnapshot();
