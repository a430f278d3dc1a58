// glb_verb.cpp -- qdrtool glb: the object's visible surface as a binary glTF 2.0 file.
#include <string>
#include <vector>

#include "formats/gltf_export.h"
#include "model/object_model.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/object_mesh.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"

namespace {

// Turns one object into the bytes of a binary glTF file. Run reads the object, gets its surface as
// rectangles from ObjectSurface, adds the colours and the generator's name, and encodes the mesh
// in memory. The bytes go back in the VerbResult with their result line, and an encoder that
// refuses the mesh ends the job with an InputError naming the output.
class GlbJob : public VerbJob {
public:
    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        GlbMesh mesh = ObjectSurface(*input.object);
        // The mesh looks colours up by cell value, so each value is translated to its palette
        // entry here. Index 0 is left out because 0 marks an empty cell.
        for (int i = 1; i <= 255; ++i) mesh.palette[i] = input.palette[CellColourEntry(i)];
        mesh.generator = std::string("qdrtool ") + QUADERNA_VERSION;
        std::vector<uint8_t> bytes;
        std::string message;
        if (!EncodeGlb(mesh, bytes, message)) throw InputError(outputs[0], message);
        VerbResult result;
        result.guarded = {in};
        // Each rectangle counts as two triangles with four vertices of its own: 10 rectangles give
        // "20 triangles, 40 vertices".
        result.files.push_back({{outputs[0], std::move(bytes)},
                                std::to_string(2 * mesh.quads.size()) + " triangles, " +
                                    std::to_string(4 * mesh.quads.size()) + " vertices"});
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App&) { return std::make_unique<GlbJob>(); }

}  // namespace

const Verb GLB_VERB = {
    .name = "glb",
    .summary = "the object's surface as a binary glTF 2.0 mesh",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".glb"},
    .description =
        "Writes the object's visible surface as one mesh in a binary glTF 2.0 file:\n"
        "only the faces between a cube and an empty cell, merged into rectangles of\n"
        "one colour, coloured by vertex. glTF is Y-up: a cube is one unit, the\n"
        "ground floor stands on y = 0, the base is centred on the origin and the\n"
        "floor view's rows run towards +z. Says how many triangles it took.\n",
    .watch = {.flag = "--glb", .help = "a binary glTF mesh an object", .place = 3},
    .declare = Declare,
};
