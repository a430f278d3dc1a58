// reference_look.cpp -- the documented shade and normal of a face.
#include "tests/sprites/reference_look.h"

#include <cmath>

// Derives a face's shade and normal from the view angle in long double. ReferenceLook does the
// shared work on top of ReferenceSinCos; ReferenceShade uses its factor and ReferenceNormal its
// normal, each rounding to opaque RGBA.
void ReferenceSinCos(double angle, long double& s, long double& c) {
    static const int exact[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    if (std::fmod(angle, 90.0) == 0) {
        // Indexes the table, hence the bound below 360: 270 gives row 3, sine -1 and cosine 0.
        const int quadrant = static_cast<int>(angle / 90);
        s = exact[quadrant][0], c = exact[quadrant][1];
        return;
    }
    const long double r = angle * 3.14159265358979323846264338327950288L / 180;
    s = std::sin(r), c = std::cos(r);
}

void ReferenceLook(double angle, FaceDirection face, long double& factor, std::array<long double, 3>& normal) {
    if (face == FaceDirection::Top) {
        factor = 1;
        normal = {0, std::sqrt(3.0L) / 2, 0.5L};
        return;
    }
    long double s, c;
    ReferenceSinCos(angle, s, c);
    const int ni = face == FaceDirection::PlusI ? 1 : face == FaceDirection::MinusI ? -1 : 0;
    const int nj = face == FaceDirection::PlusJ ? 1 : face == FaceDirection::MinusJ ? -1 : 0;
    // At angle 0, PlusI has right 1 and toward 0, so factor 0.35; PlusJ has right 0 and toward 1,
    // so factor 0.8.
    const long double right = ni * c - nj * s, toward = ni * s + nj * c;
    factor = 0.5L - 0.15L * right + 0.3L * toward;
    normal = {right, -0.5L * toward, std::sqrt(3.0L) / 2 * toward};
}

std::array<uint8_t, 4> ReferenceShade(Rgb8 colour, double angle, FaceDirection face) {
    long double factor;
    std::array<long double, 3> normal;
    ReferenceLook(angle, face, factor, normal);
    // A side's factor stays between about 0.16 and 0.84, so the product fits a byte.
    const auto shade = [factor](uint8_t channel) { return uint8_t(std::lround(double(channel * factor))); };
    return {shade(colour.red), shade(colour.green), shade(colour.blue), 255};
}

std::array<uint8_t, 4> ReferenceNormal(double angle, FaceDirection face) {
    long double factor;
    std::array<long double, 3> n;
    ReferenceLook(angle, face, factor, n);
    const auto encode = [](long double v) { return uint8_t(std::lround(double((v + 1) / 2 * 255))); };
    return {encode(n[0]), encode(n[1]), encode(n[2]), 255};
}
