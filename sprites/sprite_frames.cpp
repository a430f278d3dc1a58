// sprite_frames.cpp -- drawing a set of views in one frame size, and the crop.
#include "sprites/sprite_frames.h"

#include <algorithm>
#include <map>

#include "sprites/classic_frames.h"
#include "sprites/contour_lines.h"
#include "sprites/ground_shadow.h"
#include "sprites/pixel_sources.h"
#include "sprites/shaded_camera.h"
#include "sprites/shaded_renderer.h"
#include "sprites/sprite_maps.h"

namespace {

// A base outside 1..32 draws nothing, in the frame of the smallest base.
FrameGeometry BaseGeometry(const ObjectModel& object, int voxel) {
    // Each side is clamped on its own, so a base of 0 x 40 is measured as 1 x MAX_BASE. The
    // geometry is thus computed for a valid base even where PackShadedScene returns an empty
    // scene.
    return ShadedFrameGeometry(std::clamp<int>(object.baseX, 1, MAX_BASE), std::clamp<int>(object.baseY, 1, MAX_BASE),
                               voxel);
}

// The views of each object, in the order the objects first come: each
// object is packed once for all its views, wherever they lie.
std::vector<std::vector<size_t>> ViewsByObject(const std::vector<SpriteView>& views) {
    std::vector<std::vector<size_t>> groups;
    std::map<const ObjectModel*, size_t> group;
    for (size_t k = 0; k < views.size(); ++k) {
        // emplace leaves an existing entry alone, so groups.size() is stored only for an object
        // not met before. Views of objects A, B, A give the groups {0, 2} and {1}. Objects are
        // told apart by address, and the map serves only for lookup, so its pointer order never
        // reaches the result.
        const auto [at, added] = group.emplace(views[k].object, groups.size());
        if (added) groups.emplace_back();
        groups[at->second].push_back(k);
    }
    return groups;
}

void DrawClassic(const std::vector<SpriteView>& views, SpriteFrames& set) {
    for (const std::vector<size_t>& group : ViewsByObject(views)) {
        std::vector<int> angles;
        for (size_t k : group) angles.push_back(ClassicAngle(views[k].angle));
        std::vector<std::vector<uint8_t>> entries = ClassicFrames(*views[group[0]].object, angles);
        // g counts within the group, as angles and entries do; group[g] is the view's place in the
        // whole set. Mixing the two would put frames under the wrong views.
        for (size_t g = 0; g < group.size(); ++g) {
            SpriteFrame& frame = set.frames[group[g]];
            frame.entries = std::move(entries[g]);
            frame.colours.assign(4 * frame.entries.size(), 0);
            // The palette is looked up for each view, since views grouped by their object may
            // still carry different palettes.
            const std::array<Rgb8, 256>& palette = *views[group[g]].palette;
            for (size_t p = 0; p < frame.entries.size(); ++p) {
                const uint8_t entry = frame.entries[p];
                if (entry == 0) continue;
                uint8_t* const pixel = frame.colours.data() + 4 * p;
                pixel[0] = palette[entry].red;
                pixel[1] = palette[entry].green;
                pixel[2] = palette[entry].blue;
                pixel[3] = 255;
            }
        }
    }
}

void DrawShaded(const std::vector<SpriteView>& views, SpriteFrames& set) {
    const SpriteLook& look = set.look;
    // The set's common frame, not the object's own: drawing every object with one size and one
    // pivot keeps objects of different bases aligned.
    const FrameGeometry geometry{set.size.width, set.size.height, set.size.pivotX, set.size.pivotY};
    for (const std::vector<size_t>& group : ViewsByObject(views)) {
        const ShadedScene scene = PackShadedScene(*views[group[0]].object);
        for (size_t k : group) {
            // The outline and the lines are found from depths, which the
            // frame keeps only when the depth map is asked for.
            const ShadedPaint paint{views[k].palette, look.normals, look.DrawsDepths()};
            const ShadedCamera camera = MakeShadedCamera(views[k].angle, look.voxel);
            ShadedLayers layers = DrawShadedFrame(scene, camera, geometry, paint);
            if (look.sources) layers.sources = DrawPixelSources(scene, camera, geometry);
            // This has to follow DrawPixelSources, whose result is assigned whole and would
            // overwrite any sources set here, and to come before the layers are moved into the
            // frame.
            AddContours(layers, look);
            SpriteFrame& frame = set.frames[k];
            frame.colours = std::move(layers.colours);
            frame.normals = std::move(layers.normals);
            if (look.depths) frame.depths = std::move(layers.depths);
            frame.sources = std::move(layers.sources);
            // The shadow is computed from the scene rather than from the layers, so it does not
            // depend on the contours added above.
            if (look.shadow) frame.shadow = DrawGroundShadow(scene, camera, geometry, look.shadowAlpha);
        }
    }
}

}  // namespace

