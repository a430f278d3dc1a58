// write_palette_seeds.cpp -- writes the seed corpora of the palette readers'
// fuzz targets, one folder a target inside FOLDER: small files of each
// format as the writers make them and as other programs do (an .ase with a
// group and other colour models; PNGs of a palette, grey, 16 bits, alpha),
// so that the fuzzer starts past the checksums and magic numbers.
//
//   write_palette_seeds FOLDER
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/ase_palette.h"
#include "formats/gimp_palette.h"
#include "formats/hex_palette.h"
#include "formats/jasc_palette.h"
#include "formats/png_image.h"
#include "formats/png_palette.h"

namespace {

const std::vector<Rgb8> PICO = {{0, 0, 0},      {29, 43, 83},    {126, 37, 83},   {0, 135, 81},
                                {171, 82, 54},  {95, 87, 79},    {194, 195, 199}, {255, 241, 232},
                                {255, 0, 77},   {255, 163, 0},   {255, 236, 39},  {0, 228, 54},
                                {41, 173, 255}, {131, 118, 156}, {255, 119, 168}, {255, 204, 170}};

// An .ase block: type, length, data.
void Block(std::vector<uint8_t>& bytes, uint16_t type, const std::vector<uint8_t>& data) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(type >> 8), static_cast<uint8_t>(type)});
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
}

// A colour entry named "x" of the model, its values and a type.
std::vector<uint8_t> Entry(const char* model, const std::vector<float>& values) {
    std::vector<uint8_t> data = {0, 2, 0, 'x', 0, 0};
    data.insert(data.end(), model, model + 4);
    for (float value : values) {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        for (int i = 3; i >= 0; --i) data.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    data.insert(data.end(), {0, 0});
    return data;
}

// An .ase as Adobe's programs write one: a group holding an RGB, a CMYK, a
// grey and a LAB colour.
std::vector<uint8_t> GroupedAse() {
    std::vector<uint8_t> bytes = {'A', 'S', 'E', 'F', 0, 1, 0, 0, 0, 0, 0, 6};
    Block(bytes, 0xC001, {0, 2, 0, 'g', 0, 0});
    Block(bytes, 0x0001, Entry("RGB ", {1.0f, 0.5f, 0.0f}));
    Block(bytes, 0x0001, Entry("CMYK", {0.1f, 0.2f, 0.3f, 0.4f}));
    Block(bytes, 0x0001, Entry("Gray", {0.5f}));
    Block(bytes, 0x0001, Entry("LAB ", {50.0f, -10.0f, 10.0f}));
    Block(bytes, 0xC002, {});
    return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// PNGs of several colour types of four of the colours, two rows of two.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Pngs() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> pngs;
    std::vector<uint8_t> bytes;
    std::string message;
    if (EncodePngPalette(PICO, bytes, message)) pngs.push_back({"strip.png", bytes});
    RgbaImage rgba{2, 2, {}};
    for (int i = 0; i < 4; ++i)
        rgba.pixels.insert(rgba.pixels.end(), {PICO[i + 8].red, PICO[i + 8].green, PICO[i + 8].blue,
                                               static_cast<uint8_t>(i == 3 ? 0 : 255)});
    if (EncodeRgbaPng(rgba, bytes, message)) pngs.push_back({"rgba.png", bytes});
    IndexedImage indexed{2, 2, {1, 2, 0, 3}, {}};
    for (int i = 0; i < 4; ++i) indexed.palette[i] = PICO[i + 4];
    if (EncodeIndexedPng(indexed, bytes, message)) pngs.push_back({"indexed.png", bytes});
    Grey16Image grey{2, 2, {0, 0x1234, 0x8000, 0xFFFF}};
    if (EncodeGrey16Png(grey, bytes, message)) pngs.push_back({"grey16.png", bytes});
    return pngs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_palette_seeds FOLDER\n");
        return 2;
    }
    GimpPalette gimp;
    gimp.name = "pico";
    gimp.columns = 4;
    gimp.colours = PICO;
    gimp.names.assign(PICO.size(), "c");
    AsePalette ase;
    ase.colours = PICO;
    ase.names.assign(PICO.size(), u"Colour");
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::vector<uint8_t>>>>> targets = {
        {"fuzz_gimp_palette", {{"pico.gpl", Bytes(EncodeGimpPalette(gimp))}}},
        {"fuzz_hex_palette",
         {{"pico.hex", Bytes(EncodeHexPalette(PICO))}, {"mixed.hex", Bytes("#FF004D\r\n\r\n 1d2b53\n")}}},
        {"fuzz_jasc_palette",
         {{"pico.pal", Bytes(EncodeJascPalette(PICO))},
          {"plain.pal", Bytes("JASC-PAL\n0100\n2\n1 2 3\n 4\t5 6 \n\n")}}},
        {"fuzz_ase_palette", {{"pico.ase", EncodeAsePalette(ase)}, {"grouped.ase", GroupedAse()}}},
        {"fuzz_png_palette", Pngs()},
    };
    for (const auto& [target, files] : targets) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target;
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : files) {
            std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "write_palette_seeds: cannot write %s\n", (folder / name).c_str());
                return 1;
            }
        }
    }
    return 0;
}
