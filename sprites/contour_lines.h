// contour_lines.h -- the lines a frame's depths give it: the inner lines
// where one part of the object stands in front of another, as pixel artists
// draw them, and an outline in the colours of what it borders.
#pragma once

#include <cstdint>

#include "common/colour.h"
#include "sprites/sprite_look.h"
#include "sprites/sprite_maps.h"

// How much further a covered pixel must lie than a covered neighbour to
// take a line: more than one voxel along the line of sight.
constexpr int LINE_DEPTH_STEP = DEPTH_STEPS_PER_VOXEL;
// The auto colours, in hundredths of the colour they darken.
constexpr int AUTO_OUTLINE_PERCENT = 45;
constexpr int AUTO_LINE_PERCENT = 60;

// A channel times percent / 100, to the nearest whole number, halves up.
inline uint8_t DarkenChannel(uint8_t channel, int percent) {
    return static_cast<uint8_t>((channel * percent + 50) / 100);
}

// Adds the look's outline and lines to a frame as the faces drew it, both
// found from the faces alone:
// - the lines (look.lines): every covered pixel whose depth is more than
//   LINE_DEPTH_STEP larger than that of a covered pixel beside it (left,
//   right, above or below), the far side of an edge where one part stands
//   in front of another, takes look.lineColour, or with look.linesAuto its
//   own colour darkened by AUTO_LINE_PERCENT; its normal and depth stay;
// - the outline (look.outline): every pixel no face covers that touches a
//   covered one on one of its four sides takes look.outlineColour (AddOutline),
//   or with look.outlineAuto the colour of the nearest covered pixel it
//   touches (the least depth; of equal ones the first of left, right, above
//   and below) darkened by AUTO_OUTLINE_PERCENT, opaque, with the normal
//   towards the viewer (128, 128, 255) and that pixel's depth.
// The lines and the auto outline need the frame's depths (SpriteLook::
// DrawsDepths). Sources, when the layers hold them, follow: a line or
// outline pixel of its own colour gets SOURCE_LINES or SOURCE_OUTLINE, an
// auto outline pixel the source of the pixel it took its colour from.
void AddContours(ShadedLayers& layers, const SpriteLook& look);
