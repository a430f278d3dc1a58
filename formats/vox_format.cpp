// vox_format.cpp -- encoding and decoding MagicaVoxel .vox files.
#include "formats/vox_format.h"

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>

#include "common/byte_io.h"

namespace {

constexpr uint32_t VERSION_150 = 150;
constexpr uint32_t VERSION_200 = 200;
constexpr size_t CHUNK_HEADER_BYTES = 12;
constexpr int SCENE_DEPTH_LIMIT = 64;          // nested transforms and groups
constexpr size_t PLACED_MODEL_LIMIT = 4096;    // models the graph may place in all
constexpr size_t NODE_VISIT_LIMIT = 1u << 16;  // nodes visited while placing them
constexpr size_t MERGED_VOXEL_LIMIT = 1u << 24;

uint32_t FourCC(const char (&id)[5]) {
    return static_cast<uint32_t>(id[0]) | (static_cast<uint32_t>(id[1]) << 8) | (static_cast<uint32_t>(id[2]) << 16) |
           (static_cast<uint32_t>(id[3]) << 24);
}

// --- Writing -------------------------------------------------------------------

// Starts a chunk; returns where its content size goes, patched by EndChunk.
size_t BeginChunk(ByteWriter& writer, const char (&id)[5]) {
    WriteU32(writer, FourCC(id));
    const size_t at = writer.bytes.size();
    WriteU32(writer, 0);  // content bytes
    WriteU32(writer, 0);  // children bytes
    return at;
}

void EndChunk(ByteWriter& writer, size_t at, size_t contentEnd) {
    PatchU32(writer, at, static_cast<uint32_t>(contentEnd - (at + 8)));
    PatchU32(writer, at + 4, static_cast<uint32_t>(writer.bytes.size() - contentEnd));
}

// --- Reading -------------------------------------------------------------------

struct Chunk {
    uint32_t id = 0;
    ByteReader content;  // the content alone
};

struct SizedModel {
    int sizeX = 0, sizeY = 0, sizeZ = 0;
    std::vector<VoxVoxel> voxels;
};

struct Translation {
    long long x = 0, y = 0, z = 0;
};

// The scene graph's nodes, by id.
struct TransformNode {
    int child = -1;
    Translation t;
};
struct SceneGraph {
    std::map<int, TransformNode> transforms;
    std::map<int, std::vector<int>> groups;
    std::map<int, std::vector<int>> shapes;  // node -> model ids
};

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

uint32_t NeedU32(ByteReader& reader, const char* what) {
    if (!Remains(reader, 4)) Fail(std::string("the file ends inside ") + what);
    return ReadU32(reader);
}

int NeedInt(ByteReader& reader, const char* what) {
    const uint32_t value = NeedU32(reader, what);
    if (value > static_cast<uint32_t>(INT_MAX)) Fail(std::string("a negative or huge number in ") + what);
    return static_cast<int>(value);
}

std::string NeedString(ByteReader& reader) {
    const uint32_t length = NeedU32(reader, "a string");
    if (!Remains(reader, length)) Fail("a string claims more bytes than its chunk holds");
    std::string text(reinterpret_cast<const char*>(reader.data + reader.position), length);
    reader.position += length;
    return text;
}

std::map<std::string, std::string> NeedDict(ByteReader& reader) {
    const uint32_t count = NeedU32(reader, "a dictionary");
    // Each pair takes at least 8 bytes, so a count larger than that is damage.
    if (count > (reader.size - reader.position) / 8) Fail("a dictionary claims more pairs than its chunk holds");
    std::map<std::string, std::string> dict;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = NeedString(reader);
        dict[key] = NeedString(reader);
    }
    return dict;
}

// Reads the chunk header at the reader's position inside a region ending at end.
Chunk NeedChunk(ByteReader& reader, size_t end, size_t& childrenEnd) {
    if (end - reader.position < CHUNK_HEADER_BYTES) Fail("a chunk is cut short");
    Chunk chunk;
    chunk.id = ReadU32(reader);
    const uint32_t contentBytes = ReadU32(reader);
    const uint32_t childBytes = ReadU32(reader);
    const size_t left = end - reader.position;
    if (contentBytes > left || childBytes > left - contentBytes) Fail("a chunk claims more bytes than the file holds");
    chunk.content = MakeByteReader(reader.data + reader.position, contentBytes);
    reader.position += contentBytes;
    childrenEnd = reader.position + childBytes;
    return chunk;
}

