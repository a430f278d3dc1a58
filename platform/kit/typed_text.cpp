// typed_text.cpp -- decoding UTF-8 and the program's characters of code points.
#include "platform/kit/typed_text.h"

int ProgramCharacter(long codePoint) {
    if (codePoint >= 32 && codePoint <= 126) return static_cast<int>(codePoint);
    switch (codePoint) {
        case 0xE4:  // a with umlaut
            return 0x84;
        case 0xF6:  // o with umlaut
            return 0x94;
        case 0xFC:  // u with umlaut
            return 0x81;
        case 0xC4:  // A with umlaut
            return 0x8E;
        case 0xD6:  // O with umlaut
            return 0x99;
        case 0xDC:  // U with umlaut
            return 0x9A;
        case 0xDF:  // sharp s
            return 0xE1;
        default:
            return -1;
    }
}

long NextCodePoint(std::string_view text, size_t& i) {
    const unsigned first = static_cast<unsigned char>(text[i]);
    const size_t length = first < 0x80             ? 1
                          : (first & 0xE0) == 0xC0 ? 2
                          : (first & 0xF0) == 0xE0 ? 3
                          : (first & 0xF8) == 0xF0 ? 4
                                                   : 0;
    ++i;
    if (length == 0) return -1;
    long codePoint = length == 1 ? first : first & (0x7F >> length);
    for (size_t n = 1; n < length; ++n, ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return -1;
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return codePoint;
}
