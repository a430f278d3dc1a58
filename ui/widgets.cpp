// widgets.cpp -- the image stores, RestoreRect and ShadeRect, the stroke digits
// and ReplaceAll.
#include "ui/widgets.h"

#include <new>

namespace {

uint8_t* AllocateStore(int bytes) {
    uint8_t* store = new (std::nothrow) uint8_t[bytes]();
    if (store == nullptr) RaiseError(ERROR_OUT_OF_MEMORY);
    return store;
}

// The common geometry of RestoreRect and ShadeRect. Both ends are taken down
// to even columns; the area is W = X2 - X1 columns by H = y2 - y1 rows, so
// the right column and the bottom row passed are not part of it. The dark
// modes put the area at x1 as passed, so for an odd x1 the picture moves one
// pixel right and fills the inside of a box drawn on the outline x1..x2.
struct RectArea {
    int sourceX;  // X1
    int targetX;  // where the result is put
    int y;
    int width;    // W
    int height;   // H
    int rows;     // rows captured: H, or H + 1 in place (the last stays as it was)
};

RectArea AreaOf(int x1, int y1, int x2, int y2, bool dark) {
    const int evenX1 = x1 - (((x1 % 2) + 2) % 2);
    const int evenX2 = x2 - (((x2 % 2) + 2) % 2);
    RectArea area{evenX1, dark ? x1 : evenX1, y1, evenX2 - evenX1, y2 - y1, 0};
    area.rows = dark ? area.height : area.height + 1;
    return area;
}

// Captures the area into ScratchImage, lets fill replace its first H rows
// pixel by pixel (source pixel at screen (sx, sy) -> new value), and puts it.
template <typename Fill>
void RepaintArea(const RectArea& area, int action, Fill fill) {
    if (area.width <= 0 || area.height <= 0) return;
    CaptureRect(area.sourceX, area.y, area.sourceX + area.width - 1, area.y + area.rows - 1, ScratchImage);
    for (int j = 0; j < area.height; ++j)
        for (int i = 0; i < area.width; ++i)
            ScratchImage.bytes[4 + j * area.width + i] = fill(area.sourceX + i, area.y + j);
    PutImage(area.targetX, area.y, ScratchImage, action);
}

uint8_t FullImagePixel(const ScreenImage& image, int x, int y) { return image.bytes[4 + SCREEN_WIDTH * y + x]; }

}  // namespace

ScreenImage BackgroundImage = {nullptr, 0};
ScreenImage ScratchImage = {nullptr, 0};
ScreenImage ScreenSnapshot = {nullptr, 0};

void AllocateImageStores() {
    BackgroundImage = {AllocateStore(FULL_IMAGE_BYTES), FULL_IMAGE_BYTES};
    ScratchImage = {AllocateStore(FULL_IMAGE_BYTES), FULL_IMAGE_BYTES};
    ScreenSnapshot = {AllocateStore(FULL_IMAGE_BYTES), FULL_IMAGE_BYTES};
}

void RestoreRect(int x1, int y1, int x2, int y2, int mode) {
    const bool dark = mode == RESTORE_DARK;
    // The dark panel puts the complement of the background: start-up made
    // 145..175 the darker twins of the stripes 80..110.
    RepaintArea(AreaOf(x1, y1, x2, y2, dark), dark ? PUT_INVERT : PUT_COPY,
                [](int x, int y) { return FullImagePixel(BackgroundImage, x, y); });
}

int ShadePixel(int p, int mode) {
    const bool dark = mode == SHADE_DARK;
    if (p == 0 && !dark) return 1;
    if (p == 15) return 7;
    if (p == 7) return 8;
    if (p == 9) return 1;
    if (p >= 16 && p <= 43) return p;
    if (p >= 46 && p <= 73) return p - 30;
    if (p <= 110) return dark ? 255 - p : p;
    return dark ? p : 255 - p;
}

void ShadeRect(int x1, int y1, int x2, int y2, int mode) {
    RepaintArea(AreaOf(x1, y1, x2, y2, mode == SHADE_DARK), PUT_COPY, [mode](int x, int y) {
        return static_cast<uint8_t>(ShadePixel(FullImagePixel(ScreenSnapshot, x, y), mode));
    });
}

const char* const DigitGlyphs[10] = {
    "B M+ 1,+ 2 M+ 0,+ 3 B M+ 1,+ 1 M+ 0,+ 0 B M+ 1,+-1 M+ 0,- 3 B M+-1,+-1 M+ 0,+ 0",
    "B M+ 1,+ 2 M+ 1,- 1 B M+ 0,+ 0 M+ 0,+ 5",
    "B M+ 1,+ 1 M+ 2,+ 0 B M+ 0,+ 0 M+ 0,+ 1 B M+ 0,+ 1 M- 2,+ 2 B M+ 0,+ 0 M+ 0,+ 1 B M+ 0,+ 0 M+ 2,+ 0",
    "B M+ 1,+ 1 M+ 1,+ 0 B M+ 1,+ 1 M+ 0,+ 3 B M+-1,+ 1 M- 1,+ 0 B M+ 0,+-3 M+ 2,+ 0",
    "B M+ 1,+ 1 M+ 0,+ 2 B M+ 0,+ 0 M+ 2,+ 0 B M+ 0,+-2 M+ 0,+ 5",
    "B M+ 1,+ 1 M+ 0,+ 2 B M+ 0,+ 0 M+ 2,+ 0 B M+ 0,+ 0 M+ 0,+ 3 B M+ 0,+ 0 M- 2,+ 0 B M+ 0,+-5 M+ 2,+ 0",
    "B M+ 3,+ 1 M- 2,+ 2 B M+ 0,+ 0 M+ 0,+ 2 B M+ 1,+ 1 M+ 0,+ 0 B M+ 1,+-1 M+ 0,- 1 B M+-1,+-1 M+ 0,+ 0",
    "B M+ 1,+ 1 M+ 2,+ 0 B M+ 0,+ 0 M+ 0,+ 1 B M+-1,+ 1 M+ 0,+ 3",
    "B M+ 2,+ 1 M+ 0,+ 0 B M+-1,+ 1 M+ 0,+ 0 B M+ 2,+ 0 M+ 0,+ 0 B M+-1,+ 1 M+ 0,+ 0 B M+ 1,+ 1 M+ 0,+ 1 "
    "B M+-1,+ 1 M+ 0,+ 0 B M+-1,+-1 M+ 0,- 1",
    "B M+ 2,+ 1 M+ 1,+ 0 B M+ 0,+ 0 M+ 0,+ 4 B M+-1,+ 1 M- 1,+ 0 B M+ 0,+-5 M+ 0,+ 1 B M+ 0,+ 1 M+ 2,+ 0",
};

void DrawDigits(int x, int y, const std::string& text, int colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') continue;
        DrawStrokes("C" + std::to_string(colour) + " BM" + std::to_string(x + 4 * static_cast<int>(i)) + "," +
                    std::to_string(y));
        DrawStrokes(DigitGlyphs[c - '0']);
    }
}

std::string DigitField(int number) {
    std::string text = std::to_string(number);
    while (text.size() < 3) text.insert(text.begin(), ' ');
    return text;
}

void ReplaceAll(std::string& text, char find, const std::string& replacement) {
    // Restarting from the beginning after each change is the old routine's
    // way; replacement never holds find, so it ends.
    for (size_t p = text.find(find); p != std::string::npos; p = text.find(find))
        text.replace(p, 1, replacement);
}
