// tiled_tileset.cpp -- writing a Tiled tileset of one image: the grid found
// from the frames' places, then the XML.
#include "formats/tiled_tileset.h"

#include <algorithm>
#include <set>

namespace {

// Text as an XML attribute's value holds it.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + Escaped(value) + "\"";
}
std::string Attribute(const char* name, int value) { return Attribute(name, std::to_string(value)); }

// The grid Tiled cuts the page into: tiles of the frames' size, `margin`
// from the top left, `spacing` apart.
struct Grid {
    int margin = 0;
    int spacing = 0;
};

// The smallest step between the distinct values, or 0 for one value.
int SmallestStep(const std::set<int>& values) {
    int step = 0;
    for (auto next = values.begin(), at = next++; next != values.end(); at = next++)
        if (step == 0 || *next - *at < step) step = *next - *at;
    return step;
}

// The grid the frames lie on, found from their places: the margin is where
// the first column or row begins, the spacing the smallest gap between two
// columns or rows. False when some frame is not on it.
bool FindGrid(const EngineFrames& frames, Grid& grid) {
    const int w = frames.frames[0].rect.w, h = frames.frames[0].rect.h;
    std::set<int> xs, ys;
    for (const EngineFrame& frame : frames.frames) {
        xs.insert(frame.rect.x);
        ys.insert(frame.rect.y);
    }
    grid.margin = std::min(*xs.begin(), *ys.begin());
    const int stepX = SmallestStep(xs), stepY = SmallestStep(ys);
    if (stepX > 0) grid.spacing = stepX - w;
    if (stepY > 0 && (stepX == 0 || stepY - h < grid.spacing)) grid.spacing = stepY - h;
    if (grid.spacing < 0) return false;
    for (const EngineFrame& frame : frames.frames)
        if ((frame.rect.x - grid.margin) % (w + grid.spacing) != 0 ||
            (frame.rect.y - grid.margin) % (h + grid.spacing) != 0)
            return false;
    return true;
}

}  // namespace

bool WriteTiledTileset(const EngineFrames& frames, const TiledOptions& options, TiledTileset& result,
                       std::string& message) {
    message = EngineFramesProblem(frames);
    if (message.empty() &&
        (options.cellWidth < 2 || options.cellHeight < 2 || options.cellWidth % 2 != 0 || options.cellHeight % 2 != 0))
        message = "the map's cells must be of even sizes";
    if (!message.empty()) return false;
    const EngineFrame& first = frames.frames[0];
    for (const EngineFrame& frame : frames.frames)
        if (frame.page != 0) {
            message = "a tileset of one image takes the frames of one page";
            return false;
        } else if (frame.rect.w != first.rect.w || frame.rect.h != first.rect.h) {
            message = "a tileset of one image takes frames of one size";
            return false;
        } else if (frame.pivot.x != first.pivot.x || frame.pivot.y != first.pivot.y) {
            message = "a tileset has one offset: the frames must have one pivot";
            return false;
        }
    Grid grid;
    if (!FindGrid(frames, grid)) {
        message = "the frames do not lie on one grid";
        return false;
    }

    // Tiled counts the columns and rows of the image as it cuts it, the
    // margin once and the spacing between the tiles; the tile ids run row by
    // row.
    const EnginePage& page = frames.pages[0];
    const int w = first.rect.w, h = first.rect.h;
    const int columns = (page.width - grid.margin + grid.spacing) / (w + grid.spacing);
    const int rows = (page.height - grid.margin + grid.spacing) / (h + grid.spacing);
    result.tileWidth = w;
    result.tileHeight = h;
    result.tileCount = columns * rows;
    result.tiles.clear();
    for (const EngineFrame& frame : frames.frames)
        result.tiles.push_back((frame.rect.y - grid.margin) / (h + grid.spacing) * columns +
                               (frame.rect.x - grid.margin) / (w + grid.spacing));
    result.offset = {options.cellWidth / 2 - first.pivot.x, h - options.cellHeight / 2 - first.pivot.y};

    std::string& text = result.text;
    text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<tileset" + Attribute("version", "1.8") + Attribute("name", options.name) + Attribute("tilewidth", w) +
            Attribute("tileheight", h) + Attribute("spacing", grid.spacing) + Attribute("margin", grid.margin) +
            Attribute("tilecount", result.tileCount) + Attribute("columns", columns) + ">\n";
    text += " <tileoffset" + Attribute("x", result.offset.x) + Attribute("y", result.offset.y) + "/>\n";
    // The tileset's own view draws its tiles' overlays on this grid.
    text += " <grid" + Attribute("orientation", "isometric") + Attribute("width", options.cellWidth) +
            Attribute("height", options.cellHeight) + "/>\n";
    text += " <image" + Attribute("source", page.file) + Attribute("width", page.width) +
            Attribute("height", page.height) + "/>\n";
    text += "</tileset>\n";
    return true;
}
