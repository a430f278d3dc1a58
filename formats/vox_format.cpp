// vox_format.cpp -- encoding and decoding MagicaVoxel .vox files, and placing
// the frames of their scene graphs.
#include "formats/vox_format.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <sstream>

#include "common/byte_io.h"

namespace {

constexpr uint32_t VERSION_150 = 150;
constexpr uint32_t VERSION_200 = 200;
constexpr size_t CHUNK_HEADER_BYTES = 12;
constexpr int SCENE_DEPTH_LIMIT = 64;          // nested transforms and groups
constexpr size_t PLACED_MODEL_LIMIT = 4096;    // models the graph may place in one frame
constexpr size_t NODE_VISIT_LIMIT = 1u << 16;  // nodes visited while walking the graph
// Models and scene nodes a file may hold: far more than any scene has, and
// few enough that what is kept of them stays small beside the file.
constexpr size_t MODEL_LIMIT = 1u << 16;
constexpr size_t NODE_LIMIT = 1u << 16;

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

// SIZE and XYZI of one model.
void WriteModel(ByteWriter& writer, const VoxModel& model) {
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
}

void WritePalette(ByteWriter& writer, const std::array<Rgb8, 256>& colours) {
    const size_t palette = BeginChunk(writer, "RGBA");
    for (int i = 1; i <= 255; ++i) {
        WriteByte(writer, colours[i].red);
        WriteByte(writer, colours[i].green);
        WriteByte(writer, colours[i].blue);
        WriteByte(writer, 255);
    }
    WriteU32(writer, 0);  // the 256th entry, which no index reaches
    EndChunk(writer, palette, writer.bytes.size());
}

void WriteText(ByteWriter& writer, const std::string& text) {
    WriteU32(writer, static_cast<uint32_t>(text.size()));
    for (char c : text) WriteByte(writer, static_cast<uint8_t>(c));
}

// A dictionary of at most one pair; key "" for an empty one.
void WriteDict(ByteWriter& writer, const std::string& key = "", const std::string& value = "") {
    WriteU32(writer, key.empty() ? 0 : 1);
    if (key.empty()) return;
    WriteText(writer, key);
    WriteText(writer, value);
}

constexpr uint32_t NO_ID = 0xFFFFFFFF;  // the reserved id, and the root's layer

// A transform node of one frame, translated by `translation` ("" for none).
void WriteTransform(ByteWriter& writer, uint32_t id, uint32_t child, uint32_t layer, const std::string& translation) {
    const size_t chunk = BeginChunk(writer, "nTRN");
    WriteU32(writer, id);
    WriteDict(writer);
    WriteU32(writer, child);
    WriteU32(writer, NO_ID);
    WriteU32(writer, layer);
    WriteU32(writer, 1);
    if (translation.empty()) {
        WriteDict(writer);
    } else {
        WriteDict(writer, "_t", translation);
    }
    EndChunk(writer, chunk, writer.bytes.size());
}

// --- Reading -------------------------------------------------------------------

// The largest translation taken along any axis. Far beyond any scene that
// merges into one model, and small enough that the sums of a graph's depth
// of them cannot come near the limits of a 64-bit number.
constexpr long long TRANSLATION_LIMIT = 1000000;
// Keyframes the nodes may hold in all (each transform's frame dictionaries
// and each shape's models): far more than any animation has, and few enough
// that what is kept of them stays within 4 MB.
constexpr size_t KEYFRAME_LIMIT = 1u << 18;
// The walk's steps times the keyframe numbers: the work of placing every
// keyframe's scene once.
constexpr size_t FRAME_VISIT_LIMIT = 1u << 24;

struct Chunk {
    uint32_t id = 0;
    ByteReader content;  // the content alone
};

}  // namespace

