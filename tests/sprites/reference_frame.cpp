// reference_frame.cpp -- a frame's documented pixels from the ray walk.
#include "tests/sprites/reference_frame.h"

#include <cstddef>

#include "sprites/shaded_camera.h"
#include "tests/sprites/ray_walk.h"
#include "tests/sprites/reference_look.h"

namespace {

// Computes the expected pixels of a frame by walking one line of sight through each pixel's
// centre. The face met gives the pixel its colour, normal, depth and source, and the same pass
// fills the shadow whether or not a face was met. Inner lines are then marked in a mask, the
// outline is painted on uncovered pixels and the marked lines on covered ones. Both read a copy of
// the bare faces, so neither effect sees the other's colours.
int64_t Centre(int pixel, int pivot) { return int64_t(pixel - pivot) * SUBPIXELS + SUBPIXELS / 2; }

bool ColumnFilled(const ObjectModel& object, int64_t i, int64_t j) {
    // The ground cell can be any whole number, negative too, so this test has to come before the
    // array is indexed.
    if (i < 0 || j < 0 || i >= object.baseX || j >= object.baseY) return false;
    for (int floor = 0; floor < FLOOR_COUNT; ++floor)
        if ((object.cells[i][j][floor] & 0xFF) != 0) return true;
    return false;
}

// c * 9 / 20 and c * 3 / 5, to the nearest whole number, halves up.
uint8_t TimesPointFortyFive(uint8_t c) { return uint8_t((9 * c + 10) / 20); }
// For c = 255 this gives 1535 / 10 = 153, and the function above 2305 / 20 = 115.
uint8_t TimesPointSix(uint8_t c) { return uint8_t((6 * c + 5) / 10); }

}  // namespace

bool ReferenceShadowAt(const ObjectModel& object, double angle, int voxel, int x, int y, int pivotX, int pivotY) {
    // WalkRay makes this check itself but WalkRayToGround does not; it keeps ColumnFilled's bounds
    // within 1..MAX_BASE.
    if (object.baseX < 1 || object.baseX > MAX_BASE || object.baseY < 1 || object.baseY > MAX_BASE) return false;
    const GroundCell cell =
        WalkRayToGround(object, MakeShadedCamera(angle, voxel), Centre(x, pivotX), Centre(y, pivotY));
    return ColumnFilled(object, cell.i, cell.j);
}

ReferencePixels ReferenceShadedFrame(const ObjectModel& object, const std::array<Rgb8, 256>& palette, double angle,
                                     const SpriteLook& look, int width, int height, int pivotX, int pivotY) {
    const ShadedCamera camera = MakeShadedCamera(angle, look.voxel);
    const size_t pixels = size_t(width) * height;
    ReferencePixels frame;
    frame.width = width, frame.height = height;
    frame.colours.assign(pixels, {0, 0, 0, 0});
    frame.normals.assign(pixels, {0, 0, 0, 0});
    frame.depths.assign(pixels, 65535);
    frame.sources.assign(pixels, 0);
    frame.shadow.assign(pixels, 0);
    // Records faces only and is not updated by the outline, so an outline pixel never gives rise
    // to another.
    std::vector<bool> covered(pixels, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = size_t(y) * width + x;
            const RayHit hit = WalkRay(object, camera, Centre(x, pivotX), Centre(y, pivotY));
            // Comes before the skip below, so ground seen beside the object gets its shadow as
            // well as ground hidden behind it.
            if (look.shadow && ReferenceShadowAt(object, angle, look.voxel, x, y, pivotX, pivotY))
                frame.shadow[p] = look.shadowAlpha;
            if (!hit.hit) continue;
            covered[p] = true;
            const int value = object.cells[hit.i][hit.j][GROUND_FLOOR - hit.height] & 0xFF;
            // The palette index wraps: value 209 reads entry 255, value 210 entry 0.
            frame.colours[p] = ReferenceShade(palette[(46 + value) % 256], angle, hit.face);
            frame.normals[p] = ReferenceNormal(angle, hit.face);
            frame.depths[p] = hit.depth;
            // Never 0 here, since the walk passes over cells whose low byte is 0.
            frame.sources[p] = uint16_t(value);
        }
    const auto coveredAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && covered[size_t(y) * width + x];
    };
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    // Both are found from the faces alone: the lines from the walk's depths,
    // the outline from its colours.
    std::vector<bool> line(pixels, false);
    // The deeper pixel of a pair takes the line, and only when the step exceeds 1024: 3000 beside
    // 1900 is marked (3000 > 2924), 3000 beside 1976 is not. The sum is an int, so it cannot wrap
    // at 65535.
    if (look.lines)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 4; ++k)
                    if (coveredAt(x, y) && coveredAt(x + dx[k], y + dy[k]) &&
                        frame.depths[size_t(y) * width + x] >
                            frame.depths[size_t(y + dy[k]) * width + x + dx[k]] + 1024)
                        line[size_t(y) * width + x] = true;
    const ReferencePixels faces = frame;
    if (look.outline)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (coveredAt(x, y)) continue;
                // The least depth among the covered sides, the first of them
                // on a tie.
                int nearest = -1;
                // Sides are tried left, right, above, below, and the strict comparison keeps the
                // earlier one on a tie.
                for (int k = 0; k < 4; ++k) {
                    if (!coveredAt(x + dx[k], y + dy[k])) continue;
                    const int n = (y + dy[k]) * width + x + dx[k];
                    if (nearest < 0 || faces.depths[n] < faces.depths[nearest]) nearest = n;
                }
                if (nearest < 0) continue;
                const size_t p = size_t(y) * width + x;
                const auto& from = faces.colours[nearest];
                frame.colours[p] =
                    look.outlineAuto
                        ? std::array<uint8_t, 4>{TimesPointFortyFive(from[0]), TimesPointFortyFive(from[1]),
                                                 TimesPointFortyFive(from[2]), 255}
                        : std::array<uint8_t, 4>{look.outlineColour.red, look.outlineColour.green,
                                                 look.outlineColour.blue, 255};
                // The normal (0, 0, 1) as ReferenceNormal would encode it: 0 becomes 127.5,
                // rounded to 128, and 1 becomes 255.
                frame.normals[p] = {128, 128, 255, 255};
                frame.depths[p] = faces.depths[nearest];
                // 256 lies above any cell's low byte, so it cannot be mistaken for a colour
                // number.
                frame.sources[p] = look.outlineAuto ? faces.sources[nearest] : 256;
            }
    for (size_t p = 0; p < pixels; ++p) {
        if (!line[p]) continue;
        const auto& own = faces.colours[p];
        // Depth and normal stay the face's own in both cases; an automatic line also keeps the
        // cell's source, as its colour derives from it.
        if (look.linesAuto) {
            frame.colours[p] = {TimesPointSix(own[0]), TimesPointSix(own[1]), TimesPointSix(own[2]), 255};
        } else {
            frame.colours[p] = {look.lineColour.red, look.lineColour.green, look.lineColour.blue, 255};
            frame.sources[p] = 257;
        }
    }
    return frame;
}
