// screen_changes.h -- what changed on the screen between two presents, as a
// few rectangles, so the window presents only those.
//
// Plain code, no SDL: the window backend keeps the screen it showed last and
// asks this before each present. Rectangles are in screen pixels.
#pragma once

#include <cstdint>

#include "platform/window/window_geometry.h"

// At most this many rectangles come back; more bands of change are merged.
constexpr int MAX_CHANGED_RECTS = 8;

// The rectangles that cover every pixel where now differs from shown (both
// 320 x 200 screens of colour-table indices): one a band of changed rows,
// as wide as the changes in it; bands close together merged first, so that
// at most MAX_CHANGED_RECTS remain. Returns their number (0: nothing changed).
int ChangedRects(const uint8_t* shown, const uint8_t* now, PixelRect* rects);

// A rectangle of one image in another image's pixels, for a scaling between
// them of from.width x from.height to to.width x to.height (offset by to's
// x, y): every pixel of to whose value any pixel of rect enters, with
// margin more pixels around it for smoothing, held to to's area. Exact for
// whole factors and margin 0.
PixelRect ScaledRect(const PixelRect& rect, const PixelSize& from, const PixelRect& to, int margin);
