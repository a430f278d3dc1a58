// palette_formats_test.cpp -- qdrtool palette in every format: each file it
// writes read by another reader (ase-utils for .ase, Pillow for .png, this
// test's own line reader for .hex and .pal) and applied back; files as
// other programs write them; the rounding to 6 bits said with PICO-8's
// colours; the choice of the format by name and --format; the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/colour.h"
#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;
using Colours = std::vector<std::array<int, 3>>;

// PICO-8's 16 colours, of which 14 are no 6-bit colour.
const Colours PICO8 = {{0, 0, 0},       {29, 43, 83},    {126, 37, 83},   {0, 135, 81},   {171, 82, 54},  {95, 87, 79},
                       {194, 195, 199}, {255, 241, 232}, {255, 0, 77},    {255, 163, 0},  {255, 236, 39}, {0, 228, 54},
                       {41, 173, 255},  {131, 118, 156}, {255, 119, 168}, {255, 204, 170}};
const std::string PICO8_NOTE =
    "14 of 16 colours were rounded to the object's 6 bits a channel; the largest change: 29 43 83 -> 28 45 85";

// The lines of a text file, each without its "\n"; crlf says whether every
// one ended in "\r\n" (the "\r" is taken off).
std::vector<std::string> Lines(const std::string& text, bool& crlf) {
    std::vector<std::string> lines;
    crlf = true;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        crlf = crlf && !line.empty() && line.back() == '\r';
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The 25 colours of an object file, 6-bit blue, green, red each.
std::string ColourBytes(const std::string& object) { return object.substr(object.size() - 75); }

// The object's colour k (1..25) in 8 bits, as the editor shows it.
std::array<int, 3> Shown(const std::vector<std::array<uint8_t, 3>>& editor, int k) {
    return {editor[46 + k][0], editor[46 + k][1], editor[46 + k][2]};
}

nlohmann::json ReadWithPillow(const fs::path& file) {
    return nlohmann::json::parse(RunPillow({"read", file.string()}));
}

// The colours in each format, written by this test as the formats'
// descriptions have them (the .ase through ase-utils, the .png through
// Pillow), in folder as NAME.EXT.
void WriteEveryFormat(const WorkFolder& folder, const std::string& name, const Colours& colours) {
    std::string gpl = "GIMP Palette\nName: " + name + "\n#\n", hex, pal = "JASC-PAL\r\n0100\r\n";
    pal += std::to_string(colours.size()) + "\r\n";
    nlohmann::json ase = {{"colors", nlohmann::json::array()}};
    nlohmann::json png = {{"mode", "RGB"}, {"size", {1, colours.size()}}, {"pixels", nlohmann::json::array()}};
    for (const auto& c : colours) {
        char line[16];
        std::snprintf(line, sizeof line, "%02X%02X%02X\r\n", c[0], c[1], c[2]);
        hex += line;
        gpl += std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + "\tc\n";
        pal += std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + "\r\n";
        ase["colors"].push_back({{"name", "c"},
                                 {"model", "RGB"},
                                 {"color", {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0}},
                                 {"type", "global"}});
        png["pixels"].push_back({c[0], c[1], c[2]});
    }
    WriteWholeFile(folder / (name + ".gpl"), gpl);
    WriteWholeFile(folder / (name + ".hex"), hex);
    WriteWholeFile(folder / (name + ".pal"), pal);
    RunNode("ase_palette.mjs", {"write", (folder / (name + ".ase")).string(), ase.dump()});
    RunPillow({"write", (folder / (name + ".png")).string(), png.dump()});
}

const char* const EXTENSIONS[] = {".gpl", ".hex", ".pal", ".ase", ".png"};

TEST(QdrtoolPaletteFormats, EachFormatIsReadByAnotherReaderAndComesBack) {
    WorkFolder folder;
    const std::string bytes = SampleObject(9, 9);
    WriteWholeFile(folder / "IN.3MP", bytes);
    const auto editor = EditorPaletteAfterLoading(bytes);
    struct Case {
        const char* output;
        const char* facts;
    } cases[] = {
        {"in.gpl", "a GIMP palette of 25 colours"},
        {"in.hex", "a .hex palette of 25 colours"},
        {"in.PAL", "a JASC palette of 25 colours"},
        {"in.ase", "an Adobe Swatch Exchange palette of 25 colours"},
        {"in.Png", "a palette image of 25 colours, 1 x 25 pixels"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, {"palette", "IN.3MP", "-o", c.output});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, std::string(c.output) + ": " + c.facts + "\n");
    }

    // .hex: 25 lines of six lower-case hexadecimal digits.
    bool crlf = false;
    const std::vector<std::string> hex = Lines(ReadWholeFile(folder / "in.hex"), crlf);
    EXPECT_FALSE(crlf);
    ASSERT_EQ(hex.size(), 25u);
    for (int k = 1; k <= 25; ++k) {
        char expected[8];
        const auto s = Shown(editor, k);
        std::snprintf(expected, sizeof expected, "%02x%02x%02x", s[0], s[1], s[2]);
        EXPECT_EQ(hex[k - 1], expected) << k;
    }

    // .pal: the head, the count and 25 "R G B" lines, each ended by "\r\n".
    const std::vector<std::string> pal = Lines(ReadWholeFile(folder / "in.PAL"), crlf);
    EXPECT_TRUE(crlf);
    ASSERT_EQ(pal.size(), 28u);
    EXPECT_EQ(pal[0], "JASC-PAL");
    EXPECT_EQ(pal[1], "0100");
    EXPECT_EQ(pal[2], "25");
    for (int k = 1; k <= 25; ++k) {
        std::istringstream words(pal[2 + k]);
        std::array<int, 3> c{};
        std::string rest;
        words >> c[0] >> c[1] >> c[2] >> rest;
        EXPECT_EQ(c, Shown(editor, k)) << k;
        EXPECT_EQ(rest, "") << pal[2 + k];
    }

    // .ase: ase-utils finds version 1.0 and 25 RGB colours "Colour k".
    const nlohmann::json ase =
        nlohmann::json::parse(RunNode("ase_palette.mjs", {"read", (folder / "in.ase").string()}));
    EXPECT_EQ(ase["version"], "1.0");
    ASSERT_EQ(ase["colors"].size(), 25u);
    for (int k = 1; k <= 25; ++k) {
        const nlohmann::json& colour = ase["colors"][k - 1];
        EXPECT_EQ(colour["name"], "Colour " + std::to_string(k));
        EXPECT_EQ(colour["model"], "RGB");
        EXPECT_EQ(colour["type"], "normal");
        ASSERT_EQ(colour["color"].size(), 3u);
        const auto s = Shown(editor, k);
        for (int c = 0; c < 3; ++c) {
            const double value = colour["color"][c].get<double>();
            EXPECT_NEAR(value, s[c] / 255.0, 1e-7) << k;
            EXPECT_GE(value, 0.0);
            EXPECT_LE(value, 1.0);
        }
    }

    // .png: Pillow finds an RGBA image 1 pixel wide, colour k on row k.
    const nlohmann::json png = ReadWithPillow(folder / "in.Png");
    EXPECT_EQ(png["size"], (nlohmann::json{1, 25}));
    for (int k = 1; k <= 25; ++k) {
        const auto s = Shown(editor, k);
        EXPECT_EQ(png["pixels"][k - 1], (nlohmann::json{s[0], s[1], s[2], 255})) << k;
    }

    // Each applied to another object gives it the same colours back,
    // exactly, and says nothing but the result line.
    WriteWholeFile(folder / "OTHER.3MP", ObjectFileBytes(
                                             8, 8, [](int, int, int) { return 1; },
                                             [](int k) {
                                                 return std::array<int, 3>{63 - k, k, 7};
                                             }));
    for (const Case& c : cases) {
        const ProcessResult run =
            RunQdrtool(folder.path, {"palette", "--apply", c.output, "OTHER.3MP", "-o", "OUT.3MP"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "OUT.3MP: 8 x 8 base, 25 colours from " + std::string(c.output) + "\n");
        EXPECT_EQ(ColourBytes(ReadWholeFile(folder / "OUT.3MP")), ColourBytes(bytes)) << c.output;
    }
}

// An object whose colours stand twice (the editor's unused colours are
// often all alike) keeps each in its place through a palette image: the
// strip is read pixel by pixel.
TEST(QdrtoolPaletteFormats, RepeatedColoursKeepTheirPlacesInEveryFormat) {
    WorkFolder folder;
    const std::string bytes = ObjectFileBytes(
        8, 8, [](int, int, int) { return 2; },
        [](int k) {
            return k % 3 == 0 ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{k, 2 * k, 63 - k};
        });
    WriteWholeFile(folder / "IN.3MP", bytes);
    WriteWholeFile(folder / "OTHER.3MP", SampleObject(8, 8));
    for (const char* extension : EXTENSIONS) {
        const std::string palette = std::string("p") + extension;
        ASSERT_EQ(RunQdrtool(folder.path, {"palette", "IN.3MP", "-o", palette}).status, 0);
        if (std::string(extension) == ".png") {
            const nlohmann::json image = ReadWithPillow(folder / palette);
            ASSERT_EQ(image["size"], (nlohmann::json{1, 25}));
            EXPECT_EQ(image["pixels"][2], image["pixels"][5]) << "colours 3 and 6 stand twice";
        }
        const ProcessResult run = RunQdrtool(folder.path, {"palette", "--apply", palette, "OTHER.3MP", "-o", "O.3MP"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ColourBytes(ReadWholeFile(folder / "O.3MP")), ColourBytes(bytes)) << extension;
    }
}

// PICO-8's colours, in every format as this test and the independent
// writers make them, round 14 of their 16 colours, and each says so in one
// line; colours 17..25 stay.
TEST(QdrtoolPaletteFormats, PicoEightColoursAreRoundedAndSaidSo) {
    WorkFolder folder;
    const std::string bytes = SampleObject(8, 8);
    WriteWholeFile(folder / "IN.3MP", bytes);
    WriteEveryFormat(folder, "pico8", PICO8);
    std::string expected;
    for (const auto& c : PICO8)
        for (int channel : {c[2], c[1], c[0]}) expected += static_cast<char>((channel * 63 + 127) / 255);
    expected += ColourBytes(bytes).substr(48);
    for (const char* extension : EXTENSIONS) {
        const std::string palette = std::string("pico8") + extension;
        const ProcessResult run = RunQdrtool(folder.path, {"palette", "--apply", palette, "IN.3MP", "-o", "OUT.3MP"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "qdrtool: palette: " + palette + ": " + PICO8_NOTE +
                                  "\nOUT.3MP: 8 x 8 base, 16 colours from " + palette + "\n");
        EXPECT_EQ(ColourBytes(ReadWholeFile(folder / "OUT.3MP")), expected) << extension;
    }

    // One colour rounded by one step, one of 32 colours: what is said.
    struct Case {
        Colours colours;
        std::string notes;
    } cases[] = {
        {{{4, 8, 255}, {1, 0, 0}},
         "1 of 2 colours was rounded to the object's 6 bits a channel; the largest "
         "change: 1 0 0 -> 0 0 0\n"},
        {Colours(32, {255, 255, 255}), "the palette holds 32 colours: the first 25 were taken\n"},
        {Colours(25, {85, 170, 255}), ""},
    };
    for (const Case& c : cases) {
        WriteEveryFormat(folder, "p", c.colours);
        for (const char* extension : EXTENSIONS) {
            const std::string palette = std::string("p") + extension;
            const ProcessResult run =
                RunQdrtool(folder.path, {"palette", "--apply", palette, "IN.3MP", "-o", "OUT.3MP", "--quiet"});
            if (std::string(extension) == ".png" && c.colours.size() > 25) {
                EXPECT_EQ(run.status, 1) << run.output;
                continue;
            }
            ASSERT_EQ(run.status, 0) << run.output;
            std::string notes = c.notes;
            for (size_t at = 0; at < notes.size(); at = notes.find('\n', at) + 1)
                notes.insert(at, "qdrtool: palette: " + palette + ": ");
            EXPECT_EQ(run.output, notes) << palette;
        }
    }
}

// What other programs write: Adobe's swatches in groups and of every
// colour model (by hand, byte by byte), ase-utils' grey, Pillow's images
// of every mode (a palette with a transparent index and scaled up as Lospec
// serves them, grey, grey and alpha, 16 bits), JASC and .hex files with
// their line endings, Aseprite's GIMP palette with alpha.
TEST(QdrtoolPaletteFormats, FilesOfOtherProgramsGiveTheirColours) {
    WorkFolder folder;
    WriteWholeFile(folder / "IN.3MP", SampleObject(8, 8));
    auto be16 = [](int v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    auto be32 = [&](uint32_t v) { return be16(static_cast<int>(v >> 16)) + be16(static_cast<int>(v & 0xFFFF)); };
    auto name = [&](const std::string& text) {
        std::string units = be16(static_cast<int>(text.size() + 1));
        for (char c : text) units += be16(c);
        return units + be16(0);
    };
    auto block = [&](int type, const std::string& data) {
        return be16(type) + be32(static_cast<uint32_t>(data.size())) + data;
    };
    auto entry = [&](const std::string& model, std::vector<float> values, int type) {
        std::string data = name("swatch") + model;
        for (float v : values) {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            data += be32(bits);
        }
        return block(1, data + be16(type));
    };
    const std::string illustrator =
        "ASEF" + be16(1) + be16(0) + be32(9) + block(0xC001, name("Brand")) + entry("RGB ", {1.0f, 0.0f, 0.0f}, 0) +
        entry("CMYK", {0, 1, 1, 0}, 1) + entry("RGB ", {0.0f, 0.2f, 0.4f}, 2) + block(0xC002, "") +
        block(0xC001, name("Greys")) + entry("Gray", {0.5f}, 2) + entry("LAB ", {50, 0, 0}, 2) + block(0xC002, "");
    WriteWholeFile(folder / "illustrator.ASE", illustrator);
    RunNode("ase_palette.mjs", {"write", (folder / "utils.ase").string(),
                                R"({"colors":[{"name":"White","model":"Gray","color":[1],"type":"global"},
                           {"name":"Teal","model":"RGB","color":[0,0.5019608,0.5019608],"type":"spot"}]})"});
    auto pillow = [&](const std::string& file, const std::string& spec) {
        RunPillow({"write", (folder / file).string(), spec});
    };
    pillow("lospec.png", R"({"mode":"P","size":[3,1],"pixels":[1,2,0],"scale":8,
                             "palette":[0,0,0,255,0,77,41,173,255],"transparency":0})");
    pillow("grey.png", R"({"mode":"L","size":[2,2],"pixels":[0,255,255,128]})");
    pillow("grey_alpha.png", R"({"mode":"LA","size":[3,1],"pixels":[[10,255],[20,0],[30,100]]})");
    pillow("grey16.png", R"({"mode":"I;16","size":[2,1],"pixels":[65535,0]})");
    pillow("rgba.png", R"({"mode":"RGBA","size":[2,2],"pixels":[[1,2,3,255],[4,5,6,255],[1,2,3,255],[7,8,9,0]]})");
    WriteWholeFile(folder / "aseprite.pal", "JASC-PAL\n0100\n2\n255 0 77\n41 173 255\n");
    WriteWholeFile(folder / "aseprite.gpl",
                   "GIMP Palette\nChannels: RGBA\n#\n  0   0   0   0 Transparent\n254  91  89 255 Red\n");
    WriteWholeFile(folder / "lospec.hex", "ff004d\r\n29adff\r\n");
    struct Case {
        const char* file;
        Colours colours;
        std::vector<std::string> notes;
    } cases[] = {
        {"illustrator.ASE",
         {{255, 0, 0}, {0, 51, 102}},
         {"skipped 1 CMYK colour, 1 LAB colour and 1 grey colour: only RGB colours are read",
          "skipped the start and end of 2 groups: their RGB colours are read with the others"}},
        {"utils.ase", {{0, 128, 128}}, {"skipped 1 grey colour: only RGB colours are read"}},
        {"lospec.png", {{255, 0, 77}, {41, 173, 255}}, {}},
        {"grey.png", {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}}, {}},
        {"grey_alpha.png",
         {{10, 10, 10}},
         {"skipped 1 pixel that is neither opaque nor transparent: only opaque pixels are colours"}},
        {"grey16.png", {{255, 255, 255}, {0, 0, 0}}, {}},
        {"rgba.png", {{1, 2, 3}, {4, 5, 6}}, {}},
        {"aseprite.pal", {{255, 0, 77}, {41, 173, 255}}, {}},
        {"aseprite.gpl",
         {{0, 0, 0}, {254, 91, 89}},
         {"left out the alpha of 1 colour not opaque (Channels: RGBA): the object's colours are opaque"}},
        {"lospec.hex", {{255, 0, 77}, {41, 173, 255}}, {}},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, {"palette", "--apply", c.file, "IN.3MP", "-o", "OUT.3MP"});
        ASSERT_EQ(run.status, 0) << c.file << ": " << run.output;
        for (const std::string& note : c.notes)
            EXPECT_NE(run.output.find("qdrtool: palette: " + std::string(c.file) + ": " + note + "\n"),
                      std::string::npos)
                << c.file << ": " << run.output;
        EXPECT_NE(run.output.find(std::to_string(c.colours.size()) + " colours from " + c.file), std::string::npos)
            << run.output;
        const std::string colours = ColourBytes(ReadWholeFile(folder / "OUT.3MP"));
        for (size_t k = 0; k < c.colours.size(); ++k)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(static_cast<int>(colours[3 * k + 2 - channel]), (c.colours[k][channel] * 63 + 127) / 255)
                    << c.file << " colour " << k + 1;
    }
}

