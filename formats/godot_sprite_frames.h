// godot_sprite_frames.h -- frames as a Godot SpriteFrames resource in Godot's
// text format (.tres), which AnimatedSprite2D (Godot 4) and AnimatedSprite
// (Godot 3) play: one AtlasTexture a frame over its page, one looping
// animation an animation of the description.
//
// Each AtlasTexture's `region` is the frame's rectangle and its `margin`
// pads it out to the frames' common frame (CommonFrameOf), so every frame
// is drawn as the same frame with its pivot on the same pixel: with
// `centered = false` and `offset = -pivot` the node's position is where the
// object stands, whatever the trim.
//
// The speeds follow the durations. Godot 4 gives each frame a duration of
// its own, relative to the animation's speed: the speed is 1000 / d frames a
// second, d the animation's shortest duration in ms, and each frame's
// duration its own / d. Godot 3 plays every frame of an animation for
// 1 / speed seconds: the speed is 1000 / g, g the greatest common divisor of
// its durations, and a frame of duration t stands in the list t / g times;
// where that would make more than MAX_GODOT3_REPEATS entries, g is the sum
// of the durations / MAX_GODOT3_REPEATS, rounded up, and each frame stands
// max(1, round(t / g)) times, the nearest Godot 3 comes.
#pragma once

#include <cstddef>
#include <string>

#include "formats/engine_frames.h"

enum class GodotFormat {
    Godot4,  // format=3: Texture2D, string ids, a dictionary a frame
    Godot3,  // format=2: Texture, whole-number ids, a resource a frame
};

struct GodotOptions {
    GodotFormat format = GodotFormat::Godot4;
    // The project folder the pages lie in, as Godot names it: each page's
    // path is this + "/" + its file name ("res://" + its file name for the
    // default). Must begin with "res://".
    std::string folder = "res://";
};

constexpr size_t MAX_GODOT3_REPEATS = 4096;

struct GodotSpriteFrames {
    std::string text;   // the .tres, ending with a line end
    SheetPoint offset;  // the node's offset with centered off: minus the common pivot
};

// The resource of the frames. False with a message when the description is
// not whole (EngineFramesProblem), has no animation, or the folder does not
// begin with "res://".
bool WriteGodotSpriteFrames(const EngineFrames& frames, const GodotOptions& options, GodotSpriteFrames& result,
                            std::string& message);
