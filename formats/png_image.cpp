// png_image.cpp -- encoding images to PNG bytes in memory: the chunks
// written here, the rows filtered by png_scanlines.cpp, the scanlines
// compressed by libdeflate (zlib for palette images).
#include "formats/png_image.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "formats/png_scanlines.h"

namespace {

// The most pixels either side may have: libpng's own default limit on the
// images it reads, so that every image written here can be read back by it.
constexpr int PNG_SIDE_LIMIT = 1000000;

// IHDR's colour types.
constexpr uint8_t COLOUR_GREY = 0;
constexpr uint8_t COLOUR_RGB = 2;
constexpr uint8_t COLOUR_RGBA = 6;
constexpr uint8_t COLOUR_PALETTE = 3;

// Compressed data is split into IDAT chunks of at most this many bytes (a
// chunk may hold up to 2^31 - 1).
constexpr size_t IDAT_BYTES = size_t(1) << 20;

// Up to this many bytes of scanlines Small compresses at libdeflate's level
// 9, beyond at level 6; see ChooseSetting.
constexpr size_t SMALL_IMAGE_BYTES = size_t(1) << 20;

// How one image's scanlines are made and compressed.
struct Setting {
    RowFilter filter = RowFilter::None;  // every row's, unless chosen
    bool chosen = false;                 // each row's filter chosen as libpng does
    int level = 6;                       // libdeflate's level, 1..12, or zlib's
    bool zlib = false;                   // zlib instead of libdeflate
    int strategy = Z_DEFAULT_STRATEGY;   // zlib's
};

// Small and Fast for one image, chosen by measuring the sample objects'
// sheets and frames against the files libpng wrote before
// (bench/qdrtool/NOTES.md, "PNG encoding"):
// - Fast is the Up filter at libdeflate's level 2: on the 72-direction
//   shaded sheets about a quarter less time than libpng's Up filter at
//   zlib's level 1, for a quarter fewer bytes. (libdeflate's level 1 is
//   slower there than its level 2.)
// - Small leaves the colours unfiltered: Up, or libpng's choice row by row,
//   made most classic sheets a quarter to a third larger. Depths are
//   filtered Up: unfiltered, the depth sheets came out half as large again
//   and two of the rendered depth maps larger than libpng's. Up to
//   SMALL_IMAGE_BYTES (a frame, a few frames) at level 9, beyond at level
//   6, since level 9 took three times as long on a sheet.
// - Scaled images (--scale 2 and more: rows repeated) are written the way
//   libpng wrote them, its choice of filter row by row at zlib's level 6:
//   that finds the repeats within rows and across them, where every other
//   way measured left some scaled classic sheets and renders 5 to 30 %
//   larger than before. They take about the time they took before.
// - Palette images (render --indexed, one frame) go through zlib's level 6
//   unfiltered, just as libpng wrote them: libdeflate made them up to 9 %
//   larger at every level up to 9, and its levels 10 to 12, which match
//   zlib, took ten to thirty times as long.
Setting ChooseSetting(uint8_t colourType, const uint8_t* rows, size_t rowBytes, size_t height,
                      PngCompression compression) {
    Setting setting;
    if (colourType == COLOUR_PALETTE) {
        setting.zlib = true;
        return setting;
    }
    if (compression == PngCompression::Fast) {
        setting.filter = RowFilter::Up;
        setting.level = 2;
        return setting;
    }
    if (RowsMostlyRepeat(rows, rowBytes, height)) {
        setting.chosen = true;
        setting.zlib = true;
        setting.strategy = Z_FILTERED;  // libpng's for filtered rows
        return setting;
    }
    setting.level = ScanlineBytes(rowBytes, height) > SMALL_IMAGE_BYTES ? 6 : 9;
    if (colourType == COLOUR_GREY || colourType == COLOUR_RGB) setting.filter = RowFilter::Up;
    return setting;
}

bool ValidSize(int width, int height, size_t values, size_t valuesPerPixel) {
    return width >= 1 && height >= 1 && width <= PNG_SIDE_LIMIT && height <= PNG_SIDE_LIMIT &&
           values == static_cast<size_t>(width) * static_cast<size_t>(height) * valuesPerPixel;
}

// PNG's numbers are big-endian, unlike the little-endian byte_io of the
// object formats.
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
    const uint8_t big[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    bytes.insert(bytes.end(), big, big + 4);
}

// A chunk: its length, type and data, and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& bytes, const char (&type)[5], const uint8_t* data, size_t length) {
    AppendU32(bytes, static_cast<uint32_t>(length));
    const size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    if (length > 0) bytes.insert(bytes.end(), data, data + length);
    AppendU32(bytes, libdeflate_crc32(0, bytes.data() + typeAt, 4 + length));
}

