// make_icon.cpp -- build tool: the program's icons from a snap of its own screen.
//
//   make_icon SNAP.png FOLDER SIZE...
//
// Finds the object in the preview box of a 320 x 200 indexed snap of the
// editing screen (its pixels are the object's colour entries), crops a square
// around it with a pixel of margin, and writes FOLDER/quaderna-SIZE.png for
// each SIZE (16..1024): the square scaled to SIZE x SIZE by nearest
// neighbour, the object's pixels opaque and everything else transparent.
// One line and status 1 on any fault; the icons written before it stay.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "model/object_model.h"

namespace {

constexpr int SCREEN_WIDTH = 320, SCREEN_HEIGHT = 200;
constexpr int BOX_LEFT = 125, BOX_TOP = 97, BOX_WIDTH = 71, BOX_HEIGHT = 81;
constexpr int MARGIN = 1;  // pixels of the snap around the object
constexpr int MIN_SIZE = 16, MAX_SIZE = 1024;

// The snap's framebuffer bytes and its colour table.
struct IndexedSnap {
    std::vector<uint8_t> pixels;
    std::vector<png_color> palette;
    int at(int x, int y) const { return pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)]; }
};

// Reads the snap's palette indices as they are: libpng's simplified reader
// would give colours only, and two entries may share one.
bool ReadSnap(const char* path, IndexedSnap& snap, std::string& message) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        message = "cannot open it";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        message = "not enough memory";
        return false;
    }
    bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_colorp colours = nullptr;
        int count = 0;
        if (png_get_image_width(png, info) != SCREEN_WIDTH || png_get_image_height(png, info) != SCREEN_HEIGHT ||
            png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
            png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
            png_get_PLTE(png, info, &colours, &count) != PNG_INFO_PLTE) {
            message = "not a 320 x 200 indexed snap";
        } else {
            snap.palette.assign(colours, colours + count);
            snap.pixels.resize(SCREEN_WIDTH * SCREEN_HEIGHT);
            for (int y = 0; y < SCREEN_HEIGHT; ++y) png_read_row(png, &snap.pixels[y * SCREEN_WIDTH], nullptr);
            read = true;
        }
    } else {
        message = "a damaged PNG file";
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

// A pixel of the object: one of its colour entries, which the palette holds.
bool ObjectPixel(const IndexedSnap& snap, int x, int y) {
    const int entry = snap.at(x, y);
    return entry > COLOUR_ENTRY_BASE && entry <= COLOUR_ENTRY_BASE + COLOUR_COUNT &&
           entry < static_cast<int>(snap.palette.size());
}

// The square of the snap around the object: its top left corner and side.
struct Square {
    int left = 0, top = 0, side = 0;
};

bool FindObject(const IndexedSnap& snap, Square& square) {
    int left = BOX_LEFT + BOX_WIDTH, right = -1, top = BOX_TOP + BOX_HEIGHT, bottom = -1;
    for (int y = BOX_TOP; y < BOX_TOP + BOX_HEIGHT; ++y)
        for (int x = BOX_LEFT; x < BOX_LEFT + BOX_WIDTH; ++x)
            if (ObjectPixel(snap, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return false;
    const int width = right - left + 1, height = bottom - top + 1;
    square.side = std::max(width, height) + 2 * MARGIN;
    // Centred on the object; the narrower way gets the larger margins.
    square.left = left - (square.side - width) / 2;
    square.top = top - (square.side - height) / 2;
    return true;
}

// The square scaled to size x size: each icon pixel shows the square's pixel
// its centre lies on, when that is the object's, and is transparent else.
RgbaImage ScaleSquare(const IndexedSnap& snap, const Square& square, int size) {
    RgbaImage icon;
    icon.width = icon.height = size;
    icon.pixels.assign(static_cast<size_t>(4 * size * size), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sx = square.left + (2 * x + 1) * square.side / (2 * size);
            const int sy = square.top + (2 * y + 1) * square.side / (2 * size);
            if (sx < BOX_LEFT || sx >= BOX_LEFT + BOX_WIDTH || sy < BOX_TOP || sy >= BOX_TOP + BOX_HEIGHT ||
                !ObjectPixel(snap, sx, sy))
                continue;
            const png_color& colour = snap.palette[snap.at(sx, sy)];
            uint8_t* to = &icon.pixels[static_cast<size_t>(4 * (y * size + x))];
            to[0] = colour.red;
            to[1] = colour.green;
            to[2] = colour.blue;
            to[3] = 255;
        }
    return icon;
}

bool WriteIcon(const RgbaImage& icon, const std::filesystem::path& path, std::string& message) {
    std::vector<uint8_t> bytes;
    if (!EncodeRgbaPng(icon, bytes, message)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::filesystem::remove(path);
        message = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icon SNAP.png FOLDER SIZE...\n");
        return 1;
    }
    std::vector<int> sizes;
    for (int k = 3; k < argc; ++k) {
        char* end = nullptr;
        const long size = std::strtol(argv[k], &end, 10);
        if (end == argv[k] || *end != '\0' || size < MIN_SIZE || size > MAX_SIZE) {
            std::fprintf(stderr, "make_icon: the size must be a whole number from %d to %d (got \"%s\")\n", MIN_SIZE,
                         MAX_SIZE, argv[k]);
            return 1;
        }
        sizes.push_back(static_cast<int>(size));
    }
    IndexedSnap snap;
    std::string message;
    if (!ReadSnap(argv[1], snap, message)) {
        std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], message.c_str());
        return 1;
    }
    Square square;
    if (!FindObject(snap, square)) {
        std::fprintf(stderr, "make_icon: %s: no object in the preview box\n", argv[1]);
        return 1;
    }
    for (int size : sizes) {
        const std::filesystem::path path =
            std::filesystem::path(argv[2]) / ("quaderna-" + std::to_string(size) + ".png");
        if (!WriteIcon(ScaleSquare(snap, square, size), path, message)) {
            std::fprintf(stderr, "make_icon: %s\n", message.c_str());
            return 1;
        }
    }
    return 0;
}