struct VoxGraph {
    // A keyframe of a transform: its translation, within TRANSLATION_LIMIT.
    struct TransformKey {
        int32_t x = 0, y = 0, z = 0;
        uint16_t frame = 0;
        bool rotated = false;  // its rotation is not the identity
    };
    struct ShapeKey {
        uint32_t model = 0;
        uint16_t frame = 0;
    };
    // Keys in the order of their frame numbers, those of one number in the
    // file's order.
    struct Transform {
        int child = -1;
        std::vector<TransformKey> keys;
    };
    struct Shape {
        std::vector<ShapeKey> models;
    };
    // One node reached from the root, under `depth` transforms: a
    // transform, a shape, or a group (neither pointer: a group only orders
    // its children). The steps lie in the order of the walk, each transform
    // before what lies under it.
    struct Step {
        const Transform* transform = nullptr;  // or
        const Shape* shape = nullptr;
        int depth = 0;
    };

    std::map<int, Transform> transforms;
    std::map<int, std::vector<int>> groups;
    std::map<int, Shape> shapes;
    std::vector<Step> steps;
    bool none = true;  // the file has no scene graph: each model at the origin
};

namespace {

using TransformKey = VoxGraph::TransformKey;
using ShapeKey = VoxGraph::ShapeKey;

struct Translation {
    long long x = 0, y = 0, z = 0;
};

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

// Sums and products of numbers a file gave: a result a 64-bit number cannot
// hold is damage, never a wrapped value.
long long Sum(long long a, long long b) {
    long long result = 0;
    if (__builtin_add_overflow(a, b, &result)) Fail("the file's numbers add up beyond any model");
    return result;
}
long long Difference(long long a, long long b) {
    long long result = 0;
    if (__builtin_sub_overflow(a, b, &result)) Fail("the file's numbers add up beyond any model");
    return result;
}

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
    if (reader.position > end || end - reader.position < CHUNK_HEADER_BYTES) Fail("a chunk is cut short");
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

// One whole number of a translation, within TRANSLATION_LIMIT either way.
// Compared as it is: the negation of the lowest 64-bit number does not exist.
bool TranslationPart(std::istringstream& in, long long& value) {
    return static_cast<bool>(in >> value) && value >= -TRANSLATION_LIMIT && value <= TRANSLATION_LIMIT;
}

void ParseTranslation(const std::string& text, TransformKey& key) {
    std::istringstream in(text);
    long long x = 0, y = 0, z = 0;
    if (!TranslationPart(in, x) || !TranslationPart(in, y) || !TranslationPart(in, z))
        Fail("a translation is not three whole numbers from -1000000 to 1000000");
    key.x = static_cast<int32_t>(x);
    key.y = static_cast<int32_t>(y);
    key.z = static_cast<int32_t>(z);
}

// A keyframe's number: decimal digits alone, 0..VOX_LAST_FRAME.
uint16_t ParseFrameNumber(const std::map<std::string, std::string>& dict) {
    const auto found = dict.find("_f");
    if (found == dict.end()) return 0;
    const std::string& text = found->second;
    long value = 0;
    bool digits = !text.empty();
    for (char c : text) {
        digits = digits && c >= '0' && c <= '9';
        if (!digits || (value = 10 * value + (c - '0')) > VOX_LAST_FRAME) {
            digits = false;
            break;
        }
    }
    if (!digits) Fail("a keyframe number (_f) is not a whole number from 0 to " + std::to_string(VOX_LAST_FRAME));
    return static_cast<uint16_t>(value);
}

// The keys a node may still add: a count the file claims is trusted no
// further than its chunk's bytes and what the limit leaves.
size_t ReservedKeys(uint32_t claimed, const ByteReader& content, size_t bytesEach, size_t keysLeft) {
    return std::min({static_cast<size_t>(claimed), (content.size - content.position) / bytesEach, keysLeft});
}

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

void ReadTransform(ByteReader content, VoxGraph& graph, size_t& keys) {
    const int id = NeedInt(content, "a transform node");
    NeedDict(content);
    VoxGraph::Transform node;
    node.child = NeedInt(content, "a transform node");
    NeedU32(content, "a transform node");  // reserved
    NeedU32(content, "a transform node");  // layer
    const uint32_t frames = NeedU32(content, "a transform node");
    // Each dictionary takes at least its 4-byte count.
    node.keys.reserve(ReservedKeys(frames, content, 4, KEYFRAME_LIMIT - keys));
    for (uint32_t f = 0; f < frames; ++f) {
        const auto frame = NeedDict(content);
        if (++keys > KEYFRAME_LIMIT) Fail("the scene graph holds too many keyframes");
        TransformKey key;
        key.frame = ParseFrameNumber(frame);
        const auto rotation = frame.find("_r");
        key.rotated = rotation != frame.end() && rotation->second != "4";
        const auto translation = frame.find("_t");
        if (translation != frame.end()) ParseTranslation(translation->second, key);
        node.keys.push_back(key);
    }
    SortKeys(node.keys);
    graph.transforms[id] = std::move(node);
}

void ReadGroup(ByteReader content, VoxGraph& graph) {
    const int id = NeedInt(content, "a group node");
    NeedDict(content);
    const uint32_t count = NeedU32(content, "a group node");
    if (count > (content.size - content.position) / 4) Fail("a group claims more children than its chunk holds");
    // A second node of the same id adds to the first, as it always did.
    std::vector<int>& children = graph.groups[id];
    for (uint32_t i = 0; i < count; ++i) children.push_back(NeedInt(content, "a group node"));
}

void ReadShape(ByteReader content, VoxGraph& graph, size_t& keys) {
    const int id = NeedInt(content, "a shape node");
    NeedDict(content);
    const uint32_t count = NeedU32(content, "a shape node");
    if (count > (content.size - content.position) / 8) Fail("a shape claims more models than its chunk holds");
    VoxGraph::Shape& node = graph.shapes[id];
    node.models.reserve(node.models.size() + ReservedKeys(count, content, 8, KEYFRAME_LIMIT - keys));
    for (uint32_t i = 0; i < count; ++i) {
        ShapeKey key;
        key.model = static_cast<uint32_t>(NeedInt(content, "a shape node"));
        key.frame = ParseFrameNumber(NeedDict(content));
        if (++keys > KEYFRAME_LIMIT) Fail("the scene graph holds too many keyframes");
        node.models.push_back(key);
    }
    SortKeys(node.models);
}

// The keys of a node at `frame`: those of the largest number not above it,
// or, when all come after it, those of the first number. Empty when the node
// has none.
template <typename Key>
std::pair<const Key*, const Key*> KeysAt(const std::vector<Key>& keys, int frame) {
    if (keys.empty()) return {nullptr, nullptr};
    const auto byFrame = [](const Key& key, int number) { return key.frame < number; };
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int number, const Key& key) { return number < key.frame; });
    const int taken = after == keys.begin() ? keys.front().frame : std::prev(after)->frame;
    const auto first = std::lower_bound(keys.begin(), keys.end(), taken, byFrame);
    const auto last = std::lower_bound(first, keys.end(), taken + 1, byFrame);
    return {keys.data() + (first - keys.begin()), keys.data() + (last - keys.begin())};
}

