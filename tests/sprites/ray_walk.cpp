// ray_walk.cpp -- a line of sight walked through the voxel grid layer by layer
// in exact fractions with a symbolic nudge.
//
// The nudged point is (x + e, y + e^2) for an infinitely small e, so every
// quantity is a + b e + c e^2 with whole a, b, c, compared term by term. The
// line of sight descends through the 28 layers; within a layer it runs
// across the cells of its floor, and the walk takes the crossings of cell
// borders in the order they come. The first filled cell it enters is the
// hit, through the top when it enters from the layer above, else through the
// side it crossed. The ground point is where the nudged line reaches w = 0.
#include "tests/sprites/ray_walk.h"

#include <algorithm>
#include <stdexcept>

namespace {

__extension__ typedef __int128 Wide;

struct Nudged {
    Wide a = 0, b = 0, c = 0;
};
Nudged operator+(Nudged p, Nudged q) { return {p.a + q.a, p.b + q.b, p.c + q.c}; }
Nudged operator-(Nudged p, Nudged q) { return {p.a - q.a, p.b - q.b, p.c - q.c}; }
Nudged operator*(Wide k, Nudged p) { return {k * p.a, k * p.b, k * p.c}; }
Nudged Whole(Wide a) { return {a, 0, 0}; }
int Sign(Nudged p) {
    if (p.a != 0) return p.a > 0 ? 1 : -1;
    if (p.b != 0) return p.b > 0 ? 1 : -1;
    if (p.c != 0) return p.c > 0 ? 1 : -1;
    return 0;
}
int Sign(Wide a) { return a > 0 ? 1 : a < 0 ? -1 : 0; }

Wide FloorDivide(Wide a, Wide d) {  // d > 0
    Wide q = a / d;
    if (a % d != 0 && a < 0) --q;
    return q;
}
// floor(p / d) for d > 0: a whole quotient counts down when the nudge is negative.
Wide FloorDivide(Nudged p, Wide d) {
    Wide q = FloorDivide(p.a, d);
    if (p.a == q * d && Sign(Nudged{0, p.b, p.c}) < 0) --q;
    return q;
}

// A crossing distance n / r into the layer (r != 0), with a positive divisor.
struct Fraction {
    Nudged n;
    Wide d;
};
Fraction Make(Nudged n, Wide r) { return r > 0 ? Fraction{n, r} : Fraction{Whole(0) - n, -r}; }
int Compare(const Fraction& p, const Fraction& q) { return Sign(q.d * p.n - p.d * q.n); }

uint16_t RoundedDepth(const DepthPlane& plane, Wide q, Wide u, Wide v, Wide w) {
    if (q < 0) q = -q, u = -u, v = -v, w = -w;
    const Wide n = plane.d0 * q + plane.du * u + plane.dv * v + plane.dw * w;
    const Wide d = q * DEPTH_FRACTION;
    const Wide steps = FloorDivide(2 * n + d, 2 * d);
    return static_cast<uint16_t>(std::clamp<Wide>(steps, 0, 65534));
}

}  // namespace

