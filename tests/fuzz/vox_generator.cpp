// vox_generator.cpp -- making and changing .vox files chunk by chunk.
#include "tests/fuzz/vox_generator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/vox_bytes.h"

namespace vox_generator {

namespace {

using vox_bytes::Word;

// One chunk as it lies in a file: its id and its two parts.
struct RawChunk {
    std::string id;  // four bytes
    std::string content;
    std::string children;
};

// A file as a list of MAIN's children.
struct Draft {
    uint32_t version = 200;
    std::vector<RawChunk> chunks;
};

// Unsigned words at and around the ends of every range a reader checks.
const uint32_t EXTREME_WORDS[] = {0,     1,          2,          3,          4,          7,          8,         15,
                                  16,    27,         28,         29,         31,         32,         33,        127,
                                  128,   255,        256,        257,        1023,       1024,       1025,      65535,
                                  65536, 0x7FFFFFFE, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};

// Parts of a translation: the ends of 32- and 64-bit numbers and of the
// reader's range, one beyond each, and texts that are no whole number.
const char* const EXTREME_PARTS[] = {"0",
                                     "1",
                                     "-1",
                                     "-2",
                                     "16",
                                     "-16",
                                     "-33",
                                     "1000000",
                                     "-1000000",
                                     "1000001",
                                     "-1000001",
                                     "2147483647",
                                     "-2147483648",
                                     "2147483648",
                                     "4294967295",
                                     "9223372036854775807",
                                     "-9223372036854775808",
                                     "9223372036854775808",
                                     "-9223372036854775809",
                                     "99999999999999999999",
                                     "+3",
                                     "-0",
                                     "1.5",
                                     "x",
                                     ""};

// Keyframe numbers (_f) at and beyond the ends of the reader's range, of
// the frames --frames makes, of the integers, and texts that are none.
const char* const EXTREME_FRAMES[] = {"0",     "1",     "999",   "1000",       "1001",
                                      "65534", "65535", "65536", "2147483647", "4294967296",
                                      "-1",    "-0",    "+1",    "01",         "00000000000000000000007",
                                      "1 ",    " 1",    "1e3",   "x",          ""};

const char* const CHUNK_IDS[] = {"SIZE", "XYZI", "RGBA", "nTRN", "nGRP", "nSHP", "LAYR",
                                 "MATL", "rOBJ", "NOTE", "PACK", "IMAP", "MAIN", "ABCD"};

int Pick(Random& random, int count) {
    return count > 0 ? static_cast<int>(random() % static_cast<uint64_t>(count)) : 0;
}
bool Chance(Random& random, int percent) { return Pick(random, 100) < percent; }

template <typename T, size_t N>
const T& OneOf(Random& random, const T (&table)[N]) {
    return table[Pick(random, static_cast<int>(N))];
}

uint32_t AnyWord(Random& random) {
    if (Chance(random, 60)) return OneOf(random, EXTREME_WORDS);
    if (Chance(random, 50)) return static_cast<uint32_t>(Pick(random, 64));
    return static_cast<uint32_t>(random());
}

// A small number most of the time, an extreme one often.
uint32_t SmallOrExtreme(Random& random, int small) {
    return Chance(random, 85) ? static_cast<uint32_t>(Pick(random, small)) : OneOf(random, EXTREME_WORDS);
}

std::string TranslationPart(Random& random, bool extreme) {
    if (extreme && Chance(random, 50)) return OneOf(random, EXTREME_PARTS);
    return std::to_string(Pick(random, 81) - 40);
}

// Three small numbers mostly; one translation in eight has parts at the ends
// of the integers.
std::string Translation(Random& random) {
    const bool extreme = Chance(random, 12);
    std::string text = TranslationPart(random, extreme) + " " + TranslationPart(random, extreme) + " " +
                       TranslationPart(random, extreme);
    if (Chance(random, 2)) text += " " + TranslationPart(random, true);                  // a fourth number
    if (Chance(random, 2)) text = text.substr(0, static_cast<size_t>(Pick(random, 8)));  // too few
    return text;
}

// A keyframe number: small ones mostly, with gaps, and one in ten at an
// extreme.
std::string FrameNumber(Random& random) {
    if (Chance(random, 10)) return OneOf(random, EXTREME_FRAMES);
    return std::to_string(Pick(random, 13));
}

// The _f of keyframe k of a node: numbers in order with gaps mostly, now and
// then out of order, repeated or left out (frame 0).
std::vector<std::pair<std::string, std::string>> KeyframeOf(Random& random, int k, int& last) {
    if (Chance(random, 8)) return {};
    if (Chance(random, 10)) return {{"_f", FrameNumber(random)}};
    if (Chance(random, 5)) return {{"_f", std::to_string(last)}};
    last += k == 0 ? 0 : 1 + Pick(random, 4);
    return {{"_f", std::to_string(last)}};
}

// A dictionary of a node or a frame: mostly the keys MagicaVoxel writes.
std::string Dictionary(Random& random, bool frame) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const int count = Chance(random, 90) ? Pick(random, 3) : Pick(random, 8);
    for (int i = 0; i < count; ++i) {
        switch (Pick(random, 6)) {
            case 0:
                pairs.push_back({"_t", Translation(random)});
                break;
            case 1:
                pairs.push_back({"_r", Chance(random, 95) ? "4" : std::to_string(Pick(random, 128))});
                break;
            case 2:
                pairs.push_back({"_f", std::to_string(Pick(random, 4))});
                break;
            case 3:
                pairs.push_back({"_name", "n" + std::to_string(Pick(random, 100))});
                break;
            case 4:
                pairs.push_back({"_hidden", Chance(random, 50) ? "0" : "1"});
                break;
            default:
                pairs.push_back({std::string(static_cast<size_t>(Pick(random, 4)), 'k'), "v"});
                break;
        }
    }
    if (frame && Chance(random, 60)) pairs.push_back({"_t", Translation(random)});
    std::string dict = vox_bytes::Dict(pairs);
    // A count or a length that claims more than follows.
    if (Pick(random, 1000) < 5) dict.replace(0, 4, Word(AnyWord(random)));
    return dict;
}

RawChunk Make(const char* id, std::string content, std::string children = "") {
    return RawChunk{std::string(id, 4), std::move(content), std::move(children)};
}

// SIZE and XYZI of one model: voxels inside, on the edges, now and then just
// outside; indices of every value, 0 included.
std::vector<RawChunk> ModelChunks(Random& random) {
    // Mostly sizes an object holds, one model in twenty at the extremes.
    const bool extreme = Chance(random, 5);
    auto size = [&](int small) {
        return extreme ? OneOf(random, EXTREME_WORDS) : 1 + static_cast<uint32_t>(Pick(random, small));
    };
    const uint32_t sizes[3] = {size(33), size(33), size(29)};
    // One model in twenty with a voxel just outside its size.
    const int outside = Chance(random, 5) ? Pick(random, 24) : -1;
    std::string xyzi;
    const int count = Chance(random, 80) ? Pick(random, 24) : Pick(random, 400);
    for (int i = 0; i < count; ++i) {
        for (uint32_t side : sizes) {
            const uint32_t limit = std::max<uint32_t>(1, std::min<uint32_t>(side, 256));
            uint32_t at = static_cast<uint32_t>(Pick(random, static_cast<int>(limit)));
            if (Chance(random, 15)) at = limit - 1;
            if (i == outside) at = limit;  // one beyond
            xyzi += static_cast<char>(at & 0xFF);
        }
        xyzi += static_cast<char>(Chance(random, 90) ? 1 + Pick(random, 30) : Pick(random, 256));
    }
    const uint32_t claimed = Chance(random, 98) ? static_cast<uint32_t>(count) : AnyWord(random);
    std::vector<RawChunk> chunks;
    chunks.push_back(Make("SIZE", Word(sizes[0]) + Word(sizes[1]) + Word(sizes[2])));
    chunks.push_back(Make("XYZI", Word(claimed) + xyzi));
    return chunks;
}

RawChunk Palette(Random& random) {
    std::string rgba;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c) rgba += static_cast<char>(random());
    if (Chance(random, 5)) rgba.resize(static_cast<size_t>(Pick(random, 1024)));
    return Make("RGBA", rgba);
}

