// vox_format.h -- MagicaVoxel's .vox files: writing one model (version 150)
// or an animation of models (version 200), and reading versions 150 and 200, several models merged through the scene
// graph's translations, one frame of an animation at a time.
//
// A .vox file is RIFF-like: "VOX ", a version word, then a MAIN chunk whose
// children are SIZE and XYZI pairs (one a model), an optional RGBA palette,
// and in version 200 the scene graph (nTRN, nGRP, nSHP) and other chunks.
// Every count and size is a little-endian 32-bit word. Colour index i (1..255)
// is drawn with RGBA entry i - 1; index 0 is empty.
//
// An animation is told by keyframes: a transform node (nTRN) holds one
// dictionary of frame attributes a keyframe, and a shape node (nSHP) one
// model a keyframe, each with its frame number `_f` (none is frame 0).
// Frame K of the scene takes from each node its keyframe of the largest
// number not above K, so a keyframe holds until the next, and after the
// last for ever; a node whose keyframes all come after K takes its first.
// Of several keyframes of one number, a shape places all its models (a
// shape without _f places every model, as a still scene does) and a
// transform takes the first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/colour.h"

struct VoxVoxel {
    int x = 0, y = 0, z = 0;  // z points up
    uint8_t index = 0;        // 1..255
};

// One model, as EncodeVox writes it.
struct VoxModel {
    int sizeX = 0, sizeY = 0, sizeZ = 0;
    std::vector<VoxVoxel> voxels;  // each inside the size
    // palette[i]: the colour of index i (1..255); palette[0] is unused.
    std::array<Rgb8, 256> palette = {};
};

// The largest size a model may have along any axis.
constexpr int VOX_MAX_SIZE = 256;

// The largest frame number a keyframe may name.
constexpr int VOX_LAST_FRAME = 65535;

// MagicaVoxel's default palette, which a file without an RGBA chunk uses.
std::array<Rgb8, 256> VoxDefaultPalette();

// The bytes of a version 150 file holding the one model: SIZE, XYZI and RGBA
// (indices 1..255 from palette[1..255], alpha 255, the unused last entry 0).
// Sizes must be 1..256 and every voxel inside them.
std::vector<uint8_t> EncodeVox(const VoxModel& model);

// A version 200 file whose one shape shows frame k's model at keyframe k,
// written a frame at a time, laid out as MagicaVoxel writes an animation:
// the models' SIZE and XYZI in order; then the scene graph, a root transform
// over a group over the shape's transform, which stands each model on z = 0
// about the origin, and the shape, its models keyframes 0, 1, 2 ...; one
// layer; the RGBA palette. Memory is the file's bytes alone.
class VoxFramesWriter {
public:
    VoxFramesWriter();
    // The next frame's model, as EncodeVox takes one; at most
    // VOX_LAST_FRAME + 1 frames.
    void AddFrame(const VoxModel& model);
    int Frames() const { return frames_; }
    // The file, its palette (as VoxModel's) after the scene graph; at least
    // one frame added. The writer is spent.
    std::vector<uint8_t> Finish(const std::array<Rgb8, 256>& palette);

private:
    std::vector<uint8_t> bytes_;
    size_t main_ = 0;  // where MAIN's sizes go
    int frames_ = 0;
    int height_ = 0;  // of the first frame's model
};

// The scene graph as read, and the walk through it from its root; defined
// where it is read.
struct VoxGraph;

