// png_image_test.cpp -- the PNG encoder's files read back by libpng (pixels,
// type, palette, transparency), their chunks checked with zlib's CRC and
// their scanlines inflated by zlib to see the filters used; the filters made
// in place against the copy; the refusals.
#include "formats/png_image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/png_scanlines.h"

namespace {

// --- An independent reading of the bytes ---------------------------------------

uint32_t BigU32(const uint8_t* at) {
    // Each byte is widened before its shift: a uint8_t would be promoted to int, where a first
    // byte of 0x80 or more does not fit after 24 places. The bytes 0, 0, 0, 13 give 13.
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// What libpng and zlib make of a file: the samples as stored (16-bit ones
// most significant byte first), the type, the palette, and the filter type
// of each scanline.
struct ReadBack {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    // No PNG colour type is negative, so a ReadBack that was never filled cannot match an expected
    // type.
    int colourType = -1;
    // Rows lie one after another with no padding, so the whole vector can be compared with an
    // image's pixels at once.
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette;  // red, green, blue an entry
    std::vector<uint8_t> alpha;    // tRNS
    std::vector<std::string> chunks;
    // Only which filter types occur, not which row had them; the tests merge these sets over all
    // their cases.
    std::set<int> filters;
};

// The read position handed to libpng. It borrows the vector, which must outlive the reading.
struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// libpng's read callback has no way to report a short read: it must deliver exactly length bytes
// or not return. png_error does not return; it jumps to the setjmp in ReadWithLibpng, so the
// memcpy below runs only when the bytes are there.
void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->at + length > source->bytes->size()) png_error(png, "read past the end");
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
}

// Asks libpng for no transformation, so the samples come out as the file stores them: palette
// indices are not expanded and 16-bit samples are not swapped to the host's order. The calls must
// keep libpng's order: info, then rows, then the end.
void ReadWithLibpng(const std::vector<uint8_t>& bytes, ReadBack& back) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called; any later libpng error comes back here with another
    // value. The exception then fails the running test instead of letting it compare half-read
    // data.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng refused the file");
    }
    Source source{&bytes, 0};
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    back.width = static_cast<int>(png_get_image_width(png, info));
    back.height = static_cast<int>(png_get_image_height(png, info));
    back.bitDepth = png_get_bit_depth(png, info);
    back.colourType = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0)
        for (int i = 0; i < count; ++i)
            back.palette.insert(back.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
    // The palette and alpha pointers belong to libpng's info struct, so both are copied into back
    // before png_destroy_read_struct frees them. Without a tRNS chunk the call returns 0 and
    // back.alpha stays empty.
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0) back.alpha.assign(alpha, alpha + alphaCount);
    // Bytes in an unfiltered row, without the filter byte: 17 pixels of 16-bit grey give 34.
    const size_t rowBytes = png_get_rowbytes(png, info);
    back.samples.resize(rowBytes * back.height);
    std::vector<png_bytep> rows(back.height);
    // The row pointers go into samples, so they are taken only after its resize; a later one could
    // move the buffer from under them.
    for (int y = 0; y < back.height; ++y) rows[y] = back.samples.data() + y * rowBytes;
    png_read_image(png, rows.data());
    // Reads on to IEND, so that damage after the pixel data is noticed by libpng as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

