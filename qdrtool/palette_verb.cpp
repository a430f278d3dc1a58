// palette_verb.cpp -- qdrtool palette: the object's 25 colours as a GIMP
// palette, or a GIMP palette's colours taken as the object's.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formats/gimp_palette.h"
#include "model/object_model.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/output_files.h"
#include "qdrtool/verbs.h"

namespace {

const char* const USAGE =
    "usage: qdrtool palette IN.3MP -o OUT.gpl\n"
    "       qdrtool palette --apply PAL.gpl IN.3MP -o OUT.3MP\n"
    "\n"
    "Writes the object's 25 colours as a GIMP palette, or with --apply takes the\n"
    "first 25 colours of a GIMP palette as the object's colours (when it holds\n"
    "fewer, the others stay) and writes the object with them.\n"
    "\n"
    "  -o FILE         the file to write (replaced safely)\n"
    "  --apply PAL.gpl the palette to take the colours from\n";

// Palettes are small; a larger file is no palette.
constexpr size_t PALETTE_FILE_LIMIT = 1u << 20;

void WritePalette(const InputObject& input, const std::string& output) {
    GimpPalette palette;
    palette.name = FileStem(input.path);
    palette.columns = 5;
    for (int k = 1; k <= COLOUR_COUNT; ++k) {
        palette.colours.push_back(ToRgb8(input.file->colours[k - 1]));
        palette.names.push_back("colour " + std::to_string(k));
    }
    const std::string text = EncodeGimpPalette(palette);
    WriteOutputFiles({{output, std::vector<uint8_t>(text.begin(), text.end())}}, {input.path});
}

GimpPalette ReadPalette(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadInputFile(path, PALETTE_FILE_LIMIT, "a palette");
    std::string message;
    GimpPalette palette;
    if (!DecodeGimpPalette(std::string(bytes.begin(), bytes.end()), palette, message)) throw InputError(path, message);
    if (palette.colours.empty()) throw InputError(path, "the palette holds no colour");
    return palette;
}

// The object as read, with the palette's first colours in place of its own.
// The object may be written over itself, which changes its colours in place;
// never over the palette.
void ApplyPalette(const InputObject& input, const GimpPalette& palette, const std::string& paletteFile,
                  const std::string& output) {
    auto file = std::make_unique<ObjectFile>(*input.file);
    const size_t taken = std::min<size_t>(palette.colours.size(), COLOUR_COUNT);
    for (size_t k = 0; k < taken; ++k) file->colours[k] = ToColour6(palette.colours[k]);
    WriteOutputFiles({{output, EncodeObjectFile(*file)}}, {paletteFile});
}

int Palette(const std::vector<std::string>& args) {
    const VerbArguments arguments = ParseVerbArguments(args, {{"--apply"}, {}});
    const std::string applied = arguments.Value("--apply", "");
    if (applied.empty()) {
        WritePalette(ReadInputObject(arguments.inputs[0]), arguments.output);
    } else {
        const GimpPalette palette = ReadPalette(applied);
        ApplyPalette(ReadInputObject(arguments.inputs[0]), palette, applied, arguments.output);
    }
    return EXIT_DONE;
}

}  // namespace

const Verb PALETTE_VERB = {"palette", "the object's colours as a GIMP palette, or one applied", USAGE, Palette};
