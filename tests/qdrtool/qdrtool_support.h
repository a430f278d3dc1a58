// qdrtool_support.h -- fixtures of the qdrtool process tests: hand-made object
// files, running the program, and PNG files read back with libpng.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/converter/run_process.h"
#include "tests/support/script_run.h"

// The bytes of a .3MP file of base bx x by: cell (x, y, floor) from cell()
// over the stored extent, colour k (1..25) from colour() as blue, green, red.
std::string ObjectFileBytes(int baseX, int baseY, const std::function<int(int, int, int)>& cell,
                            const std::function<std::array<int, 3>(int)>& colour);

// A varied object: several colours, a few foreign values (26..255), cubes on
// many floors, and nothing in the stored-only column and row unless asked.
std::string SampleObject(int baseX, int baseY, bool storedOnly = false);

// A sample object the build made (HOUSE.3MP, TREE.3MP, CAR.3MP, FIGURE.3MP).
std::filesystem::path SamplePath(const std::string& name);

// A little-endian 32-bit word as four bytes.
std::string Word(uint32_t value);

// Runs one of the node scripts of tests/js with the arguments and returns its
// standard output; throws when it fails.
std::string RunNode(const std::string& script, const std::vector<std::string>& arguments);

// Runs tests/qdrtool/pillow_palette.py (PNG images through Pillow) with the
// arguments and returns its standard output; throws when it fails.
std::string RunPillow(const std::vector<std::string>& arguments);

// qdrtool with the arguments, in the folder.
ProcessResult RunQdrtool(const std::filesystem::path& folder, const std::vector<std::string>& arguments);

// A run of qdrtool with its three streams apart, each a pipe: what it read
// from standard input is `input`, bytes of any kind, and what it wrote on
// standard output and on standard error is kept apart.
struct StreamRun {
    int status = -1;     // the exit status, or -1 when it did not exit normally
    std::string output;  // standard output, bytes as written
    std::string errors;  // standard error
};
StreamRun RunQdrtoolPiped(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                          const std::string& input = "");

// A PNG read back by libpng's simplified reader, converted to 8-bit RGBA.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // 4 bytes a pixel
    std::array<uint8_t, 4> At(int x, int y) const;
};
RgbaPicture ReadRgbaPng(const std::filesystem::path& path);
// The same of a PNG's bytes in memory (one read from a pipe).
RgbaPicture ReadRgbaPngBytes(const std::string& bytes);

// An 8-bit palette PNG read as it is stored: indices, PLTE and tRNS.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<std::array<uint8_t, 3>> palette;
    std::vector<uint8_t> alpha;  // tRNS entries
};
IndexedPicture ReadIndexedPng(const std::filesystem::path& path);

// A 16-bit greyscale PNG read as it is stored; any other kind is refused.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> samples;
};
GreyPicture ReadGrey16Png(const std::filesystem::path& path);

// The 71 x 81 box of palette entries the preview renderer draws at angle
// (0 where it draws nothing), through the renderer's own routine over the
// object in the file bytes.
std::vector<uint8_t> ReferenceFrame(const std::string& fileBytes, int angle);

// The 256 colours the editor shows after loading the file, as its scripted
// display reports them (6-bit) turned to 8 bits.
std::vector<std::array<uint8_t, 3>> EditorPaletteAfterLoading(const std::string& fileBytes);
