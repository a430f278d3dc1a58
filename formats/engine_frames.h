// engine_frames.h -- sprite frames on one or more images, as the engine files
// are written from: Godot's SpriteFrames (formats/godot_sprite_frames.h) and
// Tiled's tilesets (formats/tiled_tileset.h). A plain description that any
// sheet or atlas fills in; the writers never look at the images.
//
// The conventions are those of the sheet's JSON (formats/sprite_sheet_json.h):
// a frame is a rectangle of its page, cut from a source frame that may have
// been larger (a trimmed frame), and its pivot is a pixel counted from the
// rectangle's top left corner: the point where the object stands is that
// pixel's top left corner.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/sprite_sheet_json.h"

// One image the frames are cut from.
struct EnginePage {
    std::string file;  // its file name, as the engine file names it
    int width = 0;     // its size in pixels
    int height = 0;
};

struct EngineFrame {
    std::string name;
    size_t page = 0;  // index into EngineFrames::pages
    SheetRect rect;   // where it lies in its page
    // Where that rectangle lies in the source frame (same width and height),
    // and the source frame's size: the rectangle is the whole source frame
    // when the frame is not trimmed.
    SheetRect spriteSourceSize;
    int sourceWidth = 0;
    int sourceHeight = 0;
    SheetPoint pivot;  // from rect's top left; may lie outside rect
    int durationMs = 100;
};

// An animation: the frames it shows, in order (indices into
// EngineFrames::frames; a frame may appear more than once).
struct EngineAnimation {
    std::string name;
    std::vector<size_t> frames;
};

struct EngineFrames {
    std::vector<EnginePage> pages;
    std::vector<EngineFrame> frames;
    std::vector<EngineAnimation> animations;
};

// "" when the description is whole, else what is wrong with it: no page or
// no frame, a page of no pixels, a frame on a page that is not there or
// reaching outside it, a rectangle of no pixels, a spriteSourceSize of
// another size than the rectangle or outside its source frame, a duration
// below 1 ms, an animation without a name or a frame, or a frame index that
// is not there. The writers refuse a description that is not whole.
std::string EngineFramesProblem(const EngineFrames& frames);

// The smallest frame that holds every frame's source frame, each moved so
// that all their pivots fall on one pixel: an engine that draws every frame
// at one offset from its node (Godot's AnimatedSprite) puts each pivot on the
// node's position when the frames are padded out to it. For the frames of
// one sheet, which share their source frame and its pivot, it is that source
// frame.
struct CommonFrame {
    int width = 0;
    int height = 0;
    SheetPoint pivot;  // from the common frame's top left
    // For each frame, where its rectangle lies in the common frame.
    std::vector<SheetPoint> placed;
};
// Of a whole description (EngineFramesProblem gave "").
CommonFrame CommonFrameOf(const EngineFrames& frames);