Translation ParseTranslation(const std::string& text) {
    std::istringstream in(text);
    Translation t;
    if (!(in >> t.x >> t.y >> t.z) || std::abs(t.x) > 1000000 || std::abs(t.y) > 1000000 || std::abs(t.z) > 1000000)
        Fail("a translation is not three whole numbers");
    return t;
}

void ReadTransform(ByteReader content, SceneGraph& graph) {
    const int id = NeedInt(content, "a transform node");
    NeedDict(content);
    TransformNode node;
    node.child = NeedInt(content, "a transform node");
    NeedU32(content, "a transform node");  // reserved
    NeedU32(content, "a transform node");  // layer
    const uint32_t frames = NeedU32(content, "a transform node");
    for (uint32_t f = 0; f < frames; ++f) {
        const auto frame = NeedDict(content);
        if (f != 0) continue;  // animation frames beyond the first are not shown
        const auto rotation = frame.find("_r");
        if (rotation != frame.end() && rotation->second != "4") Fail("rotated models are not supported");
        const auto translation = frame.find("_t");
        if (translation != frame.end()) node.t = ParseTranslation(translation->second);
    }
    graph.transforms[id] = node;
}

void ReadGroup(ByteReader content, SceneGraph& graph) {
    const int id = NeedInt(content, "a group node");
    NeedDict(content);
    const uint32_t count = NeedU32(content, "a group node");
    if (count > (content.size - content.position) / 4) Fail("a group claims more children than its chunk holds");
    std::vector<int>& children = graph.groups[id];
    for (uint32_t i = 0; i < count; ++i) children.push_back(NeedInt(content, "a group node"));
}

void ReadShape(ByteReader content, SceneGraph& graph) {
    const int id = NeedInt(content, "a shape node");
    NeedDict(content);
    const uint32_t count = NeedU32(content, "a shape node");
    if (count > (content.size - content.position) / 8) Fail("a shape claims more models than its chunk holds");
    std::vector<int>& models = graph.shapes[id];
    for (uint32_t i = 0; i < count; ++i) {
        models.push_back(NeedInt(content, "a shape node"));
        NeedDict(content);
    }
}

struct Placed {
    const SizedModel* model;
    Translation offset;  // added to a voxel's position
};

struct Placing {
    std::vector<Placed> placed;
    size_t visits = 0;
};

void PlaceNode(const SceneGraph& graph, const std::vector<SizedModel>& models, int node, Translation t, int depth,
               Placing& placing) {
    if (depth > SCENE_DEPTH_LIMIT) Fail("the scene graph is too deep or loops");
    // Groups may share children, so a small graph can name a node a great
    // many times over.
    if (++placing.visits > NODE_VISIT_LIMIT) Fail("the scene graph names its nodes too many times");
    std::vector<Placed>& placed = placing.placed;
    if (const auto transform = graph.transforms.find(node); transform != graph.transforms.end()) {
        const Translation& own = transform->second.t;
        PlaceNode(graph, models, transform->second.child, {t.x + own.x, t.y + own.y, t.z + own.z}, depth + 1, placing);
    } else if (const auto group = graph.groups.find(node); group != graph.groups.end()) {
        for (int child : group->second) PlaceNode(graph, models, child, t, depth + 1, placing);
    } else if (const auto shape = graph.shapes.find(node); shape != graph.shapes.end()) {
        for (int id : shape->second) {
            if (id < 0 || static_cast<size_t>(id) >= models.size())
                Fail("a shape names a model the file does not hold");
            const SizedModel& model = models[id];
            // A graph may name one model many times; a small file must not
            // place more models than any scene holds.
            if (placed.size() >= PLACED_MODEL_LIMIT) Fail("the scene graph places too many models");
            placed.push_back({&model, {t.x - model.sizeX / 2, t.y - model.sizeY / 2, t.z - model.sizeZ / 2}});
        }
    } else {
        Fail("the scene graph names a node the file does not hold");
    }
}

