// shaded_camera.cpp -- the fixed-point camera, the frame of a base, and the
// shade, normal and depth of each face direction.
#include "sprites/shaded_camera.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace {

constexpr double COS30 = 0.86602540378443864676;  // sqrt(3) / 2
constexpr double SIN30 = 0.5;
// Room for the rounding of the coefficients (far below a pixel) when the
// frame's edge falls on a pixel centre.
constexpr double FRAME_SLACK = 1e-3;

// The sine and cosine of an angle in degrees, 0 <= angle < 360, with the
// quadrant taken out first (exactly: angle - 90 q is a difference of doubles
// within a factor of two), so that the multiples of 90 give exactly 0 and
// +-1 and the four quadrants give the same magnitudes.
void DegreeSinCos(double angle, double& s, double& c) {
    const int quadrant = std::clamp(static_cast<int>(angle / 90), 0, 3);
    const double rest = angle - 90.0 * quadrant;
    const double r = rest * std::numbers::pi / 180.0;
    const double s0 = rest == 0 ? 0.0 : std::sin(r);
    const double c0 = rest == 0 ? 1.0 : std::cos(r);
    switch (quadrant) {
        case 0:
            s = s0, c = c0;
            break;
        case 1:
            s = c0, c = -s0;
            break;
        case 2:
            s = -s0, c = -c0;
            break;
        default:
            s = -c0, c = s0;
            break;
    }
}

int64_t Round(double value) { return static_cast<int64_t>(std::llround(value)); }

// The outward normal of a side as (i, j).
void SideNormal(FaceDirection direction, double& ni, double& nj) {
    ni = direction == FaceDirection::PlusI ? 1 : direction == FaceDirection::MinusI ? -1 : 0;
    nj = direction == FaceDirection::PlusJ ? 1 : direction == FaceDirection::MinusJ ? -1 : 0;
}

// The side's normal along the screen's right and towards the viewer.
void SideParts(const ShadedCamera& camera, FaceDirection direction, double& right, double& toward) {
    double ni = 0, nj = 0;
    SideNormal(direction, ni, nj);
    right = ni * camera.cosA - nj * camera.sinA;
    toward = ni * camera.sinA + nj * camera.cosA;
}

uint8_t EncodeNormal(double n) { return static_cast<uint8_t>(std::lround((n + 1) / 2 * 255)); }

}  // namespace

ShadedCamera MakeShadedCamera(double angle, int voxel) {
    assert(angle >= 0 && angle < 360 && voxel >= MIN_VOXEL_SIZE && voxel <= MAX_VOXEL_SIZE);
    ShadedCamera camera;
    camera.angle = angle;
    camera.voxel = voxel;
    DegreeSinCos(angle, camera.sinA, camera.cosA);
    const double s = std::numbers::sqrt2 * voxel * SUBPIXELS;  // subpixels a voxel
    camera.xu = Round(s * camera.cosA / 2);
    camera.xv = -Round(s * camera.sinA / 2);
    camera.yu = Round(s * camera.sinA / 4);
    camera.yv = Round(s * camera.cosA / 4);
    camera.yw = -Round(s * COS30 / 2);
    return camera;
}

bool FaceSeen(const ShadedCamera& camera, FaceDirection direction) {
    // A side is seen when the viewer stands on its outer side: sin A > 0 for
    // +i, cos A > 0 for +j; xv and xu carry those signs, and are 0 exactly
    // when the side is seen edge-on.
    switch (direction) {
        case FaceDirection::Top:
            return true;
        case FaceDirection::PlusI:
            return camera.xv < 0;
        case FaceDirection::MinusI:
            return camera.xv > 0;
        case FaceDirection::PlusJ:
            return camera.xu > 0;
        case FaceDirection::MinusJ:
            return camera.xu < 0;
    }
    return false;
}

FrameGeometry ShadedFrameGeometry(int baseX, int baseY, int voxel) {
    assert(baseX >= 1 && baseX <= 32 && baseY >= 1 && baseY <= 32);
    const double s = std::numbers::sqrt2 * voxel;  // pixels a voxel
    const double radius = std::sqrt(double(baseX) * baseX + double(baseY) * baseY) / 2 * s;
    // A pixel may be covered when its centre lies in the cylinder's outline:
    // across, +-radius; down, radius / 2 below the pivot and the 28 heights
    // plus radius / 2 above it.
    const auto reach = [](double extent) { return static_cast<int>(std::floor(extent + 0.5 + FRAME_SLACK)); };
    const int half = reach(radius);
    const int above = reach(HEIGHT_COUNT * s * COS30 + radius * SIN30);
    const int below = reach(radius * SIN30);
    return FrameGeometry{2 * half, above + below, half, above};
}

double ShadeFactor(const ShadedCamera& camera, FaceDirection direction) {
    if (direction == FaceDirection::Top) return 1.0;
    double right = 0, toward = 0;
    SideParts(camera, direction, right, toward);
    return 0.5 - 0.15 * right + 0.3 * toward;
}

NormalRgb FaceNormalRgb(const ShadedCamera& camera, FaceDirection direction) {
    // Camera space: the screen's right; up, which is world up tilted back by
    // the elevation; towards the viewer.
    double x = 0, y = COS30, z = SIN30;
    if (direction != FaceDirection::Top) {
        double right = 0, toward = 0;
        SideParts(camera, direction, right, toward);
        x = right;
        y = -SIN30 * toward;
        z = COS30 * toward;
    }
    return NormalRgb{EncodeNormal(x), EncodeNormal(y), EncodeNormal(z)};
}

DepthPlane MakeDepthPlane(const ShadedCamera& camera, int baseX, int baseY) {
    const double f = double(DEPTH_FRACTION) * DEPTH_STEPS_PER_VOXEL;
    const double radius = std::sqrt(double(baseX) * baseX + double(baseY) * baseY) / 2;
    DepthPlane plane;
    plane.du = Round(f * COS30 * camera.sinA / -2);
    plane.dv = Round(f * COS30 * camera.cosA / -2);
    plane.dw = -static_cast<int64_t>(f) / 4;
    plane.d0 = Round(f * (COS30 * radius + SIN30 * HEIGHT_COUNT));
    return plane;
}

uint16_t PivotDepth(int baseX, int baseY) {
    const DepthPlane plane =
        MakeDepthPlane(MakeShadedCamera(0, MIN_VOXEL_SIZE), std::clamp(baseX, 1, 32), std::clamp(baseY, 1, 32));
    // floor((2 d0 + F) / 2F) for d0 >= 0: the nearest step, halves up.
    const int64_t steps = (2 * plane.d0 + DEPTH_FRACTION) / (2 * DEPTH_FRACTION);
    return static_cast<uint16_t>(std::clamp<int64_t>(steps, 0, DEPTH_NOTHING - 1));
}
