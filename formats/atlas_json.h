// atlas_json.h -- the description of a sprite atlas of trimmed frames on one
// or more pages, in the two layouts engines load:
// - TexturePacker's JSON hash, one file a page: `frames` an object keyed by
//   frame name, `meta` with the page's image, size and scale and, when there
//   are several pages, `related_multi_packs` naming the other pages' files
//   (PixiJS's Assets.load follows them; Phaser's load.atlas takes a page).
//   The first page's file also holds the top-level `animations` map (tag ->
//   frame names), which PixiJS reads.
// - Phaser 3's multi-atlas file (load.multiatlas): one JSON of `textures`,
//   each a page with its image, size, scale, normal map and its `frames` as
//   an array; the `animations` map beside them.
// Frames of identical pixels share one rectangle under their own names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "formats/sprite_sheet_json.h"

struct AtlasFrameEntry {
    std::string name;
    int page = 0;                // the page whose image holds it
    SheetRect frame;             // where it lies on the page
    bool trimmed = false;        // cut from a larger source frame
    SheetRect spriteSourceSize;  // the part kept, within the source frame
    int sourceWidth = 0;         // the whole source frame, untrimmed
    int sourceHeight = 0;
    // ours: the pixel of the untrimmed frame (from its top left) where the
    // object's turning axis meets the ground. Written as `pivotPixel`, and as
    // `pivot` and `anchor`, fractions of the source frame, which Phaser and
    // TexturePacker (pivot) and PixiJS (anchor) take as the sprite's origin.
    SheetPoint pivot;
    // ours: the depth the pivot has in the frame's depth map, in its steps
    // (shaded frames; -1 for none, and none is written).
    int pivotDepth = -1;
    int durationMs = 100;
    double angle = 0;     // ours: the direction the frame shows, in degrees
    int drawnAngle = -1;  // ours: the whole degree drawn at, when not angle
    // ours, for a frame of an animation ("" for none).
    std::string animation;
    int direction = 0;
    int animationFrame = 0;
};

struct AtlasPageEntry {
    std::string image;      // the page's PNG file name, without its folder
    std::string normalMap;  // its normal map's, "" for none
    std::string depthMap;   // its depths', "" for none
    std::string json;       // its JSON hash's file name, without its folder
    int width = 0;
    int height = 0;
};

struct AtlasDescription {
    std::string app;  // the program that wrote it
    std::string version;
    int scale = 1;
    std::vector<AtlasPageEntry> pages;
    std::vector<AtlasFrameEntry> frames;
    // Tags in order, each naming its frames in order.
    std::vector<std::pair<std::string, std::vector<std::string>>> animations;
};

// The JSON hash of one page (0, 1, ...), indented, ending with a line end:
// the frames on that page; the animations only on page 0.
std::string AtlasHashJson(const AtlasDescription& atlas, int page);

// The Phaser 3 multi-atlas file of all pages.
std::string AtlasMultiJson(const AtlasDescription& atlas);
