// drawing.h -- drawing on the 320 x 200 framebuffer, and captured images.
//
// Shared by every backend (platform/framebuffer.cpp, platform/strokes.cpp).
// Every change shows at the next present.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

// ScreenImage: a captured rectangle. Two 16-bit header words (width, height),
// then the pixels row by row, one byte each: pixel (c, r) is byte 4 + r*width + c.
// A store is a byte array of the capacity the program allocated for it.
struct ScreenImage {
    uint8_t* bytes;    // header followed by pixels
    int32_t capacity;  // bytes available in the store
};
inline int ImageWidth(const ScreenImage& image) { return image.bytes[0] | (image.bytes[1] << 8); }
inline int ImageHeight(const ScreenImage& image) { return image.bytes[2] | (image.bytes[3] << 8); }

enum PutAction { PUT_COPY = 0, PUT_INVERT = 1 };

// Lines and boxes take both corners and are clipped to the screen; captures
// and puts must lie wholly on the screen and fit their store (else error 5).
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);
int ReadPixel(int x, int y);  // 0 off the screen
void CaptureRect(int x1, int y1, int x2, int y2, ScreenImage& store);
// PUT_INVERT puts 255 - pixel.
void PutImage(int x, int y, const ScreenImage& image, int action);

// Stroke commands: "B" (move without drawing), "M x,y" (absolute or, with a
// leading sign on x, relative), "C n" (colour). See platform/strokes.cpp.
void DrawStrokes(const std::string& commands);

// The framebuffer itself (64,000 bytes), for the direct writers (the text
// renderer). Taking it marks the screen as changed.
uint8_t* Framebuffer();