// The chunks in order, each CRC checked with zlib's, and the filter byte of
// each scanline from zlib's inflating of the IDAT data.
void ReadChunks(const std::vector<uint8_t>& bytes, size_t rowBytes, ReadBack& back) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A fatal assertion returns from this function only. Read still hands back what was gathered
    // so far, and the test goes on to its own checks.
    ASSERT_GE(bytes.size(), 8u);
    ASSERT_EQ(0, std::memcmp(bytes.data(), SIGNATURE, 8));
    std::vector<uint8_t> stream;
    size_t at = 8;
    while (at < bytes.size()) {
        // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of CRC. An IEND,
        // which has no data, is exactly that long. This check comes before the length is read, the
        // one below before the data is.
        ASSERT_LE(at + 12, bytes.size());
        const uint32_t length = BigU32(bytes.data() + at);
        ASSERT_LE(length, 0x7FFFFFFFu);
        ASSERT_LE(at + 12 + length, bytes.size());
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 + length bytes.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, bytes.data() + at + 4, 4 + length));
        EXPECT_EQ(crc, BigU32(bytes.data() + at + 8 + length)) << type;
        // The IDAT chunks together hold one zlib stream that may be cut at any byte, so they are
        // joined before inflating.
        if (type == "IDAT") stream.insert(stream.end(), bytes.begin() + at + 8, bytes.begin() + at + 8 + length);
        // Consecutive IDATs are listed once.
        if (back.chunks.empty() || type != "IDAT" || back.chunks.back() != "IDAT") back.chunks.push_back(type);
        at += 12 + length;
    }
    // Each scanline is one filter byte and then the row. An RGBA image of 17 x 9 gives (68 + 1) *
    // 9 = 621 bytes.
    std::vector<uint8_t> scanlines((rowBytes + 1) * back.height);
    uLongf size = scanlines.size();
    // size goes in as the room and comes back as the bytes written. A stream holding more than the
    // room makes uncompress fail; one holding less passes here and is caught by the next check.
    ASSERT_EQ(Z_OK, uncompress(scanlines.data(), &size, stream.data(), stream.size()));
    ASSERT_EQ(scanlines.size(), size);
    for (int y = 0; y < back.height; ++y) back.filters.insert(scanlines[y * (rowBytes + 1)]);
}

// libpng goes first because ReadChunks needs the width and height it finds to size the scanlines.
// bytesPerPixel comes from the test: 4 for RGBA, 2 for 16-bit grey, 1 for indices.
ReadBack Read(const std::vector<uint8_t>& bytes, size_t bytesPerPixel) {
    ReadBack back;
    ReadWithLibpng(bytes, back);
    ReadChunks(bytes, bytesPerPixel * back.width, back);
    return back;
}

// --- Images to encode ----------------------------------------------------------

// How the values of a test image are laid out.
enum class Pattern {
    Noise,   // random: nothing to compress, many IDAT chunks when large
    Sprite,  // a few flat boxes on transparency, as a sheet's frames
    Scaled,  // the sprite drawn at scale 3: rows and pixels repeated
};

// value(x, y, channel) of the pattern, 0..255.
uint8_t Value(Pattern pattern, int x, int y, int channel, std::mt19937& random) {
    // One draw a call, whatever the position, so the noise depends on the seed and on the order in
    // which the makers ask.
    if (pattern == Pattern::Noise) return static_cast<uint8_t>(random());
    if (pattern == Pattern::Scaled) {
        // Integer division puts 3 x 3 pixels on one sprite pixel: x of 3, 4 and 5 all become 1.
        // The sprite's formula below then does the rest.
        x /= 3;
        y /= 3;
    }
    // Boxes are 7 wide and 5 high, and one in three along a row or column of boxes is filled. At y
    // = 0, x from 0 to 6 is filled, 7 to 20 is empty and 21 starts the next filled box.
    const bool inside = (x / 7 + y / 5) % 3 == 0;
    if (!inside) return 0;
    // The channels differ by 40, so swapped channels show up. For x = 21, y = 0 and channel 3 this
    // is 120 + 33 + 0 + 1 = 154; in large images the sum passes 255 and wraps.
    return static_cast<uint8_t>(40 * channel + 11 * (x / 7) + 3 * (y / 5) + 1);
}

// The seed comes from the size, so a case gives the same image on every run. Pixels are laid out
// row by row, four channels together, as libpng returns them.
RgbaImage MakeRgba(int width, int height, Pattern pattern) {
    std::mt19937 random(width * 31 + height);
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) image.pixels.push_back(Value(pattern, x, y, c, random));
    return image;
}

// Channel 0 fills the high byte and channel 1 the low one. The box at the origin gives 1 and 41,
// so 256 + 41 = 297, and a file with the bytes swapped would not match.
Grey16Image MakeGrey(int width, int height, Pattern pattern) {
    std::mt19937 random(width * 17 + height);
    Grey16Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(
                static_cast<uint16_t>(Value(pattern, x, y, 0, random) << 8 | Value(pattern, x, y, 1, random)));
    return image;
}

