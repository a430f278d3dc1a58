// info_screen.cpp -- InfoScreen: what the program is, the file layout, the keys.
#include "dialogs/info_screen.h"

#include <string>

#include "platform/clock.h"
#include "ui/input_wait.h"
#include "ui/modal_window.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

namespace {

// Shows a fixed table of text lines in a shaded, framed window, waits for one key or click, and
// then closes the window. Each table row carries its own screen position and colour, so changing
// the wording or the layout means editing the table, while the drawing loop stays as it is.
constexpr ScreenRect INFO_WINDOW = {10, 5, 309, 184};

// The y values are absolute screen rows, not offsets from the window: its top is 5 and the first
// line stands at 8. Every row starts at column 14.
struct InfoLine {
    int y;
    const char* text;
    int colour;
    // Padded with blanks so that each key name falls on its own copy in text: PGNUp starts at
    // offset 26 in both strings. Rewording text means realigning this too.
    const char* keys;  // drawn over the text in white, or nullptr
};

// The wording of the description is the program's own, spelling included.
const InfoLine INFO_LINES[] = {
    {8, "Quaderna, Version 3.0", 15, nullptr},
    {16, "Made by the Quaderna developers: editor, preview, palette and files.", 7, nullptr},
    {24, "Free to use in your own games and programs. Share what you build!", 7, nullptr},
    {42, "About this program", 15, nullptr},
    {50, "This program is able to create and alter isometric objects. The use of", 7, nullptr},
    {58, "three-D objects in games or other programs is sometimes real essential.", 7, nullptr},
    {66, "The QDR offers a simple and effective way to create such objects. The", 7, nullptr},
    {74, "only thing, what you have to do is to reload these objects in your", 7, nullptr},
    {82, "own programs and let them move with simple logics.", 7, nullptr},
    {90, "It's pretty simple to rotate and to skale three-dim-bitmaps !", 7, nullptr},
    {106, "And here is the format of the savefiles: The first two bytes are the", 7, nullptr},
    {114, "dimensions of the base from the object (x, y). Then, the 27 hights", 7, nullptr},
    {122, "will follow, every with his own base (to load: for x;y;z). Followed", 7, nullptr},
    {130, "from the 25 colors of the object (3 byte per color: blue;green;red).", 7, nullptr},
    {146, "Keys", 15, nullptr},
    {154, "G - Goto X/Y              PGNUp   - Hight up           HOME - Color up", 7,
     "G                         PGNUp                        HOME"},
    {162, "S - Set new color         PGNDown - Hight down         END  - Color down", 7,
     "S                         PGNDown                      END"},
    {173, "", 7, nullptr},
};

}  // namespace

void InfoScreen() {
    ModalWindow window;
    window.Shade(INFO_WINDOW, SHADE_DARK);
    // Must follow the shading, so that the lines are printed against the darkened window.
    window.BackdropFromWindow();
    // The frame comes after the capture, so it is no part of the backdrop.
    window.Frame(INFO_WINDOW);
    for (const InfoLine& line : INFO_LINES) {
        PrintText(14, line.y, line.text, line.colour);
        // Second pass at the same position, after the grey line, so that the white key names end
        // up on top.
        if (line.keys != nullptr) PrintText(14, line.y, line.keys, 15);
    }
    WaitKeyOrClick();
    PauseShort();
    // Undoes the earlier backdrop switch before the window goes, so later text does not use its
    // colours.
    window.BackdropFromBackground();
    window.Close();
}