// Walks the graph from node once, checking what each frame will need: the
// depth, the nodes named, the models the shapes name.
struct Walk {
    VoxGraph& graph;
    const std::vector<VoxScene::Model>& models;

    void Visit(int node, int depth, int transforms) {
        if (depth > SCENE_DEPTH_LIMIT) Fail("the scene graph is too deep or loops");
        // Groups may share children, so a small graph can name a node a great
        // many times over.
        if (graph.steps.size() >= NODE_VISIT_LIMIT) Fail("the scene graph names its nodes too many times");
        if (const auto transform = graph.transforms.find(node); transform != graph.transforms.end()) {
            graph.steps.push_back({&transform->second, nullptr, transforms});
            Visit(transform->second.child, depth + 1, transforms + 1);
        } else if (const auto group = graph.groups.find(node); group != graph.groups.end()) {
            // A group's step places nothing; it counts as a visit.
            graph.steps.push_back({nullptr, nullptr, transforms});
            for (int child : group->second) Visit(child, depth + 1, transforms);
        } else if (const auto shape = graph.shapes.find(node); shape != graph.shapes.end()) {
            for (const ShapeKey& key : shape->second.models)
                if (key.model >= models.size()) Fail("a shape names a model the file does not hold");
            graph.steps.push_back({nullptr, &shape->second, transforms});
        } else {
            Fail("the scene graph names a node the file does not hold");
        }
    }
};

