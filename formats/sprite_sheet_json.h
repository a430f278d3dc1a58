// sprite_sheet_json.h -- the description of a sprite sheet in the JSON layout
// of Aseprite's array export (`frames` + `meta`), which Phaser's atlas and
// aseprite loaders and PixiJS read.
//
// Phaser's createFromAseprite finds the frames of a tag by their index, as
// the texture frame named "0", "1", ...: so a frame is named by its index
// (Aseprite's "{frame}" file name format), and one frame tag spans them all.
#pragma once

#include <string>
#include <vector>

struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetPoint {
    int x = 0, y = 0;
};

struct SheetFrame {
    std::string filename;        // the frame's name: its index
    SheetRect frame;             // where it lies in the sheet
    bool trimmed = false;        // cropped from a larger source frame
    SheetRect spriteSourceSize;  // the kept part within the source frame
    int sourceWidth = 0;         // the whole source frame
    int sourceHeight = 0;
    int durationMs = 100;
    int angle = 0;  // ours: the direction the frame shows, in degrees
    // ours: the pixel of the frame (from its top left) where the object's
    // turning axis meets the ground. Written twice: as `pivotPixel`, and as
    // `pivot`, fractions of the source frame, which Phaser and TexturePacker
    // read as the sprite's origin.
    SheetPoint pivot;
};

struct SheetDescription {
    std::string app;  // the program that wrote it
    std::string version;
    std::string image;  // the sheet's PNG file name, without its folder
    int width = 0;      // the sheet's size in pixels
    int height = 0;
    int scale = 1;
    std::string tagName;  // one frame tag over all frames
    std::vector<SheetFrame> frames;
};

// The JSON text, indented, ending with a line end.
std::string SheetJson(const SheetDescription& sheet);
