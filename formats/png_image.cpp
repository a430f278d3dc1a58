// png_image.cpp -- encoding images to PNG bytes in memory with libpng.
#include "formats/png_image.h"

#include <png.h>

#include <new>

namespace {

// libpng's own default limit on either side of an image it writes or reads.
constexpr int PNG_SIDE_LIMIT = 1000000;

// libpng reports its failures by jumping back to the setjmp below; the
// message of the last one is kept here for the caller.
struct Encoder {
    std::vector<uint8_t>* bytes;
    std::string message;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* encoder = static_cast<Encoder*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        encoder->bytes->insert(encoder->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    // The jump back to Encode leaves from here, outside the handler.
    if (!appended) {
        encoder->message = "not enough memory";
        png_error(png, "not enough memory");
    }
}

void NoFlush(png_structp) {}

void OnError(png_structp png, png_const_charp text) {
    auto* encoder = static_cast<Encoder*>(png_get_error_ptr(png));
    if (encoder->message.empty()) encoder->message = text;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool ValidSize(int width, int height, size_t pixels, int bytesPerPixel) {
    return width >= 1 && height >= 1 && width <= PNG_SIDE_LIMIT && height <= PNG_SIDE_LIMIT &&
           pixels == static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel;
}

// Writes the rows of pixels (rowBytes each) with the header and chunks that
// setChunks adds to info.
template <typename SetChunks>
bool Encode(int width, int height, int colourType, const std::vector<uint8_t>& pixels, size_t rowBytes,
            std::vector<uint8_t>& bytes, std::string& message, PngCompression compression, SetChunks setChunks,
            int bitDepth = 8) {
    Encoder encoder{&bytes, ""};
    bytes.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoder, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        message = "not enough memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        message = encoder.message.empty() ? "cannot encode the image" : encoder.message;
        bytes.clear();
        return false;
    }
    png_set_write_fn(png, &encoder, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    setChunks(png, info);
    if (compression == PngCompression::Fast) {
        // Measured on sheets of the full object: a third of the default's
        // time for half as many bytes again.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels.data() + y * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool EncodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>& bytes, std::string& message,
                   PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 4)) {
        message = "image size out of range";
        return false;
    }
    return Encode(image.width, image.height, PNG_COLOR_TYPE_RGBA, image.pixels, 4 * static_cast<size_t>(image.width),
                  bytes, message, compression, [](png_structp, png_infop) {});
}

bool EncodeIndexedPng(const IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 1)) {
        message = "image size out of range";
        return false;
    }
    png_color palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue};
    png_byte alpha[1] = {0};
    return Encode(image.width, image.height, PNG_COLOR_TYPE_PALETTE, image.pixels, static_cast<size_t>(image.width),
                  bytes, message, PngCompression::Small, [&palette, &alpha](png_structp png, png_infop info) {
                      png_set_PLTE(png, info, palette, 256);
                      png_set_tRNS(png, info, alpha, 1, nullptr);
                  });
}

bool EncodeGrey16Png(const Grey16Image& image, std::vector<uint8_t>& bytes, std::string& message,
                     PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 1)) {
        message = "image size out of range";
        return false;
    }
    // PNG keeps 16-bit samples most significant byte first.
    std::vector<uint8_t> samples;
    try {
        samples.resize(2 * image.pixels.size());
    } catch (const std::bad_alloc&) {
        message = "not enough memory";
        return false;
    }
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        samples[2 * i] = static_cast<uint8_t>(image.pixels[i] >> 8);
        samples[2 * i + 1] = static_cast<uint8_t>(image.pixels[i] & 0xFF);
    }
    return Encode(
        image.width, image.height, PNG_COLOR_TYPE_GRAY, samples, 2 * static_cast<size_t>(image.width), bytes, message,
        compression, [](png_structp, png_infop) {}, 16);
}