RawChunk TransformNode(Random& random, uint32_t id, uint32_t child) {
    std::string content =
        Word(id) + Dictionary(random, false) + Word(child) + Word(0xFFFFFFFF) + Word(SmallOrExtreme(random, 4));
    // One transform in four animated: several frame dictionaries, each a
    // keyframe with its number and a translation, now and then a rotation.
    if (Chance(random, 25)) {
        const int keys = 1 + Pick(random, 5);
        const uint32_t claimed = Chance(random, 97) ? static_cast<uint32_t>(keys) : SmallOrExtreme(random, 8);
        content += Word(claimed);
        int last = 0;
        for (int k = 0; k < keys; ++k) {
            auto pairs = KeyframeOf(random, k, last);
            // Mostly whole translations, so that most animations get past
            // the reader and their frames are merged.
            if (Chance(random, 85))
                pairs.push_back({"_t", Chance(random, 90)
                                           ? TranslationPart(random, false) + " " + TranslationPart(random, false) +
                                                 " " + TranslationPart(random, false)
                                           : Translation(random)});
            if (Chance(random, 3)) pairs.push_back({"_r", std::to_string(Pick(random, 128))});
            content += vox_bytes::Dict(pairs);
        }
        return Make("nTRN", content);
    }
    const uint32_t frames = Chance(random, 97) ? 1 : SmallOrExtreme(random, 3);
    content += Word(frames);
    for (uint32_t f = 0; f < std::min<uint32_t>(frames, 3); ++f) content += Dictionary(random, true);
    return Make("nTRN", content);
}

