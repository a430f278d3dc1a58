// palette_files.cpp -- the palette formats by extension, over their files
// in formats/, and the notes of what a reader passed over.
#include "qdrtool/palette_files.h"

#include "common/ascii.h"
#include "formats/ase_palette.h"
#include "formats/gimp_palette.h"
#include "formats/hex_palette.h"
#include "formats/jasc_palette.h"
#include "formats/png_palette.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/verbs.h"

namespace {

// Palettes are small; a larger file is no palette.
constexpr size_t PALETTE_FILE_LIMIT = 1u << 20;

// Both copies go by length, so a zero byte does not end the text early and bytes outside ASCII
// pass unchanged.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// "1 CMYK colour", "2 CMYK colours".
std::string Counted(int count, const std::string& one, const std::string& many) {
    // Only 1 takes the singular; 0 would read as "0 colours".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "a", "a and b", "a, b and c" (or another word than "and").
std::string Listed(const std::vector<std::string>& parts, const std::string& last = "and") {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " " + last + " " : ", ") + parts[i];
    return text;
}

// The one encoder here that stores the palette's name. It cannot fail, so the message goes unused,
// but the signature has to match the others in FORMATS.
bool EncodeGimp(const std::string& name, const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes, std::string&) {
    GimpPalette palette;
    palette.name = name;
    palette.columns = 5;
    palette.colours = colours;
    // One name for each colour, counted from 1 as the tool numbers them: colours[0] is "colour 1".
    for (size_t k = 1; k <= colours.size(); ++k) palette.names.push_back("colour " + std::to_string(k));
    bytes = Bytes(EncodeGimpPalette(palette));
    return true;
}

// The unnamed size is the limit on an image's colours, which only DecodePng uses.
bool DecodeGimp(const std::vector<uint8_t>& bytes, size_t, PaletteRead& read, std::string& message) {
    GimpPalette palette;
    if (!DecodeGimpPalette(Text(bytes), palette, message)) return false;
    read.colours = palette.colours;
    int seeThrough = 0;
    // Each comparison adds 0 or 1: alphas 255, 128 and 0 count 2. A palette without alphas counts
    // none and gets no note.
    for (uint8_t alpha : palette.alphas) seeThrough += alpha != 255;
    if (seeThrough > 0)
        read.notes.push_back("left out the alpha of " + Counted(seeThrough, "colour", "colours") +
                             " not opaque (Channels: RGBA): the object's colours are opaque");
    return true;
}

bool EncodeHex(const std::string&, const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes, std::string&) {
    bytes = Bytes(EncodeHexPalette(colours));
    return true;
}

// Decodes straight into the result and passes nothing over that would need a note.
bool DecodeHex(const std::vector<uint8_t>& bytes, size_t, PaletteRead& read, std::string& message) {
    return DecodeHexPalette(Text(bytes), read.colours, message);
}

bool EncodeJasc(const std::string&, const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes, std::string&) {
    bytes = Bytes(EncodeJascPalette(colours));
    return true;
}

bool DecodeJasc(const std::vector<uint8_t>& bytes, size_t, PaletteRead& read, std::string& message) {
    return DecodeJascPalette(Text(bytes), read.colours, message);
}

bool EncodeAse(const std::string&, const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes, std::string&) {
    AsePalette palette;
    palette.colours = colours;
    for (size_t k = 1; k <= colours.size(); ++k) {
        const std::string name = "Colour " + std::to_string(k);
        // The letters are copied one by one into the palette's own string type; being plain ASCII,
        // each keeps its code.
        palette.names.emplace_back(name.begin(), name.end());
    }
    bytes = EncodeAsePalette(palette);
    return true;
}

// What is not an RGB colour is counted and noted, not refused. If that leaves no colour at all,
// ReadPaletteFile refuses the file.
bool DecodeAse(const std::vector<uint8_t>& bytes, size_t, PaletteRead& read, std::string& message) {
    AsePalette palette;
    if (!DecodeAsePalette(bytes, palette, message)) return false;
    read.colours = palette.colours;
    std::vector<std::string> models;
    if (palette.cmyk > 0) models.push_back(Counted(palette.cmyk, "CMYK colour", "CMYK colours"));
    if (palette.lab > 0) models.push_back(Counted(palette.lab, "LAB colour", "LAB colours"));
    if (palette.grey > 0) models.push_back(Counted(palette.grey, "grey colour", "grey colours"));
    if (palette.otherModels > 0)
        models.push_back(Counted(palette.otherModels, "colour of another model", "colours of other models"));
    // One note covers all the models: 2 CMYK and 1 grey give "skipped 2 CMYK colours and 1 grey
    // colour: only RGB colours are read".
    if (!models.empty()) read.notes.push_back("skipped " + Listed(models) + ": only RGB colours are read");
    // Groups get a note apart because only their markers are dropped; the colours inside them are
    // kept.
    if (palette.groups > 0)
        read.notes.push_back("skipped the start and end of " + Counted(palette.groups, "group", "groups") + ": " +
                             (palette.groups == 1 ? "its" : "their") + " RGB colours are read with the others");
    if (palette.unknownBlocks > 0)
        read.notes.push_back("skipped " + Counted(palette.unknownBlocks, "block", "blocks") +
                             " of a type the format does not have");
    return true;
}

// The only encoder here that can fail; its message reaches the user through EncodePaletteFile.
bool EncodePng(const std::string&, const std::vector<Rgb8>& colours, std::vector<uint8_t>& bytes,
               std::string& message) {
    return EncodePngPalette(colours, bytes, message);
}

// maxImageColours is handed on to the decoder, which may refuse the image. Partly transparent
// pixels are only counted and noted, so they do not make the read fail.
bool DecodePng(const std::vector<uint8_t>& bytes, size_t maxImageColours, PaletteRead& read, std::string& message) {
    PngPalette palette;
    if (!DecodePngPalette(bytes, maxImageColours, palette, message)) return false;
    read.colours = palette.colours;
    if (palette.partlyOpaque > 0)
        read.notes.push_back("skipped " + std::to_string(palette.partlyOpaque) +
                             (palette.partlyOpaque == 1 ? " pixel that is" : " pixels that are") +
                             " neither opaque nor transparent: only opaque pixels are colours");
    return true;
}

// The lookups and the list in messages all run over this table, and its order is the order users
// read. Extensions must be in lower case with their dot, because NameExtension returns them so and
// they are compared exactly.
const PaletteFormat FORMATS[] = {
    {.word = "gpl", .extension = ".gpl", .what = "a GIMP palette", .encode = EncodeGimp, .decode = DecodeGimp},
    {.word = "hex", .extension = ".hex", .what = "a .hex palette", .encode = EncodeHex, .decode = DecodeHex},
    {.word = "pal", .extension = ".pal", .what = "a JASC palette", .encode = EncodeJasc, .decode = DecodeJasc},
    {.word = "ase",
     .extension = ".ase",
     .what = "an Adobe Swatch Exchange palette",
     .encode = EncodeAse,
     .decode = DecodeAse},
    {.word = "png", .extension = ".png", .what = "a palette image", .encode = EncodePng, .decode = DecodePng},
};

}  // namespace