// The zlib stream of the scanlines into `stream`, its size in `streamBytes`.
// False with a message when memory runs out.
bool Compress(const Setting& setting, const uint8_t* scanlines, size_t size, std::unique_ptr<uint8_t[]>& stream,
              size_t& streamBytes, std::string& message) {
    if (setting.zlib) {
        z_stream zlib{};
        if (deflateInit2(&zlib, setting.level, Z_DEFLATED, 15, 8, setting.strategy) != Z_OK) {
            message = "not enough memory";
            return false;
        }
        const size_t capacity = deflateBound(&zlib, size);
        stream.reset(new (std::nothrow) uint8_t[capacity]);
        // One call takes the whole image; a size past what avail_in holds
        // goes in pieces.
        int result = stream != nullptr ? Z_OK : Z_MEM_ERROR;
        zlib.next_in = const_cast<uint8_t*>(scanlines);
        zlib.next_out = stream.get();
        size_t inLeft = size, outLeft = capacity;
        while (result == Z_OK) {
            const uInt in = static_cast<uInt>(std::min<size_t>(inLeft, UINT32_MAX));
            const uInt out = static_cast<uInt>(std::min<size_t>(outLeft, UINT32_MAX));
            zlib.avail_in = in;
            zlib.avail_out = out;
            result = deflate(&zlib, inLeft == in ? Z_FINISH : Z_NO_FLUSH);
            inLeft -= in - zlib.avail_in;
            outLeft -= out - zlib.avail_out;
        }
        streamBytes = capacity - outLeft;
        deflateEnd(&zlib);
        if (result != Z_STREAM_END) {
            message = "not enough memory";
            return false;
        }
        return true;
    }
    libdeflate_compressor* const compressor = libdeflate_alloc_compressor(setting.level);
    if (compressor == nullptr) {
        message = "not enough memory";
        return false;
    }
    const size_t capacity = libdeflate_zlib_compress_bound(compressor, size);
    stream.reset(new (std::nothrow) uint8_t[capacity]);
    streamBytes = stream != nullptr ? libdeflate_zlib_compress(compressor, scanlines, size, stream.get(), capacity) : 0;
    libdeflate_free_compressor(compressor);
    // The bound always holds the stream: 0 means the buffer was not there.
    if (streamBytes == 0) {
        message = "not enough memory";
        return false;
    }
    return true;
}

// What IHDR, PLTE and tRNS say of an image.
struct PngType {
    int width = 0;
    int height = 0;
    uint8_t bitDepth = 8;
    uint8_t colourType = COLOUR_RGBA;
    size_t bytesPerPixel = 4;          // whole bytes of a pixel, 1 below 8 bits
    const uint8_t* palette = nullptr;  // PLTE: red, green, blue an entry
    size_t paletteBytes = 0;
    const uint8_t* alpha = nullptr;  // tRNS: the alpha of the first entries
    size_t alphaBytes = 0;
};

void PutU32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

// The PNG file of the scanlines, compressed as the setting says.
bool WritePng(const PngType& type, const Setting& setting, const uint8_t* scanlines, size_t size,
              std::vector<uint8_t>& bytes, std::string& message) {
    std::unique_ptr<uint8_t[]> stream;
    size_t streamBytes = 0;
    if (!Compress(setting, scanlines, size, stream, streamBytes, message)) return false;
    bytes.reserve(8 + 25 + 12 + type.paletteBytes + 12 + type.alphaBytes + streamBytes +
                  12 * (streamBytes / IDAT_BYTES + 2));
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bytes.insert(bytes.end(), SIGNATURE, SIGNATURE + 8);
    // Width, height, bit depth, colour type, then the compression, filter
    // method and interlacing: deflate, PNG's five filters, none.
    uint8_t header[13] = {};
    PutU32(header, static_cast<uint32_t>(type.width));
    PutU32(header + 4, static_cast<uint32_t>(type.height));
    header[8] = type.bitDepth;
    header[9] = type.colourType;
    AppendChunk(bytes, "IHDR", header, sizeof header);
    if (type.paletteBytes > 0) AppendChunk(bytes, "PLTE", type.palette, type.paletteBytes);
    if (type.alphaBytes > 0) AppendChunk(bytes, "tRNS", type.alpha, type.alphaBytes);
    for (size_t at = 0; at < streamBytes; at += IDAT_BYTES)
        AppendChunk(bytes, "IDAT", stream.get() + at, std::min(IDAT_BYTES, streamBytes - at));
    AppendChunk(bytes, "IEND", nullptr, 0);
    return true;
}

