// png_snapshot.cpp -- the scripted display's "snap": the screen as an indexed PNG.
#include "platform/png_snapshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/colour.h"
#include "platform/screen.h"

bool WriteScreenPng(const std::string& path, const uint8_t* pixels, const uint8_t* colours, std::string& message) {
    // Opening with "wb" empties an existing file before anything is written.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        message = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // info stays null when the first allocation failed, and the destroy call copes with either
    // handle being null.
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        message = "out of memory writing " + path;
        return false;
    }
    // Any libpng error from here on lands in this branch, which frees both structures and closes
    // the file. Code added below must not hold objects that need a destructor, because the jump
    // skips it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        message = "cannot write " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    // The table holds 6-bit channels but a PNG palette takes 8-bit ones, so all 768 bytes are
    // scaled.
    for (int i = 0; i < 256; ++i) {
        palette[i].red = Channel6To8(colours[3 * i]);
        palette[i].green = Channel6To8(colours[3 * i + 1]);
        palette[i].blue = Channel6To8(colours[3 * i + 2]);
    }
    png_set_PLTE(png, info, palette, 256);
    // The header and palette must go out before the first row.
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) png_write_row(png, const_cast<png_bytep>(pixels + SCREEN_WIDTH * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!closed) message = "cannot write " + path;
    return closed;
}
