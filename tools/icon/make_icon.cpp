// make_icon.cpp -- build tool: the program's icon from a snap of its own screen.
//
//   make_icon SNAP.png OUT.png
//
// Takes the preview box of a 320 x 200 indexed snap of the editing screen,
// blows each pixel up to 3 x 3 and centres it on a transparent 256 x 256
// image. One line and status 1 on any fault, and no output then.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/png_image.h"

namespace {

constexpr int BOX_LEFT = 125, BOX_TOP = 97, BOX_WIDTH = 71, BOX_HEIGHT = 81;
constexpr int SIZE = 256, SCALE = 3;

bool ReadSnap(const char* path, std::vector<uint8_t>& rgba, std::string& message) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        message = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (image.width != 320 || image.height != 200) {
        png_image_free(&image);
        message = "not a 320 x 200 snap";
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        message = image.message;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SNAP.png OUT.png\n");
        return 1;
    }
    std::vector<uint8_t> snap;
    std::string message;
    if (!ReadSnap(argv[1], snap, message)) {
        std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], message.c_str());
        return 1;
    }
    RgbaImage icon;
    icon.width = icon.height = SIZE;
    icon.pixels.assign(4 * SIZE * SIZE, 0);
    const int left = (SIZE - SCALE * BOX_WIDTH) / 2, top = (SIZE - SCALE * BOX_HEIGHT) / 2;
    for (int y = 0; y < SCALE * BOX_HEIGHT; ++y)
        for (int x = 0; x < SCALE * BOX_WIDTH; ++x) {
            const uint8_t* from = &snap[4 * ((BOX_TOP + y / SCALE) * 320 + BOX_LEFT + x / SCALE)];
            uint8_t* to = &icon.pixels[4 * ((top + y) * SIZE + left + x)];
            for (int c = 0; c < 4; ++c) to[c] = from[c];
        }
    std::vector<uint8_t> bytes;
    if (!EncodeRgbaPng(icon, bytes, message)) {
        std::fprintf(stderr, "make_icon: %s\n", message.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        out.close();
        std::filesystem::remove(argv[2]);
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
