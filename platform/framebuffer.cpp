// framebuffer.cpp -- the 320 x 200 framebuffer and every drawing and image
// operation on it. Shared by every backend.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/drawing.h"

namespace {

uint8_t framebuffer[SCREEN_BYTES];
// Starts true, so the first TakeDisplayChanged reports a change even if nothing has been drawn.
bool displayChanged = true;

bool OnScreen(int x, int y) { return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT; }

// Leaves displayChanged alone; the caller sets it once after its last pixel.
void Plot(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) framebuffer[SCREEN_WIDTH * y + x] = colour;
}

}  // namespace

void ClearFramebuffer() {
    std::memset(framebuffer, 0, sizeof framebuffer);
    displayChanged = true;
}

const uint8_t* FramebufferBytes() { return framebuffer; }
// The mark is set when the pointer is handed out, not when bytes are written. A writer that keeps
// the pointer past a TakeDisplayChanged must call this again, or its later pixels go unreported.
uint8_t* Framebuffer() {
    displayChanged = true;  // a direct writer is about to draw
    return framebuffer;
}

// Reading the flag also clears it, so a second call returns false until something marks the
// display again.
bool TakeDisplayChanged() {
    const bool changed = displayChanged;
    displayChanged = false;
    return changed;
}
// For changes that touch no pixel here, such as a new colour table entry.
void MarkDisplayChanged() { displayChanged = true; }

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
    // err decides which axis moves; both may move in one pass. From (0,0) to (4,2), dx = 4, dy =
    // -2 and err starts at 2, which plots (0,0), (1,1), (2,1), (3,2), (4,2).
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        Plot(x, y, c);
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    displayChanged = true;
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Clamping relies on the corners being sorted first. A box wholly off the screen ends up with
    // start past end, as x 330..340 becomes 330..319, and the loops draw nothing.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, SCREEN_WIDTH - 1);
    y2 = std::min(y2, SCREEN_HEIGHT - 1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) framebuffer[SCREEN_WIDTH * y + x] = static_cast<uint8_t>(colour);
    displayChanged = true;
}

// Each edge is clipped on its own, so an edge off the screen vanishes instead of moving to the
// border.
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
    // With ordered corners both on the screen, every row between them is too, so the copy needs no
    // clipping. RaiseError does not return.
    if (x1 > x2 || y1 > y2 || !OnScreen(x1, y1) || !OnScreen(x2, y2)) RaiseError(ERROR_ILLEGAL_CALL);
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    if (store.bytes == nullptr || 4 + width * height > store.capacity) RaiseError(ERROR_ILLEGAL_CALL);
    // Low byte first, as ImageWidth reads it: 320 is stored as 64, 1.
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
    if (width <= 0 || height <= 0 || 4 + width * height > image.capacity) RaiseError(ERROR_ILLEGAL_CALL);
    // Checking two opposite corners covers the whole rectangle, since width and height are at
    // least 1 here.
    if (!OnScreen(x, y) || !OnScreen(x + width - 1, y + height - 1)) RaiseError(ERROR_ILLEGAL_CALL);
    for (int r = 0; r < height; ++r) {
        const uint8_t* source = image.bytes + 4 + r * width;
        uint8_t* target = framebuffer + SCREEN_WIDTH * (y + r) + x;
        // Any action other than PUT_INVERT copies.
        if (action == PUT_INVERT) {
            for (int c = 0; c < width; ++c) target[c] = static_cast<uint8_t>(255 - source[c]);
        } else {
            std::memcpy(target, source, width);
        }
    }
    displayChanged = true;
}