// Uses channel 2, so the box at the origin has index 81 while everything outside the boxes has
// index 0, the one the test expects to be transparent.
IndexedImage MakeIndexed(int width, int height, Pattern pattern) {
    std::mt19937 random(width * 13 + height);
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(Value(pattern, x, y, 2, random));
    // The three components run differently, which shows up swapped or shifted entries: i = 40
    // gives 40, 215 and 24, the last being 280 wrapped.
    for (int i = 0; i < 256; ++i) image.palette[i] = Rgb8{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    return image;
}

// PNG stores 16-bit samples high byte first. The shifts give that order on any host: 297 becomes
// 1, 41.
std::vector<uint8_t> BigEndian(const std::vector<uint16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (uint16_t sample : samples) bytes.insert(bytes.end(), {uint8_t(sample >> 8), uint8_t(sample & 0xFF)});
    return bytes;
}

// How the image reaches the encoder: as a const reference, or given up
// (&&) with or without the room ReserveForEncoding makes.
enum class Handover { Reference, GivenUp, GivenUpReserved };

struct Case {
    int width;
    int height;
    Pattern pattern;
    PngCompression compression;
    Handover handover;
};

// The RGBA and grey tests gather filter types over the whole table and check them at the end, so
// removing a case can take away the only source of one. The indexed test uses only the size and
// pattern.
const Case CASES[] = {
    {1, 1, Pattern::Sprite, PngCompression::Small, Handover::Reference},
    {1, 1, Pattern::Noise, PngCompression::Fast, Handover::GivenUpReserved},
    {1, 300, Pattern::Sprite, PngCompression::Small, Handover::GivenUpReserved},
    {300, 1, Pattern::Noise, PngCompression::Fast, Handover::Reference},
    {17, 9, Pattern::Sprite, PngCompression::Fast, Handover::GivenUp},
    {17, 9, Pattern::Scaled, PngCompression::Small, Handover::GivenUpReserved},
    {250, 60, Pattern::Sprite, PngCompression::Fast, Handover::GivenUpReserved},
    // Past the size where Small changes its level: unfiltered, and Up for
    // the scaled image.
    {1500, 700, Pattern::Sprite, PngCompression::Small, Handover::GivenUpReserved},
    {1500, 700, Pattern::Scaled, PngCompression::Small, Handover::Reference},
    {1500, 700, Pattern::Scaled, PngCompression::Fast, Handover::GivenUp},
    // Noise of several megabytes: the stream spans many IDAT chunks.
    {1024, 1100, Pattern::Noise, PngCompression::Small, Handover::GivenUpReserved},
};

// Pattern and handover appear as enum numbers: "1500 x 700 pattern 2 small handover 0" is the
// scaled image passed by reference.
std::string Name(const Case& c) {
    return std::to_string(c.width) + " x " + std::to_string(c.height) + " pattern " +
           std::to_string(static_cast<int>(c.pattern)) + (c.compression == PngCompression::Fast ? " fast" : " small") +
           " handover " + std::to_string(static_cast<int>(c.handover));
}

// Takes the image by value, so the caller keeps its own to compare with while this copy is given
// up. As a named variable, image binds to the const reference; only std::move selects the && form.
template <typename Image>
bool EncodeAs(Image image, const Case& c, std::vector<uint8_t>& bytes, std::string& message) {
    if (c.handover == Handover::Reference) return EncodeRgbaPng(image, bytes, message, c.compression);
    if (c.handover == Handover::GivenUpReserved) {
        Image reserved;
        reserved.width = image.width;
        reserved.height = image.height;
        // The size is set first and the pixels are assigned last. assign keeps the capacity
        // already there, while moving image.pixels in would replace the roomy buffer with the old
        // one.
        ReserveForEncoding(reserved);
        reserved.pixels.assign(image.pixels.begin(), image.pixels.end());
        return EncodeRgbaPng(std::move(reserved), bytes, message, c.compression);
    }
    return EncodeRgbaPng(std::move(image), bytes, message, c.compression);
}

// The general template calls EncodeRgbaPng, so 16-bit grey needs its own version for
// EncodeGrey16Png. It must stand before the first test that uses it with a Grey16Image.
template <>
bool EncodeAs(Grey16Image image, const Case& c, std::vector<uint8_t>& bytes, std::string& message) {
    if (c.handover == Handover::Reference) return EncodeGrey16Png(image, bytes, message, c.compression);
    if (c.handover == Handover::GivenUpReserved) {
        Grey16Image reserved;
        reserved.width = image.width;
        reserved.height = image.height;
        ReserveForEncoding(reserved);
        reserved.pixels.assign(image.pixels.begin(), image.pixels.end());
        return EncodeGrey16Png(std::move(reserved), bytes, message, c.compression);
    }
    return EncodeGrey16Png(std::move(image), bytes, message, c.compression);
}

// --- The tests -----------------------------------------------------------------

TEST(PngImage, RgbaReadsBackExactly) {
    std::set<int> filters;
    std::vector<std::string> expected = {"IHDR", "IDAT", "IEND"};
    for (const Case& c : CASES) {
        SCOPED_TRACE(Name(c));
        const RgbaImage image = MakeRgba(c.width, c.height, c.pattern);
        // Starts with old content: an encoder that appended instead of replacing would fail the
        // signature check.
        std::vector<uint8_t> bytes = {1, 2, 3};
        std::string message;
        ASSERT_TRUE(EncodeAs(image, c, bytes, message)) << message;
        const ReadBack back = Read(bytes, 4);
        EXPECT_EQ(c.width, back.width);
        EXPECT_EQ(c.height, back.height);
        EXPECT_EQ(PNG_COLOR_TYPE_RGBA, back.colourType);
        EXPECT_EQ(8, back.bitDepth);
        EXPECT_EQ(expected, back.chunks);
        // Compared inside EXPECT_TRUE, so that a mismatch does not print millions of sample
        // values.
        EXPECT_TRUE(back.samples == image.pixels);
        filters.insert(back.filters.begin(), back.filters.end());
    }
    // Every way of filtering was read back: None, Up, and rows filtered
    // one by one (the large scaled image at Small).
    EXPECT_TRUE(filters.count(0) && filters.count(2) && (filters.count(1) || filters.count(3) || filters.count(4)));
}

TEST(PngImage, Grey16ReadsBackExactly) {
    std::set<int> filters;
    for (const Case& c : CASES) {
        SCOPED_TRACE(Name(c));
        const Grey16Image image = MakeGrey(c.width, c.height, c.pattern);
        std::vector<uint8_t> bytes;
        std::string message;
        ASSERT_TRUE(EncodeAs(image, c, bytes, message)) << message;
        const ReadBack back = Read(bytes, 2);
        EXPECT_EQ(c.width, back.width);
        EXPECT_EQ(c.height, back.height);
        EXPECT_EQ(PNG_COLOR_TYPE_GRAY, back.colourType);
        EXPECT_EQ(16, back.bitDepth);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((std::vector<std::string>{"IHDR", "IDAT", "IEND"}), back.chunks);
        EXPECT_TRUE(back.samples == BigEndian(image.pixels));
        filters.insert(back.filters.begin(), back.filters.end());
    }
    // Depths are filtered Up, or row by row when large and scaled.
    EXPECT_TRUE(filters.count(2) && (filters.count(1) || filters.count(3) || filters.count(4)));
}

TEST(PngImage, IndexedReadsBackWithItsPaletteAndOneTransparentIndex) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(Name(c));
        const IndexedImage image = MakeIndexed(c.width, c.height, c.pattern);
        std::vector<uint8_t> bytes;
        std::string message;
        ASSERT_TRUE(EncodeIndexedPng(image, bytes, message)) << message;
        const ReadBack back = Read(bytes, 1);
        EXPECT_EQ(c.width, back.width);
        EXPECT_EQ(c.height, back.height);
        EXPECT_EQ(PNG_COLOR_TYPE_PALETTE, back.colourType);
        EXPECT_EQ(8, back.bitDepth);
        // The order matters: PNG wants PLTE before tRNS, and both before the first IDAT.
        EXPECT_EQ((std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}), back.chunks);
        EXPECT_TRUE(back.samples == image.pixels);
        ASSERT_EQ(3u * 256, back.palette.size());
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(image.palette[i].red, back.palette[3 * i]);
            EXPECT_EQ(image.palette[i].green, back.palette[3 * i + 1]);
            EXPECT_EQ(image.palette[i].blue, back.palette[3 * i + 2]);
        }
        // tRNS lists alphas from index 0 upwards, and indices past its end are opaque. A single 0
        // therefore makes index 0 transparent and leaves the other 255 solid.
        EXPECT_EQ((std::vector<uint8_t>{0}), back.alpha);
    }
}

