// strokes.cpp -- DrawStrokes, the little pen language of the digit glyphs.
//
//   B        the next move goes without drawing
//   M x,y    move to (x, y), or by (x, y) when x begins with "+" or "-";
//            a line is drawn from the old point to the new one, both ends
//            included, so "M+ 0,+ 0" plots the current point
//   C n      the pen's colour becomes n
// Blanks between letters and numbers are ignored. A number is an optional
// sign, blanks, one more optional sign, then digits: "+ 2" is 2, "+-1" is -1.
#include <cctype>
#include <string>

#include "common/ascii.h"
#include "platform/drawing.h"

namespace {

struct Pen {
    int x = 0;
    int y = 0;
    int colour = 15;
};
Pen pen;

void SkipBlanks(const std::string& s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Reads one number at i; sets signed when it began with a sign.
int ReadNumber(const std::string& s, size_t& i, bool& hadSign) {
    SkipBlanks(s, i);
    int sign = 1;
    hadSign = false;
    for (int signs = 0; signs < 2 && i < s.size() && (s[i] == '+' || s[i] == '-'); ++signs) {
        hadSign = true;
        if (s[i] == '-') sign = -sign;
        ++i;
        SkipBlanks(s, i);
    }
    long value = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        if (value < 100000) value = value * 10 + (s[i] - '0');
        ++i;
    }
    return static_cast<int>(sign * value);
}

}  // namespace

void DrawStrokes(const std::string& commands) {
    bool blind = false;
    size_t i = 0;
    while (i < commands.size()) {
        const char letter = UpperAscii(commands[i]);
        ++i;
        if (letter == 'B') {
            blind = true;
        } else if (letter == 'C') {
            bool sign;
            pen.colour = ReadNumber(commands, i, sign);
        } else if (letter == 'M') {
            bool relative;
            int x = ReadNumber(commands, i, relative);
            SkipBlanks(commands, i);
            if (i < commands.size() && commands[i] == ',') ++i;
            bool ySign;
            int y = ReadNumber(commands, i, ySign);
            if (relative) {
                x += pen.x;
                y += pen.y;
            }
            if (!blind) DrawLine(pen.x, pen.y, x, y, pen.colour);
            pen.x = x;
            pen.y = y;
            blind = false;
        }
        // Blanks and anything unknown are passed over.
    }
}