// The .hex line of SampleObject's first colour.
std::string FirstHexLine() {
    const std::string object = SampleObject(8, 8);
    const std::string colours = ColourBytes(object);
    char line[8];
    std::snprintf(line, sizeof line, "%02x%02x%02x", Channel6To8(colours[2]), Channel6To8(colours[1]),
                  Channel6To8(colours[0]));
    return line;
}

// -o's extension chooses the format, without regard to case; a name
// without one, a folder of outputs, and with --format any name, take
// --format's; an extension of no format, or of another than --format's,
// is a usage error.
TEST(QdrtoolPaletteFormats, TheOutputsNameChoosesTheFormat) {
    WorkFolder folder;
    WriteWholeFile(folder / "A.3MP", SampleObject(8, 8));
    WriteWholeFile(folder / "B.3MP", SampleObject(9, 9));
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string begins;  // the file's first bytes
    } cases[] = {
        {{"-o", "plain"}, "plain", "GIMP Palette\n"},
        {{"-o", "plain", "--format", "pal"}, "plain", "JASC-PAL\r\n"},
        {{"-o", "colours.txt", "--format", "hex"}, "colours.txt", FirstHexLine()},
        {{"-o", "X.GPL", "--format", "gpl"}, "X.GPL", "GIMP Palette\n"},
        {{"-o", "OUT/", "--format", "ase"}, "OUT/A.ase", "ASEF"},
        {{"-o", "OUT/", "--format", "png"}, "OUT/A.png", "\x89PNG"},
        {{"-o", "OUT/"}, "OUT/A.gpl", "GIMP Palette\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"palette", "A.3MP"};
        if (c.args[1] == "OUT/") args.push_back("B.3MP");
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ReadWholeFile(folder / c.file).rfind(c.begins, 0), 0u) << c.file;
        if (c.args[1] == "OUT/") {
            EXPECT_TRUE(fs::exists(folder / (c.file.substr(0, 4) + "B" + c.file.substr(5))));
            fs::remove_all(folder / "OUT");
        }
    }
    WriteWholeFile(folder / "P.hex", "ff0000\n");
    struct Refusal {
        std::vector<std::string> args;
        std::string message;
    } refusals[] = {
        {{"A.3MP", "-o", "colours.act"},
         "qdrtool: palette: -o colours.act: a palette is written as a .gpl, .hex, .pal, .ase or .png file (or in "
         "--format's format under another name)\n"},
        {{"A.3MP", "-o", "OBJECT.3MP"}, "qdrtool: palette: -o OBJECT.3MP: a palette is written as a .gpl"},
        {{"A.3MP", "-o", "x.png", "--format", "hex"},
         "qdrtool: palette: -o x.png names a .png file, but --format is hex\n"},
        {{"A.3MP", "-o", "x.hex", "--format", "jpeg"}, "qdrtool: palette: --format must be one of gpl|hex|pal|ase|png"},
        {{"--apply", "P.hex", "A.3MP", "-o", "O.3MP", "--format", "hex"},
         "qdrtool: palette: --format names the palette to write; with --apply the object is written\n"},
    };
    for (const Refusal& r : refusals) {
        std::vector<std::string> args = {"palette"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output.rfind(r.message, 0), 0u) << run.output;
        EXPECT_NE(run.output.find("usage: qdrtool palette"), std::string::npos);
    }
    for (const char* name : {"colours.act", "OBJECT.3MP", "x.png", "x.hex", "O.3MP"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
}

// A bad palette: one line naming the file and why, status 1, nothing
// written, whatever its format.
TEST(QdrtoolPaletteFormats, BadPalettesAreRefusedAndNothingIsWritten) {
    WorkFolder folder;
    WriteWholeFile(folder / "IN.3MP", SampleObject(8, 8));
    std::string sprite(128, '\0');
    sprite[4] = '\xE0';
    sprite[5] = '\xA5';
    RunPillow({"write", (folder / "many.png").string(), R"({"mode":"L","size":[26,2],"pixels":[)" + [] {
                   std::string values;
                   for (int i = 0; i < 52; ++i) values += (i ? "," : "") + std::to_string(i / 2 * 5);
                   return values;
               }() + "]}"});
    RunPillow(
        {"write", (folder / "clear.png").string(), R"({"mode":"RGBA","size":[2,1],"pixels":[[1,2,3,0],[4,5,6,0]]})"});
    struct Case {
        std::string file;
        std::string bytes;  // written unless empty and the file is made above
        std::string message;
    } cases[] = {
        {"colours.txt", "ff0000\n", "colours.txt: a palette is read from a .gpl, .hex, .pal, .ase or .png file"},
        {"noname", "GIMP Palette\n1 2 3\n", "noname: a palette is read from a .gpl"},
        {"empty.hex", "\n\n", "empty.hex: the palette holds no colour"},
        {"bad.hex", "ff0000\nred\n", "bad.hex: line 2: a line holds one colour, RRGGBB in hexadecimal digits"},
        {"riff.pal", std::string("RIFF\x20\0\0\0PAL data", 16), "riff.pal: line 1: a Microsoft RIFF palette"},
        {"short.pal", "JASC-PAL\n0100\n16\n0 0 0\n", "short.pal: line 5: the file ends after 1 of the 16 colours"},
        {"sprite.ase", sprite, "sprite.ase: an Aseprite sprite, not an Adobe Swatch Exchange palette"},
        {"cut.ase", "ASEF" + std::string("\0\1\0\0\0\0\0\1\0\1\0\0\0\x40", 14), "cut.ase: block 1 (at byte 12): its"},
        {"many.png", "", "many.png: more than 25 distinct opaque colours; a palette holds at most 25"},
        {"clear.png", "", "clear.png: the palette holds no colour"},
        {"text.png", "GIMP Palette\n", "text.png: not a PNG image"},
        {"missing.hex", "", "missing.hex: "},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) WriteWholeFile(folder / c.file, c.bytes);
        const ProcessResult run = RunQdrtool(folder.path, {"palette", "--apply", c.file, "IN.3MP", "-o", "OUT.3MP"});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.output.rfind("qdrtool: palette: " + c.message, 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(folder / "OUT.3MP")) << c.file;
    }
}

}  // namespace
