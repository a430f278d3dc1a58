// import_verb.cpp -- qdrtool import: a MagicaVoxel .vox model as an object,
// one frame of an animation or all of them.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "formats/vox_format.h"
#include "model/object_model.h"
#include "objfile/host_path.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/standard_streams.h"
#include "qdrtool/verbs.h"
#include "qdrtool/vox_import.h"

namespace {

// The result line of an object made: its base and its cubes, those of the
// stored-only column and row among them.
std::string Facts(const ObjectFile& object) {
    auto cells = std::make_unique<ObjectModel>();
    ToObjectModel(object, *cells);
    return std::to_string(object.baseX) + " x " + std::to_string(object.baseY) + " base, " +
           std::to_string(FilledCells(*cells, CellExtent::Stored)) + " cubes";
}

std::string ReductionNote(int distinct, double largestError) {
    char note[160];
    std::snprintf(note, sizeof note,
                  "%d colours merged to 25 by Ward's method; the largest colour error is %.1f (distance in 8-bit RGB)",
                  distinct, largestError);
    return note;
}

// "6 frames (0..5)"
std::string FramesText(int frames) {
    return std::to_string(frames) + " frames (0.." + std::to_string(frames - 1) + ")";
}

// The name of frame k of `frames` in a folder of outputs: "_7" of 10 frames,
// "_07" of 12, so that the names sort in the frames' order.
std::string FrameSuffix(int k, int frames) {
    const std::string digits = std::to_string(k);
    const size_t width = std::to_string(frames - 1).size();
    return "_" + std::string(width - digits.size(), '0') + digits + ".3MP";
}

class ImportJob : public VerbJob {
public:
    bool reduce = false;
    int frame = 0;
    bool allFrames = false;
    CLI::Option* frameOption = nullptr;
    bool frameGiven = false;

    void Prepare() override {
        frameGiven = frameOption->count() > 0;
        if (frameGiven && allFrames) throw UsageError("--frame and --frames exclude each other: give one of them");
    }

    // The bound ImportVox keeps, from the file's size, and with --frames
    // the frames' objects besides, as many as may be made.
    uint64_t MemoryEstimate(const std::string& in) const override {
        // Standard input's size is not known before it is read: the most it may be.
        if (IsStandardStream(in)) return 2 * VOX_FILE_LIMIT + (uint64_t{32} << 20);
        std::string host;
        struct stat info;
        if (!FindHostPath(in, host) || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return SMALL_JOB_MEMORY;
        const uint64_t size = std::min<uint64_t>(static_cast<uint64_t>(info.st_size), VOX_FILE_LIMIT);
        const uint64_t frames = allFrames ? VOX_FRAME_FILE_LIMIT * OBJECT_FILE_MAX_LENGTH : 0;
        return 2 * size + (uint64_t{32} << 20) + frames;
    }

    // With --frames, one object a frame, so the names follow from the file:
    // it is read here to count them. When it cannot be, no name is made and
    // Run says why, as for any input refused.
    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (!allFrames) return VerbJob::OutputPaths(input, target);
        if (!target.folder)
            throw UsageError(
                "--frames writes an object for each frame: -o must name a folder (one that exists, or a name "
                "ending in /)");
        int frames = 0;
        try {
            frames = VoxFrameCount(input);
        } catch (const InputError&) {
            return {};
        }
        if (frames > VOX_FRAME_FILE_LIMIT) return {};
        std::vector<std::string> suffixes;
        for (int k = 0; k < frames; ++k) suffixes.push_back(FrameSuffix(k, frames));
        return FolderOutputs(input, target.path, suffixes);
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        if (allFrames) return RunFrames(in, outputs);
        const VoxImport done = ImportVox(in, reduce, frame);
        VerbResult result;
        result.guarded = {in};
        result.files.push_back({{outputs[0], EncodeObjectFile(*done.object)}, Facts(*done.object)});
        if (!frameGiven && done.frames > 1)
            result.notes.push_back("the file is animated: " + FramesText(done.frames) +
                                   "; frame 0 was taken (--frame K takes another, --frames all of them)");
        if (frameGiven && frame >= done.frames)
            result.notes.push_back(done.frames > 1 ? "frame " + std::to_string(frame) + " is past the last frame (" +
                                                         std::to_string(done.frames - 1) + "): the last keyframes held"
                                                   : "the file is not animated: its one frame was taken");
        if (done.reduced) result.notes.push_back(ReductionNote(done.distinct, done.largestError));
        return result;
    }

private:
    VerbResult RunFrames(const std::string& in, const std::vector<std::string>& outputs) const {
        VerbResult result;
        result.guarded = {in};
        const VoxFramesImport done = ImportVoxFrames(in, reduce, [&](int first, int last, const ObjectFile& object) {
            const std::vector<uint8_t> bytes = EncodeObjectFile(object);
            const std::string facts = Facts(object);
            for (int k = first; k <= last; ++k) {
                // The file was counted when the names were made; one that
                // has changed since is refused rather than half named.
                if (static_cast<size_t>(k) >= outputs.size()) break;
                result.files.push_back({{outputs[static_cast<size_t>(k)], bytes}, facts});
            }
        });
        if (static_cast<size_t>(done.frames) != outputs.size())
            throw InputError(in, "the file changed while it was read: it has " + FramesText(done.frames) + " now");
        if (done.reduced) result.notes.push_back(ReductionNote(done.distinct, done.largestError));
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<ImportJob>();
    AddFlagOption(app, "--reduce", job->reduce,
                  "merge more than 25 colours to 25 (Ward's method) and say the largest colour error");
    job->frameOption = AddWholeNumberOption(app, "--frame", "K", job->frame, 0, VOX_LAST_FRAME,
                                            "the frame of an animated file to take");
    AddFlagOption(app, "--frames", job->allFrames,
                  "every frame of an animated file as an object of its own, NAME_K.3MP in the folder -o names");
    return job;
}

}  // namespace

const Verb IMPORT_VERB = {
    .name = "import",
    .summary = "a MagicaVoxel .vox model as an object",
    .input = "IN.vox",
    .output = "OUT",
    .extensions = {".3MP"},
    .description =
        "Makes an object of a MagicaVoxel .vox file (versions 150 and 200; several\n"
        "models are merged through the scene graph's translations). The model may\n"
        "be at most 32 x 32 x 28; a base smaller than 8 x 8 is padded to 8. The\n"
        "axes are those of qdrtool vox, so a model it wrote comes back as it was.\n"
        "Colour numbers 1..25 are kept; other indices are numbered 1..k in\n"
        "ascending order when there are at most 25 of them.\n"
        "\n"
        "Of an animated file (keyframes, _f), frame 0 is taken, as MagicaVoxel\n"
        "shows it on opening, and the frame count is said; frame K takes from each\n"
        "node its keyframe of the largest number not above K, so a keyframe holds\n"
        "until the next and, past the last frame, for ever. --frames writes frames\n"
        "0..N-1 (at most 1000) as NAME_K.3MP, K padded with zeros to one width.\n"
        "All frames share one numbering of the colours, made over every keyframe.\n",
    .watch = {},
    .declare = Declare,
};
