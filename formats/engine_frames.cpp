// engine_frames.cpp -- the check of a description of frames, and the frame
// common to all of them.
#include "formats/engine_frames.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whether the rectangle lies inside width x height, in 64 bits so that no
// sum of two ints overflows.
bool Inside(const SheetRect& rect, int width, int height) {
    return rect.x >= 0 && rect.y >= 0 && int64_t{rect.x} + rect.w <= width && int64_t{rect.y} + rect.h <= height;
}

}  // namespace

std::string EngineFramesProblem(const EngineFrames& frames) {
    if (frames.pages.empty()) return "no page";
    if (frames.frames.empty()) return "no frame";
    for (size_t p = 0; p < frames.pages.size(); ++p)
        if (frames.pages[p].width <= 0 || frames.pages[p].height <= 0 || frames.pages[p].file.empty())
            return "page " + std::to_string(p) + " has no name or no pixels";
    for (size_t k = 0; k < frames.frames.size(); ++k) {
        const EngineFrame& frame = frames.frames[k];
        const std::string which = "frame " + std::to_string(k) + " ";
        if (frame.page >= frames.pages.size()) return which + "lies on a page that is not there";
        if (frame.rect.w <= 0 || frame.rect.h <= 0) return which + "has no pixels";
        const EnginePage& page = frames.pages[frame.page];
        if (!Inside(frame.rect, page.width, page.height)) return which + "reaches outside its page";
        const SheetRect& source = frame.spriteSourceSize;
        if (source.w != frame.rect.w || source.h != frame.rect.h ||
            !Inside(source, frame.sourceWidth, frame.sourceHeight))
            return which + "does not lie in its source frame";
        if (frame.durationMs < 1) return which + "has no duration";
    }
    for (const EngineAnimation& animation : frames.animations) {
        if (animation.name.empty()) return "an animation has no name";
        if (animation.frames.empty()) return "the animation " + animation.name + " has no frame";
        for (size_t k : animation.frames)
            if (k >= frames.frames.size())
                return "the animation " + animation.name + " shows a frame that is not there";
    }
    return "";
}

CommonFrame CommonFrameOf(const EngineFrames& frames) {
    // Each source frame's pivot, counted from its own top left; the common
    // pivot lies as far right and down as the farthest of them, so that no
    // source frame is moved left of or above the common frame's edge.
    CommonFrame common;
    for (const EngineFrame& frame : frames.frames) {
        common.pivot.x = std::max(common.pivot.x, frame.spriteSourceSize.x + frame.pivot.x);
        common.pivot.y = std::max(common.pivot.y, frame.spriteSourceSize.y + frame.pivot.y);
    }
    for (const EngineFrame& frame : frames.frames) {
        const int left = common.pivot.x - (frame.spriteSourceSize.x + frame.pivot.x);
        const int top = common.pivot.y - (frame.spriteSourceSize.y + frame.pivot.y);
        common.width = std::max(common.width, left + frame.sourceWidth);
        common.height = std::max(common.height, top + frame.sourceHeight);
        common.placed.push_back({left + frame.spriteSourceSize.x, top + frame.spriteSourceSize.y});
    }
    return common;
}