RawChunk GroupNode(Random& random, uint32_t id, const std::vector<uint32_t>& children) {
    std::string content = Word(id) + Dictionary(random, false);
    content += Word(Pick(random, 1000) < 995 ? static_cast<uint32_t>(children.size()) : AnyWord(random));
    for (uint32_t child : children) content += Word(child);
    return Make("nGRP", content);
}

// A shape of count models; an animated one gives each model a keyframe.
RawChunk ShapeNode(Random& random, uint32_t id, uint32_t models, int count, bool animated) {
    std::string content = Word(id) + Dictionary(random, false) + Word(static_cast<uint32_t>(count));
    int last = 0;
    for (int i = 0; i < count; ++i) {
        content +=
            Word(Chance(random, 99) ? static_cast<uint32_t>(Pick(random, static_cast<int>(models))) : AnyWord(random));
        content += animated ? vox_bytes::Dict(KeyframeOf(random, i, last)) : Dictionary(random, false);
    }
    return Make("nSHP", content);
}

// A node id: mostly the intended one, now and then another node, a node that
// does not exist, or the node itself (a loop).
uint32_t Reference(Random& random, uint32_t intended, uint32_t self, uint32_t nodes) {
    if (Pick(random, 1000) < 992) return intended;
    switch (Pick(random, 3)) {
        case 0:
            return self;
        case 1:
            return static_cast<uint32_t>(Pick(random, static_cast<int>(nodes + 2)));
        default:
            return AnyWord(random);
    }
}

// A scene graph in MagicaVoxel's shape: transform, then a group or a shape,
// groups holding transforms; depth and breadth random, children sometimes
// shared, so that one shape is placed many times.
struct GraphBuilder {
    Random& random;
    uint32_t models;
    std::vector<RawChunk> chunks;
    uint32_t next = 0;
    int budget;  // nodes left

