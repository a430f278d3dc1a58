// atlas_images.h -- the images of one page of an atlas: each stored frame on
// it drawn into its place at scale, its edge pixels repeated into its
// extrusion, the rest transparent (and DEPTH_NOTHING in the depths).
#pragma once

#include "formats/png_image.h"
#include "sprites/atlas_frames.h"
#include "sprites/atlas_layout.h"

RgbaImage DrawAtlasColours(const AtlasFrames& frames, const AtlasLayout& layout, int page);
// The normal map (its green turned over with the look's normalsDown) and
// the depths, of frames drawn with them.
RgbaImage DrawAtlasNormals(const AtlasFrames& frames, const AtlasLayout& layout, int page);
Grey16Image DrawAtlasDepths(const AtlasFrames& frames, const AtlasLayout& layout, int page);