// An image given up makes the same file as one lent, whether or not it had
// the room to be filtered in place.
TEST(PngImage, GivenUpImageMakesTheSameFile) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(Name(c));
        std::vector<uint8_t> lent, given, givenReserved;
        std::string message;
        const RgbaImage rgba = MakeRgba(c.width, c.height, c.pattern);
        // The case's own handover is set aside: each image is encoded all three ways with the same
        // compression. Whole files are compared, so a different choice of filter would fail even
        // if the pixels still read back right.
        ASSERT_TRUE(EncodeAs(rgba, {c.width, c.height, c.pattern, c.compression, Handover::Reference}, lent, message));
        ASSERT_TRUE(EncodeAs(rgba, {c.width, c.height, c.pattern, c.compression, Handover::GivenUp}, given, message));
        ASSERT_TRUE(EncodeAs(rgba, {c.width, c.height, c.pattern, c.compression, Handover::GivenUpReserved},
                             givenReserved, message));
        EXPECT_TRUE(lent == given);
        EXPECT_TRUE(lent == givenReserved);
        const Grey16Image grey = MakeGrey(c.width, c.height, c.pattern);
        ASSERT_TRUE(EncodeAs(grey, {c.width, c.height, c.pattern, c.compression, Handover::Reference}, lent, message));
        ASSERT_TRUE(EncodeAs(grey, {c.width, c.height, c.pattern, c.compression, Handover::GivenUp}, given, message));
        ASSERT_TRUE(EncodeAs(grey, {c.width, c.height, c.pattern, c.compression, Handover::GivenUpReserved},
                             givenReserved, message));
        EXPECT_TRUE(lent == given);
        EXPECT_TRUE(lent == givenReserved);
    }
}