void Decode(const uint8_t* data, size_t size, VoxModel& result) {
    ByteReader reader = MakeByteReader(data, size);
    if (!Remains(reader, 8) || ReadU32(reader) != FourCC("VOX ")) Fail("not a .vox file (no \"VOX \" at its start)");
    const uint32_t version = ReadU32(reader);
    if (version != VERSION_150 && version != VERSION_200)
        Fail("version " + std::to_string(version) + " of the .vox format is not supported (150 and 200 are)");
    size_t mainChildrenEnd = 0;
    const Chunk main = NeedChunk(reader, size, mainChildrenEnd);
    if (main.id != FourCC("MAIN")) Fail("the first chunk is not MAIN");

    std::vector<SizedModel> models;
    SceneGraph graph;
    bool sizePending = false;
    result.palette = VoxDefaultPalette();
    while (reader.position < mainChildrenEnd) {
        size_t childrenEnd = 0;
        const Chunk chunk = NeedChunk(reader, mainChildrenEnd, childrenEnd);
        reader.position = childrenEnd;  // chunks inside a child are not ours
        ByteReader content = chunk.content;
        if (chunk.id == FourCC("SIZE")) {
            SizedModel model;
            model.sizeX = NeedInt(content, "SIZE");
            model.sizeY = NeedInt(content, "SIZE");
            model.sizeZ = NeedInt(content, "SIZE");
            for (int s : {model.sizeX, model.sizeY, model.sizeZ})
                if (s < 1 || s > VOX_MAX_SIZE) Fail("a model's size is not 1..256 along every axis");
            models.push_back(model);
            sizePending = true;
        } else if (chunk.id == FourCC("XYZI")) {
            if (!sizePending) Fail("voxels (XYZI) come without a size (SIZE) before them");
            sizePending = false;
            SizedModel& model = models.back();
            const uint32_t count = NeedU32(content, "XYZI");
            if (count > (content.size - content.position) / 4) Fail("XYZI claims more voxels than its chunk holds");
            model.voxels.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                VoxVoxel v;
                v.x = ReadByte(content);
                v.y = ReadByte(content);
                v.z = ReadByte(content);
                v.index = ReadByte(content);
                if (v.x >= model.sizeX || v.y >= model.sizeY || v.z >= model.sizeZ)
                    Fail("a voxel lies outside its model's size");
                if (v.index != 0) model.voxels.push_back(v);
            }
        } else if (chunk.id == FourCC("RGBA")) {
            if (content.size < 4 * 256) Fail("the palette (RGBA) is shorter than 256 colours");
            for (int i = 1; i <= 255; ++i) {
                const uint8_t r = ReadByte(content), g = ReadByte(content), b = ReadByte(content);
                ReadByte(content);  // alpha
                result.palette[i] = Rgb8{r, g, b};
            }
        } else if (chunk.id == FourCC("nTRN")) {
            ReadTransform(content, graph);
        } else if (chunk.id == FourCC("nGRP")) {
            ReadGroup(content, graph);
        } else if (chunk.id == FourCC("nSHP")) {
            ReadShape(content, graph);
        }
        // PACK, LAYR, MATL, MATT, rOBJ, rCAM, NOTE, IMAP and any other: skipped.
    }
    if (models.empty()) Fail("the file holds no model");
    if (sizePending) Fail("a model's size (SIZE) comes without its voxels (XYZI)");

    std::vector<Placed> placed;
    if (graph.transforms.empty() && graph.groups.empty() && graph.shapes.empty()) {
        for (const SizedModel& model : models) placed.push_back({&model, {0, 0, 0}});
    } else {
        // The root is the node with the lowest id, 0 in every file MagicaVoxel writes.
        int root = INT_MAX;
        for (const auto& [id, node] : graph.transforms) root = std::min(root, id);
        for (const auto& [id, children] : graph.groups) root = std::min(root, id);
        for (const auto& [id, shape] : graph.shapes) root = std::min(root, id);
        Placing placing;
        PlaceNode(graph, models, root, {}, 0, placing);
        placed = std::move(placing.placed);
        if (placed.empty()) Fail("the scene graph places no model");
    }

    // The box of every placed model, whole, so that one model keeps its size.
    long long low[3] = {LLONG_MAX, LLONG_MAX, LLONG_MAX}, high[3] = {LLONG_MIN, LLONG_MIN, LLONG_MIN};
    for (const Placed& p : placed) {
        const long long from[3] = {p.offset.x, p.offset.y, p.offset.z};
        const int sizes[3] = {p.model->sizeX, p.model->sizeY, p.model->sizeZ};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], from[a]);
            high[a] = std::max(high[a], from[a] + sizes[a] - 1);
        }
    }
    for (int a = 0; a < 3; ++a)
        if (high[a] - low[a] + 1 > VOX_MAX_SIZE * 4) Fail("the models lie too far apart to merge");
    result.sizeX = static_cast<int>(high[0] - low[0] + 1);
    result.sizeY = static_cast<int>(high[1] - low[1] + 1);
    result.sizeZ = static_cast<int>(high[2] - low[2] + 1);
    result.voxels.clear();
    size_t total = 0;
    for (const Placed& p : placed) total += p.model->voxels.size();
    if (total > MERGED_VOXEL_LIMIT) Fail("the models hold too many voxels to merge");
    result.voxels.reserve(total);
    for (const Placed& p : placed)
        for (const VoxVoxel& v : p.model->voxels)
            result.voxels.push_back({static_cast<int>(v.x + p.offset.x - low[0]),
                                     static_cast<int>(v.y + p.offset.y - low[1]),
                                     static_cast<int>(v.z + p.offset.z - low[2]), v.index});
}

}  // namespace

