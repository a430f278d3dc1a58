// gltf_export.cpp -- building the glTF model of a mesh and writing it with tinygltf.
#include "formats/gltf_export.h"

#include <tiny_gltf.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

// Copies the values' memory as it stands, so T must be a plain type without padding, and the bytes
// take the host's byte order, where glTF buffers are little-endian. The callers pass floats and
// 32-bit indices, both four bytes wide, so each block starts on the four-byte boundary glTF asks
// of its accessors.
template <typename T>
void Append(std::vector<unsigned char>& data, const std::vector<T>& values) {
    const size_t at = data.size();
    data.resize(at + values.size() * sizeof(T));
    std::memcpy(data.data() + at, values.data(), values.size() * sizeof(T));
}

// One buffer view over the bytes appended at `at`, and an accessor over it.
int AddAccessor(tinygltf::Model& model, size_t at, size_t bytes, int target, int componentType, int type,
                size_t count) {
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = at;
    view.byteLength = bytes;
    view.target = target;
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    // The index is read after the push, so it names the view just added. Leaving the view's stride
    // unset means the elements are tightly packed.
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

}  // namespace

// Three pow calls a vertex were an eighth of a batch of glb exports; the
// table gives the same floats.
float LinearOfSrgb(uint8_t channel) {
    static const std::array<float, 256> TABLE = [] {
        std::array<float, 256> table{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // Channels 0 to 10 fall on the straight part: 10 / 255 is about 0.0392 and gives
            // 0.00304, while 11 / 255 is about 0.0431 and takes the power.
            table[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return table;
    }();
    return TABLE[channel];
}

bool EncodeGlb(const GlbMesh& mesh, std::vector<uint8_t>& bytes, std::string& message) {
    std::vector<float> positions, normals, colours;
    std::vector<uint32_t> indices;
    // The bounds start inside out, so the first corner sets both ends on every axis. They hold
    // real values only once a quad has been seen.
    double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const SurfaceQuad& quad : mesh.quads) {
        // The axes follow in a cycle: axis 0 has u = 1 and v = 2, axis 1 has 2 and 0, axis 2 has 0
        // and 1. The winding chosen below relies on this order.
        const int uAxis = (quad.axis + 1) % 3, vAxis = (quad.axis + 2) % 3;
        // Must be taken before this quad's corners are pushed: the third quad finds 24 floats and
        // starts at vertex 8.
        const uint32_t first = static_cast<uint32_t>(positions.size() / 3);
        // Corners counter-clockwise seen from the side the face looks to.
        const int corners[4][2] = {{quad.u0, quad.v0}, {quad.u1, quad.v0}, {quad.u1, quad.v1}, {quad.u0, quad.v1}};
        for (const auto& corner : corners) {
            double p[3];
            p[quad.axis] = quad.position;
            p[uAxis] = corner[0];
            p[vAxis] = corner[1];
            for (int a = 0; a < 3; ++a) {
                // The offset goes in before the bounds are updated, so they describe the moved
                // mesh.
                p[a] += mesh.offset[a];
                low[a] = std::fmin(low[a], p[a]);
                high[a] = std::fmax(high[a], p[a]);
                positions.push_back(static_cast<float>(p[a]));
            }
            // Quads share no vertices, even where they touch, so each keeps its own flat normal
            // and colour at every corner.
            for (int a = 0; a < 3; ++a) normals.push_back(a == quad.axis ? (quad.positive ? 1.0f : -1.0f) : 0.0f);
            const Rgb8& colour = mesh.palette[quad.colour];
            colours.insert(colours.end(),
                           {LinearOfSrgb(colour.red), LinearOfSrgb(colour.green), LinearOfSrgb(colour.blue)});
        }
        // (u, v, axis) is right-handed, so u-then-v turns counter-clockwise
        // seen from +axis; a face looking the other way is wound backwards.
        if (quad.positive)
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        else
            indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }

    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = mesh.generator;
    tinygltf::Scene scene;
    tinygltf::Node node;
    node.name = "object";
    // A mesh without quads still gives a valid file, a scene with one bare node. Buffers and
    // accessors are left out because glTF allows neither to be empty.
    if (!mesh.quads.empty()) {
        tinygltf::Buffer buffer;
        const size_t vertices = positions.size() / 3;
        // Each start is noted just before its block is appended, and the next start less this one
        // is the block's length. One quad puts positions at 0, normals at 48, colours at 96 and
        // indices at 144, ending at 168.
        const size_t positionAt = buffer.data.size();
        Append(buffer.data, positions);
        const size_t normalAt = buffer.data.size();
        Append(buffer.data, normals);
        const size_t colourAt = buffer.data.size();
        Append(buffer.data, colours);
        const size_t indexAt = buffer.data.size();
        Append(buffer.data, indices);
        model.buffers.push_back(buffer);

        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        const int position = AddAccessor(model, positionAt, normalAt - positionAt, TINYGLTF_TARGET_ARRAY_BUFFER,
                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
        // glTF requires minimum and maximum on the POSITION accessor, though not on the others.
        model.accessors[position].minValues = {low[0], low[1], low[2]};
        model.accessors[position].maxValues = {high[0], high[1], high[2]};
        primitive.attributes["POSITION"] = position;
        primitive.attributes["NORMAL"] = AddAccessor(model, normalAt, colourAt - normalAt, TINYGLTF_TARGET_ARRAY_BUFFER,
                                                     TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
        primitive.attributes["COLOR_0"] = AddAccessor(model, colourAt, indexAt - colourAt, TINYGLTF_TARGET_ARRAY_BUFFER,
                                                      TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
        primitive.indices =
            AddAccessor(model, indexAt, buffer.data.size() - indexAt, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
        model.buffers[0] = buffer;

        tinygltf::Material material;
        material.name = "cubes";
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 1.0;
        model.materials.push_back(material);
        primitive.material = 0;

        tinygltf::Mesh gltfMesh;
        gltfMesh.name = "object";
        gltfMesh.primitives.push_back(primitive);
        model.meshes.push_back(gltfMesh);
        node.mesh = 0;
    }
    model.nodes.push_back(node);
    scene.nodes.push_back(0);
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The last two arguments turn pretty printing off and the binary container on.
    if (!writer.WriteGltfSceneToStream(&model, out, false, true)) {
        message = "cannot write the glTF file";
        return false;
    }
    // The string holds binary data, zero bytes included, so it is copied by its length. The
    // caller's bytes are replaced only here, after the write has succeeded.
    const std::string text = out.str();
    bytes.assign(text.begin(), text.end());
    return true;
}
