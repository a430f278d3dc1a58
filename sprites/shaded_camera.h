// shaded_camera.h -- the camera of the shaded sprites: the 2:1 orthographic
// view in exact fixed point, the frame that holds an object at every angle,
// and what a face direction shows (shade, normal, depth).
//
// The world: the voxel of column i, row j (the floor view's) and height h
// (0 the ground) is the cube [i, i+1] x [j, j+1] x [h, h+1]. The object turns
// about the vertical line through (baseX / 2, baseY / 2). The camera looks
// from the azimuth of the preview's angle A: the horizontal direction towards
// the viewer is (sin A, cos A) in (i, j) and the screen's right is
// (cos A, -sin A), so the same sides face the viewer as in the preview and
// the object turns the same way. The elevation is 30 degrees: a horizontal
// step towards the viewer shows half as long on the screen as across it, and
// a voxel at angle 45 has a top of exactly 2N x N pixels (N = voxel size).
//
// All positions on the screen are whole numbers of SUBPIXELS per pixel, from
// coefficients rounded once, so every decision (which face a pixel centre
// falls in, ties included) is exact integer arithmetic: the renderer and any
// check of it get the same answer.
#pragma once

#include <cstdint>

constexpr int MIN_VOXEL_SIZE = 1;
constexpr int MAX_VOXEL_SIZE = 16;
constexpr int64_t SUBPIXELS = 65536;  // fixed-point steps of one pixel
constexpr int HEIGHT_COUNT = 28;      // heights 0..27

// The directions a face can look, as outward normals of its cube: the top and
// the four sides (+i is the floor view's right, +j its bottom). The bottom is
// never seen from above.
enum class FaceDirection : uint8_t { Top, PlusI, MinusI, PlusJ, MinusJ };
constexpr int FACE_DIRECTIONS = 5;

// The projection at one angle and voxel size. Positions are given in half
// voxels from the turning axis's ground point: u = 2i - baseX, v = 2j -
// baseY, w = 2h, so corners of cubes are whole numbers for odd bases too.
// A world point (u, v, w) lies on the screen at
//     x = xu * u + xv * v,   y = yu * u + yv * v + yw * w
// subpixels right of and below the pivot, the axis's ground point:
//     xu = round(SUBPIXELS * S * cos A / 2),  xv = -round(SUBPIXELS * S * sin A / 2),
//     yu = round(SUBPIXELS * S * sin A / 4),  yv = round(SUBPIXELS * S * cos A / 4),
//     yw = -round(SUBPIXELS * S * cos 30 / 2), S = sqrt(2) * N pixels a voxel.
struct ShadedCamera {
    double angle = 0;  // degrees, 0 <= angle < 360
    int voxel = 2;     // N
    int64_t xu = 0, xv = 0, yu = 0, yv = 0, yw = 0;
    double sinA = 0, cosA = 1;  // exact 0 and +-1 at multiples of 90
};

// angle in degrees, 0 <= angle < 360, voxel MIN_VOXEL_SIZE..MAX_VOXEL_SIZE
// (both asserted).
ShadedCamera MakeShadedCamera(double angle, int voxel);

// Whether faces of the direction face the viewer at this camera with a
// surface on the screen (side faces seen edge-on, at multiples of 90, do not).
bool FaceSeen(const ShadedCamera& camera, FaceDirection direction);

// The frame of an object's base at one voxel size: large enough for the
// upright cylinder around the axis through the whole base (radius half the
// base's diagonal) and all 28 heights, at every angle. The pivot (pivotX,
// pivotY) is the top left corner of that pixel: the axis's ground point, the
// same in every frame.
struct FrameGeometry {
    int width = 0;
    int height = 0;
    int pivotX = 0;
    int pivotY = 0;
};
// baseX, baseY 1..32 (asserted).
FrameGeometry ShadedFrameGeometry(int baseX, int baseY, int voxel);

// The shade factor of a face direction: the top 1 (the palette colour
// exactly); a side 0.5 - 0.15 r + 0.3 t, where r and t are its outward
// normal's parts along the screen's right and towards the viewer (t >= 0 for
// a seen side): a light from the upper left in front, fixed to the camera.
// At angle 45 the left side shows 0.818 and the right 0.606; at 0 the front
// 0.8.
double ShadeFactor(const ShadedCamera& camera, FaceDirection direction);

// A channel of a face's colour: round(channel * factor).
inline uint8_t ShadeChannel(uint8_t channel, double factor) { return static_cast<uint8_t>(channel * factor + 0.5); }

// The face's normal in camera space (+x right, +y up, +z towards the viewer)
// encoded as round((n + 1) / 2 * 255) for red, green and blue.
struct NormalRgb {
    uint8_t red, green, blue;
};
NormalRgb FaceNormalRgb(const ShadedCamera& camera, FaceDirection direction);

// The depth of the view: DEPTH_STEPS_PER_VOXEL steps a voxel of distance
// along the line of sight, 0 at the nearest point of the frame's cylinder
// (its top rim towards the viewer), growing away from the viewer. A world
// point (u, v, w) in half voxels lies at
//     (d0 + du * u + dv * v + dw * w) / DEPTH_FRACTION
// steps, with du = round(F * cos 30 * sin A / -2), dv = round(F * cos 30 *
// cos A / -2), dw = -F / 4 and d0 = round(F * (cos 30 * R + 14)), where F =
// DEPTH_FRACTION * DEPTH_STEPS_PER_VOXEL and R is half the base's diagonal.
// A frame's deepest point lies below 55 voxels, so every depth fits 16 bits.
constexpr int DEPTH_STEPS_PER_VOXEL = 1024;
constexpr int64_t DEPTH_FRACTION = 65536;
constexpr uint16_t DEPTH_NOTHING = 65535;  // where no face is
struct DepthPlane {
    int64_t d0 = 0, du = 0, dv = 0, dw = 0;
};
DepthPlane MakeDepthPlane(const ShadedCamera& camera, int baseX, int baseY);

// The depth the pivot (the turning axis's ground point) has in every frame of
// an object of this base (each 1..32, clamped): the depth plane's value there,
// d0 / DEPTH_FRACTION, to the nearest step, halves up, as a pixel's depth is
// rounded. A game composes sprites by it: a pixel of depth d of a sprite whose
// pivot lies at depth D in its scene lies at D + d - PivotDepth.
uint16_t PivotDepth(int baseX, int baseY);
