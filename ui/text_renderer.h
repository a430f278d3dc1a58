// text_renderer.h -- the editor's 4 x 7 font on the screen: LoadFont and PrintText.
//
// Glyph cells are opaque: ink pixels take the text colour, the others are
// copied from the backdrop image at the same screen position, so text can be
// redrawn in place without erasing it first. The backdrop is the start-up
// background, or a window's own look while a ModalWindow says so
// (ui/modal_window.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing.h"
#include "ui/font_layout.h"

constexpr char TEXT_END = 27;                          // ends textBuffer
constexpr char SPACE_GLYPH = static_cast<char>(0x8E);  // drawn where a blank must repaint its cell
constexpr int FONT_IMAGE_BYTES = 3100;                 // the store; a font file fills 2,944 of it

struct TextParams {
    ScreenImage* backdropImage;  // full-screen capture showing through blank glyph pixels
    const uint8_t* fontImage;    // FontImage
    int16_t glyphWidth;          // 4
    int16_t glyphHeight;         // 7
    char* textBuffer;            // 80 characters, ended by TEXT_END
    int16_t textX;               // caller's x (counted from 1 by TextRoutine)
    int16_t textRow;             // caller's y + 1
    int16_t textColour;          // low 8 bits are written
};

extern TextParams textParams;
extern uint8_t FontImage[FONT_IMAGE_BYTES];

// Loads "QUADERNA.BFT" from the current directory into FontImage, or when
// there is none from fallbackFolder (a folder with a "/" at its end, or ""
// for none): the program's own files (platform/program_files.h). No font in
// either raises error 53; a file shorter than its header says, or one whose
// header claims more than the store holds, raises error 62.
void LoadFont(const std::string& fallbackFolder);
// Fills the fixed fields of textParams (backdrop BackgroundImage, font, 4 x 7).
void InitTextParams();
// Makes image the backdrop of the text printed from now on.
void SetTextBackdrop(ScreenImage& image);

// Draws text (at most 79 characters, the rest is cut) with character k in the
// cell whose top-left pixel is (x - 1 + 4k, y). Sets mouseState.buttons to 0.
void PrintText(int x, int y, const std::string& text, int colour);

// Called by PrintText with each text before it is drawn, as the caller gave
// it. For tests that look at every text the program writes; the program
// itself never sets one. nullptr (the start) for none.
using TextWatcher = void (*)(int x, int y, const std::string& text, int colour);
void SetTextWatcher(TextWatcher watcher);
void TextRoutine(TextParams& params);
