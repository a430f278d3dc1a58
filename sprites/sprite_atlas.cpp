// sprite_atlas.cpp -- the atlas's steps in order, a page's images at a time.
#include "sprites/sprite_atlas.h"

#include <algorithm>

#include "sprites/atlas_images.h"
#include "sprites/shaded_camera.h"
#include "sprites/sprite_sheet.h"

namespace {

// Makes an atlas and describes it. The request is first turned into page limits, which bound both
// the drawing of the frames and their packing; the packed layout then drives the drawing and
// encoding of each page, and a failed encoding ends the whole call with an exception that names
// the page and the image. The memory estimate starts from the same limits. The description walks
// frames, places and views in step, so it must be given the request the atlas was made from.
int PowerOfTwoWithin(int n) {
    // Comparing with n / 2 keeps the doubled p within n and free of overflow: 5000 gives 4096,
    // since 2048 <= 2500 but 4096 is not. An n below 2 gives 1.
    int p = 1;
    while (p <= n / 2) p *= 2;
    return p;
}

// The encoder call is written as the first argument. bytes and message are references, so they are
// read here after that call has filled them, in whatever order the arguments are evaluated. Moving
// the bytes out hands them to the page and leaves the buffer for the next image.
std::vector<uint8_t> Encoded(bool done, std::vector<uint8_t>& bytes, const std::string& message, int page,
                             AtlasError::Image image) {
    if (!done) throw AtlasError(AtlasError::Cause::Encoding, message, 0, page, image);
    return std::move(bytes);
}

}  // namespace

AtlasLimits AtlasLimitsOf(const AtlasRequest& request) {
    AtlasLimits limits;
    limits.powerOfTwo = request.powerOfTwo;
    limits.scale = request.scale;
    limits.extrude = request.extrude;
    limits.padding = request.padding;
    const uint64_t side = static_cast<uint64_t>(request.maxSize);
    limits.maxWidth = request.maxSize;
    limits.maxHeight = request.maxSize;
    // Only the height gives way to the cap. With a cap of 64000000 pixels, a maxSize of 8192
    // becomes 8192 x 7812, or 8192 x 4096 with powerOfTwo.
    if (side * side > IMAGE_PIXEL_LIMIT) {
        if (request.powerOfTwo) {
            const uint64_t width = static_cast<uint64_t>(PowerOfTwoWithin(request.maxSize));
            int height = PowerOfTwoWithin(request.maxSize);
            while (width * static_cast<uint64_t>(height) > IMAGE_PIXEL_LIMIT) height /= 2;
            limits.maxHeight = height;
        } else {
            limits.maxHeight = static_cast<int>(IMAGE_PIXEL_LIMIT / side);
        }
    }
    return limits;
}

SpriteAtlas MakeSpriteAtlas(const AtlasRequest& request) {
    const AtlasLimits limits = AtlasLimitsOf(request);
    AtlasFrames frames = DrawAtlasFrames(request.sets, request.look, FrameLimitOf(limits, ATLAS_FRAMES_LIMIT));
    SpriteAtlas atlas;
    atlas.layout = LayOutAtlas(frames, limits);
    const SpriteLook& look = request.look;
    std::string message;
    std::vector<uint8_t> bytes;
    for (int page = 0; page < static_cast<int>(atlas.layout.pages.size()); ++page) {
        AtlasPageFiles files;
        files.colours =
            Encoded(EncodeRgbaPng(DrawAtlasColours(frames, atlas.layout, page), bytes, message, request.compression),
                    bytes, message, page, AtlasError::Image::Colours);
        if (look.Shaded() && look.normals)
            files.normals = Encoded(
                EncodeRgbaPng(DrawAtlasNormals(frames, atlas.layout, page), bytes, message, request.compression), bytes,
                message, page, AtlasError::Image::Normals);
        if (look.Shaded() && look.depths) {
            // 16-bit grey, or 8-bit RGB with the high byte in red, as a sheet's.
            Grey16Image depths = DrawAtlasDepths(frames, atlas.layout, page);
            const bool done = look.depthsRg8 ? EncodeDepthRg8Png(depths, bytes, message, request.compression)
                                             : EncodeGrey16Png(std::move(depths), bytes, message, request.compression);
            files.depths = Encoded(done, bytes, message, page, AtlasError::Image::Depths);
        }
        atlas.pages.push_back(std::move(files));
    }
    // Moved only now, because every page is drawn from frames; moving them before the loop ends
    // would leave later pages without pixels.
    atlas.sizes = std::move(frames.sizes);
    atlas.frames = std::move(frames.frames);
    return atlas;
}

