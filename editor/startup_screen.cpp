// startup_screen.cpp -- StartupScreen and the editor's colour ramps.
#include "editor/startup_screen.h"

#include "editor/desktop_folder.h"
#include "model/startup_palette.h"
#include "platform/colours.h"
#include "platform/drawing.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "ui/fades.h"
#include "ui/image_stores.h"
#include "ui/pointer_shapes.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

const char* const MENU_BAR_LABELS = " F1#Load  F2#Save  F3#Preview  F4#Setup  F5#Pal  F6#Info                ESC#End";
const char* const MENU_BAR_KEYS = " F1       F2       F3          F4        F5      F6                     ESC";

void SetEditorColourRamps() {
    Colour colour;
    for (int e = 0; e < 256; ++e)
        if (EditorRampColour(e, colour)) SetPaletteEntry(e, PackColour(colour));
}

void StartupScreen() {
    LoadPointerShapes();
    LoadFont(FontFallbackFolder());
    InitTextParams();
    SetScreenMode(MODE_GRAPHICS_320);
    SetEditorColourRamps();
    ReadColourTable(SavedPalette);
    // WorkPalette is still all black: the screen stays dark while it is drawn.
    WriteColourTable(WorkPalette);

    // Seven times thirty lines from row -5; the rows off the screen are clipped.
    int y = -5;
    for (int pass = 0; pass < 7; ++pass) {
        for (int n = 1; n <= 30; ++n) {
            DrawLine(0, y, 320, y, 80 + n);
            ++y;
        }
    }
    CaptureRect(0, 0, 319, 199, BackgroundImage);

    PrintText(MENU_BAR_X, MENU_BAR_Y, MENU_BAR_LABELS, 7);
    PrintText(MENU_BAR_X, MENU_BAR_Y, MENU_BAR_KEYS, 15);

    MouseCall(MOUSE_RESET);
    MouseCall(MOUSE_SHOW);
    PollMouse();
    SetMousePosition(320, 100);
    SetPointer(PointerArrow, 0, 0);

    FadeIn();
    MouseCall(MOUSE_SHOW);
}
