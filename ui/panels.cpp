// panels.cpp -- RestoreRect and ShadeRect: repainting a rectangle from the
// background or from the snapshot, the way every panel and window is drawn.
#include "ui/panels.h"

#include "ui/image_stores.h"

namespace {

// The common geometry of RestoreRect and ShadeRect. Both ends are taken down
// to even columns; the area is W = X2 - X1 columns by H = y2 - y1 rows, so
// the right column and the bottom row passed are not part of it. The dark
// modes put the area at x1 as passed, so for an odd x1 the picture moves one
// pixel right and fills the inside of a box drawn on the outline x1..x2.
struct RectArea {
    int sourceX;  // X1
    int targetX;  // where the result is put
    int y;
    int width;   // W
    int height;  // H
    int rows;    // rows captured: H, or H + 1 in place (the last stays as it was)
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
