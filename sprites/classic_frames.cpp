// classic_frames.cpp -- the preview's renderer drawing sprite frames.
#include "sprites/classic_frames.h"

#include <algorithm>
#include <memory>

#include "preview/preview_scene.h"
#include "preview/trig_tables.h"

namespace {

// The renderer's target: the box's header words, then 71-byte rows.
constexpr int IMAGE_HEADER_BYTES = 4;

}  // namespace

std::vector<std::vector<uint8_t>> ClassicFrames(const ObjectModel& object, const std::vector<int>& angles) {
    // Once for the process: verbs render on several threads at once.
    static const bool tablesBuilt = (BuildTrigTables(), true);
    (void)tablesBuilt;
    auto scene = std::make_unique<PreviewScene>();
    PackPreviewScene(object, *scene);
    // A background of 0 leaves 0 where nothing is drawn: no drawn entry is 0.
    std::vector<uint8_t> background(PREVIEW_TARGET_BYTES, 0);
    std::vector<uint8_t> target(PREVIEW_TARGET_BYTES, 0);
    std::vector<std::vector<uint8_t>> frames(angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        RenderPreviewScene(*scene, angles[i], background.data(), target.data());
        frames[i].assign(target.begin() + IMAGE_HEADER_BYTES,
                         target.begin() + IMAGE_HEADER_BYTES + CLASSIC_WIDTH * CLASSIC_HEIGHT);
    }
    return frames;
}