// Calls place(model, corner) for each model the graph places at `frame`, in
// the graph's order, its corner where the translations put it. A rotated
// keyframe taken fails.
template <typename Place>
void PlaceModelsAt(const VoxGraph& graph, const std::vector<VoxScene::Model>& models, int frame, Place&& place) {
    // The translation under each depth of transforms; the walk's order puts
    // every transform before what lies under it.
    Translation under[SCENE_DEPTH_LIMIT + 2] = {};
    for (const VoxGraph::Step& step : graph.steps) {
        const Translation t = under[step.depth];
        if (step.transform != nullptr) {
            Translation below = t;
            if (const TransformKey* key = KeysAt(step.transform->keys, frame).first; key != nullptr) {
                if (key->rotated) Fail("rotated models are not supported");
                below = {Sum(t.x, key->x), Sum(t.y, key->y), Sum(t.z, key->z)};
            }
            under[step.depth + 1] = below;
        } else if (step.shape != nullptr) {
            const auto [first, last] = KeysAt(step.shape->models, frame);
            for (const ShapeKey* key = first; key != last; ++key) {
                const VoxScene::Model& model = models[key->model];
                place(key->model, Translation{Difference(t.x, model.sizeX / 2), Difference(t.y, model.sizeY / 2),
                                              Difference(t.z, model.sizeZ / 2)});
            }
        }
    }
}

// How many models the graph places at `frame`, counted without placing them.
size_t PlacedModelsAt(const VoxGraph& graph, int frame) {
    size_t placed = 0;
    for (const VoxGraph::Step& step : graph.steps) {
        if (step.shape == nullptr) continue;
        const auto [first, last] = KeysAt(step.shape->models, frame);
        placed += static_cast<size_t>(last - first);
        // A graph may name one model many times; a small file must not
        // place more models than any scene holds.
        if (placed > PLACED_MODEL_LIMIT) Fail("the scene graph places too many models");
    }
    return placed;
}

// The keyframe numbers of the nodes the walk reached, 0 first.
std::vector<int> KeyframeNumbers(const VoxGraph& graph) {
    std::set<int> numbers = {0};
    for (const VoxGraph::Step& step : graph.steps) {
        if (step.transform != nullptr)
            for (const TransformKey& key : step.transform->keys) numbers.insert(key.frame);
        if (step.shape != nullptr)
            for (const ShapeKey& key : step.shape->models) numbers.insert(key.frame);
    }
    return {numbers.begin(), numbers.end()};
}

// A model's SIZE, then its XYZI: the voxels stay in the file's bytes, each
// checked to lie inside the size.
VoxScene::Model ReadSize(ByteReader content) {
    VoxScene::Model model;
    model.sizeX = NeedInt(content, "SIZE");
    model.sizeY = NeedInt(content, "SIZE");
    model.sizeZ = NeedInt(content, "SIZE");
    for (int s : {model.sizeX, model.sizeY, model.sizeZ})
        if (s < 1 || s > VOX_MAX_SIZE) Fail("a model's size is not 1..256 along every axis");
    return model;
}

void ReadVoxels(ByteReader content, VoxScene::Model& model) {
    const uint32_t count = NeedU32(content, "XYZI");
    if (count > (content.size - content.position) / 4) Fail("XYZI claims more voxels than its chunk holds");
    model.voxels = content.data + content.position;
    model.count = count;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* v = model.voxels + 4 * static_cast<size_t>(i);
        if (v[0] >= model.sizeX || v[1] >= model.sizeY || v[2] >= model.sizeZ)
            Fail("a voxel lies outside its model's size");
    }
}

// A model placed by the graph, its corner where the translations put it.
struct Placed {
    uint32_t model;
    Translation corner;
};

