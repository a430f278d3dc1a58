// png_snapshot.h -- writes the screen as an 8-bit indexed PNG (scripted display).
#pragma once

#include <cstdint>
#include <string>

// pixels: 320 x 200 framebuffer bytes; colours: 768 bytes of 6-bit channels,
// each written as (c * 255 + 31) / 63. Returns false with a message on failure.
bool WriteScreenPng(const std::string& path, const uint8_t* pixels, const uint8_t* colours, std::string& message);