FrameSize SpriteFrameSize(const std::vector<SpriteView>& views, const SpriteLook& look) {
    if (!look.Shaded()) return FrameSize{CLASSIC_WIDTH, CLASSIC_HEIGHT, CLASSIC_PIVOT_X, CLASSIC_PIVOT_Y};
    // Each object's frame, aligned on the pivot: the most room on each side.
    int left = 0, right = 0, above = 0, below = 0;
    for (const std::vector<size_t>& group : ViewsByObject(views)) {
        const FrameGeometry g = BaseGeometry(*views[group[0]].object, look.voxel);
        // The sides are maximised apart, so the result can be wider than any one frame: width 40
        // with pivot 10 and width 30 with pivot 20 give left 20 and right 30, 50 in all.
        left = std::max(left, g.pivotX);
        right = std::max(right, g.width - g.pivotX);
        above = std::max(above, g.pivotY);
        below = std::max(below, g.height - g.pivotY);
    }
    // Without views the loop leaves all four sides at 0; the smallest base gives a frame that
    // still has a size.
    if (views.empty()) {
        const FrameGeometry g = ShadedFrameGeometry(1, 1, look.voxel);
        left = g.pivotX, right = g.width - g.pivotX, above = g.pivotY, below = g.height - g.pivotY;
    }
    // The outline needs one pixel more on every side: the size grows by 2 each way, and the pivot
    // moves by 1 to stay on the same point of the object.
    const int ring = look.outline ? 1 : 0;
    return FrameSize{left + right + 2 * ring, above + below + 2 * ring, left + ring, above + ring};
}

// Gives the size SpriteFrameSize finds for views of a single object with this base, without
// needing the object. The clamping and the ring must stay the same in both.
FrameSize SpriteFrameSizeOfBase(int baseX, int baseY, const SpriteLook& look) {
    if (!look.Shaded()) return FrameSize{CLASSIC_WIDTH, CLASSIC_HEIGHT, CLASSIC_PIVOT_X, CLASSIC_PIVOT_Y};
    const FrameGeometry g =
        ShadedFrameGeometry(std::clamp<int>(baseX, 1, MAX_BASE), std::clamp<int>(baseY, 1, MAX_BASE), look.voxel);
    const int ring = look.outline ? 1 : 0;
    return FrameSize{g.width + 2 * ring, g.height + 2 * ring, g.pivotX + ring, g.pivotY + ring};
}

SpriteFrames DrawSpriteFrames(const std::vector<SpriteView>& views, const SpriteLook& look, bool crop) {
    SpriteFrames set = DrawSpriteFramesOfSize(views, look, SpriteFrameSize(views, look));
    // Only the box changes. The pixels stay in full frames, and one box around what all the frames
    // cover keeps them aligned with each other.
    if (crop) set.box = CoveredBox(set);
    return set;
}

SpriteFrames DrawSpriteFramesOfSize(const std::vector<SpriteView>& views, const SpriteLook& look,
                                    const FrameSize& size) {
    SpriteFrames set;
    set.look = look;
    set.size = size;
    set.palette = views.empty() ? nullptr : views[0].palette;
    set.frames.resize(views.size());
    if (look.Shaded())
        DrawShaded(views, set);
    else
        DrawClassic(views, set);
    // The box starts as the whole frame, and DrawSpriteFrames narrows it when a crop is asked for.
    set.box = FrameBox{0, 0, set.size.width, set.size.height};
    return set;
}

namespace {

// CoveredBox over the frames [first, last) of the set.
FrameBox CoveredBoxOf(const SpriteFrames& set, size_t first, size_t last) {
    const int width = set.size.width, height = set.size.height;
    // Starts as an inside-out box, so the first covered pixel sets all four sides, and right stays
    // -1 only when nothing is covered.
    int left = width, top = height, right = -1, bottom = -1;
    const auto take = [&](int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (size_t k = first; k < last; ++k) {
        const SpriteFrame& frame = set.frames[k];
        for (int y = 0; y < height; ++y) {
            const uint8_t* const row = frame.colours.data() + 4 * static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                if (row[4 * x + 3] != 0) take(x, y);
            // A shadow reaches past the object where it floats or overhangs.
            if (frame.shadow.empty()) continue;
            const uint8_t* const shadow = frame.shadow.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                if (shadow[x] != 0) take(x, y);
        }
    }
    // Nothing is covered: one pixel at the pivot stands in, so the box is never empty. The min
    // keeps it inside when the pivot lies on the far edge, as pivotY 20 in a height of 20 gives
    // row 19.
    if (right < 0) return FrameBox{std::min(set.size.pivotX, width - 1), std::min(set.size.pivotY, height - 1), 1, 1};
    // right and bottom are the last covered pixels, hence the + 1: columns 3 to 7 are 5 wide.
    return FrameBox{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

FrameBox CoveredBox(const SpriteFrames& set) { return CoveredBoxOf(set, 0, set.frames.size()); }

// Trims one frame on its own, so boxes of different frames may differ, unlike the common box of
// CoveredBox. frame must be below frames.size().
FrameBox CoveredBoxOfFrame(const SpriteFrames& set, size_t frame) { return CoveredBoxOf(set, frame, frame + 1); }