// The box of every placed model, whole, so that one model keeps its size;
// each placement's corner then counted from the box's lowest corner.
void MergeBox(const std::vector<Placed>& placed, VoxScene& scene) {
    long long low[3] = {LLONG_MAX, LLONG_MAX, LLONG_MAX}, high[3] = {LLONG_MIN, LLONG_MIN, LLONG_MIN};
    for (const Placed& p : placed) {
        const VoxScene::Model& model = scene.models[p.model];
        const long long from[3] = {p.corner.x, p.corner.y, p.corner.z};
        const int sizes[3] = {model.sizeX, model.sizeY, model.sizeZ};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], from[a]);
            high[a] = std::max(high[a], Sum(from[a], sizes[a] - 1));
        }
    }
    int size[3] = {};
    for (int a = 0; a < 3; ++a) {
        const long long extent = Sum(Difference(high[a], low[a]), 1);
        if (extent < 1 || extent > VOX_MERGED_MAX_SIZE) Fail("the models lie too far apart to merge");
        size[a] = static_cast<int>(extent);
    }
    scene.sizeX = size[0];
    scene.sizeY = size[1];
    scene.sizeZ = size[2];
    uint64_t total = 0;
    scene.placements.clear();
    for (const Placed& p : placed) {
        // Each corner lies in 0 .. extent - model size, which an int holds.
        scene.placements.push_back({p.model, static_cast<int>(Difference(p.corner.x, low[0])),
                                    static_cast<int>(Difference(p.corner.y, low[1])),
                                    static_cast<int>(Difference(p.corner.z, low[2]))});
        total += scene.models[p.model].count;
        if (total > VOX_PLACED_VOXEL_LIMIT) Fail("the models hold too many voxels to merge");
    }
    // A graph that places one model many times at one place needs it merged
    // once, the last time.
    std::set<std::array<int, 4>> later;
    for (auto p = scene.placements.rbegin(); p != scene.placements.rend(); ++p)
        p->repeatedLater = !later.insert({static_cast<int>(p->model), p->x, p->y, p->z}).second;
}

