// glb_verb.cpp -- qdrtool glb: the object's visible surface as a binary glTF 2.0 file.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/gltf_export.h"
#include "model/object_model.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/object_mesh.h"
#include "qdrtool/output_files.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

const char* const USAGE =
    "usage: qdrtool glb IN.3MP -o OUT.glb\n"
    "\n"
    "Writes the object's visible surface as one mesh in a binary glTF 2.0 file:\n"
    "only the faces between a cube and an empty cell, merged into rectangles of\n"
    "one colour, coloured by vertex. glTF is Y-up: a cube is one unit, the\n"
    "ground floor stands on y = 0, the base is centred on the origin and the\n"
    "floor view's rows run towards +z. Says how many triangles it took.\n"
    "\n"
    "  -o OUT.glb   the file to write (replaced safely)\n";

int Glb(const std::vector<std::string>& args) {
    const VerbArguments arguments = ParseVerbArguments(args, {{}, {}});
    const InputObject input = ReadInputObject(arguments.inputs[0]);
    GlbMesh mesh = ObjectSurface(*input.object);
    for (int i = 1; i <= 255; ++i) mesh.palette[i] = input.palette[CellColourEntry(i)];
    mesh.generator = std::string("qdrtool ") + QUADERNA_VERSION;
    std::vector<uint8_t> bytes;
    std::string message;
    if (!EncodeGlb(mesh, bytes, message)) throw InputError(arguments.output, message);
    WriteOutputFiles({{arguments.output, bytes}}, {input.path});
    std::printf("%s: %zu triangles, %zu vertices\n", arguments.output.c_str(), 2 * mesh.quads.size(),
                4 * mesh.quads.size());
    return EXIT_DONE;
}

}  // namespace

const Verb GLB_VERB = {"glb", "the object's surface as a binary glTF 2.0 mesh", USAGE, Glb};
