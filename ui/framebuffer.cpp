// framebuffer.cpp -- the 320 x 200 framebuffer, the colour table and every
// drawing and image operation on them. Shared by both backends.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ui/backend.h"
#include "ui/platform.h"

namespace {

// Pixels are kept one byte each, row after row, and each byte picks one of 256 entries in a colour
// table of three 6-bit channels. The drawing calls change the pixels and the palette calls change
// the table, neither touching the other. Both raise displayChanged, which TakeDisplayChanged reads
// and clears. Lines and boxes are clipped to the screen, while image copies must fit on it
// entirely or they raise an error.
uint8_t framebuffer[SCREEN_BYTES];
uint8_t colourTable[768];
// Starts true, so the first TakeDisplayChanged reports a change even before anything is drawn.
bool displayChanged = true;

bool OnScreen(int x, int y) { return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT; }

void Plot(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) framebuffer[SCREEN_WIDTH * y + x] = colour;
}

// Sets the 6-bit channels of one entry.
void SetEntry(int index, int red, int green, int blue) {
    // The mask wraps rather than limits: 63 stays 63, but 64 becomes 0.
    colourTable[3 * index] = static_cast<uint8_t>(red & 63);
    colourTable[3 * index + 1] = static_cast<uint8_t>(green & 63);
    colourTable[3 * index + 2] = static_cast<uint8_t>(blue & 63);
}

// One ring of 24 hues of the default table: from blue through magenta, red,
// yellow, green and cyan back towards blue, over five levels of one channel.
void DefaultHueRing(int first, const int levels[5]) {
    const int lo = levels[0];
    const int hi = levels[4];
    for (int i = 0; i < 24; ++i) {
        int r, g, b;
        // Falling channels index backwards and skip both ends: i = 5 takes levels[3] and i = 7
        // takes levels[1], as the highest and lowest levels belong to the neighbours at i = 4 and
        // i = 8.
        if (i < 5) { r = levels[i]; g = lo; b = hi; }
        else if (i < 8) { r = hi; g = lo; b = levels[8 - i]; }
        else if (i < 13) { r = hi; g = levels[i - 8]; b = lo; }
        else if (i < 16) { r = levels[16 - i]; g = hi; b = lo; }
        else if (i < 21) { r = lo; g = hi; b = levels[i - 16]; }
        else { r = lo; g = levels[24 - i]; b = hi; }
        SetEntry(first + i, r, g, b);
    }
}

}  // namespace

// The standard default table of the 256-colour mode: the sixteen standard
// colours, a grey ramp, nine hue rings (three saturations at three
// brightnesses) and eight black entries.
void LoadDefaultColourTable() {
    static const int standard[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) SetEntry(i, standard[i][0], standard[i][1], standard[i][2]);
    static const int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) SetEntry(16 + i, greys[i], greys[i], greys[i]);
    static const int rings[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    // The rings fill entries 32 to 247, the last one starting at 32 + 24 * 8 = 224.
    for (int ring = 0; ring < 9; ++ring) DefaultHueRing(32 + 24 * ring, rings[ring]);
    for (int i = 248; i < 256; ++i) SetEntry(i, 0, 0, 0);
    displayChanged = true;
}

void ClearFramebuffer() {
    std::memset(framebuffer, 0, sizeof framebuffer);
    displayChanged = true;
}

const uint8_t* FramebufferBytes() { return framebuffer; }
// The change is noted when the pointer is handed out, so writes made through a kept pointer after
// the next TakeDisplayChanged need MarkDisplayChanged.
uint8_t* Framebuffer() {
    displayChanged = true;  // a direct writer is about to draw
    return framebuffer;
}
const uint8_t* ColourTableBytes() { return colourTable; }

bool TakeDisplayChanged() {
    const bool changed = displayChanged;
    displayChanged = false;
    return changed;
}
void MarkDisplayChanged() { displayChanged = true; }

// ---------------------------------------------------------------------------
// Colour table.