void Read(const uint8_t* data, size_t size, VoxScene& scene) {
    ByteReader reader = MakeByteReader(data, size);
    if (!Remains(reader, 8) || ReadU32(reader) != FourCC("VOX ")) Fail("not a .vox file (no \"VOX \" at its start)");
    const uint32_t version = ReadU32(reader);
    if (version != VERSION_150 && version != VERSION_200)
        Fail("version " + std::to_string(version) + " of the .vox format is not supported (150 and 200 are)");
    size_t mainChildrenEnd = 0;
    const Chunk main = NeedChunk(reader, size, mainChildrenEnd);
    if (main.id != FourCC("MAIN")) Fail("the first chunk is not MAIN");

    std::vector<VoxScene::Model>& models = scene.models;
    models.clear();
    scene.frame = -1;
    scene.placements.clear();
    auto graph = std::make_shared<VoxGraph>();
    size_t nodes = 0, keys = 0;
    bool sizePending = false;
    scene.palette = VoxDefaultPalette();
    while (reader.position < mainChildrenEnd) {
        size_t childrenEnd = 0;
        const Chunk chunk = NeedChunk(reader, mainChildrenEnd, childrenEnd);
        reader.position = childrenEnd;  // chunks inside a child are not ours
        ByteReader content = chunk.content;
        if (chunk.id == FourCC("SIZE")) {
            if (models.size() >= MODEL_LIMIT) Fail("the file holds too many models");
            models.push_back(ReadSize(content));
            sizePending = true;
        } else if (chunk.id == FourCC("XYZI")) {
            if (!sizePending) Fail("voxels (XYZI) come without a size (SIZE) before them");
            sizePending = false;
            ReadVoxels(content, models.back());
        } else if (chunk.id == FourCC("RGBA")) {
            if (content.size < 4 * 256) Fail("the palette (RGBA) is shorter than 256 colours");
            for (int i = 1; i <= 255; ++i) {
                const uint8_t r = ReadByte(content), g = ReadByte(content), b = ReadByte(content);
                ReadByte(content);  // alpha
                scene.palette[i] = Rgb8{r, g, b};
            }
        } else if ((chunk.id == FourCC("nTRN") || chunk.id == FourCC("nGRP") || chunk.id == FourCC("nSHP")) &&
                   ++nodes > NODE_LIMIT) {
            Fail("the scene graph holds too many nodes");
        } else if (chunk.id == FourCC("nTRN")) {
            ReadTransform(content, *graph, keys);
        } else if (chunk.id == FourCC("nGRP")) {
            ReadGroup(content, *graph);
        } else if (chunk.id == FourCC("nSHP")) {
            ReadShape(content, *graph, keys);
        }
        // PACK, LAYR, MATL, MATT, rOBJ, rCAM, NOTE, IMAP and any other: skipped.
    }
    if (models.empty()) Fail("the file holds no model");
    if (sizePending) Fail("a model's size (SIZE) comes without its voxels (XYZI)");

    graph->none = graph->transforms.empty() && graph->groups.empty() && graph->shapes.empty();
    scene.keyframes = {0};
    if (graph->none) {
        if (models.size() > PLACED_MODEL_LIMIT) Fail("the file places too many models");
    } else {
        // The root is the node with the lowest id, 0 in every file MagicaVoxel writes.
        int root = INT_MAX;
        for (const auto& [id, node] : graph->transforms) root = std::min(root, id);
        for (const auto& [id, children] : graph->groups) root = std::min(root, id);
        for (const auto& [id, shape] : graph->shapes) root = std::min(root, id);
        Walk{*graph, models}.Visit(root, 0, 0);
        scene.keyframes = KeyframeNumbers(*graph);
        if (graph->steps.size() * scene.keyframes.size() > FRAME_VISIT_LIMIT)
            Fail("the scene graph's keyframes name its nodes too many times");
        // A shape with a model places one in every frame, so a frame places
        // none only when every frame does.
        for (int frame : scene.keyframes)
            if (PlacedModelsAt(*graph, frame) == 0) Fail("the scene graph places no model");
    }
    scene.graph = std::move(graph);
}

void Place(VoxScene& scene, int frame) {
    if (scene.graph == nullptr) Fail("no scene was read");
    if (frame < 0) Fail("no frame " + std::to_string(frame));
    std::vector<Placed> placed;
    if (scene.graph->none) {
        for (uint32_t m = 0; m < scene.models.size(); ++m) placed.push_back({m, {0, 0, 0}});
    } else {
        PlaceModelsAt(*scene.graph, scene.models, frame, [&](uint32_t model, const Translation& corner) {
            placed.push_back({model, corner});
        });
    }
    MergeBox(placed, scene);
    scene.frame = frame;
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
    WriteModel(writer, model);
    WritePalette(writer, model.palette);
    EndChunk(writer, main, mainContentEnd);
    return writer.bytes;
}

VoxFramesWriter::VoxFramesWriter() {
    ByteWriter writer;
    WriteU32(writer, FourCC("VOX "));
    WriteU32(writer, VERSION_200);
    main_ = BeginChunk(writer, "MAIN");
    bytes_ = std::move(writer.bytes);
}

void VoxFramesWriter::AddFrame(const VoxModel& model) {
    ByteWriter writer{std::move(bytes_)};
    WriteModel(writer, model);
    bytes_ = std::move(writer.bytes);
    if (frames_++ == 0) height_ = model.sizeZ;
}