// The encoders' common end: bytes cleared first, and again, with the
// message, when anything fails, a std::bad_alloc from the vectors included.
template <typename Work>
bool Guarded(std::vector<uint8_t>& bytes, std::string& message, Work work) {
    bytes.clear();
    bool done = false;
    try {
        done = work();
    } catch (const std::bad_alloc&) {
        message = "not enough memory";
    }
    if (!done) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return done;
}

// The PNG file of the type's `height` rows of rowBytes bytes, samples
// big-endian, filtered into a buffer of their own.
bool EncodeRows(const PngType& type, const uint8_t* rows, size_t rowBytes, PngCompression compression,
                std::vector<uint8_t>& bytes, std::string& message) {
    return Guarded(bytes, message, [&] {
        const size_t height = static_cast<size_t>(type.height);
        const Setting setting = ChooseSetting(type.colourType, rows, rowBytes, height, compression);
        const size_t size = ScanlineBytes(rowBytes, height);
        std::unique_ptr<uint8_t[]> scanlines(new (std::nothrow) uint8_t[size]);
        if (scanlines == nullptr) {
            message = "not enough memory";
            return false;
        }
        if (setting.chosen)
            WriteChosenScanlines(rows, rowBytes, height, type.bytesPerPixel, scanlines.get());
        else
            WriteScanlines(rows, rowBytes, height, setting.filter, scanlines.get());
        return WritePng(type, setting, scanlines.get(), size, bytes, message);
    });
}

// The same from rows at the start of a buffer with room for their
// scanlines, which are made there.
bool EncodeRowsInPlace(const PngType& type, uint8_t* buffer, size_t rowBytes, PngCompression compression,
                       std::vector<uint8_t>& bytes, std::string& message) {
    return Guarded(bytes, message, [&] {
        const size_t height = static_cast<size_t>(type.height);
        const Setting setting = ChooseSetting(type.colourType, buffer, rowBytes, height, compression);
        if (setting.chosen)
            FilterChosenRowsInPlace(buffer, rowBytes, height, type.bytesPerPixel);
        else
            FilterRowsInPlace(buffer, rowBytes, height, setting.filter);
        return WritePng(type, setting, buffer, ScanlineBytes(rowBytes, height), bytes, message);
    });
}

// Writes the 16-bit samples most significant byte first, PNG's order, into
// out (which may be the samples' own memory).
void BigEndianSamples(const uint16_t* samples, size_t count, uint8_t* out) {
    for (size_t i = 0; i < count; ++i) {
        const uint16_t value = samples[i];
        out[2 * i] = static_cast<uint8_t>(value >> 8);
        out[2 * i + 1] = static_cast<uint8_t>(value & 0xFF);
    }
}

bool SizeRefused(std::vector<uint8_t>& bytes, std::string& message) {
    bytes.clear();
    message = "image size out of range";
    return false;
}

PngType TypeOf(int width, int height, uint8_t bitDepth, uint8_t colourType) {
    PngType type;
    type.width = width;
    type.height = height;
    type.bitDepth = bitDepth;
    type.colourType = colourType;
    const size_t channels = colourType == COLOUR_RGBA ? 4 : colourType == COLOUR_RGB ? 3 : 1;
    type.bytesPerPixel = channels * (bitDepth == 16 ? 2 : 1);
    return type;
}

}  // namespace

void ReserveForEncoding(RgbaImage& image) {
    if (image.width > 0 && image.height > 0)
        image.pixels.reserve(ScanlineBytes(4 * static_cast<size_t>(image.width), static_cast<size_t>(image.height)));
}

void ReserveForEncoding(Grey16Image& image) {
    if (image.width > 0 && image.height > 0)
        image.pixels.reserve(
            (ScanlineBytes(2 * static_cast<size_t>(image.width), static_cast<size_t>(image.height)) + 1) / 2);
}

bool EncodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>& bytes, std::string& message,
                   PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 4)) return SizeRefused(bytes, message);
    return EncodeRows(TypeOf(image.width, image.height, 8, COLOUR_RGBA), image.pixels.data(),
                      4 * static_cast<size_t>(image.width), compression, bytes, message);
}

