// font_source.cpp -- the parser of the font's text source and the font file layout.
#include "tools/font/font_source.h"

#include <array>
#include <cstring>

namespace {

// The names of band 3's letters in the source (UTF-8, as typed there), in
// the order of FONT_EXTRA_LETTERS.
constexpr std::array<const char*, FONT_EXTRA_LETTER_COUNT> EXTRA_LETTER_NAMES = {{
    "\xC3\xA4",  // a with umlaut
    "\xC3\x84",  // A with umlaut, also the blank of input fields
    "\xC3\xB6",  // o with umlaut
    "\xC3\x96",  // O with umlaut
    "\xC3\xBC",  // u with umlaut
    "\xC3\x9C",  // U with umlaut
    "\xC3\x9F",  // sharp s
}};

std::string LineMessage(int lineNumber, const std::string& message) {
    return "line " + std::to_string(lineNumber) + ": " + message;
}

// A code written in decimal ("65") or hexadecimal ("0x41"); -1 if malformed.
int ParseCode(const std::string& text) {
    int base = 10;
    size_t start = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    if (start >= text.size() || text.size() - start > 4) return -1;
    int value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) return -1;
        value = value * base + digit;
    }
    return value;
}

// Splits "char <name> <code>" into its two words; false if it is not of that form.
bool SplitHeader(const std::string& line, std::string& name, std::string& code) {
    static const std::string KEYWORD = "char ";
    if (line.compare(0, KEYWORD.size(), KEYWORD) != 0) return false;
    const size_t nameEnd = line.find(' ', KEYWORD.size());
    if (nameEnd == std::string::npos || nameEnd == KEYWORD.size()) return false;
    name = line.substr(KEYWORD.size(), nameEnd - KEYWORD.size());
    code = line.substr(nameEnd + 1);
    return !code.empty() && code.find(' ') == std::string::npos;
}

}  // namespace

std::string FontCharacterName(int code) {
    for (int i = 0; i < FONT_EXTRA_LETTER_COUNT; ++i) {
        if (FONT_EXTRA_LETTERS[i] == code) return EXTRA_LETTER_NAMES[i];
    }
    int band = 0;
    int cell = 0;
    if (!FontCellOf(code, band, cell)) return "";
    return std::string(1, static_cast<char>(code));
}

bool ParseFontSource(const std::string& source, FontPicture& picture, std::string& error) {
    std::memset(picture.pixels, FONT_BLANK, sizeof picture.pixels);
    bool seen[FONT_BANDS][FONT_CELLS_PER_BAND] = {};
    int glyphsSeen = 0;

    // The glyph being read: its cell and how many rows it has so far.
    bool inGlyph = false;
    int glyphBand = 0;
    int glyphCell = 0;
    int glyphRows = 0;
    int glyphLine = 0;

    int lineNumber = 0;
    size_t position = 0;
    while (position < source.size()) {
        size_t end = source.find('\n', position);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // tolerate CR LF

        if (inGlyph) {
            if (line.size() != FONT_GLYPH_WIDTH) {
                error = LineMessage(lineNumber, "glyph row must be exactly 4 cells of '#' or '.', got \"" + line +
                                                    "\" (row " + std::to_string(glyphRows + 1) +
                                                    " of 7 of the glyph from line " + std::to_string(glyphLine) + ")");
                return false;
            }
            for (int column = 0; column < FONT_GLYPH_WIDTH; ++column) {
                const char c = line[column];
                if (c != '#' && c != '.') {
                    error = LineMessage(lineNumber, "glyph row may hold only '#' and '.', got \"" + line + "\"");
                    return false;
                }
                picture.pixels[glyphBand * FONT_GLYPH_HEIGHT + glyphRows][glyphCell * FONT_GLYPH_WIDTH + column] =
                    c == '#' ? FONT_INK : FONT_BLANK;
            }
            if (++glyphRows == FONT_GLYPH_HEIGHT) inGlyph = false;
            continue;
        }

        if (line.empty() || line[0] == ';') continue;

        std::string name;
        std::string codeText;
        if (!SplitHeader(line, name, codeText)) {
            error =
                LineMessage(lineNumber, "expected a glyph header \"char <character> <code>\", got \"" + line + "\"");
            return false;
        }
        const int code = ParseCode(codeText);
        if (code < 0) {
            error = LineMessage(lineNumber, "bad character code \"" + codeText + "\"");
            return false;
        }
        int band = 0;
        int cell = 0;
        if (!FontCellOf(code, band, cell)) {
            error = LineMessage(lineNumber, "code " + std::to_string(code) + " has no place in the font");
            return false;
        }
        if (name != FontCharacterName(code)) {
            error = LineMessage(lineNumber, "the header names \"" + name + "\" but code " + std::to_string(code) +
                                                " is \"" + FontCharacterName(code) + "\"");
            return false;
        }
        if (seen[band][cell]) {
            error = LineMessage(lineNumber, "glyph \"" + name + "\" is given twice");
            return false;
        }
        seen[band][cell] = true;
        ++glyphsSeen;
        inGlyph = true;
        glyphBand = band;
        glyphCell = cell;
        glyphRows = 0;
        glyphLine = lineNumber;
    }

    if (inGlyph) {
        error = LineMessage(lineNumber, "the glyph from line " + std::to_string(glyphLine) + " has only " +
                                            std::to_string(glyphRows) + " of 7 rows");
        return false;
    }
    if (glyphsSeen != FONT_GLYPH_COUNT) {
        // Name the first missing character, in the order of the bands.
        for (int code = 0; code < 256; ++code) {
            int band = 0;
            int cell = 0;
            if (FontCellOf(code, band, cell) && !seen[band][cell]) {
                error = "glyph \"" + FontCharacterName(code) + "\" (code " + std::to_string(code) + ") is missing; " +
                        std::to_string(FONT_GLYPH_COUNT - glyphsSeen) + " missing in all";
                return false;
            }
        }
    }
    return true;
}

std::vector<uint8_t> FontFileBytes(const FontPicture& picture) {
    std::vector<uint8_t> bytes;
    bytes.reserve(FONT_FILE_BYTES);
    auto word = [&bytes](int value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    // Load header: the mark, two words the loader ignores, the data length.
    bytes.push_back(FONT_LOAD_MARK);
    word(0);
    word(0);
    word(FONT_DATA_BYTES);
    // The picture as a captured screen image: width, height, pixels.
    word(FONT_PICTURE_WIDTH);
    word(FONT_PICTURE_HEIGHT);
    for (int row = 0; row < FONT_PICTURE_HEIGHT; ++row) {
        bytes.insert(bytes.end(), picture.pixels[row], picture.pixels[row] + FONT_PICTURE_WIDTH);
    }
    return bytes;
}
