// colour.h -- the one colour type of the program and the one 6-to-8-bit conversion.
//
// Colours are kept as the old display card kept them: three channels of 6
// bits each (0..63). The object files, the packed colour words and the colour
// table all use this type; a file read from elsewhere may carry larger
// channel values, which a byte still holds until a reader reduces them.
#pragma once

#include <cstdint>

constexpr int CHANNEL_MAX = 63;  // the highest 6-bit channel value

// The fields are declared in the order the object files and the packed colour
// words keep them: blue, green, red.
struct Colour {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    bool operator==(const Colour&) const = default;
};

// Packed colour: blue * 65536 + green * 256 + red, each channel 0..63.
inline int32_t PackColour(int blue, int green, int red) { return blue * 65536 + green * 256 + red; }
inline int32_t PackColour(const Colour& colour) { return PackColour(colour.blue, colour.green, colour.red); }

// A 6-bit channel as the 8 bits a modern display or image file takes:
// (c * 255 + 31) / 63, so 0 stays 0 and 63 becomes 255. Every program that
// shows or exports a colour converts through this one function.
inline uint8_t Channel6To8(int c) { return static_cast<uint8_t>((c * 255 + 31) / 63); }

// An 8-bit channel as the 6 bits the colour table holds: c * 63 / 255 to the
// nearest whole number. Channel8To6(Channel6To8(c)) == c for every 6-bit c.
inline uint8_t Channel8To6(int c) { return static_cast<uint8_t>((c * 63 + 127) / 255); }

// A colour as modern displays and image files take it: 8 bits a channel.
struct Rgb8 {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb8&) const = default;
};

inline Rgb8 ToRgb8(const Colour& colour) {
    return Rgb8{Channel6To8(colour.red), Channel6To8(colour.green), Channel6To8(colour.blue)};
}

// The other way, each channel through Channel8To6.
inline Colour ToColour6(const Rgb8& colour) {
    return Colour{Channel8To6(colour.blue), Channel8To6(colour.green), Channel8To6(colour.red)};
}
