// atlas_frames.cpp -- the atlas's frames drawn a part at a time, trimmed, and
// kept once for each set of identical pixels.
#include "sprites/atlas_frames.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// The box of a frame's layer, values rows of the frame `width` wide and
// `channels` a pixel.
template <typename Value>
std::vector<Value> Cut(const std::vector<Value>& layer, int width, int channels, const FrameBox& box) {
    std::vector<Value> cut;
    if (layer.empty()) return cut;
    cut.reserve(static_cast<size_t>(box.width) * box.height * channels);
    for (int y = box.top; y < box.top + box.height; ++y) {
        // Start of the box's row in the layer, counted in values: with width 10, left 3, y 2 and 4
        // channels it is (2 * 10 + 3) * 4 = 92.
        const Value* const row = layer.data() + (static_cast<size_t>(y) * width + box.left) * channels;
        cut.insert(cut.end(), row, row + static_cast<size_t>(box.width) * channels);
    }
    return cut;
}

template <typename Value>
size_t HashOf(const std::vector<Value>& values) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(Value)));
}

// The sizes are compared as well because equal values can be cut differently, 2 x 6 or 3 x 4
// pixels. The box's position is left out, so the same picture elsewhere in its frame still counts
// as the same.
bool Same(const AtlasPixels& a, const FrameBox& aBox, const AtlasPixels& b, const FrameBox& bBox) {
    return aBox.width == bBox.width && aBox.height == bBox.height && a.colours == b.colours && a.normals == b.normals &&
           a.depths == b.depths;
}

}  // namespace

// Page area of one stored frame: each side scaled, then a margin at both ends and one spacing
// added. A 10 x 20 box at scale 2, margin 1 and spacing 2 takes (20 + 4) * (40 + 4) = 1056 pixels.
uint64_t AtlasFrameArea(const FrameBox& box, const AtlasFrameLimit& limit) {
    const uint64_t grow = 2 * static_cast<uint64_t>(limit.margin) + static_cast<uint64_t>(limit.spacing);
    return (static_cast<uint64_t>(box.width) * limit.scale + grow) *
           (static_cast<uint64_t>(box.height) * limit.scale + grow);
}

AtlasFrames DrawAtlasFrames(const std::vector<std::vector<SpriteView>>& sets, const SpriteLook& look,
                            const AtlasFrameLimit& limit) {
    AtlasFrames atlas;
    atlas.look = look;
    // The stored frames by the hash of their pixels, for finding the same.
    std::unordered_multimap<size_t, size_t> stored;
    // Summed over the stored frames of all sets; a repeated frame adds nothing.
    uint64_t area = 0;
    for (size_t s = 0; s < sets.size(); ++s) {
        const std::vector<SpriteView>& views = sets[s];
        // Measured over the whole set, not a part, so every part is drawn at one frame size.
        const FrameSize size = SpriteFrameSize(views, look);
        atlas.sizes.push_back(size);
        const uint64_t framePixels = static_cast<uint64_t>(size.width) * size.height;
        // At least one view a part: with 0, a frame larger than the budget would keep the loop
        // below from advancing.
        const size_t perPart = static_cast<size_t>(std::max<uint64_t>(1, ATLAS_DRAWN_AT_ONCE / framePixels));
        for (size_t first = 0; first < views.size(); first += perPart) {
            const std::vector<SpriteView> part(
                views.begin() + static_cast<std::ptrdiff_t>(first),
                views.begin() + static_cast<std::ptrdiff_t>(std::min(views.size(), first + perPart)));
            SpriteFrames drawn = DrawSpriteFramesOfSize(part, look, size);
            for (size_t k = 0; k < drawn.frames.size(); ++k) {
                AtlasFrame frame;
                frame.set = s;
                frame.box = CoveredBoxOfFrame(drawn, k);
                // Its own index to begin with, which also marks "no match yet": a match found
                // below is an earlier, smaller index.
                frame.stored = atlas.frames.size();
                SpriteFrame& layers = drawn.frames[k];
                AtlasPixels pixels;
                pixels.colours = Cut(layers.colours, size.width, 4, frame.box);
                if (look.Shaded() && look.normals) pixels.normals = Cut(layers.normals, size.width, 4, frame.box);
                if (look.Shaded() && look.depths) pixels.depths = Cut(layers.depths, size.width, 1, frame.box);
                layers = SpriteFrame{};  // its whole frame is no longer needed
                // The hash only narrows the search, since Same decides; a collision costs one more
                // comparison.
                const size_t hash = HashOf(pixels.colours) ^ (HashOf(pixels.normals) * 31) ^
                                    (HashOf(pixels.depths) * 131) ^
                                    (static_cast<size_t>(frame.box.width) << 20 | frame.box.height);
                // Only frames that keep their own pixels are entered in the map, so a repeat
                // points straight at the pixels, never at another repeat.
                const auto [from, to] = stored.equal_range(hash);
                for (auto it = from; it != to; ++it) {
                    const AtlasFrame& other = atlas.frames[it->second];
                    if (Same(pixels, frame.box, atlas.pixels[it->second], other.box)) {
                        frame.stored = it->second;
                        break;
                    }
                }
                if (frame.stored == atlas.frames.size()) {
                    // Checked before the frame is added, so the index given to the error is that
                    // of the frame that went over the limit, counted across all sets.
                    area += AtlasFrameArea(frame.box, limit);
                    if (area > limit.pixels)
                        throw AtlasError(AtlasError::Cause::TooLarge,
                                         "would fill more than " + std::to_string(limit.pixels / 1000000) +
                                             " megapixels of pages with their extrusion and padding; an atlas may "
                                             "hold at most that",
                                         atlas.frames.size());
                    stored.emplace(hash, frame.stored);
                    atlas.pixels.push_back(std::move(pixels));
                } else {
                    // An empty entry keeps pixels and frames in step, one index for both, which
                    // the lookup above relies on.
                    atlas.pixels.emplace_back();
                }
                atlas.frames.push_back(frame);
            }
        }
    }
    return atlas;
}
