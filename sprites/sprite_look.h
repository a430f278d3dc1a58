// sprite_look.h -- what a sprite is, and what a set of them is asked to show.
//
// A sprite is one frame of an object seen from one direction, as a game
// draws it: in the shaded style (exact cubes from the shaded camera, with
// normal and depth maps when asked) or the classic one (the pixels of the
// editor's turning preview). The pipeline takes views and a look and gives
// frames (sprites/sprite_frames.h), lays them out on a sheet
// (sprites/sheet_layout.h) and encodes the sheet's images
// (sprites/sheet_images.h); sprites/sprite_sheet.h runs the steps in order.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "common/colour.h"
#include "model/object_model.h"

enum class SpriteStyle { Shaded, Classic };

// The outline's colour when none is given.
constexpr Rgb8 DEFAULT_OUTLINE = {0x1a, 0x1a, 0x1a};
// The shadow's alpha when none is given.
constexpr uint8_t DEFAULT_SHADOW_ALPHA = 112;

// How every frame of a set is drawn.
struct SpriteLook {
    SpriteStyle style = SpriteStyle::Shaded;
    // Shaded only: the voxel size N (a top is 2N x N pixels at 45 degrees),
    // a one-pixel outline around the object, and the maps drawn beside the
    // colours.
    int voxel = 2;
    bool outline = false;
    Rgb8 outlineColour = DEFAULT_OUTLINE;
    // The outline in the colours it borders instead of outlineColour, and
    // the inner lines, in lineColour or with linesAuto in the colours they
    // lie on (sprites/contour_lines.h).
    bool outlineAuto = false;
    bool lines = false;
    bool linesAuto = true;
    Rgb8 lineColour = {};
    // The object's shadow on the ground below it, a layer of its own in
    // black of alpha shadowAlpha (sprites/ground_shadow.h).
    bool shadow = false;
    uint8_t shadowAlpha = DEFAULT_SHADOW_ALPHA;
    // Each pixel's source kept beside its colour (sprites/pixel_sources.h),
    // for one palette over a whole sheet.
    bool sources = false;
    bool normals = false;
    bool depths = false;
    // The normal map's green: +y up (OpenGL's convention: Godot 4, Unity,
    // Phaser), or with normalsDown +y down (DirectX's: Godot 3's 2D lights,
    // Unreal), the green channel turned over (255 - g).
    bool normalsDown = false;
    // The depth map as 16-bit grey, or with depthsRg8 as 8-bit RGB, the high
    // byte in red and the low byte in green.
    bool depthsRg8 = false;

    bool Shaded() const { return style == SpriteStyle::Shaded; }
    // Whether the shaded frames are drawn with depths: for the depth map,
    // and for the auto outline and the lines, which are found from them.
    bool DrawsDepths() const { return depths || (outline && outlineAuto) || lines; }
};

// One frame to draw: an object, its 256 palette entries as the editor shows
// them, and the direction it is seen from, in degrees (0 <= angle < 360):
// exactly in the shaded style, at the nearest whole degree in the classic
// one (ClassicAngle). The object and palette must outlive the frames made of
// them.
struct SpriteView {
    const ObjectModel* object = nullptr;
    const std::array<Rgb8, 256>* palette = nullptr;
    double angle = 0;
};

// The whole degree the classic style draws an angle at: the nearest, halves
// up, 0..359.
inline int ClassicAngle(double angle) { return static_cast<int>(std::floor(angle + 0.5)) % 360; }
