// reference_look.h -- the documented look of a face, computed apart from the
// renderer for the tests: its shade factor, its normal and the colours they
// give.
#pragma once

#include <array>
#include <cstdint>

#include "common/colour.h"
#include "sprites/shaded_camera.h"

// The sine and cosine of an angle in degrees (0 <= angle < 360), exact at
// multiples of 90.
void ReferenceSinCos(double angle, long double& s, long double& c);

// The top's factor 1 and normal (0, cos 30, sin 30); a side's factor
// 0.5 - 0.15 r + 0.3 t and normal (r, -t / 2, t cos 30), r and t its outward
// normal's parts along the screen's right and towards the viewer.
void ReferenceLook(double angle, FaceDirection face, long double& factor, std::array<long double, 3>& normal);

// colour * factor, each channel rounded; and the normal as round((n + 1) / 2 * 255), opaque.
std::array<uint8_t, 4> ReferenceShade(Rgb8 colour, double angle, FaceDirection face);
std::array<uint8_t, 4> ReferenceNormal(double angle, FaceDirection face);
