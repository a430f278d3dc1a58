// gltf_export.h -- a mesh of coloured rectangles as a binary glTF 2.0 file
// (.glb), written through tinygltf.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/colour.h"
#include "formats/voxel_mesher.h"

struct GlbMesh {
    std::vector<SurfaceQuad> quads;
    // Added to every corner, in the quads' grid units (one unit a cube).
    double offset[3] = {0, 0, 0};
    // palette[c]: the colour of colour index c, in sRGB.
    std::array<Rgb8, 256> palette = {};
    std::string generator;  // the asset's generator
};

// The .glb bytes: one mesh, two triangles a rectangle, four vertices a
// rectangle with its normal and its colour as COLOR_0 (linear, as glTF
// wants), and a plain matte material. Grid axis 0 is glTF's x, axis 1 its y
// (up) and axis 2 its z. False with a message when tinygltf fails.
bool EncodeGlb(const GlbMesh& mesh, std::vector<uint8_t>& bytes, std::string& message);

// The linear value of an 8-bit sRGB channel, as COLOR_0 holds it: the sRGB
// curve (c / 12.92 up to 0.04045, else ((c + 0.055) / 1.055) ^ 2.4, c the
// channel / 255) computed in double and rounded to float once, looked up in
// a table of the 256 made on the first call. Safe from several threads.
float LinearOfSrgb(uint8_t channel);
