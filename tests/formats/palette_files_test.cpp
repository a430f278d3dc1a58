// palette_files_test.cpp -- the .hex, JASC-PAL, Adobe Swatch Exchange and PNG
// palette readers and writers, and the GIMP one's alpha as Aseprite writes
// it: every writer's file read back the same,
// files as other programs write them (Adobe's groups and colour models,
// PNGs of every colour type libpng writes, interlaced too), and each
// reader's refusals, one line naming the place.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formats/ase_palette.h"
#include "formats/gimp_palette.h"
#include "formats/hex_palette.h"
#include "formats/jasc_palette.h"
#include "formats/png_palette.h"

namespace {

// Draws each channel as an int because uniform_int_distribution is not defined for uint8_t, then
// narrows it, which loses nothing in 0..255. The braces around the three draws fix their order as
// red, green, blue, so one generator state gives one list.
std::vector<Rgb8> RandomColours(std::mt19937& random, size_t count) {
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<Rgb8> colours;
    for (size_t i = 0; i < count; ++i)
        colours.push_back(Rgb8{static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                               static_cast<uint8_t>(channel(random))});
    return colours;
}

// --- Every writer's file read back the same -------------------------------------

TEST(PaletteFiles, EveryWriterIsReadBackTheSame) {
    // A fixed seed makes a failure repeatable with the same standard library; the distribution's
    // algorithm may differ between libraries, so the colours themselves are not pinned.
    std::mt19937 random(20240611);
    // 25 is the limit handed to the PNG reader below, so it is the largest count that goes through
    // all four formats; 40 and 256 go through the text and swatch formats alone.
    for (size_t count : {1, 2, 16, 25, 40, 256}) {
        std::vector<Rgb8> colours = RandomColours(random, count);
        // The guard keeps index 2 inside the list, so the repeated colour is tested from 16
        // colours up.
        if (count > 2) colours[2] = colours[0];  // a colour twice keeps both places
        std::string message;

        std::vector<Rgb8> hex;
        ASSERT_TRUE(DecodeHexPalette(EncodeHexPalette(colours), hex, message)) << message;
        EXPECT_EQ(hex, colours) << count;

        std::vector<Rgb8> jasc;
        ASSERT_TRUE(DecodeJascPalette(EncodeJascPalette(colours), jasc, message)) << message;
        EXPECT_EQ(jasc, colours) << count;

        AsePalette written;
        written.colours = colours;
        // The letter wraps after 26 entries, so the counts 40 and 256 also hold repeated names:
        // entry 26 is "Colour a" again, as entry 0 is. Names and colours are parallel lists and
        // need the same length.
        for (size_t k = 0; k < count; ++k) written.names.push_back(u"Colour " + std::u16string(1, u'a' + k % 26));
        AsePalette ase;
        ASSERT_TRUE(DecodeAsePalette(EncodeAsePalette(written), ase, message)) << message;
        EXPECT_EQ(ase.colours, colours) << count;
        EXPECT_EQ(ase.names, written.names) << count;

        // The PNG reader refuses a strip of more than 25 opaque pixels, so the larger counts stop
        // here.
        if (count > 25) continue;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodePngPalette(colours, bytes, message)) << message;
        PngPalette png;
        ASSERT_TRUE(DecodePngPalette(bytes, 25, png, message)) << message;
        // The repeated colour comes back only because the image is read as a strip, pixel by
        // pixel; an image of another shape yields distinct colours and would drop the second one.
        // A single colour counts as a strip too.
        EXPECT_TRUE(png.strip);
        EXPECT_EQ(png.colours, colours) << count;
    }
}

