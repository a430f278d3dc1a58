// pixel_sources.h -- what each pixel of a shaded frame shows, beside its
// colour: the object's colour number its face has (or the outline's or the
// lines' own colour), so that one palette over a whole sheet can keep the
// shades of each colour together (sprites/sheet_images.h: DrawIndexedSheet).
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/shaded_camera.h"
#include "sprites/shaded_renderer.h"

// A pixel's source: nothing, a colour number 1..255 (the low byte of the
// cell whose face it shows, or whose colour the auto outline or an auto line
// darkens there), the outline's own colour or the lines' own colour.
constexpr uint16_t SOURCE_NOTHING = 0;
constexpr uint16_t SOURCE_OUTLINE = 256;
constexpr uint16_t SOURCE_LINES = 257;

// The colour number of the face each pixel of the frame shows (the faces
// exactly as DrawShadedFrame draws them), SOURCE_NOTHING where none is; row
// by row over the geometry's pixels.
std::vector<uint16_t> DrawPixelSources(const ShadedScene& scene, const ShadedCamera& camera,
                                       const FrameGeometry& geometry);