void SetPaletteEntry(int index, int32_t packed) {
    if (index < 0 || index > 255) return;
    // Red sits in the low byte, so 0x00003F is full red; bits 24 and up are ignored.
    SetEntry(index, packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
    displayChanged = true;
}

void ReadColourTable(ColourTable& table) {
    std::memcpy(table.rgb, colourTable, sizeof colourTable);
}

void WriteColourTable(const ColourTable& table) {
    for (int i = 0; i < 768; ++i) colourTable[i] = table.rgb[i] & 63;
    displayChanged = true;
}

ColourEntry ReadColourEntry(int index) {
    // The index wraps here, where SetPaletteEntry ignores one out of range: 256 reads entry 0 and
    // -1 reads entry 255.
    index &= 0xFF;
    return {colourTable[3 * index], colourTable[3 * index + 1], colourTable[3 * index + 2]};
}

// ---------------------------------------------------------------------------
// Drawing.

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    // Bresenham with both end points; pixels off the screen are skipped, so
    // a line may start or end anywhere.
    const uint8_t c = static_cast<uint8_t>(colour);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    if (dy == 0 && (y1 < 0 || y1 >= SCREEN_HEIGHT)) return;  // a whole row off the screen
    // err weighs the two axes against each other, and one pass may step both. From (0,0) to (3,1)
    // it starts at 3 - 1 = 2 and the loop plots (0,0), (1,0), (2,1) and (3,1).
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        Plot(x, y, c);
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    displayChanged = true;
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
    // The corners are sorted before clipping. A box wholly off the screen then ends with its start
    // past its end, such as x from 330 to 319, and the loops draw nothing.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, SCREEN_WIDTH - 1);
    y2 = std::min(y2, SCREEN_HEIGHT - 1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) framebuffer[SCREEN_WIDTH * y + x] = static_cast<uint8_t>(colour);
    displayChanged = true;
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x1, y2, x2, y2, colour);
    DrawLine(x1, y1, x1, y2, colour);
    DrawLine(x2, y1, x2, y2, colour);
}

int ReadPixel(int x, int y) {
    if (!OnScreen(x, y)) return 0;
    return framebuffer[SCREEN_WIDTH * y + x];
}

void CaptureRect(int x1, int y1, int x2, int y2, ScreenImage& store) {
    if (x1 > x2 || y1 > y2 || !OnScreen(x1, y1) || !OnScreen(x2, y2)) RaiseError(ERROR_ILLEGAL_CALL);
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    // The 4 header bytes count towards the capacity: a 5 x 3 area needs 19 bytes.
    if (store.bytes == nullptr || 4 + width * height > store.capacity) RaiseError(ERROR_ILLEGAL_CALL);
    // Width and height are stored low byte first, so a width of 320 becomes 64, 1.
    store.bytes[0] = static_cast<uint8_t>(width & 0xFF);
    store.bytes[1] = static_cast<uint8_t>(width >> 8);
    store.bytes[2] = static_cast<uint8_t>(height & 0xFF);
    store.bytes[3] = static_cast<uint8_t>(height >> 8);
    for (int r = 0; r < height; ++r)
        std::memcpy(store.bytes + 4 + r * width, framebuffer + SCREEN_WIDTH * (y1 + r) + x1, width);
}

void PutImage(int x, int y, const ScreenImage& image, int action) {
    const int width = ImageWidth(image);
    const int height = ImageHeight(image);
    // The size comes from the stored header, so it is checked against the capacity before any
    // pixel is read.
    if (width <= 0 || height <= 0 || 4 + width * height > image.capacity) RaiseError(ERROR_ILLEGAL_CALL);
    if (!OnScreen(x, y) || !OnScreen(x + width - 1, y + height - 1)) RaiseError(ERROR_ILLEGAL_CALL);
    for (int r = 0; r < height; ++r) {
        const uint8_t* source = image.bytes + 4 + r * width;
        uint8_t* target = framebuffer + SCREEN_WIDTH * (y + r) + x;
        if (action == PUT_INVERT) {
            // Inverts the stored bytes, not what is on the screen, so a stored 15 lands as 240
            // whatever was there.
            for (int c = 0; c < width; ++c) target[c] = static_cast<uint8_t>(255 - source[c]);
        } else {
            std::memcpy(target, source, width);
        }
    }
    displayChanged = true;
}