// The writers' own text and numbers, as the formats' descriptions have them.
TEST(PaletteFiles, WritersWriteTheFormatsAsDescribed) {
    const std::vector<Rgb8> colours = {{255, 0, 77}, {29, 43, 83}};
    EXPECT_EQ(EncodeHexPalette(colours), "ff004d\n1d2b53\n");
    EXPECT_EQ(EncodeJascPalette(colours), "JASC-PAL\r\n0100\r\n2\r\n255 0 77\r\n29 43 83\r\n");

    AsePalette palette;
    palette.colours = {{255, 0, 51}};
    palette.names = {u"Colour 1"};
    const std::vector<uint8_t> ase = EncodeAsePalette(palette);
    const std::string head(ase.begin(), ase.begin() + 12);
    // The length 12 is passed because the text holds zero bytes, at which a plain literal would
    // end. After the four letters come the major version 1 and minor version 0 in two bytes each,
    // then the block count 1 in four.
    EXPECT_EQ(head, std::string("ASEF\0\1\0\0\0\0\0\1", 12)) << "version 1.0, one block";
    EXPECT_EQ(ase[12], 0x00);
    EXPECT_EQ(ase[13], 0x01) << "a colour entry";
    // The block's length is big-endian and counts what follows it, so the 18 bytes before that are
    // taken off: 12 of head, 2 of block type, 4 of the length itself. Here it is 2 + 18 + 4 + 12 +
    // 2 = 38 in a file of 56 bytes.
    const uint32_t length = uint32_t{ase[14]} << 24 | uint32_t{ase[15]} << 16 | uint32_t{ase[16]} << 8 | ase[17];
    EXPECT_EQ(length, ase.size() - 18);
    // Low byte of the name's unit count, which stands at 18 and 19; the units themselves start at
    // 20.
    EXPECT_EQ(ase[19], 9) << "8 units and the ending 0";
    // Nine units of two bytes put the colour model at 38, the three floats at 42, 46 and 50, and
    // the colour type at 54 and 55, the last bytes of the file.
    const size_t model = 20 + 2 * 9;
    EXPECT_EQ(std::string(ase.begin() + model, ase.begin() + model + 4), "RGB ");
    // Rebuilds the k-th channel from its big-endian bytes and reinterprets the bits as a float, so
    // the exact comparisons below test the stored bits and not a rounded print of them.
    auto value = [&](size_t k) {
        const size_t at = model + 4 + 4 * k;
        return std::bit_cast<float>(uint32_t{ase[at]} << 24 | uint32_t{ase[at + 1]} << 16 | uint32_t{ase[at + 2]} << 8 |
                                    ase[at + 3]);
    };
    EXPECT_EQ(value(0), 1.0f);
    EXPECT_EQ(value(1), 0.0f);
    // 51 / 255 is one fifth, and the nearest float to it is the same one the literal gives, so
    // equality holds without a tolerance.
    EXPECT_EQ(value(2), 0.2f);
    EXPECT_EQ(ase[ase.size() - 1], 2) << "a normal colour";
}

// --- .hex and JASC-PAL ---------------------------------------------------------

TEST(PaletteFiles, HexFilesAsTheyComeAreRead) {
    std::vector<Rgb8> colours;
    std::string message;
    // One text mixes what the reader has to put up with: CRLF and LF endings, a leading '#', a
    // blank line, spaces and tabs around the digits, both letter cases, and a last line with no
    // line break.
    ASSERT_TRUE(DecodeHexPalette("FF004D\r\n#29adff\r\n\r\n  000000\t\nAbCdEf", colours, message)) << message;
    EXPECT_EQ(colours, (std::vector<Rgb8>{{255, 0, 77}, {41, 173, 255}, {0, 0, 0}, {171, 205, 239}}));
    // An empty text is a valid palette of no colours. The list still holds the four from the call
    // above, so this also shows that the reader replaces its output and does not append to it.
    ASSERT_TRUE(DecodeHexPalette("", colours, message));
    EXPECT_TRUE(colours.empty());
}

TEST(PaletteFiles, JascFilesAsTheyComeAreRead) {
    std::vector<Rgb8> colours;
    std::string message;
    // LF endings, leading blanks, a tab as separator and blank lines after the announced colours
    // are all accepted; a further line with numbers on it is refused, as the cases of the next
    // test show.
    ASSERT_TRUE(DecodeJascPalette("JASC-PAL\n0100\n3\n0 0 0\n  255\t128 7 \n1 2 3\n\n\n", colours, message)) << message;
    EXPECT_EQ(colours, (std::vector<Rgb8>{{0, 0, 0}, {255, 128, 7}, {1, 2, 3}}));
    // A count of 0 is valid and gives an empty list, replacing the three colours read before.
    ASSERT_TRUE(DecodeJascPalette("JASC-PAL\r\n0100\r\n0\r\n", colours, message)) << message;
    EXPECT_TRUE(colours.empty());
}

