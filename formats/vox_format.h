// vox_format.h -- MagicaVoxel's .vox files: writing one model (version 150),
// and reading versions 150 and 200, several models merged through the scene
// graph's translations.
//
// A .vox file is RIFF-like: "VOX ", a version word, then a MAIN chunk whose
// children are SIZE and XYZI pairs (one a model), an optional RGBA palette,
// and in version 200 the scene graph (nTRN, nGRP, nSHP) and other chunks.
// Every count and size is a little-endian 32-bit word. Colour index i (1..255)
// is drawn with RGBA entry i - 1; index 0 is empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/colour.h"

struct VoxVoxel {
    int x = 0, y = 0, z = 0;  // z points up
    uint8_t index = 0;        // 1..255
};

// One model, or all the models of a file merged into one.
struct VoxModel {
    int sizeX = 0, sizeY = 0, sizeZ = 0;
    std::vector<VoxVoxel> voxels;  // each inside the size
    // palette[i]: the colour of index i (1..255); palette[0] is unused.
    std::array<Rgb8, 256> palette = {};
};

// The largest size a model may have along any axis.
constexpr int VOX_MAX_SIZE = 256;

// MagicaVoxel's default palette, which a file without an RGBA chunk uses.
std::array<Rgb8, 256> VoxDefaultPalette();

// The bytes of a version 150 file holding the one model: SIZE, XYZI and RGBA
// (indices 1..255 from palette[1..255], alpha 255, the unused last entry 0).
// Sizes must be 1..256 and every voxel inside them.
std::vector<uint8_t> EncodeVox(const VoxModel& model);

// Reads a whole file. Every size, count and offset is checked before it is
// used; unknown chunks are skipped. Several models are merged: through the
// scene graph, a voxel v of a model of size s under translation t lies at
// t + v - s div 2 (translations add up along the graph); without a graph,
// each model lies at the origin. The merged model's size is the box of all
// models, its origin their lowest corner. False with a one-line reason for a
// damaged or unsupported file (then model is unspecified).
bool DecodeVox(const uint8_t* data, size_t size, VoxModel& model, std::string& message);
