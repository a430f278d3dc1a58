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
#include "qdrtool/verbs.h"

namespace {

// Palettes are small; a larger file is no palette.
constexpr size_t PALETTE_FILE_LIMIT = 1u << 20;

GimpPalette ReadPalette(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadInputFile(path, PALETTE_FILE_LIMIT, "a palette");
    std::string message;
    GimpPalette palette;
    if (!DecodeGimpPalette(std::string(bytes.begin(), bytes.end()), palette, message)) throw InputError(path, message);
    if (palette.colours.empty()) throw InputError(path, "the palette holds no colour");
    return palette;
}

class PaletteJob : public VerbJob {
public:
    std::string applied;  // --apply: the palette's file
    // Read once, before the inputs, so that a bad palette refuses the run.
    GimpPalette palette;

    void Prepare() override {
        if (!applied.empty()) palette = ReadPalette(applied);
    }

    // --apply writes the object.
    std::vector<std::string> Extensions() const override {
        return applied.empty() ? VerbJob::Extensions() : std::vector<std::string>{".3MP"};
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        VerbResult result;
        if (applied.empty()) {
            GimpPalette written;
            written.name = FileStem(input.path);
            written.columns = 5;
            for (int k = 1; k <= COLOUR_COUNT; ++k) {
                written.colours.push_back(ToRgb8(input.file->colours[k - 1]));
                written.names.push_back("colour " + std::to_string(k));
            }
            const std::string text = EncodeGimpPalette(written);
            result.guarded = {input.path};
            result.files.push_back(
                {{outputs[0], std::vector<uint8_t>(text.begin(), text.end())}, "a GIMP palette of 25 colours"});
            return result;
        }
        // The object as read, with the palette's first colours in place of its own.
        auto file = std::make_unique<ObjectFile>(*input.file);
        const size_t taken = std::min<size_t>(palette.colours.size(), COLOUR_COUNT);
        for (size_t k = 0; k < taken; ++k) file->colours[k] = ToColour6(palette.colours[k]);
        // The object may be written over itself, which changes its colours in
        // place; never over the palette.
        result.guarded = {applied};
        result.files.push_back({{outputs[0], EncodeObjectFile(*file)},
                                std::to_string(file->baseX) + " x " + std::to_string(file->baseY) + " base, " +
                                    std::to_string(taken) + " colours from " + applied});
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<PaletteJob>();
    AddTextOption(app, "--apply", "PAL.gpl", job->applied, "the palette to take the colours from");
    return job;
}

}  // namespace

const Verb PALETTE_VERB = {
    .name = "palette",
    .summary = "the object's colours as a GIMP palette, or one applied",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".gpl"},
    .description =
        "Writes the object's 25 colours as a GIMP palette, or with --apply takes the\n"
        "first 25 colours of a GIMP palette as the object's colours (when it holds\n"
        "fewer, the others stay) and writes the object with them (-o OUT.3MP).\n",
    .watch = {},
    .declare = Declare,
};