    // A transform over a subtree; returns the transform's id.
    uint32_t Subtree(int depth) {
        const uint32_t id = next++;
        --budget;
        const size_t at = chunks.size();
        chunks.push_back({});
        const uint32_t child = next;
        if (depth < 6 && budget > 2 && Chance(random, 45)) {
            const uint32_t group = next++;
            --budget;
            const size_t groupAt = chunks.size();
            chunks.push_back({});
            std::vector<uint32_t> children;
            const int count = 1 + (Chance(random, 80) ? Pick(random, 3) : Pick(random, 12));
            for (int k = 0; k < count && budget > 1; ++k) {
                if (!children.empty() && Chance(random, 20)) {
                    children.push_back(children[static_cast<size_t>(Pick(random, static_cast<int>(children.size())))]);
                    continue;
                }
                children.push_back(Subtree(depth + 1));
            }
            for (uint32_t& c : children) c = Reference(random, c, group, next);
            chunks[groupAt] = GroupNode(random, group, children);
        } else {
            const uint32_t shape = next++;
            --budget;
            // One shape in four an animation of its models.
            const bool animated = Chance(random, 25);
            const int count = animated ? 1 + Pick(random, 6) : Chance(random, 95) ? 1 : Pick(random, 4);
            chunks.push_back(ShapeNode(random, shape, models, count, animated));
        }
        chunks[at] = TransformNode(random, id, Reference(random, child, id, next));
        return id;
    }
};

std::vector<RawChunk> SceneGraph(Random& random, uint32_t models) {
    GraphBuilder builder{random, models, {}, 0, 8 + Pick(random, 60)};
    builder.Subtree(0);
    // Ids as MagicaVoxel writes them start at 0; sometimes they do not.
    if (Chance(random, 5)) std::shuffle(builder.chunks.begin(), builder.chunks.end(), random);
    return builder.chunks;
}