// A size out of range or pixels that do not fill it: refused with the
// message, and nothing left in bytes from before.
TEST(PngImage, RefusesSizesOutOfRangeAndLeavesNoBytes) {
    struct Size {
        int width;
        int height;
        long pixels;  // -1: width * height
    };
    // The first two have as many pixels as their size says, none, so it is the zero side that must
    // be refused. The negative width states its count, because converted to size_t it would ask
    // for an enormous buffer. The last two miss the 16 pixels of a 4 x 4 image by one either way.
    const Size sizes[] = {{0, 5, -1},       {5, 0, -1}, {-3, 5, 0}, {1000001, 1, -1},
                          {1, 1000001, -1}, {4, 4, 15}, {4, 4, 17}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const size_t count = size.pixels >= 0 ? size_t(size.pixels) : size_t(size.width) * size_t(size.height);
        std::string message;
        std::vector<uint8_t> bytes = {9, 9, 9};
        RgbaImage rgba;
        rgba.width = size.width;
        rgba.height = size.height;
        rgba.pixels.assign(4 * count, 0);
        EXPECT_FALSE(EncodeRgbaPng(rgba, bytes, message));
        EXPECT_EQ("image size out of range", message);
        EXPECT_TRUE(bytes.empty());
        // Filled again because the call before emptied it; otherwise the check below would pass
        // without the encoder clearing anything.
        bytes = {9};
        EXPECT_FALSE(EncodeRgbaPng(std::move(rgba), bytes, message, PngCompression::Fast));
        EXPECT_TRUE(bytes.empty());
        Grey16Image grey;
        grey.width = size.width;
        grey.height = size.height;
        grey.pixels.assign(count, 0);
        bytes = {9};
        // Cleared because it still holds the same text from the RGBA refusal, which would hide an
        // encoder that sets no message.
        message.clear();
        EXPECT_FALSE(EncodeGrey16Png(grey, bytes, message));
        EXPECT_EQ("image size out of range", message);
        EXPECT_TRUE(bytes.empty());
        IndexedImage indexed;
        indexed.width = size.width;
        indexed.height = size.height;
        indexed.pixels.assign(count, 0);
        bytes = {9};
        message.clear();
        EXPECT_FALSE(EncodeIndexedPng(indexed, bytes, message));
        EXPECT_EQ("image size out of range", message);
        EXPECT_TRUE(bytes.empty());
    }
}

