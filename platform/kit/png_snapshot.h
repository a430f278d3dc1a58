// png_snapshot.h -- writes the screen as an 8-bit indexed PNG (the scripted
// display's "snap" and F12's screenshots).
#pragma once

#include <cstdint>
#include <string>

// pixels: 320 x 200 framebuffer bytes; colours: 768 bytes of 6-bit channels,
// each written as (c * 255 + 31) / 63. Replaces a file of that name, or
// writes into a device or pipe of that name (never waiting for a reader of a
// FIFO: OpenOutputFile). Returns false with a message on failure.
bool WriteScreenPng(const std::string& path, const uint8_t* pixels, const uint8_t* colours, std::string& message);

// The same bytes into a new file only: NAME_TAKEN when a file of that name
// exists (it is left alone). A file that could not be written whole is
// removed again, so FAILED leaves nothing behind.
enum class NewPngResult { WRITTEN, NAME_TAKEN, FAILED };
NewPngResult WriteNewScreenPng(const std::string& path, const uint8_t* pixels, const uint8_t* colours,
                               std::string& message);