TEST(PaletteFiles, BadTextPalettesNameTheirLine) {
    struct Case {
        bool jasc;
        std::string text;
        std::string message;
    } cases[] = {
        {false, "ff004d\nff004\n", "line 2: a line holds one colour, RRGGBB in hexadecimal digits"},
        {false, "ff004d\nff004dff\n", "line 2: a line holds one colour, RRGGBB in hexadecimal digits"},
        {false, "\n\nGIMP Palette\n", "line 3: a line holds one colour, RRGGBB in hexadecimal digits"},
        {false, "12345g\n", "line 1: a line holds one colour, RRGGBB in hexadecimal digits"},
        {false, "ff 00 4d\n", "line 1: a line holds one colour, RRGGBB in hexadecimal digits"},
        {false, std::string("ff00\0d\n", 7), "line 1: a line holds one colour, RRGGBB in hexadecimal digits"},
        {true, "", "line 1: a JASC palette begins with \"JASC-PAL\""},
        {true, "GIMP Palette\n", "line 1: a JASC palette begins with \"JASC-PAL\""},
        {true, "RIFF\x10\0\0\0PAL data", "line 1: a Microsoft RIFF palette, not a JASC-PAL one"},
        {true, "JASC-PAL\n0200\n1\n0 0 0\n", "line 2: the version line of a JASC palette is \"0100\""},
        {true, "JASC-PAL\n0100\n", "line 3: the colour count, a whole number from 0 to 65535"},
        {true, "JASC-PAL\n0100\n-1\n", "line 3: the colour count, a whole number from 0 to 65535"},
        {true, "JASC-PAL\n0100\n65536\n", "line 3: the colour count, a whole number from 0 to 65535"},
        {true, "JASC-PAL\n0100\n99999999999\n", "line 3: the colour count, a whole number from 0 to 65535"},
        {true, "JASC-PAL\n0100\n2\n1 2 3\n1 2\n", "line 5: a colour line holds three numbers 0..255"},
        {true, "JASC-PAL\n0100\n1\n1 2 256\n", "line 4: a colour line holds three numbers 0..255"},
        {true, "JASC-PAL\n0100\n1\n1 2 3 4\n", "line 4: a colour line holds three numbers 0..255"},
        {true, "JASC-PAL\n0100\n1\n\n", "line 4: a colour line holds three numbers 0..255"},
        {true, "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n", "line 5: more colours than the 1 the palette announces"},
        {true, "JASC-PAL\n0100\n3\n1 2 3\n", "line 5: the file ends after 1 of the 3 colours the palette announces"},
        {true, "JASC-PAL\n0100\n65535\n", "line 4: the file ends after 0 of the 65535 colours the palette"},
    };
    for (const Case& c : cases) {
        // Starts with a colour in it so that the emptiness check at the end proves that a refusal
        // clears the output; an empty list would pass even if the reader left it alone.
        std::vector<Rgb8> colours = {{1, 2, 3}};
        std::string message;
        const bool read =
            c.jasc ? DecodeJascPalette(c.text, colours, message) : DecodeHexPalette(c.text, colours, message);
        EXPECT_FALSE(read) << c.text;
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the message begins with the expected text. Whatever follows that text is left open,
        // which lets a case give just the first part.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\n" << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_TRUE(colours.empty()) << c.text;
    }
}

// Aseprite's GIMP palettes with alpha: "Channels: RGBA" before the colours,
// then four numbers a line; written back the same.
TEST(PaletteFiles, GimpPalettesWithAlphaAreReadAndWritten) {
    GimpPalette palette;
    std::string message;
    // The third colour has no name and must still get an empty one, or the names would slip
    // against the colours. The second line ends in CRLF, and its carriage return must not end up
    // in "Red".
    ASSERT_TRUE(DecodeGimpPalette(
        "GIMP Palette\nChannels: RGBA\n#\n  0   0   0   0 Transparent\n254  91  89 255 Red\r\n1 2 3 128\n", palette,
        message))
        << message;
    EXPECT_TRUE(palette.rgba);
    EXPECT_EQ(palette.colours, (std::vector<Rgb8>{{0, 0, 0}, {254, 91, 89}, {1, 2, 3}}));
    EXPECT_EQ(palette.alphas, (std::vector<uint8_t>{0, 255, 128}));
    EXPECT_EQ(palette.names, (std::vector<std::string>{"Transparent", "Red", ""}));
    GimpPalette again;
    ASSERT_TRUE(DecodeGimpPalette(EncodeGimpPalette(palette), again, message)) << message;
    EXPECT_TRUE(again.rgba);
    EXPECT_EQ(again.colours, palette.colours);
    EXPECT_EQ(again.alphas, palette.alphas);
    EXPECT_EQ(again.names, palette.names);
    // With three channels the fourth number belongs to the name. The palette object still holds
    // the RGBA result, so the flag has to be set back to false and the single name has to replace
    // the earlier three.
    ASSERT_TRUE(DecodeGimpPalette("GIMP Palette\nChannels: RGB\n1 2 3 4 name\n", palette, message)) << message;
    EXPECT_FALSE(palette.rgba);
    EXPECT_EQ(palette.names, (std::vector<std::string>{"4 name"}));

    // The channels line decides how many numbers a colour line holds, so it is refused once a
    // colour has been read, and under RGBA a name in the fourth place or a 256 there is an error
    // and not part of a name.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"GIMP Palette\nChannels: CMYK\n", "line 2: Channels: takes RGB or RGBA"},
        {"GIMP Palette\n1 2 3\nChannels: RGBA\n", "line 3: Channels: comes before the colours"},
        {"GIMP Palette\nChannels: RGBA\n1 2 3 Red\n",
         "line 3: a colour line holds four numbers 0..255 (Channels: RGBA)"},
        {"GIMP Palette\nChannels: RGBA\n1 2 3 256\n", "line 3: a colour line holds four numbers"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeGimpPalette(c.text, palette, message)) << c.text;
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
}

