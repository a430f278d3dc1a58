// palette_files.h -- the palette files qdrtool palette writes and --apply
// reads, each format chosen by a file's extension (without regard to case):
// GIMP's .gpl, Lospec's .hex, JASC-PAL .pal, Adobe Swatch Exchange .ase and
// PNG images.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/colour.h"

struct PaletteRead;

// One format: its file's extension, --format's word for it, what a result
// line calls it, and its writer and reader over the formats/ file of it.
struct PaletteFormat {
    const char* word = nullptr;       // "gpl"
    const char* extension = nullptr;  // ".gpl", lower case
    const char* what = nullptr;       // "a GIMP palette"
    // The bytes of the colours; false with a message when the format cannot
    // hold them.
    bool (*encode)(const std::string& name, const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes,
                   std::string& message) = nullptr;
    // The colours of a file's bytes; false with a one-line message.
    bool (*decode)(const std::vector<uint8_t>& bytes, size_t maxImageColours, PaletteRead& read,
                   std::string& message) = nullptr;
};

// Every format, in the order of the help; the first is the default.
std::span<const PaletteFormat> PaletteFormats();

// The format of --format's word, or nullptr.
const PaletteFormat* PaletteFormatOfWord(const std::string& word);

// The extension of the file name's last component, lower case, with its dot
// (".gpl"); "" when it has none (a name that only begins with a dot has none).
std::string NameExtension(const std::string& path);

// The format of the file name's extension, or nullptr.
const PaletteFormat* PaletteFormatOfName(const std::string& path);

// "gpl, hex, pal, ase or png" ("." before each with dots).
std::string PaletteFormatList(bool dots);

// The file of the colours in the format. name names the palette in the
// formats that keep one (.gpl); the colours are "colour k" there and
// "Colour k" in an .ase, from 1. Throws InputError naming path when the
// format cannot hold them.
std::vector<uint8_t> EncodePaletteFile(const PaletteFormat& format, const std::string& path, const std::string& name,
                                       const std::vector<Rgb8>& colours);

// A palette file as read: its colours in order, and notes of what the
// reader passed over (an .ase's CMYK colours, an image's half-transparent
// pixels), one line each.
struct PaletteRead {
    std::vector<Rgb8> colours;
    std::vector<std::string> notes;
};

// Reads the palette in path (found without regard to case; at most 1 MB)
// by its extension. A PNG of more than maxImageColours colours is refused;
// the other formats give all of theirs. Throws InputError naming the file
// and why: it cannot be read, its extension is none of the formats', it
// breaks its format (the line or block named), or it holds no colour.
PaletteRead ReadPaletteFile(const std::string& path, size_t maxImageColours);
