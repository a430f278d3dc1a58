// sprite_sheet.h -- the sprite pipeline in one call: views drawn in one look
// (sprites/sprite_frames.h), laid out (sprites/sheet_layout.h) and encoded as
// the PNG files of a sheet (sprites/sheet_images.h), with the facts its
// description and result lines need. A render is a sheet of one frame.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "formats/sprite_sheet_json.h"
#include "sprites/sheet_layout.h"
#include "sprites/sprite_frames.h"

// The most pixels an image (a sheet, a frame, and each of its maps) may have,
// and the frames of a sheet held at once: 256 MB of RGBA, drawn before it is
// compressed.
constexpr uint64_t IMAGE_PIXEL_LIMIT = 64000000;

// What a frame of an animation is, for the sheet's description: the
// animation's name, the index of its direction, its own index within the
// animation, and how long it shows.
struct FrameRole {
    std::string animation;
    int direction = 0;
    int frame = 0;
    int durationMs = 100;
};

struct SheetRequest {
    std::vector<SpriteView> views;  // one frame each, in the sheet's order
    SpriteLook look;
    bool crop = false;  // every frame trimmed by CoveredBox
    int scale = 1;      // each pixel an N x N block, 1..16
    int columns = 1;    // frames a row, 1 or more, when cells is empty
    // The cell of each view (cells[k] for views[k]); empty: row by row,
    // `columns` a row.
    std::vector<GridCell> cells;
    // What each view is of an animation (roles[k] for views[k]); empty for a
    // sheet of one object turning.
    std::vector<FrameRole> roles;
    int padding = 0;       // transparent pixels between the frames and around them
    bool indexed = false;  // the colours as an 8-bit palette PNG, one palette for the sheet
    // What the size cap's message calls the image: "sheet", or "frame" for a render.
    std::string what = "sheet";
    PngCompression compression = PngCompression::Small;
};

struct SpriteSheet {
    FrameSize size;  // every frame before its crop and scale, and its pivot
    FrameBox box;    // the crop common to the frames
    SheetLayout layout;
    std::vector<uint8_t> colours;  // the PNG files: the colours,
    std::vector<uint8_t> normals;  // the normal map when the look asks for one,
    std::vector<uint8_t> depths;   // the 16-bit depths when it asks for them,
    std::vector<uint8_t> shadow;   // the shadows when it asks for them
};

// Why a sheet was not made. TooLarge is found before anything is drawn,
// unless only the crop makes it fit, which is known once the frames are;
// TooManyColours says how many shades the indexed sheet would need.
struct SheetError : std::runtime_error {
    enum class Cause { TooLarge, TooManyColours, Encoding };
    enum class Image { Colours, Normals, Depths, Shadow };
    SheetError(Cause why, Image which, const std::string& message)
        : std::runtime_error(message), cause(why), image(which) {}
    Cause cause;
    Image image;  // the file that failed, for Encoding
};

// Throws SheetError, or std::bad_alloc when memory runs out.
SpriteSheet MakeSpriteSheet(const SheetRequest& request);

// The memory MakeSpriteSheet takes at its peak for the request, with frames
// of this size, known before anything is drawn (the views are only counted):
// every frame's layers, all held at once; the largest of the sheet's images
// with what its encoding holds; and the PNG files, reckoned at a quarter of
// their images' bytes (sprites of flat faces compress far better, noise does
// not). 0 for a request refused for its size before anything is drawn.
uint64_t SpriteSheetMemory(const SheetRequest& request, const FrameSize& size);

// The cells of the request's views: its cells, or row by row.
std::vector<GridCell> SheetCells(const SheetRequest& request);

// The frames of a sheet as its description lists them: each frame's place
// and size at scale, its crop, its source size, its pivot, its angle (and
// the whole degree it was drawn at, when the style rounded it) and its
// role in an animation; named by their index. With roles, one frame tag a
// run of frames of one animation and direction, "NAME_D". The caller fills
// in the rest (app, version, image, and the tag of a sheet without roles).
SheetDescription DescribeSheet(const SpriteSheet& sheet, const SheetRequest& request);