bool EncodeRgbaPng(RgbaImage&& image, std::vector<uint8_t>& bytes, std::string& message, PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 4)) return SizeRefused(bytes, message);
    const size_t rowBytes = 4 * static_cast<size_t>(image.width);
    const size_t size = ScanlineBytes(rowBytes, static_cast<size_t>(image.height));
    // Without the room reserved, a copy costs no more than growing would.
    if (image.pixels.capacity() < size) return EncodeRgbaPng(image, bytes, message, compression);
    image.pixels.resize(size);
    return EncodeRowsInPlace(TypeOf(image.width, image.height, 8, COLOUR_RGBA), image.pixels.data(), rowBytes,
                             compression, bytes, message);
}

bool EncodeIndexedPng(const IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 1)) return SizeRefused(bytes, message);
    std::array<uint8_t, 3 * 256> palette;
    for (size_t i = 0; i < image.palette.size(); ++i) {
        palette[3 * i] = image.palette[i].red;
        palette[3 * i + 1] = image.palette[i].green;
        palette[3 * i + 2] = image.palette[i].blue;
    }
    // One entry of tRNS: index 0 fully transparent, the others opaque.
    const uint8_t alpha[1] = {0};
    PngType type = TypeOf(image.width, image.height, 8, COLOUR_PALETTE);
    type.palette = palette.data();
    type.paletteBytes = palette.size();
    type.alpha = alpha;
    type.alphaBytes = sizeof alpha;
    return EncodeRows(type, image.pixels.data(), static_cast<size_t>(image.width), PngCompression::Small, bytes,
                      message);
}

bool EncodeGrey16Png(const Grey16Image& image, std::vector<uint8_t>& bytes, std::string& message,
                     PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 1)) return SizeRefused(bytes, message);
    // The big-endian samples go into a buffer with room for their scanlines.
    const size_t rowBytes = 2 * static_cast<size_t>(image.width);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow)
                                          uint8_t[ScanlineBytes(rowBytes, static_cast<size_t>(image.height))]);
    if (buffer == nullptr) {
        bytes.clear();
        message = "not enough memory";
        return false;
    }
    BigEndianSamples(image.pixels.data(), image.pixels.size(), buffer.get());
    return EncodeRowsInPlace(TypeOf(image.width, image.height, 16, COLOUR_GREY), buffer.get(), rowBytes, compression,
                             bytes, message);
}

bool EncodeGrey16Png(Grey16Image&& image, std::vector<uint8_t>& bytes, std::string& message,
                     PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 1)) return SizeRefused(bytes, message);
    const size_t rowBytes = 2 * static_cast<size_t>(image.width);
    const size_t values = (ScanlineBytes(rowBytes, static_cast<size_t>(image.height)) + 1) / 2;
    if (image.pixels.capacity() < values) return EncodeGrey16Png(image, bytes, message, compression);
    const size_t count = image.pixels.size();
    image.pixels.resize(values);
    // Each sample's two bytes are read before they are written over.
    uint8_t* const buffer = reinterpret_cast<uint8_t*>(image.pixels.data());
    BigEndianSamples(image.pixels.data(), count, buffer);
    return EncodeRowsInPlace(TypeOf(image.width, image.height, 16, COLOUR_GREY), buffer, rowBytes, compression, bytes,
                             message);
}

bool EncodeDepthRg8Png(const Grey16Image& image, std::vector<uint8_t>& bytes, std::string& message,
                       PngCompression compression) {
    if (!ValidSize(image.width, image.height, image.pixels.size(), 1)) return SizeRefused(bytes, message);
    // Each depth as red (its high byte), green (its low byte) and blue 0,
    // in a buffer with room for their scanlines.
    const size_t rowBytes = 3 * static_cast<size_t>(image.width);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow)
                                          uint8_t[ScanlineBytes(rowBytes, static_cast<size_t>(image.height))]);
    if (buffer == nullptr) {
        bytes.clear();
        message = "not enough memory";
        return false;
    }
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        buffer[3 * i] = static_cast<uint8_t>(image.pixels[i] >> 8);
        buffer[3 * i + 1] = static_cast<uint8_t>(image.pixels[i] & 0xFF);
        buffer[3 * i + 2] = 0;
    }
    return EncodeRowsInPlace(TypeOf(image.width, image.height, 8, COLOUR_RGB), buffer.get(), rowBytes, compression,
                             bytes, message);
}
