// animation_option.h -- sheet's --animation NAME=FRAMES[@MS]: an animation's
// name, the object files of its frames in order, and its frame duration.
#pragma once

#include <string>
#include <vector>

struct AnimationSpec {
    std::string name;                 // letters, digits, _ and -
    std::vector<std::string> frames;  // the frames' object files, in natural name order
    int durationMs = 100;
};

// The shortest and longest frame durations, in milliseconds.
constexpr int MIN_FRAME_MS = 1;
constexpr int MAX_FRAME_MS = 60000;

// Parses each value: NAME, "=", FRAMES and optionally "@" and a duration
// (MIN_FRAME_MS..MAX_FRAME_MS; defaultMs otherwise). FRAMES is a folder (its
// .3MP files), a glob (expanded here) or a comma-separated list of either or
// of files. Throws UsageError for a value of another form, a bad name or a
// name given twice, and InputError naming FRAMES when an animation has no
// frames.
std::vector<AnimationSpec> ParseAnimations(const std::vector<std::string>& values, int defaultMs);

// A job that makes a sheet of animations, for watch --animations to give it
// each character's in turn.
class AnimationJob {
public:
    virtual ~AnimationJob() = default;
    // The animations of the next run, as --animation values would give
    // them; throws as ParseAnimations does.
    virtual void TakeAnimations(const std::vector<std::string>& values) = 0;
};
