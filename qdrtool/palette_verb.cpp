// palette_verb.cpp -- qdrtool palette: the object's 25 colours as a palette
// file (.gpl, .hex, .pal, .ase or .png), or a palette's colours taken as the
// object's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/object_model.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/palette_files.h"
#include "qdrtool/verbs.h"

namespace {

// "29 43 83"
std::string Channels(const Rgb8& colour) {
    return std::to_string(colour.red) + " " + std::to_string(colour.green) + " " + std::to_string(colour.blue);
}

// What taking a palette's colours as the object's does, beyond what the
// result line says ("16 colours from PAL.hex"): the colours left out, and
// the rounding to 6 bits a channel with its largest change (the most any
// channel moved; the first colour of that change).
std::vector<std::string> TakingNotes(const std::vector<Rgb8>& colours) {
    std::vector<std::string> notes;
    const size_t held = colours.size(), taken = std::min<size_t>(held, COLOUR_COUNT);
    if (held > taken)
        notes.push_back("the palette holds " + std::to_string(held) + " colours: the first " +
                        std::to_string(COLOUR_COUNT) + " were taken");
    size_t rounded = 0;
    int largest = 0;
    Rgb8 from, to;
    for (size_t k = 0; k < taken; ++k) {
        const Rgb8 kept = ToRgb8(ToColour6(colours[k]));
        if (kept == colours[k]) continue;
        ++rounded;
        const int change = std::max({std::abs(kept.red - colours[k].red), std::abs(kept.green - colours[k].green),
                                     std::abs(kept.blue - colours[k].blue)});
        if (change > largest) {
            largest = change;
            from = colours[k];
            to = kept;
        }
    }
    if (rounded > 0)
        notes.push_back(std::to_string(rounded) + " of " + std::to_string(taken) +
                        (rounded == 1 ? " colours was" : " colours were") +
                        " rounded to the object's 6 bits a channel; the largest change: " + Channels(from) + " -> " +
                        Channels(to));
    return notes;
}

class PaletteJob : public VerbJob {
public:
    std::string applied;  // --apply: the palette's file
    std::string formatWord = PaletteFormats()[0].word;
    CLI::Option* formatOption = nullptr;

    void Prepare() override {
        formatGiven = formatOption->count() > 0;
        if (applied.empty()) return;
        if (formatGiven) throw UsageError("--format names the palette to write; with --apply the object is written");
        // Read once, before the inputs, so that a bad palette refuses the
        // run; what it says is said once, of the palette.
        const PaletteRead read = ReadPaletteFile(applied, COLOUR_COUNT);
        std::vector<std::string> notes = read.notes;
        for (const std::string& note : TakingNotes(read.colours)) notes.push_back(note);
        for (const std::string& note : notes)
            std::fprintf(stderr, "qdrtool: %s: %s: %s\n", verb->name, applied.c_str(), note.c_str());
        const size_t taken = std::min<size_t>(read.colours.size(), COLOUR_COUNT);
        for (size_t k = 0; k < taken; ++k) colours.push_back(ToColour6(read.colours[k]));
    }

    // --apply writes the object; otherwise the palette in --format's format.
    std::vector<std::string> Extensions() const override {
        if (!applied.empty()) return {".3MP"};
        return {PaletteFormatOfWord(formatWord)->extension};
    }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (applied.empty() && !target.folder) OutputFormat(target.path);
        return VerbJob::OutputPaths(input, target);
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        VerbResult result;
        if (applied.empty()) {
            const PaletteFormat& format = OutputFormat(outputs[0]);
            std::vector<Rgb8> written;
            for (int k = 1; k <= COLOUR_COUNT; ++k) written.push_back(ToRgb8(input.file->colours[k - 1]));
            std::string facts = std::string(format.what) + " of 25 colours";
            if (std::string(format.extension) == ".png") facts += ", 1 x 25 pixels";
            result.guarded = {input.path};
            result.files.push_back(
                {{outputs[0], EncodePaletteFile(format, outputs[0], FileStem(input.path), written)}, facts});
            return result;
        }
        // The object as read, with the palette's first colours in place of its own.
        auto file = std::make_unique<ObjectFile>(*input.file);
        for (size_t k = 0; k < colours.size(); ++k) file->colours[k] = colours[k];
        // The object may be written over itself, which changes its colours in
        // place; never over the palette.
        result.guarded = {applied};
        result.files.push_back({{outputs[0], EncodeObjectFile(*file)},
                                std::to_string(file->baseX) + " x " + std::to_string(file->baseY) + " base, " +
                                    std::to_string(colours.size()) + " colours from " + applied});
        return result;
    }

private:
    bool formatGiven = false;
    std::vector<Colour> colours;  // --apply: the palette's colours, as the object keeps them

    // The format a palette file named path is written in: its extension's,
    // else --format's. An extension of no format needs --format; one that
    // names another format than --format is refused.
    const PaletteFormat& OutputFormat(const std::string& path) const {
        const PaletteFormat& chosen = *PaletteFormatOfWord(formatWord);
        const PaletteFormat* named = PaletteFormatOfName(path);
        if (named != nullptr) {
            if (formatGiven && named != &chosen)
                throw UsageError("-o " + path + " names a " + named->extension + " file, but --format is " +
                                 formatWord);
            return *named;
        }
        if (formatGiven || NameExtension(path).empty()) return chosen;
        throw UsageError("-o " + path + ": a palette is written as a " + PaletteFormatList(true) +
                         " file (or in --format's format under another name)");
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<PaletteJob>();
    AddTextOption(app, "--apply", "PAL", job->applied,
                  "the palette to take the colours from, a " + PaletteFormatList(true) + " file");
    std::vector<std::string> words;
    for (const PaletteFormat& format : PaletteFormats()) words.push_back(format.word);
    job->formatOption = AddChoiceOption(app, "--format", "FORMAT", job->formatWord, words,
                                        "the palette's format in a folder of outputs, or under a name whose "
                                        "extension names none");
    return job;
}

}  // namespace

const Verb PALETTE_VERB = {
    .name = "palette",
    .summary = "the object's colours as a palette file, or a palette applied",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".gpl"},
    .description =
        "Writes the object's 25 colours as a palette in the format of -o's extension,\n"
        "found without regard to case: .gpl (GIMP), .hex (Lospec's, one RRGGBB a line),\n"
        ".pal (JASC-PAL), .ase (Adobe Swatch Exchange: RGB entries \"Colour 1\"..) or\n"
        ".png (an image 1 pixel wide and 25 tall, colour k on row k, as the editor's\n"
        "palette bar). A folder of outputs, a name without an extension, and with\n"
        "--format any other name, take --format's format (default gpl).\n"
        "With --apply it takes a palette's colours, its format by its extension, as\n"
        "the object's and writes the object with them (-o OUT.3MP): of more than 25\n"
        "colours the first 25 (with a note), of fewer colours 1..N, the others staying\n"
        "as they are. An .ase gives its RGB colour entries, in groups too, and skips\n"
        "CMYK, LAB and grey ones, with a note. An image gives its opaque colours: a\n"
        "strip one pixel wide or tall each pixel in order, repeats kept; any other\n"
        "image its distinct colours in row order; more than 25 are refused. The\n"
        "object keeps 6 bits a channel, so a note says how many colours were rounded\n"
        "and the largest change (29 43 83 -> 28 45 85).\n",
    .watch = {},
    .declare = Declare,
};