// --- Adobe Swatch Exchange ------------------------------------------------------

// An .ase file made by hand, big-endian, as the format's description has it.
struct AseBytes {
    // Holds the blocks alone; File() puts the head in front, so offsets in here are 12 less than
    // in the finished file.
    std::vector<uint8_t> bytes;
    // Raised by Block() and written by File() as the announced count. Bytes pushed directly into
    // the list do not change it.
    uint32_t blocks = 0;

    void U16(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        bytes.push_back(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    // Copies the bit pattern unchanged, so NaN and infinity reach the file as they are and the
    // reader's range check can be tried with them.
    void Float(float v) { U32(std::bit_cast<uint32_t>(v)); }
    // The count in front includes the ending 0: "Red" is written as 4, three units and a 0, ten
    // bytes in all, and an empty name as 1 and a 0.
    void Name(const std::u16string& name) {
        U16(static_cast<uint32_t>(name.size() + 1));
        for (char16_t c : name) U16(c);
        U16(0);
    }
    // A block of the type whose data fill() appends; its length is filled
    // in after, plus `extra` bytes of data the reader must step over.
    template <typename Fill>
    void Block(uint32_t type, Fill fill, size_t extra = 0) {
        ++blocks;
        U16(type);
        // Kept as an index and not as a pointer, because fill() appends to the same vector and may
        // move its storage.
        const size_t lengthAt = bytes.size();
        // Holds the place of the length, which is not known until fill() has run.
        U32(0);
        fill();
        bytes.insert(bytes.end(), extra, 0xEE);
        // The length leaves out its own four bytes and the type before them, so a block whose
        // fill() appends nothing gets 0. The extra bytes are counted in, which is what lets a
        // reader step over them.
        const uint32_t length = static_cast<uint32_t>(bytes.size() - lengthAt - 4);
        for (int i = 0; i < 4; ++i) bytes[lengthAt + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    }
    void Colour(const std::u16string& name, const char* model, std::vector<float> values, uint32_t type,
                size_t extra = 0) {
        // Nothing here ties the number of values to the model, so the caller has to match them:
        // four for CMYK, one for Gray, three for the others used below. The model needs at least
        // four characters, hence the space in "RGB ".
        Block(
            0x0001,
            [&] {
                Name(name);
                for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(model[i]));
                for (float v : values) Float(v);
                U16(type);
            },
            extra);
    }
    void GroupStart(const std::u16string& name) {
        Block(0xC001, [&] { Name(name); });
    }
    void GroupEnd() {
        Block(0xC002, [] {});
    }
    // The whole file: "ASEF", the version, the block count, the blocks.
    std::vector<uint8_t> File(uint32_t major = 1, uint32_t minor = 0, int64_t count = -1) const {
        // A second AseBytes serves just for its big-endian writers; its own block count stays 0
        // and is not used.
        AseBytes head;
        for (char c : std::string("ASEF")) head.bytes.push_back(static_cast<uint8_t>(c));
        head.U16(major);
        head.U16(minor);
        // A negative count means the real number of blocks. The parameter is 64 bits wide so that
        // it can hold this mark beside the full range of the 32-bit field.
        head.U32(count < 0 ? blocks : static_cast<uint32_t>(count));
        head.bytes.insert(head.bytes.end(), bytes.begin(), bytes.end());
        return head.bytes;
    }
};

// As Illustrator and Photoshop export swatches: colour groups, global and
// spot colours, every colour model, names; and a block carrying data past
// what the reader knows, which its length steps over.
TEST(PaletteFiles, AseFilesOfOtherProgramsGiveTheirRgbColours) {
    AseBytes ase;
    ase.Colour(u"Registration", "CMYK", {1, 1, 1, 1}, 1);
    ase.GroupStart(u"Brights");
    ase.Colour(u"Red", "RGB ", {1.0f, 0.0f, 77 / 255.0f}, 0);
    ase.Colour(u"Paper", "Gray", {0.5f}, 2);
    // 0.1686 * 255 is about 42.99, which must become 43, so a reader that cut off the fraction
    // would fail here. The 7 extra bytes follow the colour type inside the block and have to be
    // skipped for the next block to be found.
    ase.Colour(u"Deep", "RGB ", {29 / 255.0f, 0.1686f, 0.3255f}, 2, 7);
    ase.GroupEnd();
    ase.Colour(u"Lab", "LAB ", {50, -20, 30}, 2);
    // The model in small letters is still taken as RGB, and the empty name keeps its place in the
    // list of names.
    ase.Colour(u"", "rgb ", {0.0f, 1.0f, 0.0f}, 1);
    ase.Colour(u"Hsb", "HSB ", {0.1f, 0.2f, 0.3f}, 2);
    ase.Block(0x0042, [&] { ase.U32(7); });
    AsePalette palette;
    std::string message;
    ASSERT_TRUE(DecodeAsePalette(ase.File(), palette, message)) << message;
    // Colours of other models leave no gap: they are counted by kind below, and the three RGB ones
    // keep their file order, with the names still in step. The grouped colours stand in the same
    // flat list as the one outside.
    EXPECT_EQ(palette.colours, (std::vector<Rgb8>{{255, 0, 77}, {29, 43, 83}, {0, 255, 0}}));
    EXPECT_EQ(palette.names, (std::vector<std::u16string>{u"Red", u"Deep", u""}));
    EXPECT_EQ(palette.cmyk, 1);
    EXPECT_EQ(palette.grey, 1);
    EXPECT_EQ(palette.lab, 1);
    EXPECT_EQ(palette.otherModels, 1);
    // A start and its end make one group, not two.
    EXPECT_EQ(palette.groups, 1);
    EXPECT_EQ(palette.unknownBlocks, 1);

    // Version 1 of another minor number, a name of no units at all.
    AseBytes plain;
    // Written by hand because Name() would give an empty name a count of 1 and an ending 0. Here
    // the count is 0 and the model follows at once, so a reader must not insist on the ending 0
    // when there are no units.
    plain.Block(0x0001, [&] {
        plain.U16(0);
        for (char c : std::string("RGB ")) plain.bytes.push_back(static_cast<uint8_t>(c));
        for (float v : {0.0f, 0.0f, 1.0f}) plain.Float(v);
        plain.U16(2);
    });
    ASSERT_TRUE(DecodeAsePalette(plain.File(1, 1), palette, message)) << message;
    EXPECT_EQ(palette.colours, (std::vector<Rgb8>{{0, 0, 255}}));
    EXPECT_EQ(palette.names, (std::vector<std::u16string>{u""}));
}

TEST(PaletteFiles, BadAseFilesSayWhereTheyBreak) {
    AseBytes one;
    one.Colour(u"A", "RGB ", {0.5f, 0.5f, 0.5f}, 2);
    const std::vector<uint8_t> good = one.File();
    // Overwrites bytes of the good file in place, so its size stays 42; the replacement must fit
    // before the end. The offsets used are 4 for the version, 8 for the block count and 14 for the
    // first block's length.
    auto with = [&](size_t at, std::vector<uint8_t> replaced) {
        std::vector<uint8_t> bytes = good;
        std::copy(replaced.begin(), replaced.end(), bytes.begin() + static_cast<long>(at));
        return bytes;
    };
    auto rgb = [](std::vector<float> values) {
        AseBytes ase;
        ase.Colour(u"A", "RGB ", values, 2);
        return ase.File();
    };
    // Aseprite's sprites share the .ase extension and carry their magic number 0xA5E0,
    // little-endian, at byte 4 of a 128-byte header; the reader is expected to name them instead
    // of just missing "ASEF".
    std::vector<uint8_t> sprite(128, 0);
    sprite[4] = 0xE0;
    sprite[5] = 0xA5;
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> cut = good;
    cut.pop_back();
    // Announces 40 units, 80 bytes, in a block with room for one.
    AseBytes shortName;
    shortName.Block(0x0001, [&] {
        shortName.U16(40);
        shortName.U16('A');
    });
    // The one announced unit is 'A', where the ending 0 should be. The model after it keeps the
    // name within its block, so this case differs from the one above.
    AseBytes unended;
    unended.Block(0x0001, [&] {
        unended.U16(1);
        unended.U16('A');
        for (char c : std::string("RGB ")) unended.bytes.push_back(static_cast<uint8_t>(c));
    });
    AseBytes noModel;
    noModel.Block(0x0001, [&] { noModel.Name(u"A"); });
    AseBytes noType;
    noType.Block(0x0001, [&] {
        noType.Name(u"A");
        for (char c : std::string("RGB ")) noType.bytes.push_back(static_cast<uint8_t>(c));
        for (float v : {0.0f, 0.0f, 1.0f}) noType.Float(v);
    });
    AseBytes empty;
    empty.Block(0x0001, [] {});
    // NaN compares false with both 0 and 1, so a check that asks whether a value is below 0 or
    // above 1 would let it through; this case holds the reader to refusing it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The good block takes 30 bytes, and a block needs at least 6 for its type and length. Six
    // blocks would need 36, so that count is refused up front, while a count of 2 could fit and
    // fails after the first block has been read.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"nothing", {}, "an Adobe Swatch Exchange palette begins with \"ASEF\""},
        {"a GIMP palette", {'G', 'I', 'M', 'P', ' ', 'P'}, "an Adobe Swatch Exchange palette begins with \"ASEF\""},
        {"an Aseprite sprite", sprite, "an Aseprite sprite, not an Adobe Swatch Exchange palette"},
        {"the head cut", {'A', 'S', 'E', 'F', 0, 1}, "the file ends inside its head"},
        {"version 2", with(4, {0, 2, 0, 0}), "version 2.0: only version 1 is read"},
        {"a count of one more", with(8, {0, 0, 0, 2}), "the file ends after 1 of the 2 blocks it announces"},
        {"a count beyond the file", with(8, {0, 0, 0, 6}), "the file is too short for the 6 blocks it announces"},
        {"a count of billions", with(8, {0xFF, 0xFF, 0xFF, 0xFF}), "the file is too short for the 4294967295 blocks"},
        {"a count of too few", with(8, {0, 0, 0, 0}), "30 bytes follow the last of the 0 blocks the file announces"},
        {"a byte after the blocks", trailing, "1 byte follows the last of the 1 blocks"},
        {"the last block cut", cut, "block 1 (at byte 12): its length runs past the end of the file"},
        {"a length of gigabytes", with(14, {0x7F, 0, 0, 0}), "block 1 (at byte 12): its length runs past the end"},
        {"a name longer than its block", shortName.File(), "block 1 (at byte 12): the name runs past the end of its"},
        {"a name not ended by 0", unended.File(), "block 1 (at byte 12): the name is not ended by a 0"},
        {"a block of no data", empty.File(), "block 1 (at byte 12): a colour entry too short for its name"},
        {"no colour model", noModel.File(), "block 1 (at byte 12): a colour entry without its colour model"},
        {"no colour type", noType.File(), "block 1 (at byte 12): a colour entry too short for its values and type"},
        {"a value above 1", rgb({0.5f, 1.0001f, 0}), "block 1 (at byte 12): an RGB value out of 0..1"},
        {"a value below 0", rgb({-0.01f, 0, 0}), "block 1 (at byte 12): an RGB value out of 0..1"},
        {"a value NaN", rgb({0, 0, nan}), "block 1 (at byte 12): an RGB value out of 0..1"},
        {"a value infinite", rgb({std::numeric_limits<float>::infinity(), 0, 0}), "an RGB value out of 0..1"},
    };
    for (const Case& c : cases) {
        AsePalette palette;
        palette.colours = {{1, 2, 3}};
        std::string message;
        EXPECT_FALSE(DecodeAsePalette(c.bytes, palette, message)) << c.what;
        // Looks for the text anywhere in the message, since some cases leave out the leading
        // "block 1 (at byte 12): ".
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_TRUE(palette.colours.empty()) << c.what;
    }
}

// --- PNG ----------------------------------------------------------------------

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    // libpng hands the file over in pieces, one call after another, so each is appended. The
    // pointer is the one given to png_set_write_fn.
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// A PNG written by libpng: the IHDR's fields, PLTE and tRNS when given, and
// the rows as stored (packed samples, 16-bit ones most significant first).
struct PngSpec {
    // The cases below fill this struct by position, so a field added or moved here shifts the
    // values of each of them.
    uint32_t width = 0;
    uint32_t height = 0;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<uint8_t> alpha;  // tRNS of a palette
    // libpng works out a row's size from width, depth and colour type and reads that many bytes
    // without knowing the vector's length. Three pixels of 4 bits need two bytes, the last half of
    // which is padding.
    std::vector<std::vector<uint8_t>> rows;
};

std::vector<uint8_t> WritePng(const PngSpec& spec) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back here, with a result
    // other than 0. It has to be set before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test image";
        // The failure is recorded without ending the test, and the caller gets an empty file.
        return {};
    }
    png_set_write_fn(png, &bytes, WriteToMemory, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.alpha.empty()) png_set_tRNS(png, info, spec.alpha.data(), static_cast<int>(spec.alpha.size()), nullptr);
    png_write_info(png, info);
    // png_write_image takes one pointer per row and runs the passes of an interlaced image itself,
    // so rows are given whole in both cases. The cast is needed because its parameter is not
    // const; the pixels are not changed.
    std::vector<png_bytep> rows;
    for (const auto& row : spec.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(PaletteFiles, PngsOfEveryKindGiveTheirOpaqueColours) {
    // In the palette case the bytes 0x01 0x20 are the indices 0, 1, 2 and 0x12 0x30 are 1, 2, 3.
    // Index 0 is fully transparent and dropped, index 3 has alpha 128 and is counted as partly
    // opaque but not taken, which leaves colours 1 and 2. In the 2-bit grey case the byte holds
    // the samples 0 to 3, each scaled by 85.
    struct Case {
        const char* what;
        PngSpec spec;
        std::vector<Rgb8> colours;
        bool strip;
        uint64_t partlyOpaque;
    } cases[] = {
        {"4-bit palette, index 0 transparent, one half",
         {3,
          2,
          4,
          PNG_COLOR_TYPE_PALETTE,
          false,
          {{0, 0, 0}, {255, 0, 77}, {41, 173, 255}, {9, 9, 9}},
          {0, 255, 255, 128},
          {{0x01, 0x20}, {0x12, 0x30}}},
         {{255, 0, 77}, {41, 173, 255}},
         false,
         1},
        {"2-bit grey",
         {4, 1, 2, PNG_COLOR_TYPE_GRAY, false, {}, {}, {{0b00011011}}},
         {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}},
         true,
         0},
        {"16-bit grey and alpha",
         {2,
          2,
          16,
          PNG_COLOR_TYPE_GRAY_ALPHA,
          false,
          {},
          {},
          {{0x80, 0x00, 0xFF, 0xFF, 0x12, 0x34, 0x00, 0x00}, {0x80, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00}}},
         {{128, 128, 128}},
         false,
         1},
        {"16-bit RGB, scaled to 8 bits",
         {1,
          2,
          16,
          PNG_COLOR_TYPE_RGB,
          false,
          {},
          {},
          {{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}, {0x1D, 0x1D, 0x2B, 0x2B, 0x53, 0x53}}},
         {{255, 0, 128}, {29, 43, 83}},
         true,
         0},
    };
    for (const Case& c : cases) {
        PngPalette palette;
        std::string message;
        ASSERT_TRUE(DecodePngPalette(WritePng(c.spec), 25, palette, message)) << c.what << ": " << message;
        EXPECT_EQ(palette.colours, c.colours) << c.what;
        EXPECT_EQ(palette.strip, c.strip) << c.what;
        EXPECT_EQ(palette.partlyOpaque, c.partlyOpaque) << c.what;
    }

    // An interlaced RGBA image, Lospec's way of scaling a palette up (each
    // colour a block of 4 x 4), its transparent pixels passed over: the
    // distinct colours in the order they first appear, row by row.
    PngSpec scaled{16, 8, 8, PNG_COLOR_TYPE_RGBA, true, {}, {}, {}};
    const std::vector<Rgb8> blocks = {{10, 20, 30}, {200, 100, 0}, {10, 20, 30},  {1, 2, 3},
                                      {5, 5, 5},    {0, 0, 0},     {200, 100, 0}, {7, 7, 7}};
    for (uint32_t y = 0; y < 8; ++y) {
        std::vector<uint8_t> row;
        for (uint32_t x = 0; x < 16; ++x) {
            // Maps a pixel to its block, four to a row: x = 9, y = 5 gives 1 * 4 + 2 = 6, the
            // second {200, 100, 0}.
            const Rgb8 c = blocks[(y / 4) * 4 + x / 4];
            const bool hole = y / 4 == 1 && x / 4 == 1;  // the block of {0, 0, 0} is transparent
            row.insert(row.end(), {c.red, c.green, c.blue, static_cast<uint8_t>(hole ? 0 : 255)});
        }
        scaled.rows.push_back(row);
    }
    PngPalette palette;
    std::string message;
    ASSERT_TRUE(DecodePngPalette(WritePng(scaled), 25, palette, message)) << message;
    // Eight blocks less two repeats and the transparent one leave five. Black is missing from the
    // list because it occurs in the transparent block alone.
    EXPECT_EQ(palette.colours, (std::vector<Rgb8>{{10, 20, 30}, {200, 100, 0}, {1, 2, 3}, {5, 5, 5}, {7, 7, 7}}));
    EXPECT_FALSE(palette.strip);
    EXPECT_EQ(palette.partlyOpaque, 0u);
}

