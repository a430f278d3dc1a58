// vox_bytes.h -- .vox files built chunk by chunk for tests and the fuzzer's
// seeds, and the hostile files that once got past the reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vox_bytes {

using Voxel = std::array<int, 4>;  // x, y, z, index

// A little-endian 32-bit word as four bytes.
inline std::string Word(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string Chunk(const char* id, const std::string& content, const std::string& children = "") {
    std::string chunk(id, 4);
    chunk += Word(static_cast<uint32_t>(content.size())) + Word(static_cast<uint32_t>(children.size()));
    return chunk + content + children;
}

inline std::string Text(const std::string& s) { return Word(static_cast<uint32_t>(s.size())) + s; }

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline std::string Dict(const Pairs& pairs) {
    std::string dict = Word(static_cast<uint32_t>(pairs.size()));
    for (const auto& [key, value] : pairs) dict += Text(key) + Text(value);
    return dict;
}

// SIZE and XYZI of one model.
inline std::string Model(int sx, int sy, int sz, const std::vector<Voxel>& voxels) {
    std::string xyzi = Word(static_cast<uint32_t>(voxels.size()));
    for (const Voxel& v : voxels)
        for (int b : v) xyzi += static_cast<char>(b);
    return Chunk("SIZE", Word(sx) + Word(sy) + Word(sz)) + Chunk("XYZI", xyzi);
}

inline std::string Transform(int id, int child, const std::string& translation) {
    return Chunk(
        "nTRN", Word(id) + Dict({}) + Word(child) + Word(0xFFFFFFFF) + Word(0) + Word(1) + Dict({{"_t", translation}}));
}

inline std::string Group(int id, const std::vector<int>& children) {
    std::string content = Word(id) + Dict({}) + Word(static_cast<uint32_t>(children.size()));
    for (int child : children) content += Word(child);
    return Chunk("nGRP", content);
}

inline std::string Shape(int id, int model) {
    return Chunk("nSHP", Word(id) + Dict({}) + Word(1) + Word(model) + Dict({}));
}

// A transform with a dictionary of frame attributes for each keyframe
// ({{"_f", "3"}, {"_t", "1 0 0"}}), in the order given.
inline std::string KeyedTransform(int id, int child, const std::vector<Pairs>& frames) {
    std::string content =
        Word(id) + Dict({}) + Word(child) + Word(0xFFFFFFFF) + Word(0) + Word(static_cast<uint32_t>(frames.size()));
    for (const Pairs& frame : frames) content += Dict(frame);
    return Chunk("nTRN", content);
}

// A shape with a model for each keyframe: the model and its attributes
// ({{"_f", "2"}}), in the order given.
inline std::string KeyedShape(int id, const std::vector<std::pair<int, Pairs>>& models) {
    std::string content = Word(id) + Dict({}) + Word(static_cast<uint32_t>(models.size()));
    for (const auto& [model, attributes] : models) content += Word(model) + Dict(attributes);
    return Chunk("nSHP", content);
}

inline std::string VoxFile(uint32_t version, const std::string& children) {
    return "VOX " + Word(version) + Chunk("MAIN", "", children);
}

// 345 bytes: one 2 x 2 x 2 model with one voxel, placed twice under a root
// translation of the lowest 64-bit number, whose negation does not exist.
inline std::string LowestTranslation() {
    return VoxFile(200, Model(2, 2, 2, {{0, 0, 0, 1}}) + Transform(0, 1, "-9223372036854775808 0 0") +
                            Group(1, {2, 4}) + Transform(2, 3, "1 0 0") + Shape(3, 0) + Transform(4, 5, "-5 0 0") +
                            Shape(5, 0));
}

// About 24 KB: one full 16 x 16 x 16 model placed 4,096 times through two
// nested groups of 64 translations each, all at one place: 2^24 voxels for an
// object of 16 x 16 x 16 cells.
inline std::string ManyPlacements() {
    std::vector<Voxel> full;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) full.push_back({x, y, z, 1 + (x + y + z) % 20});
    std::string graph = Transform(0, 1, "0 0 0");
    std::vector<int> outer, inner;
    for (int k = 0; k < 64; ++k) outer.push_back(10 + k), inner.push_back(100 + k);
    graph += Group(1, outer);
    for (int k = 0; k < 64; ++k) graph += Transform(10 + k, 2, "0 0 0");
    graph += Group(2, inner);
    for (int k = 0; k < 64; ++k) graph += Transform(100 + k, 3, "0 0 0");
    graph += Shape(3, 0);
    return VoxFile(200, Model(16, 16, 16, full) + graph);
}

}  // namespace vox_bytes
