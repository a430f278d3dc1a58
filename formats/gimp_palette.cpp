// gimp_palette.cpp -- writing and strictly reading GIMP .gpl palettes.
#include "formats/gimp_palette.h"

#include <cstdio>
#include <sstream>

#include "common/text.h"
#include "formats/palette_text.h"

// Converts a palette to GIMP's line-based text and back. EncodeGimpPalette writes the header
// lines, a "#" line, then one line a colour, filling a missing alpha with 255 and a missing name
// with nothing. DecodeGimpPalette goes line by line: the first must be the signature, and each
// later one is a blank, a comment, a known header or a colour. The Channels: header decides how
// many numbers a colour line holds, so it has to come before the colours in both directions.
std::string EncodeGimpPalette(const GimpPalette& palette) {
    std::string text = "GIMP Palette\nName: " + palette.name + "\n";
    if (palette.columns > 0) text += "Columns: " + std::to_string(palette.columns) + "\n";
    if (palette.rgba) text += "Channels: RGBA\n";
    text += "#\n";
    for (size_t i = 0; i < palette.colours.size(); ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%3d %3d %3d", palette.colours[i].red, palette.colours[i].green,
                      palette.colours[i].blue);
        text += line;
        if (palette.rgba) {
            std::snprintf(line, sizeof line, " %3d", i < palette.alphas.size() ? palette.alphas[i] : 255);
            text += line;
        }
        text += "\t" + (i < palette.names.size() ? palette.names[i] : std::string()) + "\n";
    }
    return text;
}

bool DecodeGimpPalette(const std::string& text, GimpPalette& palette, std::string& message) {
    palette = GimpPalette{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Reads number when called, so the message names the current line; entries already read stay
    // in palette.
    auto fail = [&](const std::string& why) {
        message = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline splits at the line feed only, so a file with CRLF ends leaves a carriage return
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (TrimBlanks(line, " \t") != "GIMP Palette") return fail("a GIMP palette begins with \"GIMP Palette\"");
            continue;
        }
        const std::string trimmed = TrimBlanks(line, " \t");
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // rfind with position 0 tests the prefix only. A repeated header replaces the earlier
        // value.
        if (trimmed.rfind("Name:", 0) == 0) {
            palette.name = TrimBlanks(trimmed.substr(5), " \t");
            continue;
        }
        if (trimmed.rfind("Columns:", 0) == 0) {
            int columns = 0;
            if (!DecimalChannel(TrimBlanks(trimmed.substr(8), " \t"), columns)) return fail("Columns: takes a number");
            palette.columns = columns;
            continue;
        }
        if (trimmed.rfind("Channels:", 0) == 0) {
            const std::string channels = TrimBlanks(trimmed.substr(9), " \t");
            if (channels != "RGB" && channels != "RGBA") return fail("Channels: takes RGB or RGBA");
            // A later change would leave earlier colours without an alpha; refusing it keeps
            // alphas either empty or as long as colours.
            if (!palette.colours.empty()) return fail("Channels: comes before the colours");
            palette.rgba = channels == "RGBA";
            continue;
        }
        std::istringstream words(trimmed);
        std::string r, g, b, a;
        words >> r >> g >> b;
        // Without RGBA a fourth number stays in the stream and joins the name: "10 20 30 40 Sky"
        // is named "40 Sky".
        if (palette.rgba) words >> a;
        int red = 0, green = 0, blue = 0, alpha = 255;
        if (!DecimalChannel(r, red) || !DecimalChannel(g, green) || !DecimalChannel(b, blue) ||
            (palette.rgba && !DecimalChannel(a, alpha)))
            return fail(palette.rgba ? "a colour line holds four numbers 0..255 (Channels: RGBA), then a name"
                                     : "a colour line holds three numbers 0..255, then a name");
        std::string name;
        // Takes the whole rest of the line, so a name may contain spaces.
        std::getline(words, name);
        palette.colours.push_back(
            Rgb8{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
        palette.names.push_back(TrimBlanks(name, " \t"));
        if (palette.rgba) palette.alphas.push_back(static_cast<uint8_t>(alpha));
    }
    if (number == 0) {
        number = 1;
        return fail("the file is empty");
    }
    return true;
}