RayHit WalkRay(const ObjectModel& object, const ShadedCamera& k, int64_t x, int64_t y) {
    RayHit result;
    const int bx = object.baseX, by = object.baseY;
    if (bx < 1 || bx > MAX_BASE || by < 1 || by > MAX_BASE) return result;
    const Wide det = Wide(k.xu) * k.yv - Wide(k.xv) * k.yu;
    if (det <= 0) throw std::logic_error("the camera's projection is not invertible");
    const Nudged px{x, 1, 0}, py{y, 0, 1};
    // The floor position (u, v) = (U / det, V / det) where the line meets the
    // plane w; as w falls by one, U grows by ru and V by rv.
    const auto uAt = [&](Wide w) { return Wide(k.yv) * px - Wide(k.xv) * (py - Whole(Wide(k.yw) * w)); };
    const auto vAt = [&](Wide w) { return Wide(k.xu) * (py - Whole(Wide(k.yw) * w)) - Wide(k.yu) * px; };
    const Wide ru = -Wide(k.xv) * k.yw, rv = Wide(k.xu) * k.yw;
    const auto cellOf = [&](Nudged n, int base) { return FloorDivide(n + Whole(Wide(base) * det), 2 * det); };
    const DepthPlane plane = MakeDepthPlane(k, bx, by);

    for (int h = HEIGHT_COUNT - 1; h >= 0; --h) {
        const Wide w1 = 2 * h + 2;
        const Nudged u1 = uAt(w1), v1 = vAt(w1);
        Wide i = cellOf(u1, bx), j = cellOf(v1, by);
        const Wide i0 = cellOf(u1 + Whole(2 * ru), bx), j0 = cellOf(v1 + Whole(2 * rv), by);
        if (std::max(i, i0) < 0 || std::min(i, i0) >= bx || std::max(j, j0) < 0 || std::min(j, j0) >= by) continue;
        FaceDirection face = FaceDirection::Top;
        Wide crossedBorder = 0;
        Fraction crossed{};
        for (;;) {
            if (i >= 0 && i < bx && j >= 0 && j < by && (object.cells[int(i)][int(j)][GROUND_FLOOR - h] & 0xFF) != 0) {
                result.hit = true;
                result.i = int(i), result.j = int(j), result.height = h;
                result.face = face;
                const Wide n = crossed.n.a;
                if (face == FaceDirection::Top) {
                    result.depth = RoundedDepth(plane, det, u1.a, v1.a, w1 * det);
                } else if (face == FaceDirection::PlusI || face == FaceDirection::MinusI) {
                    const Wide r = crossed.d * (ru > 0 ? 1 : -1), m = n * (ru > 0 ? 1 : -1);
                    result.depth =
                        RoundedDepth(plane, det * r, crossedBorder * det * r, v1.a * r + rv * m, (w1 * r - m) * det);
                } else {
                    const Wide r = crossed.d * (rv > 0 ? 1 : -1), m = n * (rv > 0 ? 1 : -1);
                    result.depth =
                        RoundedDepth(plane, det * r, u1.a * r + ru * m, crossedBorder * det * r, (w1 * r - m) * det);
                }
                return result;
            }
            // The next border of each kind, and the layer's floor at 2.
            const Fraction end{Whole(2), 1};
            Fraction best = end;
            int which = 0;
            Wide uBorder = 0, vBorder = 0;
            if (ru != 0) {
                uBorder = (ru > 0 ? 2 * (i + 1) : 2 * i) - bx;
                const Fraction f = Make(Whole(uBorder * det) - u1, ru);
                const int order = Compare(f, best);
                if (order == 0) throw std::logic_error("the nudged line meets an edge");
                if (order < 0) best = f, which = 1;
            }
            if (rv != 0) {
                vBorder = (rv > 0 ? 2 * (j + 1) : 2 * j) - by;
                const Fraction f = Make(Whole(vBorder * det) - v1, rv);
                const int order = Compare(f, best);
                if (order == 0) throw std::logic_error("the nudged line meets an edge");
                if (order < 0) best = f, which = 2;
            }
            if (which == 0) break;
            crossed = best;
            if (which == 1) {
                i += Sign(ru);
                face = ru > 0 ? FaceDirection::MinusI : FaceDirection::PlusI;
                crossedBorder = uBorder;
            } else {
                j += Sign(rv);
                face = rv > 0 ? FaceDirection::MinusJ : FaceDirection::PlusJ;
                crossedBorder = vBorder;
            }
        }
    }
    return result;
}

GroundCell WalkRayToGround(const ObjectModel& object, const ShadedCamera& k, int64_t x, int64_t y) {
    const Wide det = Wide(k.xu) * k.yv - Wide(k.xv) * k.yu;
    if (det <= 0) throw std::logic_error("the camera's projection is not invertible");
    const Nudged px{x, 1, 0}, py{y, 0, 1};
    // On the ground, w = 0: (u, v) = (U / det, V / det) in half voxels.
    const Nudged u = Wide(k.yv) * px - Wide(k.xv) * py;
    const Nudged v = Wide(k.xu) * py - Wide(k.yu) * px;
    GroundCell cell;
    cell.i = int64_t(FloorDivide(u + Whole(Wide(object.baseX) * det), 2 * det));
    cell.j = int64_t(FloorDivide(v + Whole(Wide(object.baseY) * det), 2 * det));
    return cell;
}