std::span<const PaletteFormat> PaletteFormats() { return FORMATS; }

// Compared exactly, so "GPL" finds nothing here, though a file named X.GPL is known by its name.
// The pointer leads into the static table and is not the caller's to free.
const PaletteFormat* PaletteFormatOfWord(const std::string& word) {
    for (const PaletteFormat& format : FORMATS)
        if (word == format.word) return &format;
    return nullptr;
}

std::string NameExtension(const std::string& path) {
    const std::string name = FinalComponent(path);
    const size_t dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension: ".gpl" gives "", while "Sunset.GPL"
    // gives ".gpl".
    if (dot == std::string::npos || dot == 0) return "";
    return LowerCaseAscii(name.substr(dot));
}

// A name without an extension gives an empty string, which no row of the table has, so the result
// is null.
const PaletteFormat* PaletteFormatOfName(const std::string& path) {
    const std::string extension = NameExtension(path);
    for (const PaletteFormat& format : FORMATS)
        if (extension == format.extension) return &format;
    return nullptr;
}

// With dots the list reads ".gpl, .hex, .pal, .ase or .png", without them "gpl, hex, pal, ase or
// png".
std::string PaletteFormatList(bool dots) {
    std::vector<std::string> words;
    for (const PaletteFormat& format : FORMATS) words.push_back(dots ? format.extension : format.word);
    return Listed(words, "or");
}

// path serves only to name the file in the error; nothing is written here. name is handed to the
// encoder.
std::vector<uint8_t> EncodePaletteFile(const PaletteFormat& format, const std::string& path, const std::string& name,
                                       const std::vector<Rgb8>& colours) {
    std::vector<uint8_t> bytes;
    std::string message;
    if (!format.encode(name, colours, bytes, message)) throw InputError(path, message);
    return bytes;
}

PaletteRead ReadPaletteFile(const std::string& path, size_t maxImageColours) {
    const PaletteFormat* format = PaletteFormatOfName(path);
    // The name alone decides the format, before anything is read, so a wrong extension is refused
    // whatever the file holds. Standard input, "-", has no extension and is refused here as well.
    if (format == nullptr) throw InputError(path, "a palette is read from a " + PaletteFormatList(true) + " file");
    const std::vector<uint8_t> bytes = ReadInputFile(path, PALETTE_FILE_LIMIT, "a palette");
    PaletteRead read;
    std::string message;
    if (!format->decode(bytes, maxImageColours, read, message)) throw InputError(path, message);
    // A file can decode well and still hold nothing usable, such as a swatch file without RGB
    // colours. Callers can therefore count on at least one colour; the notes are lost with the
    // refusal.
    if (read.colours.empty()) throw InputError(path, "the palette holds no colour");
    return read;
}
