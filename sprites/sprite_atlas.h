// sprite_atlas.h -- an atlas in one call: sets of views drawn and each frame
// trimmed (sprites/atlas_frames.h), the frames packed onto pages
// (sprites/atlas_layout.h) and each page's images drawn and encoded
// (sprites/atlas_images.h), with the facts its description needs.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/atlas_json.h"
#include "formats/png_image.h"
#include "sprites/atlas_frames.h"
#include "sprites/atlas_layout.h"

// The most pixels the stored frames of an atlas may fill, each at scale with
// its extrusion and padding (AtlasFrameArea): as much as one image of a
// sheet may have, which bounds the frames held at once and the pages' files.
constexpr uint64_t ATLAS_FRAMES_LIMIT = 64000000;

// The smallest and largest --max-size.
constexpr int MIN_ATLAS_PAGE = 16;
constexpr int MAX_ATLAS_PAGE = 8192;

struct AtlasRequest {
    // Each set is drawn as one sheet would draw its views: one frame size,
    // one pivot. The frames are the sets' views in order.
    std::vector<std::vector<SpriteView>> sets;
    SpriteLook look;
    int scale = 1;       // 1..16
    int extrude = 0;     // 0..8
    int padding = 0;     // 0..16
    int maxSize = 2048;  // MIN_ATLAS_PAGE..MAX_ATLAS_PAGE
    bool powerOfTwo = false;
    PngCompression compression = PngCompression::Small;
};

// The largest page of a request: maxSize wide and tall, but never more than
// IMAGE_PIXEL_LIMIT pixels (an image's cap): a larger maxSize is that wide
// and as tall as the cap lets it be (with powerOfTwo, the largest power of
// two that fits).
AtlasLimits AtlasLimitsOf(const AtlasRequest& request);

struct AtlasPageFiles {
    std::vector<uint8_t> colours;  // the page's PNG,
    std::vector<uint8_t> normals;  // its normal map when the look asks for one,
    std::vector<uint8_t> depths;   // its 16-bit depths when it asks for them
};

struct SpriteAtlas {
    std::vector<FrameSize> sizes;    // each set's frame, unscaled, and its pivot
    std::vector<AtlasFrame> frames;  // one a view; their pixels are gone
    AtlasLayout layout;
    std::vector<AtlasPageFiles> pages;
};

// Throws AtlasError, or std::bad_alloc when memory runs out.
SpriteAtlas MakeSpriteAtlas(const AtlasRequest& request);

// The memory MakeSpriteAtlas takes at its peak for `views` views whose
// frames are at most of this size, known before anything is drawn: the part
// drawn at once, every frame's layers kept (untrimmed, as the most they can
// be, and within ATLAS_FRAMES_LIMIT), the largest page's image with what its
// encoding holds, and the pages' files, reckoned at a quarter of their
// images' bytes.
uint64_t SpriteAtlasMemory(const AtlasRequest& request, uint64_t views, const FrameSize& size);

// The frames of the atlas as its description lists them, in their order,
// at scale: each one's page, place and size, its trim, its source size and
// its pivot in the source frame, its angle (and the whole degree it was
// drawn at, when the style rounded it); and the pages' sizes. The caller
// fills in the rest: the names, the files, the durations, the animations.
AtlasDescription DescribeAtlas(const SpriteAtlas& atlas, const AtlasRequest& request);