// Filtering in place moves each row over the rows after it: it makes what
// the copy makes for any row length and count, shorter and longer rows than
// the 16 bytes taken at once, and more rows than bytes in a row.
TEST(PngScanlines, InPlaceMakesWhatTheCopyMakes) {
    std::mt19937 random(7);
    for (size_t rowBytes : {1, 2, 3, 15, 16, 17, 31, 32, 33, 100}) {
        for (size_t height : {1, 2, 3, 17, 40}) {
            for (RowFilter filter : {RowFilter::None, RowFilter::Up}) {
                SCOPED_TRACE(std::to_string(rowBytes) + " x " + std::to_string(height) + " filter " +
                             std::to_string(static_cast<int>(filter)));
                std::vector<uint8_t> rows(rowBytes * height);
                for (uint8_t& byte : rows) byte = static_cast<uint8_t>(random());
                std::vector<uint8_t> copy(ScanlineBytes(rowBytes, height));
                WriteScanlines(rows.data(), rowBytes, height, filter, copy.data());
                std::vector<uint8_t> buffer = rows;
                // In place, the buffer needs one more byte a row for the filter types: 2 rows of 3
                // bytes grow from 6 to 8. The 0xEE filler makes an end left unwritten differ from
                // the copy.
                buffer.resize(ScanlineBytes(rowBytes, height), 0xEE);
                FilterRowsInPlace(buffer.data(), rowBytes, height, filter);
                EXPECT_TRUE(buffer == copy);
                // And the copy is what PNG defines.
                for (size_t y = 0; y < height; ++y) {
                    // The enum's value is itself the byte written in the file, so RowFilter's
                    // numbers must stay those of PNG's filter types.
                    ASSERT_EQ(static_cast<uint8_t>(filter), copy[y * (rowBytes + 1)]);
                    for (size_t x = 0; x < rowBytes; ++x) {
                        // The first row has nothing above it and is filtered against zeros.
                        // Differences wrap modulo 256: a 5 under a 10 is stored as 251.
                        const uint8_t above = filter == RowFilter::Up && y > 0 ? rows[(y - 1) * rowBytes + x] : 0;
                        ASSERT_EQ(static_cast<uint8_t>(rows[y * rowBytes + x] - above),
                                  copy[y * (rowBytes + 1) + 1 + x]);
                    }
                }
            }
        }
    }
}

// PNG's reconstruction of a filtered byte, the decoder's side.
uint8_t Predicted(int filter, int left, int above, int aboveLeft) {
    switch (filter) {
        case 1:
            return static_cast<uint8_t>(left);
        case 2:
            return static_cast<uint8_t>(above);
        case 3:
            // The int parameters keep the sum from wrapping before it is halved: 200 and 100 give
            // 150.
            return static_cast<uint8_t>((left + above) / 2);
        case 4: {
            // Picks the neighbour nearest to p, with ties going to left, then above. Left 10,
            // above 20 and above left 15 give p = 15 and distances 5, 5 and 0, so 15 is predicted.
            // Another tie order would decode some bytes wrongly.
            const int p = left + above - aboveLeft;
            const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - aboveLeft);
            return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? above : aboveLeft);
        }
        default:
            return 0;
    }
}