TEST(PaletteFiles, BadOrLargePngsAreRefused) {
    // 26 colours in a 26 x 1 strip and in a 13 x 2 image; 26 pixels of 2
    // colours in a strip.
    auto image = [](uint32_t width, uint32_t height, int colours) {
        PngSpec spec{width, height, 8, PNG_COLOR_TYPE_RGB, false, {}, {}, {}};
        for (uint32_t y = 0; y < height; ++y) {
            std::vector<uint8_t> row;
            // Numbers the pixels across rows and wraps at the given number of colours, so 26
            // colours over 13 x 2 pixels are all different, while 2 colours alternate. That last
            // strip shows that the limit for a strip counts pixels and not distinct colours.
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t v = static_cast<uint8_t>((y * width + x) % colours);
                row.insert(row.end(), {v, v, v});
            }
            spec.rows.push_back(row);
        }
        return WritePng(spec);
    };
    // Exactly at the limit of 25, so the cut and the damaged copies are refused for their damage
    // and not for their size.
    std::vector<uint8_t> good = image(25, 1, 25);
    // Takes off the 12 bytes of the IEND chunk, the CRC of the image data before it and the last
    // four bytes of that data.
    std::vector<uint8_t> cut(good.begin(), good.end() - 20);
    std::vector<uint8_t> damaged = good;
    damaged[30] ^= 0xFF;  // IHDR's CRC
    // The IHDR of an image of 5000 x 5000, with no pixels after it.
    std::vector<uint8_t> huge = image(1, 1, 1);
    // Width and height are big-endian at bytes 16 and 20, and 0x1388 is 5000. The product,
    // 25000000, is above the limit of 4194304 pixels.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x13, huge[23] = 0x88;
    // The CRC covers the chunk's type and its 13 bytes of data, 17 bytes from offset 12, and is
    // stored at 29. Without the new value the file would be refused as damaged before its size
    // came into question.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"a strip of 26", image(26, 1, 26), "a strip (one pixel wide or tall) of more than 25 opaque pixels"},
        {"a strip of 26 pixels of 2 colours", image(1, 26, 2), "a strip (one pixel wide or tall) of more than 25"},
        {"an image of 26", image(13, 2, 26), "more than 25 distinct opaque colours; a palette holds at most 25"},
        {"no PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "not a PNG image"},
        {"too short for a signature", {0x89, 'P', 'N'}, "not a PNG image"},
        {"cut short", cut, "libpng cannot read the image: "},
        {"a damaged IHDR", damaged, "libpng cannot read the image: "},
        {"5000 x 5000", huge, "the image is 5000 x 5000 pixels; a palette image holds at most 4194304"},
    };
    for (const Case& c : cases) {
        PngPalette palette;
        std::string message;
        EXPECT_FALSE(DecodePngPalette(c.bytes, 25, palette, message)) << c.what;
        // Compares the start alone, so the wording that libpng adds after its colon is not pinned;
        // the next check still demands that the whole message, libpng's part included, stays on
        // one line.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_TRUE(palette.colours.empty()) << c.what;
    }
}

}  // namespace
