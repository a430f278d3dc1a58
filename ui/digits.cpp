// digits.cpp -- the stroke digits of the height and colour numbers.
#include "ui/digits.h"

#include "platform/drawing.h"

// Numbers become pen strokes here: DigitField pads a number to a field, and DrawDigits turns each
// digit character into one position string and one glyph string for DrawStrokes. The glyphs hold
// relative moves only, so the absolute move must come right before each one.
const char* const DigitGlyphs[10] = {
    "B M+ 1,+ 2 M+ 0,+ 3 B M+ 1,+ 1 M+ 0,+ 0 B M+ 1,+-1 M+ 0,- 3 B M+-1,+-1 M+ 0,+ 0",
    "B M+ 1,+ 2 M+ 1,- 1 B M+ 0,+ 0 M+ 0,+ 5",
    "B M+ 1,+ 1 M+ 2,+ 0 B M+ 0,+ 0 M+ 0,+ 1 B M+ 0,+ 1 M- 2,+ 2 B M+ 0,+ 0 M+ 0,+ 1 B M+ 0,+ 0 M+ 2,+ 0",
    "B M+ 1,+ 1 M+ 1,+ 0 B M+ 1,+ 1 M+ 0,+ 3 B M+-1,+ 1 M- 1,+ 0 B M+ 0,+-3 M+ 2,+ 0",
    "B M+ 1,+ 1 M+ 0,+ 2 B M+ 0,+ 0 M+ 2,+ 0 B M+ 0,+-2 M+ 0,+ 5",
    "B M+ 1,+ 1 M+ 0,+ 2 B M+ 0,+ 0 M+ 2,+ 0 B M+ 0,+ 0 M+ 0,+ 3 B M+ 0,+ 0 M- 2,+ 0 B M+ 0,+-5 M+ 2,+ 0",
    "B M+ 3,+ 1 M- 2,+ 2 B M+ 0,+ 0 M+ 0,+ 2 B M+ 1,+ 1 M+ 0,+ 0 B M+ 1,+-1 M+ 0,- 1 B M+-1,+-1 M+ 0,+ 0",
    "B M+ 1,+ 1 M+ 2,+ 0 B M+ 0,+ 0 M+ 0,+ 1 B M+-1,+ 1 M+ 0,+ 3",
    ("B M+ 2,+ 1 M+ 0,+ 0 B M+-1,+ 1 M+ 0,+ 0 B M+ 2,+ 0 M+ 0,+ 0 B M+-1,+ 1 M+ 0,+ 0 B M+ 1,+ 1 M+ 0,+ 1 "
     "B M+-1,+ 1 M+ 0,+ 0 B M+-1,+-1 M+ 0,- 1"),
    "B M+ 2,+ 1 M+ 1,+ 0 B M+ 0,+ 0 M+ 0,+ 4 B M+-1,+ 1 M- 1,+ 0 B M+ 0,+-5 M+ 0,+ 1 B M+ 0,+ 1 M+ 2,+ 0",
};

void DrawDigits(int x, int y, const std::string& text, int colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') continue;
        // The pen's colour and place, appended piece by piece (see ConsolePrint).
        std::string pen = "C";
        pen += std::to_string(colour);
        pen += " BM";
        // The cell comes from the index in text, not from a count of drawn digits, so " 27" at x =
        // 10 puts the 2 at 14 and the 7 at 18.
        pen += std::to_string(x + 4 * static_cast<int>(i));
        pen += ',';
        pen += std::to_string(y);
        DrawStrokes(pen);
        DrawStrokes(DigitGlyphs[c - '0']);
    }
}

std::string DigitField(int number) {
    // Nothing is cut off: 5 gains two blanks, while 1000 comes back whole with four characters.
    std::string text = std::to_string(number);
    while (text.size() < 3) text.insert(text.begin(), ' ');
    return text;
}