uint64_t SpriteAtlasMemory(const AtlasRequest& request, uint64_t views, const FrameSize& size) {
    const SpriteLook& look = request.look;
    const bool normals = look.Shaded() && look.normals, depths = look.Shaded() && look.depths;
    // A frame pixel: its colours, its normals and depths when asked for, or
    // in the classic style its palette entries while it is drawn.
    const uint64_t frameBytes = 4 + (normals ? 4 : 0) + (depths ? 2 : 0) + (look.Shaded() ? 0 : 1);
    const uint64_t framePixels = static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height);
    // A frame larger than ATLAS_DRAWN_AT_ONCE is still drawn whole, so the batch is reckoned as at
    // least one frame, but never more than all the views together.
    const uint64_t drawn = std::min(views * framePixels, std::max(ATLAS_DRAWN_AT_ONCE, framePixels));
    const uint64_t kept = std::min(views * framePixels, ATLAS_FRAMES_LIMIT);
    const AtlasLimits limits = AtlasLimitsOf(request);
    const uint64_t scaled = views * framePixels * static_cast<uint64_t>(request.scale) * request.scale;
    const uint64_t page = std::min(static_cast<uint64_t>(limits.maxWidth) * limits.maxHeight, scaled);
    const uint64_t pages = std::min(scaled, ATLAS_FRAMES_LIMIT);
    // The last term counts the layers each page file set holds: with normals and depths that is 10
    // bytes a pixel, so 2.5 after the division by 4.
    return drawn * frameBytes + kept * frameBytes + 4 * page + pages * (4 + (normals ? 4 : 0) + (depths ? 2 : 0)) / 4;
}

AtlasDescription DescribeAtlas(const SpriteAtlas& atlas, const AtlasRequest& request) {
    AtlasDescription description;
    description.scale = request.scale;
    for (const PackPage& page : atlas.layout.pages) {
        AtlasPageEntry entry;
        entry.width = page.width;
        entry.height = page.height;
        description.pages.push_back(entry);
    }
    const int scale = request.scale;
    // The frames are the sets' views in order: the first of each set's.
    std::vector<size_t> first(request.sets.size(), 0);
    // Sets of 3, 2 and 4 views give 0, 3, 5: frame 4 belongs to set 1 and is its view 4 - 3 = 1.
    for (size_t s = 1; s < request.sets.size(); ++s) first[s] = first[s - 1] + request.sets[s - 1].size();
    for (size_t k = 0; k < atlas.frames.size(); ++k) {
        const AtlasFrame& frame = atlas.frames[k];
        const FrameSize& size = atlas.sizes[frame.set];
        const AtlasPlace& place = atlas.layout.places[k];
        AtlasFrameEntry entry;
        entry.page = place.page;
        entry.frame = {place.x, place.y, frame.box.width * scale, frame.box.height * scale};
        // A frame counts as trimmed as soon as its box differs from the set's full frame in
        // position or size.
        entry.trimmed = frame.box.left != 0 || frame.box.top != 0 || frame.box.width != size.width ||
                        frame.box.height != size.height;
        entry.spriteSourceSize = {frame.box.left * scale, frame.box.top * scale, frame.box.width * scale,
                                  frame.box.height * scale};
        entry.sourceWidth = size.width * scale;
        entry.sourceHeight = size.height * scale;
        entry.pivot = {size.pivotX * scale, size.pivotY * scale};
        if (request.look.Shaded()) {
            const ObjectModel* object = request.sets[frame.set][k - first[frame.set]].object;
            entry.pivotDepth = object != nullptr ? PivotDepth(object->baseX, object->baseY) : -1;
        }
        const double angle = request.sets[frame.set][k - first[frame.set]].angle;
        entry.angle = angle;
        if (!request.look.Shaded() && ClassicAngle(angle) != angle) entry.drawnAngle = ClassicAngle(angle);
        description.frames.push_back(entry);
    }
    return description;
}
