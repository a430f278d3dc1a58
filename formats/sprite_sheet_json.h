// sprite_sheet_json.h -- the description of a sprite sheet in the JSON layout
// of Aseprite's array export (`frames` + `meta`), which Phaser's atlas and
// aseprite loaders and PixiJS read.
#pragma once

#include <string>
#include <vector>

struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetFrame {
    std::string filename;        // the frame's name
    SheetRect frame;             // where it lies in the sheet
    bool trimmed = false;        // cropped from a larger source frame
    SheetRect spriteSourceSize;  // the kept part within the source frame
    int sourceWidth = 0;         // the whole source frame
    int sourceHeight = 0;
    int durationMs = 100;
    int angle = 0;  // ours: the direction the frame shows, in degrees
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
