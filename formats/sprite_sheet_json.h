// sprite_sheet_json.h -- the description of a sprite sheet in the JSON layout
// of Aseprite's array export (`frames` + `meta`), which Phaser's atlas and
// aseprite loaders and PixiJS read: the object turning, or its floors seen
// from above as the slices of a sprite stack.
//
// Phaser's createFromAseprite finds the frames of a tag by their index, as
// the texture frame named "0", "1", ...: so a frame is named by its index
// (Aseprite's "{frame}" file name format). Each frame tag spans a run of
// frames; PixiJS reads the same runs from the top-level `animations` map
// (tag name -> frame names) and a frame's `anchor`.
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
    double angle = 0;  // ours: the direction the frame shows, in degrees
    // ours: the whole degree the frame was drawn at, when that is not angle
    // (the classic style turns in whole degrees); -1 when it is.
    int drawnAngle = -1;
    // ours, for a frame of an animation ("" for none): its name, the index of
    // its direction and its index within the animation.
    std::string animation;
    int direction = 0;
    int animationFrame = 0;
    // ours, of a shaded frame: the depth its pivot has, in the depth map's
    // steps (-1: none, for classic frames).
    int pivotDepth = -1;
    // ours: the pixel of the frame (from its top left) where the object's
    // turning axis meets the ground. Written twice: as `pivotPixel`, and as
    // `pivot` and `anchor`, fractions of the source frame, which Phaser and
    // TexturePacker (pivot) and PixiJS (anchor) read as the sprite's origin.
    SheetPoint pivot;
    // ours, for a slice of a sprite stack: the height 0..27 of the floor it
    // shows from straight above. A slice has no angle and no pivot (a game
    // turns it about its centre), so those are not written for it. -1: a
    // frame of the object turning, with its angle and pivot.
    int height = -1;
};

struct SheetDescription {
    std::string app;  // the program that wrote it
    std::string version;
    std::string image;  // the sheet's PNG file name, without its folder
    int width = 0;      // the sheet's size in pixels
    int height = 0;
    int scale = 1;
    std::string tagName;  // one frame tag over all frames, when there are no tags
    std::vector<SheetFrame> frames;
    // Frame tags, each a run of frames from..to (indices into frames).
    struct Tag {
        std::string name;
        int from = 0;
        int to = 0;
    };
    std::vector<Tag> tags;
};

// The JSON text, indented, ending with a line end.
std::string SheetJson(const SheetDescription& sheet);
