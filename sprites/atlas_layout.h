// atlas_layout.h -- where an atlas's stored frames lie: each at scale, its
// extrusion around it and the padding between, packed onto pages by
// sprites/atlas_packer.h.
#pragma once

#include <vector>

#include "sprites/atlas_frames.h"
#include "sprites/atlas_packer.h"

struct AtlasLimits {
    int maxWidth = 2048;  // the largest page
    int maxHeight = 2048;
    bool powerOfTwo = false;
    int scale = 1;    // each frame pixel an N x N block
    int extrude = 0;  // each frame's edge pixels repeated this many times around it
    int padding = 0;  // transparent pixels between extrusions, and between them and the page's edges
};

// A frame's place: its page and the top left corner of its box at scale
// (the extrusion lies outside it). A frame stored as another lies where
// that one does.
struct AtlasPlace {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct AtlasLayout {
    AtlasLimits limits;
    std::vector<PackPage> pages;
    std::vector<AtlasPlace> places;  // one a frame
};

// The limit DrawAtlasFrames is given for these limits: the frames' areas as
// the packer will take them, together at most `pixels`.
AtlasFrameLimit FrameLimitOf(const AtlasLimits& limits, uint64_t pixels);

// Packs the stored frames. Throws AtlasError (FrameTooLarge, naming the
// first such frame) when a frame with its extrusion and padding is larger
// than a page, before anything is placed.
AtlasLayout LayOutAtlas(const AtlasFrames& frames, const AtlasLimits& limits);
