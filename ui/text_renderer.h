// text_renderer.h -- the editor's 4 x 7 font and PrintText.
//
// Glyph cells are opaque: ink pixels take the text colour, the others are
// copied from the backdrop image at the same screen position, so text can be
// redrawn in place without erasing it first.
#pragma once

#include <cstdint>
#include <string>

#include "ui/platform.h"

constexpr char TEXT_END = 27;                      // ends textBuffer
constexpr char SPACE_GLYPH = static_cast<char>(0x8E);  // drawn where a blank must repaint its cell
constexpr int FONT_IMAGE_BYTES = 3100;
constexpr int FONT_BAND_CELLS = 26;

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

// Loads "QUADERNA.BFT" from the current directory into FontImage. A missing
// file raises error 53; a file shorter than its header says raises error 62.
void LoadFont();
// Fills the fixed fields of textParams (backdrop BackgroundImage, font, 4 x 7).
void InitTextParams();

// Draws text (at most 79 characters, the rest is cut) with character k in the
// cell whose top-left pixel is (x - 1 + 4k, y). Sets mouseState.buttons to 0.
void PrintText(int x, int y, const std::string& text, int colour);
void TextRoutine(TextParams& params);

// Which band (0..3) and cell a character code has in the font, or false for a
// code without a glyph.
bool GlyphCell(uint8_t code, int& band, int& cell);
