// atlas_layout.cpp -- the stored frames as the packer's items, and back.
#include "sprites/atlas_layout.h"

#include <string>

// Turns the stored frames into rectangles for the packer, and its answer back into a place for
// every frame, duplicates included. Scale, extrusion and padding go both into the area limit and
// into the packing, so the two must keep counting them alike.
AtlasFrameLimit FrameLimitOf(const AtlasLimits& limits, uint64_t pixels) {
    return AtlasFrameLimit{limits.scale, limits.extrude, limits.padding, pixels};
}

AtlasLayout LayOutAtlas(const AtlasFrames& frames, const AtlasLimits& limits) {
    AtlasLayout layout;
    layout.limits = limits;
    const PackSettings settings{limits.maxWidth, limits.maxHeight, limits.padding, limits.powerOfTwo};
    // Extrusion lies on both sides: a box 10 wide at scale 2 with extrude 1 makes an item 22 wide.
    const int margin = 2 * limits.extrude;
    std::vector<PackItem> items;
    std::vector<size_t> stored;  // the frame of each item
    for (size_t k = 0; k < frames.frames.size(); ++k) {
        const AtlasFrame& frame = frames.frames[k];
        if (frame.stored != k) continue;
        const PackItem item{frame.box.width * limits.scale + margin, frame.box.height * limits.scale + margin};
        // The packer skips an oversized item without an error, which would leave its frame at the
        // default place.
        if (item.width > PackableWidth(settings) || item.height > PackableHeight(settings)) {
            // Adding the padding back gives the whole page: maxWidth 3000 with powerOfTwo is
            // reported as 2048.
            const int pageWidth = PackableWidth(settings) + 2 * limits.padding;
            const int pageHeight = PackableHeight(settings) + 2 * limits.padding;
            throw AtlasError(AtlasError::Cause::FrameTooLarge,
                             "the frame is " + std::to_string(frame.box.width * limits.scale) + " x " +
                                 std::to_string(frame.box.height * limits.scale) + " pixels, " +
                                 std::to_string(item.width + 2 * limits.padding) + " x " +
                                 std::to_string(item.height + 2 * limits.padding) +
                                 " with its extrusion and padding; a page is at most " + std::to_string(pageWidth) +
                                 " x " + std::to_string(pageHeight),
                             k);
        }
        items.push_back(item);
        stored.push_back(k);
    }
    const PackResult packed = PackRectangles(items, settings);
    layout.pages = packed.pages;
    layout.places.assign(frames.frames.size(), AtlasPlace{});
    for (size_t i = 0; i < items.size(); ++i) {
        const PackPlace& place = packed.places[i];
        // The packer places the extrusion's corner; the box starts extrude pixels further in.
        layout.places[stored[i]] = {place.page, place.x + limits.extrude, place.y + limits.extrude};
    }
    // Must follow the loop above, since duplicates copy their stored frame's finished place.
    for (size_t k = 0; k < frames.frames.size(); ++k) layout.places[k] = layout.places[frames.frames[k].stored];
    return layout;
}
