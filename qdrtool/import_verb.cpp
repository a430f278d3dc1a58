// import_verb.cpp -- qdrtool import: a MagicaVoxel .vox model as an object.
#include <cstdio>
#include <string>
#include <vector>

#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/output_files.h"
#include "qdrtool/verbs.h"
#include "qdrtool/vox_import.h"

namespace {

const char* const USAGE =
    "usage: qdrtool import IN.vox -o OUT.3MP [--reduce]\n"
    "\n"
    "Makes an object of a MagicaVoxel .vox file (versions 150 and 200; several\n"
    "models are merged through the scene graph's translations). The model may\n"
    "be at most 32 x 32 x 28; a base smaller than 8 x 8 is padded to 8. The\n"
    "axes are those of qdrtool vox, so a model it wrote comes back as it was.\n"
    "Colour numbers 1..25 are kept; other indices are numbered 1..k in\n"
    "ascending order when there are at most 25 of them.\n"
    "\n"
    "  -o OUT.3MP   the object file to write (replaced safely)\n"
    "  --reduce     merge more than 25 colours to 25 (Ward's method) and say\n"
    "               the largest colour error\n";

int Import(const std::vector<std::string>& args) {
    const VerbArguments arguments = ParseVerbArguments(args, {{}, {"--reduce"}});
    const std::string& in = arguments.inputs[0];
    const VoxImport done = ImportVox(in, arguments.Has("--reduce"));
    WriteOutputFiles({{arguments.output, EncodeObjectFile(*done.object)}}, {in});
    if (done.reduced)
        std::fprintf(stderr,
                     "qdrtool: import: %s: %d colours merged to 25 by Ward's method; the largest colour error is %.1f "
                     "(distance in 8-bit RGB)\n",
                     in.c_str(), done.distinct, done.largestError);
    return EXIT_DONE;
}

}  // namespace

const Verb IMPORT_VERB = {"import", "a MagicaVoxel .vox model as an object", USAGE, Import};