// Rows filtered one by one: each decodes back to its row, and its filter is
// one whose bytes sum least in magnitude, the lowest such type; made in
// place, the same.
TEST(PngScanlines, ChosenFiltersDecodeAndSumLeast) {
    std::mt19937 random(11);
    std::set<int> chosen;
    for (size_t bpp : {1, 2, 4}) {
        // Rows of 30, 60 and 120 bytes, none a multiple of 16, so each has a shorter remainder at
        // its end.
        const size_t rowBytes = 30 * bpp, height = 60;
        std::vector<uint8_t> rows(rowBytes * height);
        // Smooth ramps with a little noise, flat runs and noise, row by row,
        // so that each filter wins somewhere.
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < rowBytes; ++x) {
                // Rows take turns in five kinds: noise, a ramp along the row, one flat value, a
                // slanted ramp with slight noise, and small values from 0 to 6.
                const int kind = static_cast<int>(y % 5);
                int value = kind == 0   ? static_cast<int>(random() % 256)
                            : kind == 1 ? static_cast<int>(3 * x)
                            : kind == 2 ? static_cast<int>(5 * y)
                            : kind == 3 ? static_cast<int>(2 * x + 7 * y + random() % 3)
                                        : static_cast<int>(x * y % 7);
                rows[y * rowBytes + x] = static_cast<uint8_t>(value);
            }
        std::vector<uint8_t> out(ScanlineBytes(rowBytes, height));
        WriteChosenScanlines(rows.data(), rowBytes, height, bpp, out.data());
        std::vector<uint8_t> inPlace = rows;
        inPlace.resize(out.size());
        FilterChosenRowsInPlace(inPlace.data(), rowBytes, height, bpp);
        EXPECT_TRUE(inPlace == out) << "in place, " << bpp << "-byte pixels";
        std::vector<uint8_t> decoded(rows.size());
        for (size_t y = 0; y < height; ++y) {
            const int filter = out[y * (rowBytes + 1)];
            ASSERT_LE(filter, 4);
            chosen.insert(filter);
            uint64_t sums[5] = {};
            for (size_t x = 0; x < rowBytes; ++x) {
                // The left neighbour is the same channel of the pixel before, bpp bytes back, and
                // 0 in the first pixel. These neighbours come from the unfiltered rows, which is
                // what PNG predicts from.
                const int left = x >= bpp ? rows[y * rowBytes + x - bpp] : 0;
                const int above = y > 0 ? rows[(y - 1) * rowBytes + x] : 0;
                const int aboveLeft = y > 0 && x >= bpp ? rows[(y - 1) * rowBytes + x - bpp] : 0;
                for (int f = 0; f < 5; ++f) {
                    const uint8_t byte =
                        static_cast<uint8_t>(rows[y * rowBytes + x] - Predicted(f, left, above, aboveLeft));
                    // The byte counts as a signed difference: 3 adds 3, 255 adds 1 and 128 adds
                    // 128.
                    sums[f] += byte < 128 ? byte : 256 - byte;
                }
                // Decoding uses only bytes already decoded, as a reader of the file would, so one
                // wrong byte spreads and shows up in the final comparison.
                const int dLeft = x >= bpp ? decoded[y * rowBytes + x - bpp] : 0;
                const int dAbove = y > 0 ? decoded[(y - 1) * rowBytes + x] : 0;
                const int dAboveLeft = y > 0 && x >= bpp ? decoded[(y - 1) * rowBytes + x - bpp] : 0;
                decoded[y * rowBytes + x] = static_cast<uint8_t>(out[y * (rowBytes + 1) + 1 + x] +
                                                                 Predicted(filter, dLeft, dAbove, dAboveLeft));
            }
            int least = 0;
            // The strict comparison keeps the lowest type on a tie: when all five sums are equal,
            // least stays 0.
            for (int f = 1; f < 5; ++f)
                if (sums[f] < sums[least]) least = f;
            EXPECT_EQ(least, filter) << "row " << y << " of " << bpp << "-byte pixels";
        }
        EXPECT_TRUE(decoded == rows) << bpp;
    }
    // Guards the test's own data: if the rows stopped bringing out one of the five filters, that
    // filter would go unchecked.
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4}), chosen);
}

TEST(PngScanlines, RowsMostlyRepeatCountsRowsThatHoldSomething) {
    struct Rows {
        const char* what;
        std::vector<std::vector<uint8_t>> rows;
        bool repeat;
    };
    // A row counts as repeated when it equals the one above, and rows of zeros are left out
    // altogether. "scaled by 2" has 2 repeats in 4 rows and "one of two repeated" 1 in 2, so
    // exactly half is enough. "half repeated" has 1 in its 4 rows that hold something, and the
    // case after it 1 in 3, which are too few.
    const Rows cases[] = {
        {"all transparent", {{0, 0}, {0, 0}, {0, 0}}, false},
        {"each row once", {{1, 2}, {2, 3}, {0, 0}, {0, 0}, {3, 4}}, false},
        {"scaled by 2", {{1, 2}, {1, 2}, {5, 0}, {5, 0}}, true},
        {"half repeated", {{0, 0}, {1, 2}, {1, 2}, {0, 0}, {3, 0}, {7, 7}}, false},
        {"half repeated, between empty rows", {{0, 0}, {1, 2}, {1, 2}, {0, 0}, {3, 0}, {0, 0}}, false},
        {"two of three repeated", {{4, 4}, {4, 4}, {4, 4}}, true},
        {"one of two repeated", {{4, 1}, {4, 1}}, true},
    };
    for (const Rows& c : cases) {
        std::vector<uint8_t> bytes;
        for (const auto& row : c.rows) bytes.insert(bytes.end(), row.begin(), row.end());
        // Every row in the table is 2 bytes long, the row length passed here; a row of another
        // length would shift the ones after it.
        EXPECT_EQ(c.repeat, RowsMostlyRepeat(bytes.data(), 2, c.rows.size())) << c.what;
    }
}

}  // namespace
