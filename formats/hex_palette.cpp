// hex_palette.cpp -- writing and strictly reading Lospec's .hex palettes.
#include "formats/hex_palette.h"

#include <cstdio>

#include "common/text.h"
#include "formats/palette_text.h"

namespace {

// A hexadecimal digit's value, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EncodeHexPalette(const std::vector<Rgb8>& colours) {
    std::string text;
    for (const Rgb8& colour : colours) {
        char line[8];
        // Two digits a channel, the line break and the terminating zero fill the eight bytes
        // exactly.
        std::snprintf(line, sizeof line, "%02x%02x%02x\n", colour.red, colour.green, colour.blue);
        text += line;
    }
    return text;
}

bool DecodeHexPalette(const std::string& text, std::vector<Rgb8>& colours, std::string& message) {
    colours.clear();
    const std::vector<std::string> lines = PaletteLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string digits = TrimBlanks(lines[i], " \t");
        if (digits.empty()) continue;
        // This comes after the blank test, so a lone "#" is refused, not passed over. Only one "#"
        // is dropped: "##ff004d" keeps seven characters and fails.
        if (digits[0] == '#') digits.erase(0, 1);
        int value[6] = {};
        bool valid = digits.size() == 6;
        // The length test in `valid` guards the indexing, and the loop stops at the first
        // character that is no digit.
        for (size_t k = 0; valid && k < 6; ++k) valid = (value[k] = HexDigit(digits[k])) >= 0;
        if (!valid) {
            colours.clear();
            message = "line " + std::to_string(i + 1) + ": a line holds one colour, RRGGBB in hexadecimal digits";
            return false;
        }
        // Each pair is high digit, then low: "ff004d" gives 15 * 16 + 15 = 255, then 0, then 4 *
        // 16 + 13 = 77.
        colours.push_back(Rgb8{static_cast<uint8_t>(value[0] * 16 + value[1]),
                               static_cast<uint8_t>(value[2] * 16 + value[3]),
                               static_cast<uint8_t>(value[4] * 16 + value[5])});
    }
    return true;
}
