// classic_frames.h -- the classic style's frames: exactly the pixels the
// editor's F3 preview shows at each angle, as palette entries.
#pragma once

#include <cstdint>
#include <vector>

#include "model/object_model.h"

// A frame is the preview box of the editing screen, 71 x 81 pixels, without
// its one-pixel frame (which the renderer never draws on).
constexpr int CLASSIC_WIDTH = 71;
constexpr int CLASSIC_HEIGHT = 81;
// Where the turning axis stands on the ground: the pixel of the ground floor
// of cell (baseX / 2, baseY / 2), the preview's centre.
constexpr int CLASSIC_PIVOT_X = 35;
constexpr int CLASSIC_PIVOT_Y = 52;

// The frames at the angles (whole degrees 0..359), each CLASSIC_WIDTH x
// CLASSIC_HEIGHT palette entries row by row, 0 where the object does not
// cover the pixel (the renderer draws only entries 47..173). The object is
// packed once for all of them. Safe to call from several threads at once.
std::vector<std::vector<uint8_t>> ClassicFrames(const ObjectModel& object, const std::vector<int>& angles);
