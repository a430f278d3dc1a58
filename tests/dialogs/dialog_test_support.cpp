// dialog_test_support.cpp -- helpers of the dialog tests.
#include "tests/dialogs/dialog_test_support.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "ui/font_layout.h"

namespace {

// The font file: a 7-byte load header, then FontImage, whose picture of
// 105 x 28 pixels starts at its byte 4; four bands of 7 rows, cells 4 wide.
const std::string& FontBytes() {
    // The local static is filled on the first call and kept, so the font file is read once however
    // many pixels are tested.
    static const std::string bytes = ReadWholeFile(FontFilePath());
    return bytes;
}

// Adds up the byte offset of one glyph pixel. A band is 7 rows of 105 bytes, hence 735. Band 1,
// cell 2, row 3, column 1 gives 735 + 8 + 315 + 1 = 1059, plus 11 for the two headers.
bool Ink(int band, int cell, int row, int col) {
    const size_t at = 7 + 4 + static_cast<size_t>(band * 735 + cell * 4 + row * 105 + col);
    if (at >= FontBytes().size()) throw std::runtime_error("font file too short");
    const unsigned char v = static_cast<unsigned char>(FontBytes()[at]);
    return v >= 1 && v <= 127;
}

}  // namespace

// Writes the two base bytes, then 28 cells for each column with z running fastest, then 75 colour
// bytes. Both bases are inclusive, so 8 x 8 means 81 columns and 2 + 2268 + 75 = 2345 bytes.
std::string ObjectBytes(int baseX, int baseY, int seed, bool foreign) {
    std::string bytes;
    bytes += static_cast<char>(baseX);
    bytes += static_cast<char>(baseY);
    for (int x = 0; x <= baseX; ++x)
        for (int y = 0; y <= baseY; ++y)
            for (int z = 0; z < 28; ++z) {
                // Seeds 26 apart give the same cells; the colour bytes below still differ, as they
                // repeat only every 64.
                int value = (x * 7 + y * 3 + z + seed) % 26;
                if (foreign && (x + y + z) % 11 == 0) value = 200;
                bytes += static_cast<char>(value);
            }
    for (int k = 1; k <= 25; ++k)
        for (int channel = 0; channel < 3; ++channel) {
            int value = (k * 5 + channel * 17 + seed) % 64;
            // One channel of a colour at most is replaced, and none when k % 4 is 3. The values
            // run from 71 (k = 1) to 239 (k = 25).
            if (foreign && k % 4 == channel) value = 64 + k * 7;
            bytes += static_cast<char>(value);
        }
    return bytes;
}

void WriteObject(const std::filesystem::path& path, int baseX, int baseY, int seed, bool foreign) {
    WriteWholeFile(path, ObjectBytes(baseX, baseY, seed, foreign));
}

void WriteNumberedObjects(const WorkFolder& folder, int count) {
    for (int i = 1; i <= count; ++i) {
        char name[16];
        // Two digits are a minimum: file 101 becomes F101.3MP.
        std::snprintf(name, sizeof name, "F%02d.3MP", i);
        WriteObject(folder / "DATA" / name, 8, 8, i);
    }
}

std::string OpenList() { return "key F1\nkey ENTER\nwait 2\n"; }
std::string LoadFirst() { return OpenList() + "key ENTER\nwait 3\n"; }

// 60 presses exceed the field lengths of 50 and 55.
std::string ClearField() {
    std::string keys;
    for (int i = 0; i < 60; ++i) keys += "key BACKSPACE\n";
    return keys;
}

bool TextAt(const Snap& snap, int x, int y, const std::string& text, int colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        int band = 0, cell = 0;
        if (!FontCellOf(static_cast<uint8_t>(text[k]), band, cell)) continue;
        // The cell begins one pixel left of x: for x = 4 the third character starts at column 11.
        const int left = x - 1 + 4 * static_cast<int>(k);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 4; ++col)
                if (Ink(band, cell, row, col) != (snap.at(left + col, y + row) == colour)) return false;
    }
    return true;
}

int BarRow(const Snap& snap) {
    // The bar's left edge: column 134 of rows y .. y + 7 in colour 15.
    for (int row = 0; row < 10; ++row) {
        // Rows are 7 apart but the bar is 8 lines high, so its last line lies on the next row's
        // first.
        const int y = 64 + 7 * row;
        bool edge = true;
        for (int dy = 0; dy <= 7; ++dy) edge = edge && snap.at(134, y + dy) == 15;
        if (edge && snap.at(160, y) == 15 && snap.at(160, y + 7) == 15) return row;
    }
    return -1;
}

std::string ProgramPath(const WorkFolder& folder, const std::string& name) {
    // The editor names the folder as getcwd gives it, links resolved.
    std::string path = std::filesystem::canonical(folder.path).string();
    for (char& c : path)
        if (c == '/') c = '\\';
    return path + "\\DATA\\" + name;
}