std::array<Rgb8, 256> VoxDefaultPalette() {
    // Indices 1..215: a 6 x 6 x 6 cube of the levels below (red slowest, blue
    // fastest), black left out; then ramps of red, green, blue and grey.
    static const uint8_t cube[6] = {0xff, 0xcc, 0x99, 0x66, 0x33, 0x00};
    static const uint8_t ramp[10] = {0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    std::array<Rgb8, 256> palette{};
    int i = 1;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                if (i <= 215) palette[i++] = Rgb8{cube[r], cube[g], cube[b]};
    for (uint8_t level : ramp) palette[i++] = Rgb8{level, 0, 0};
    for (uint8_t level : ramp) palette[i++] = Rgb8{0, level, 0};
    for (uint8_t level : ramp) palette[i++] = Rgb8{0, 0, level};
    for (uint8_t level : ramp) palette[i++] = Rgb8{level, level, level};
    return palette;
}

std::vector<uint8_t> EncodeVox(const VoxModel& model) {
    ByteWriter writer;
    WriteU32(writer, FourCC("VOX "));
    WriteU32(writer, VERSION_150);
    const size_t main = BeginChunk(writer, "MAIN");
    const size_t mainContentEnd = writer.bytes.size();

    const size_t sizeChunk = BeginChunk(writer, "SIZE");
    WriteU32(writer, static_cast<uint32_t>(model.sizeX));
    WriteU32(writer, static_cast<uint32_t>(model.sizeY));
    WriteU32(writer, static_cast<uint32_t>(model.sizeZ));
    EndChunk(writer, sizeChunk, writer.bytes.size());

    const size_t voxels = BeginChunk(writer, "XYZI");
    WriteU32(writer, static_cast<uint32_t>(model.voxels.size()));
    for (const VoxVoxel& v : model.voxels) {
        WriteByte(writer, static_cast<uint8_t>(v.x));
        WriteByte(writer, static_cast<uint8_t>(v.y));
        WriteByte(writer, static_cast<uint8_t>(v.z));
        WriteByte(writer, v.index);
    }
    EndChunk(writer, voxels, writer.bytes.size());

    const size_t palette = BeginChunk(writer, "RGBA");
    for (int i = 1; i <= 255; ++i) {
        WriteByte(writer, model.palette[i].red);
        WriteByte(writer, model.palette[i].green);
        WriteByte(writer, model.palette[i].blue);
        WriteByte(writer, 255);
    }
    WriteU32(writer, 0);  // the 256th entry, which no index reaches
    EndChunk(writer, palette, writer.bytes.size());

    EndChunk(writer, main, mainContentEnd);
    return writer.bytes;
}

bool DecodeVox(const uint8_t* data, size_t size, VoxModel& model, std::string& message) {
    try {
        Decode(data, size, model);
        return true;
    } catch (const Failure& failure) {
        message = failure.message;
        return false;
    }
}