std::vector<uint8_t> VoxFramesWriter::Finish(const std::array<Rgb8, 256>& palette) {
    ByteWriter writer{std::move(bytes_)};
    // Node 0, the root, over group 1 over transform 2 over shape 3, as
    // MagicaVoxel writes one animated model. A model of height h stands on
    // z = 0 when its centre is at h div 2 (its lowest voxel lies at the
    // centre minus h div 2).
    WriteTransform(writer, 0, 1, NO_ID, "");
    const size_t group = BeginChunk(writer, "nGRP");
    WriteU32(writer, 1);
    WriteDict(writer);
    WriteU32(writer, 1);
    WriteU32(writer, 2);
    EndChunk(writer, group, writer.bytes.size());
    WriteTransform(writer, 2, 3, 0, "0 0 " + std::to_string(height_ / 2));
    const size_t shape = BeginChunk(writer, "nSHP");
    WriteU32(writer, 3);
    WriteDict(writer);
    WriteU32(writer, static_cast<uint32_t>(frames_));
    for (int k = 0; k < frames_; ++k) {
        WriteU32(writer, static_cast<uint32_t>(k));
        WriteDict(writer, "_f", std::to_string(k));
    }
    EndChunk(writer, shape, writer.bytes.size());
    const size_t layer = BeginChunk(writer, "LAYR");
    WriteU32(writer, 0);
    WriteDict(writer);
    WriteU32(writer, NO_ID);
    EndChunk(writer, layer, writer.bytes.size());

    WritePalette(writer, palette);
    // MAIN has no content of its own: all of it is children.
    EndChunk(writer, main_, main_ + 8);
    return std::move(writer.bytes);
}

bool ReadVoxScene(const uint8_t* data, size_t size, VoxScene& scene, std::string& message) {
    try {
        Read(data, size, scene);
        return true;
    } catch (const Failure& failure) {
        message = failure.message;
        return false;
    }
}

bool PlaceVoxFrame(VoxScene& scene, int frame, std::string& message) {
    try {
        Place(scene, frame);
        return true;
    } catch (const Failure& failure) {
        message = failure.message;
        return false;
    }
}

std::array<uint64_t, 256> VoxIndexCounts(const VoxScene& scene) {
    // Each model's voxels are counted once, then taken as often as it is placed.
    std::vector<uint64_t> placements(scene.models.size(), 0);
    for (const VoxScene::Placement& p : scene.placements) ++placements[p.model];
    std::array<uint64_t, 256> counts{};
    for (size_t m = 0; m < scene.models.size(); ++m) {
        if (placements[m] == 0) continue;
        const VoxScene::Model& model = scene.models[m];
        std::array<uint64_t, 256> own{};
        for (uint32_t i = 0; i < model.count; ++i) ++own[model.voxels[4 * static_cast<size_t>(i) + 3]];
        // At most VOX_PLACED_VOXEL_LIMIT in all, so no sum or product overflows.
        for (int index = 1; index < 256; ++index) counts[index] += own[index] * placements[m];
    }
    return counts;
}

std::array<uint64_t, 256> VoxAnimationIndexCounts(const VoxScene& scene) {
    // How often each model is placed over all keyframes, then each model's
    // voxels counted once and taken that often.
    std::vector<uint64_t> placements(scene.models.size(), 0);
    if (scene.graph == nullptr || scene.graph->none) {
        for (uint64_t& p : placements) p = 1;
    } else {
        // ReadVoxScene checked every keyframe's placements against the limits,
        // and no translation is needed for a count: nothing fails here.
        for (int frame : scene.keyframes)
            for (const VoxGraph::Step& step : scene.graph->steps) {
                if (step.shape == nullptr) continue;
                const auto [first, last] = KeysAt(step.shape->models, frame);
                for (const ShapeKey* key = first; key != last; ++key) ++placements[key->model];
            }
    }
    std::array<uint64_t, 256> counts{};
    for (size_t m = 0; m < scene.models.size(); ++m) {
        if (placements[m] == 0) continue;
        const VoxScene::Model& model = scene.models[m];
        std::array<uint64_t, 256> own{};
        for (uint32_t i = 0; i < model.count; ++i) ++own[model.voxels[4 * static_cast<size_t>(i) + 3]];
        // At most PLACED_MODEL_LIMIT placements a keyframe, FRAME_VISIT_LIMIT
        // keyframes and 2^30 voxels a model: no sum or product overflows.
        for (int index = 0; index < 256; ++index) counts[index] += own[index] * placements[m];
    }
    return counts;
}
