// jasc_palette.cpp -- writing and strictly reading JASC-PAL palettes.
#include "formats/jasc_palette.h"

#include <sstream>

#include "common/text.h"
#include "formats/palette_text.h"

namespace {

// The most colours a count may announce.
constexpr long MAX_COUNT = 65535;

// The whole of text as a count 0..MAX_COUNT; false for anything else.
bool Count(const std::string& text, long& count) {
    // Five digits at most keep the sum below 100000, so it cannot overflow a long. The range test
    // at the end still has 65536 to 99999 to refuse.
    if (text.empty() || text.size() > 5) return false;
    count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + (c - '0');
    }
    return count <= MAX_COUNT;
}

}  // namespace

std::string EncodeJascPalette(const std::vector<Rgb8>& colours) {
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colours.size()) + "\r\n";
    for (const Rgb8& colour : colours)
        text += std::to_string(colour.red) + " " + std::to_string(colour.green) + " " + std::to_string(colour.blue) +
                "\r\n";
    return text;
}

bool DecodeJascPalette(const std::string& text, std::vector<Rgb8>& colours, std::string& message) {
    colours.clear();
    const std::vector<std::string> lines = PaletteLines(text);
    // Returns false so that each check can return it directly, and empties the list so that no
    // failure leaves half a palette behind.
    auto fail = [&](size_t number, const std::string& why) {
        colours.clear();
        message = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    // A line past the end reads as empty, so a file cut short in its head fails the checks below
    // without indexing out of range.
    auto trimmed = [&](size_t index) { return index < lines.size() ? TrimBlanks(lines[index], " \t") : std::string(); };
    if (trimmed(0) != "JASC-PAL") {
        // Tested only to give a clearer message, since RIFF palettes are a different format that
        // also uses .pal.
        if (text.rfind("RIFF", 0) == 0)
            return fail(1, "a Microsoft RIFF palette, not a JASC-PAL one (which begins with \"JASC-PAL\")");
        return fail(1, "a JASC palette begins with \"JASC-PAL\"");
    }
    if (trimmed(1) != "0100") return fail(2, "the version line of a JASC palette is \"0100\"");
    long count = 0;
    if (!Count(trimmed(2), count)) return fail(3, "the colour count, a whole number from 0 to 65535");
    const size_t first = 3;
    for (size_t i = first; i < lines.size(); ++i) {
        const std::string line = trimmed(i);
        // With a count of 2, indexes 3 and 4 must be colours and everything from 5 on must be
        // blank.
        if (i >= first + static_cast<size_t>(count)) {
            if (!line.empty())
                return fail(i + 1, "more colours than the " + std::to_string(count) + " the palette announces");
            continue;
        }
        std::istringstream words(line);
        std::string r, g, b, rest;
        // Missing words stay empty and fail DecimalChannel, so a blank line among the colours is
        // an error. A fourth word lands in `rest` and is refused too.
        words >> r >> g >> b >> rest;
        int red = 0, green = 0, blue = 0;
        if (!DecimalChannel(r, red) || !DecimalChannel(g, green) || !DecimalChannel(b, blue) || !rest.empty())
            return fail(i + 1, "a colour line holds three numbers 0..255");
        colours.push_back(Rgb8{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
    }
    if (colours.size() < static_cast<size_t>(count)) {
        const size_t held = colours.size();
        // The line named is the one after the last, where the next colour should have stood.
        return fail(lines.size() + 1, "the file ends after " + std::to_string(held) + " of the " +
                                          std::to_string(count) + " colours the palette announces");
    }
    return true;
}