// A file's models as they lie in its bytes, its keyframes, and where its
// scene graph puts the models in one frame. The voxels are not copied: each
// model points into the file's bytes, which must outlive the scene.
struct VoxScene {
    struct Model {
        int sizeX = 0, sizeY = 0, sizeZ = 0;  // 1..256 each
        const uint8_t* voxels = nullptr;      // count x 4 bytes: x, y, z, index
        uint32_t count = 0;                   // every voxel inside the size
    };
    // A model placed with its corner (voxel 0, 0, 0) at x, y, z of the
    // merged box.
    struct Placement {
        uint32_t model = 0;
        int x = 0, y = 0, z = 0;
        // The same model at the same place comes again later, and every
        // voxel of this one is written over by that one.
        bool repeatedLater = false;
    };
    std::vector<Model> models;
    // Every frame number a keyframe of the scene's nodes names, ascending, 0
    // first: the frames from one of them up to the next look the same. The
    // file's frames are 0..keyframes.back(); a file without keyframes has
    // the one frame 0.
    std::vector<int> keyframes = {0};
    // The frame placed (-1 before PlaceVoxFrame), its models and their box.
    int frame = -1;
    std::vector<Placement> placements;  // in the scene graph's order
    // The box of every placed model, whole: 1..VOX_MERGED_MAX_SIZE each.
    int sizeX = 0, sizeY = 0, sizeZ = 0;
    // palette[i]: the colour of index i (1..255); palette[0] is unused.
    std::array<Rgb8, 256> palette = {};
    // What PlaceVoxFrame walks; shared by copies of the scene.
    std::shared_ptr<const VoxGraph> graph;
};

// The largest merged box along any axis, and the most voxels the
// placements may hold together (each placement counts its model's voxels).
constexpr int VOX_MERGED_MAX_SIZE = 4 * VOX_MAX_SIZE;
constexpr uint64_t VOX_PLACED_VOXEL_LIMIT = uint64_t{1} << 24;

// Reads a whole file: its models, palette, scene graph and keyframes, and
// places no frame yet. Every size, count, offset, translation and frame
// number is checked before it is used, every sum of them for overflow;
// unknown chunks are skipped. A graph that would place more models than a
// scene holds or none at all, in any of its frames, is refused here. False
// with a one-line reason for a damaged or unsupported file (then scene is
// unspecified). Nothing the file says makes this allocate more than a small
// part of its size and a few megabytes.
bool ReadVoxScene(const uint8_t* data, size_t size, VoxScene& scene, std::string& message);

// Places frame `frame` (0 or more; past the last frame the last keyframes
// hold) of a scene ReadVoxScene read: its placements and their box. Through
// the scene graph, a voxel v of a model of size s under translation t lies at
// t + v - s div 2 (translations add up along the graph); without a graph,
// each model lies at the origin. The merged box's origin is the lowest corner
// of all placed models. False with a one-line reason when the frame cannot be
// merged (rotated, too far apart, too many voxels); then the placements are
// unspecified.
bool PlaceVoxFrame(VoxScene& scene, int frame, std::string& message);

// How many placed voxels of the frame placed take each index (index 0,
// empty, is never counted).
std::array<uint64_t, 256> VoxIndexCounts(const VoxScene& scene);

// The same over the whole animation: each keyframe's scene counted once, as
// if each were placed; here counts[0] holds the voxels of index 0, so that
// the sum of all is every voxel the keyframes place. Works on any scene
// ReadVoxScene read, whether or not its frames can be merged.
std::array<uint64_t, 256> VoxAnimationIndexCounts(const VoxScene& scene);

// Calls put(x, y, z, index) for every voxel of every placement, in order, at
// its place in the merged box (0 <= x < scene.sizeX, and so on), so that a
// later voxel at the same place wins when put overwrites. Voxels of index 0
// are left out, and so are placements repeated later, whose every voxel the
// repetition writes again.
template <typename Put>
void ForEachPlacedVoxel(const VoxScene& scene, Put&& put) {
    for (const VoxScene::Placement& p : scene.placements) {
        if (p.repeatedLater) continue;
        const VoxScene::Model& model = scene.models[p.model];
        for (uint32_t i = 0; i < model.count; ++i) {
            const uint8_t* v = model.voxels + 4 * static_cast<size_t>(i);
            if (v[3] != 0) put(p.x + v[0], p.y + v[1], p.z + v[2], v[3]);
        }
    }
}
