// legacy_png_writer.cpp -- libpng writing an RGBA image into memory, as the
// formats library did before it had its own encoder.
#include "bench/qdrtool/legacy_png_writer.h"

#include <png.h>

namespace {

// The io pointer is the vector that LibpngRgbaPng gave to png_set_write_fn. libpng hands the file
// over in pieces, in order, so each piece must go at the end.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// With a null flush function libpng would use its default one, which takes the io pointer for a
// FILE.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> LibpngRgbaPng(const RgbaImage& image, PngCompression compression) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // On an error libpng jumps back to this setjmp, which then returns non-zero, and the bytes
    // gathered so far are dropped. The null tests must come first, as png_jmpbuf needs a live png.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression == PngCompression::Fast) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    const size_t rowBytes = 4 * static_cast<size_t>(image.width);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.pixels.data() + y * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
