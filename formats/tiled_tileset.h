// tiled_tileset.h -- frames as a Tiled tileset (.tsx) for an isometric map:
// one tile a cell of the page's grid, placed so that each object's pivot
// lands on the centre of the map cell it is put in.
//
// The tileset is the form every Tiled reads, Debian's 1.8 among them: one
// image cut into tiles of one size, `margin` pixels from its top and left
// edges and `spacing` pixels apart. So it takes frames of one size and one
// pivot on a uniform grid of one page, as a sheet lays them out; frames cut
// to other sizes (an atlas of trimmed frames) would need a tileset of one
// image a tile, or Tiled 1.9's sub-rectangles of an image, and are refused.
//
// Tiled draws a tile of an isometric map with its bottom left corner on the
// bottom left corner of its cell's bounding box, moved by the tileset's
// `tileoffset`: with a pivot (px, py) in tiles of tw x th, cells of W x H
// and the cell's centre (W / 2, H / 2) in that box, the offset is
// (W / 2 - px, th - H / 2 - py).
#pragma once

#include <string>
#include <vector>

#include "formats/engine_frames.h"

struct TiledOptions {
    std::string name;     // the tileset's name, as Tiled shows it
    int cellWidth = 32;   // the isometric map's tile size: even, 2 or more
    int cellHeight = 16;  // even, 2 or more
};

struct TiledTileset {
    std::string text;   // the .tsx, ending with a line end
    SheetPoint offset;  // its tileoffset
    int tileWidth = 0;  // the frames' size
    int tileHeight = 0;
    int tileCount = 0;       // the cells of the grid, frames or not
    std::vector<int> tiles;  // each frame's tile id, as a map counts it from the tileset's first gid
};

// The tileset of the frames. False with a message when the description is
// not whole (EngineFramesProblem), the cells are not of even sizes, or the
// frames are not of one size and one pivot on one grid of one page.
bool WriteTiledTileset(const EngineFrames& frames, const TiledOptions& options, TiledTileset& result,
                       std::string& message);
