// reference_frame.h -- the documented pixels of a whole shaded frame,
// computed apart from the pipeline for the tests: each pixel's face from the
// ray walk, then the inner lines, the outline (of a colour of its own or of
// the colours it borders) and the shadow on the ground, by their definitions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "model/object_model.h"
#include "sprites/sprite_look.h"

struct ReferencePixels {
    int width = 0, height = 0;
    std::vector<std::array<uint8_t, 4>> colours;  // RGBA, 0, 0, 0, 0 where nothing is
    std::vector<std::array<uint8_t, 4>> normals;  // RGBA, as the colours
    std::vector<uint16_t> depths;                 // 65535 where nothing is
    // The colour number of the cell a pixel shows or takes its colour from,
    // 256 for the outline's own colour, 257 for the lines', 0 for nothing.
    std::vector<uint16_t> sources;
    std::vector<uint8_t> shadow;  // the shadow's alpha, 0 where none lies
};

// The frame of width x height pixels whose pivot is the top left corner of
// pixel (pivotX, pivotY), of the object in the palette at the angle, as the
// look asks (its voxel size, outline, lines and shadow).
ReferencePixels ReferenceShadedFrame(const ObjectModel& object, const std::array<Rgb8, 256>& palette, double angle,
                                     const SpriteLook& look, int width, int height, int pivotX, int pivotY);

// Whether the line of sight through the centre of pixel (x, y) of such a
// frame (any x and y, outside it too) meets the ground in a cell of the
// editable base whose column holds a filled cell.
bool ReferenceShadowAt(const ObjectModel& object, double angle, int voxel, int x, int y, int pivotX, int pivotY);
