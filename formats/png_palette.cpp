// png_palette.cpp -- palette images: written by png_image.cpp's encoder, read
// through libpng.
#include "formats/png_palette.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "formats/png_image.h"

namespace {

// What the reading shares with libpng's callbacks. It lives in the caller
// of the function that calls setjmp, so a jump back leaves it as the
// callbacks last wrote it.
struct ReadState {
    const std::vector<uint8_t>* bytes = nullptr;
    size_t at = 0;           // the next byte libpng reads
    char failure[160] = {};  // libpng's reason
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // RGBA, row by row from the top
    std::vector<png_bytep> rows;  // into pixels
    std::string message;          // why the image was refused
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    ReadState& state = *static_cast<ReadState*>(png_get_io_ptr(png));
    if (count > state.bytes->size() - state.at) png_error(png, "the file ends inside the image");
    std::memcpy(out, state.bytes->data() + state.at, count);
    state.at += count;
}

void OnError(png_structp png, png_const_charp text) {
    ReadState& state = *static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state.failure, sizeof state.failure, "%s", text);
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk's bad CRC, an odd colour profile) leave the
// pixels as they are.
void OnWarning(png_structp, png_const_charp) {}

// Reads the image into state.pixels as 8-bit RGBA. Nothing here but png
// and info, set before setjmp and never after, outlives a jump.
bool ReadPixels(ReadState& state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_read_struct(&png, &info, nullptr);
        state.message = "not enough memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        state.message = std::string("libpng cannot read the image: ") + state.failure;
        return false;
    }
    png_set_read_fn(png, &state, ReadBytes);
    png_read_info(png, info);
    state.width = png_get_image_width(png, info);
    state.height = png_get_image_height(png, info);
    if (uint64_t{state.width} * state.height > PNG_PALETTE_PIXEL_LIMIT) {
        png_destroy_read_struct(&png, &info, nullptr);
        state.message = "the image is " + std::to_string(state.width) + " x " + std::to_string(state.height) +
                        " pixels; a palette image holds at most " + std::to_string(PNG_PALETTE_PIXEL_LIMIT);
        return false;
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = size_t{4} * state.width;
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "the image did not come out as 8-bit RGBA");
    try {
        state.pixels.resize(rowBytes * state.height);
        state.rows.resize(state.height);
    } catch (const std::bad_alloc&) {
        png_destroy_read_struct(&png, &info, nullptr);
        state.message = "not enough memory";
        return false;
    }
    for (uint32_t y = 0; y < state.height; ++y) state.rows[y] = state.pixels.data() + rowBytes * y;
    png_read_image(png, state.rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool EncodePngPalette(const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes, std::string& message) {
    // The most rows the encoder (and libpng's reader) takes.
    if (colours.empty() || colours.size() > 1000000) {
        message = "a palette image holds 1 to 1,000,000 colours";
        return false;
    }
    RgbaImage image;
    image.width = 1;
    image.height = static_cast<int>(colours.size());
    for (const Rgb8& colour : colours)
        image.pixels.insert(image.pixels.end(), {colour.red, colour.green, colour.blue, 255});
    return EncodeRgbaPng(image, bytes, message);
}

bool DecodePngPalette(const std::vector<uint8_t>& bytes, size_t limit, PngPalette& palette, std::string& message) {
    palette = PngPalette{};
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        message = "not a PNG image";
        return false;
    }
    ReadState state;
    state.bytes = &bytes;
    if (!ReadPixels(state)) {
        message = state.message;
        return false;
    }
    const bool strip = state.width == 1 || state.height == 1;
    palette.strip = strip;
    const size_t pixels = state.pixels.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = state.pixels.data() + 4 * i;
        if (p[3] != 255) {
            if (p[3] != 0) ++palette.partlyOpaque;
            continue;
        }
        const Rgb8 colour{p[0], p[1], p[2]};
        if (!palette.strip) {
            bool seen = false;
            for (size_t k = palette.colours.size(); k-- > 0 && !seen;) seen = palette.colours[k] == colour;
            if (seen) continue;
        }
        if (palette.colours.size() == limit) {
            palette = PngPalette{};
            message = strip ? "a strip (one pixel wide or tall) of more than " + std::to_string(limit) +
                                  " opaque pixels, each a colour; a palette holds at most " + std::to_string(limit)
                            : "more than " + std::to_string(limit) +
                                  " distinct opaque colours; a palette holds at most " + std::to_string(limit);
            return false;
        }
        palette.colours.push_back(colour);
    }
    return true;
}
