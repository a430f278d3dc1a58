// import_verb.cpp -- qdrtool import: a MagicaVoxel .vox model as an object.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "objfile/host_path.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/verbs.h"
#include "qdrtool/vox_import.h"

namespace {

// The filled cells of the object's stored extent.
long long FilledCells(const ObjectFile& object) {
    long long filled = 0;
    for (int x = 0; x <= object.baseX; ++x)
        for (int y = 0; y <= object.baseY; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) filled += object.cells[x][y][floor] != 0;
    return filled;
}

class ImportJob : public VerbJob {
public:
    bool reduce = false;

    std::vector<std::string> Extensions() const override { return {".3MP"}; }

    // The bound ImportVox keeps, from the file's size.
    uint64_t MemoryEstimate(const std::string& in) const override {
        std::string host;
        struct stat info;
        if (!FindHostPath(in, host) || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return SMALL_JOB_MEMORY;
        const uint64_t size = std::min<uint64_t>(static_cast<uint64_t>(info.st_size), VOX_FILE_LIMIT);
        return 2 * size + (uint64_t{32} << 20);
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const VoxImport done = ImportVox(in, reduce);
        const ObjectFile& object = *done.object;
        VerbResult result;
        result.guarded = {in};
        result.files.push_back({{outputs[0], EncodeObjectFile(object)},
                                std::to_string(object.baseX) + " x " + std::to_string(object.baseY) + " base, " +
                                    WithThousands(FilledCells(object)) + " cubes"});
        if (done.reduced) {
            char note[160];
            std::snprintf(note, sizeof note,
                          "%d colours merged to 25 by Ward's method; the largest colour error is %.1f (distance in "
                          "8-bit RGB)",
                          done.distinct, done.largestError);
            result.notes.push_back(note);
        }
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<ImportJob>();
    AddFlagOption(app, "--reduce", job->reduce,
                  "merge more than 25 colours to 25 (Ward's method) and say the largest colour error");
    return job;
}

}  // namespace

const Verb IMPORT_VERB = {"import",
                          "a MagicaVoxel .vox model as an object",
                          "import IN.vox... -o OUT.3MP",
                          "Makes an object of a MagicaVoxel .vox file (versions 150 and 200; several\n"
                          "models are merged through the scene graph's translations). The model may\n"
                          "be at most 32 x 32 x 28; a base smaller than 8 x 8 is padded to 8. The\n"
                          "axes are those of qdrtool vox, so a model it wrote comes back as it was.\n"
                          "Colour numbers 1..25 are kept; other indices are numbered 1..k in\n"
                          "ascending order when there are at most 25 of them.\n",
                          true,
                          Declare};