RawChunk OtherChunk(Random& random) {
    const int kind = Pick(random, 5);
    if (kind == 0) return Make("LAYR", Word(SmallOrExtreme(random, 4)) + Dictionary(random, false) + Word(0xFFFFFFFF));
    if (kind == 1) return Make("MATL", Word(SmallOrExtreme(random, 256)) + Dictionary(random, false));
    if (kind == 2) return Make("rOBJ", Dictionary(random, false));
    if (kind == 3) return Make("NOTE", Word(SmallOrExtreme(random, 3)));
    std::string bytes(static_cast<size_t>(Pick(random, 16)), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    RawChunk chunk = Make(OneOf(random, CHUNK_IDS), bytes);
    // Children are not the reader's business, but their sizes are.
    if (Chance(random, 20)) chunk.children = vox_bytes::Chunk("SIZE", Word(1) + Word(1) + Word(1));
    return chunk;
}

Draft NewDraft(Random& random) {
    Draft draft;
    draft.version = Chance(random, 97) ? (Chance(random, 70) ? 200 : 150) : AnyWord(random);
    const int models = 1 + (Chance(random, 80) ? Pick(random, 3) : Pick(random, 8));
    for (int m = 0; m < models; ++m)
        for (RawChunk& chunk : ModelChunks(random)) draft.chunks.push_back(std::move(chunk));
    if (Chance(random, 40)) draft.chunks.push_back(Palette(random));
    if (Chance(random, 75))
        for (RawChunk& chunk : SceneGraph(random, static_cast<uint32_t>(models)))
            draft.chunks.push_back(std::move(chunk));
    for (int k = Pick(random, 3); k > 0; --k)
        draft.chunks.insert(draft.chunks.begin() + Pick(random, static_cast<int>(draft.chunks.size() + 1)),
                            OtherChunk(random));
    return draft;
}

uint32_t U32At(const uint8_t* data) {
    return static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
           (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
}

// MAIN's children of a file, read as far as their headers hold; false when
// the file does not begin as a .vox file does.
bool Parse(const uint8_t* data, size_t size, Draft& draft) {
    if (size < 20 || std::string(reinterpret_cast<const char*>(data), 4) != "VOX ") return false;
    draft.version = U32At(data + 4);
    size_t at = 20;
    while (size - at >= 12) {
        RawChunk chunk;
        chunk.id.assign(reinterpret_cast<const char*>(data + at), 4);
        const size_t left = size - at - 12;
        const size_t content = std::min<size_t>(U32At(data + at + 4), left);
        const size_t children = std::min<size_t>(U32At(data + at + 8), left - content);
        chunk.content.assign(reinterpret_cast<const char*>(data + at + 12), content);
        chunk.children.assign(reinterpret_cast<const char*>(data + at + 12 + content), children);
        draft.chunks.push_back(std::move(chunk));
        at += 12 + content + children;
    }
    return true;
}

// The file of a draft; now and then with a size in a header that lies.
std::string Write(const Draft& draft, Random& random, bool falsify) {
    std::string children;
    const size_t falsified = falsify ? static_cast<size_t>(Pick(random, static_cast<int>(draft.chunks.size() + 1))) : 0;
    for (size_t i = 0; i < draft.chunks.size(); ++i) {
        const RawChunk& c = draft.chunks[i];
        uint32_t contentSize = static_cast<uint32_t>(c.content.size());
        uint32_t childSize = static_cast<uint32_t>(c.children.size());
        if (falsify && i + 1 == falsified) (Chance(random, 50) ? contentSize : childSize) = AnyWord(random);
        children += c.id + Word(contentSize) + Word(childSize) + c.content + c.children;
    }
    uint32_t mainChildren = static_cast<uint32_t>(children.size());
    if (falsify && falsified == 0) mainChildren = AnyWord(random);
    return "VOX " + Word(draft.version) + "MAIN" + Word(0) + Word(mainChildren) + children;
}

// Sets one word of a chunk's content to an extreme value.
void SetWord(RawChunk& chunk, Random& random) {
    if (chunk.content.size() < 4) return;
    const size_t words = chunk.content.size() / 4;
    size_t at = 4 * static_cast<size_t>(Pick(random, static_cast<int>(std::min<size_t>(words, 1u << 30))));
    if (Chance(random, 10)) at = static_cast<size_t>(Pick(random, static_cast<int>(chunk.content.size() - 3)));
    chunk.content.replace(at, 4, Word(AnyWord(random)));
}

// The count of models the draft holds, for shapes that name them.
uint32_t ModelCount(const Draft& draft) {
    uint32_t models = 0;
    for (const RawChunk& c : draft.chunks) models += c.id == "SIZE";
    return std::max<uint32_t>(models, 1);
}

bool IsNode(const RawChunk& chunk) { return chunk.id == "nTRN" || chunk.id == "nGRP" || chunk.id == "nSHP"; }

// Rewrites a transform with a new translation, keeping its id and child.
void NewTranslation(Draft& draft, Random& random) {
    std::vector<size_t> transforms;
    for (size_t i = 0; i < draft.chunks.size(); ++i)
        if (draft.chunks[i].id == "nTRN") transforms.push_back(i);
    if (transforms.empty()) return;
    RawChunk& chunk = draft.chunks[transforms[static_cast<size_t>(Pick(random, static_cast<int>(transforms.size())))]];
    // Its id is the first word; its child follows the node's dictionary,
    // which the generator usually leaves empty (4 bytes).
    uint32_t id = 0, child = 1;
    if (chunk.content.size() >= 12) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(chunk.content.data());
        id = U32At(bytes);
        if (U32At(bytes + 4) == 0) child = U32At(bytes + 8);
    }
    chunk = TransformNode(random, id, child);
}

void Step(Draft& draft, Random& random, size_t maxSize) {
    const int kind = Pick(random, 12);
    const int count = static_cast<int>(draft.chunks.size());
    switch (kind) {
        case 0: {  // a new scene graph in place of the old one
            draft.chunks.erase(std::remove_if(draft.chunks.begin(), draft.chunks.end(), IsNode), draft.chunks.end());
            for (RawChunk& chunk : SceneGraph(random, ModelCount(draft))) draft.chunks.push_back(std::move(chunk));
            break;
        }
        case 1:
        case 2:
            NewTranslation(draft, random);
            break;
        case 3:
            if (count > 0) SetWord(draft.chunks[static_cast<size_t>(Pick(random, count))], random);
            break;
        case 4: {  // a new model
            const std::vector<RawChunk> model = ModelChunks(random);
            draft.chunks.insert(draft.chunks.begin() + Pick(random, count + 1), model.begin(), model.end());
            break;
        }
        case 5:
            draft.chunks.insert(draft.chunks.begin() + Pick(random, count + 1),
                                Chance(random, 50) ? OtherChunk(random) : Palette(random));
            break;
        case 6:
            if (count > 0) draft.chunks.erase(draft.chunks.begin() + Pick(random, count));
            break;
        case 7:
            if (count > 0 && draft.chunks.size() < 4096) {
                const RawChunk copy = draft.chunks[static_cast<size_t>(Pick(random, count))];
                draft.chunks.insert(draft.chunks.begin() + Pick(random, count + 1), copy);
            }
            break;
        case 8:
            if (count > 1)
                std::swap(draft.chunks[static_cast<size_t>(Pick(random, count))],
                          draft.chunks[static_cast<size_t>(Pick(random, count))]);
            break;
        case 9:  // another version
            draft.version = Chance(random, 50) ? (Chance(random, 50) ? 150 : 200) : AnyWord(random);
            break;
        case 10:  // a chunk's bytes shuffled a little
            if (count > 0) {
                RawChunk& chunk = draft.chunks[static_cast<size_t>(Pick(random, count))];
                if (!chunk.content.empty()) {
                    chunk.content[static_cast<size_t>(Pick(random, static_cast<int>(chunk.content.size())))] =
                        static_cast<char>(random());
                }
                if (Chance(random, 30)) chunk.content.resize(static_cast<size_t>(Pick(random, 64)));
            }
            break;
        default: {  // a whole new part: models and a graph for them
            const Draft fresh = NewDraft(random);
            if (fresh.chunks.size() + draft.chunks.size() < maxSize / 12)
                draft.chunks.insert(draft.chunks.end(), fresh.chunks.begin(), fresh.chunks.end());
            break;
        }
    }
}

// The file of a draft within maxSize: cut short when it is longer, which is
// itself one of the damages a reader must meet.
std::string Fitted(const Draft& draft, Random& random, size_t maxSize) {
    std::string file = Write(draft, random, Chance(random, 2));
    if (file.size() > maxSize) file.resize(maxSize);
    if (Chance(random, 1) && !file.empty())
        file.resize(static_cast<size_t>(Pick(random, static_cast<int>(file.size()))));
    return file;
}

}  // namespace

std::string Generate(Random& random, size_t maxSize) { return Fitted(NewDraft(random), random, maxSize); }

std::string Mutate(const uint8_t* data, size_t size, size_t maxSize, Random& random) {
    Draft draft;
    if (Chance(random, 8) || !Parse(data, size, draft)) return Generate(random, maxSize);
    for (int steps = 1 + Pick(random, 3); steps > 0; --steps) Step(draft, random, maxSize);
    return Fitted(draft, random, maxSize);
}

std::string Cross(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize, size_t maxSize, Random& random) {
    Draft first, second;
    if (!Parse(a, aSize, first) || !Parse(b, bSize, second)) return Generate(random, maxSize);
    Draft mixed;
    mixed.version = Chance(random, 50) ? first.version : second.version;
    // Models of one and the graph of the other, or any chunks of both.
    const bool byKind = Chance(random, 60);
    for (const Draft* from : {&first, &second})
        for (const RawChunk& chunk : from->chunks) {
            const bool node = IsNode(chunk);
            if (byKind ? (node == (from == &second)) : Chance(random, 50)) mixed.chunks.push_back(chunk);
        }
    return Fitted(mixed, random, maxSize);
}

}  // namespace vox_generator
