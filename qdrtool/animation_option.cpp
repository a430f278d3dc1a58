// animation_option.cpp -- the --animation values read and their frames found.
#include "qdrtool/animation_option.h"

#include <set>

#include "common/text.h"
#include "qdrtool/command_line.h"
#include "qdrtool/input_names.h"

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The duration after the last "@" of text, when what follows it is a whole
// number: the text before it becomes the frames. False when there is none.
bool SplitDuration(std::string& frames, int& durationMs, const std::string& value) {
    // The last "@" is taken, so an earlier one may stay part of a file name: "a@b@80" becomes the
    // frames "a@b" and 80 ms.
    const size_t at = frames.rfind('@');
    if (at == std::string::npos) return false;
    const std::string digits = frames.substr(at + 1);
    // At most five digits, so 99999 at the largest, keep the number within what stoi can return.
    // Text such as "@2x" stays part of the name.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int ms = std::stoi(digits);
    if (ms < MIN_FRAME_MS || ms > MAX_FRAME_MS)
        throw UsageError("--animation " + QuotedForMessage(value) + ": the frame duration must be " +
                         std::to_string(MIN_FRAME_MS) + " to " + std::to_string(MAX_FRAME_MS) + " ms");
    // Both references are written only after the range check, so on false the caller's default
    // duration and the whole text stay as they were.
    frames.resize(at);
    durationMs = ms;
    return true;
}

}  // namespace

std::vector<AnimationSpec> ParseAnimations(const std::vector<std::string>& values, int defaultMs) {
    std::vector<AnimationSpec> animations;
    std::set<std::string> names;
    for (const std::string& value : values) {
        // The first "=" divides the value, so FRAMES may hold further ones. An empty name or empty
        // FRAMES is refused here.
        const size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
            throw UsageError("--animation must be NAME=FRAMES or NAME=FRAMES@MS (got " + QuotedForMessage(value) + ")");
        AnimationSpec animation;
        animation.name = value.substr(0, equals);
        for (char c : animation.name)
            if (!IsNameCharacter(c))
                throw UsageError("--animation " + QuotedForMessage(value) +
                                 ": a name is letters, digits, _ and - only");
        if (!names.insert(animation.name).second)
            throw UsageError("--animation " + animation.name +
                             " is given twice: give each animation a name of its own");
        std::string frames = value.substr(equals + 1);
        animation.durationMs = defaultMs;
        SplitDuration(frames, animation.durationMs, value);
        // A list of names, each a folder, a glob or a file.
        for (size_t start = 0; start <= frames.size();) {
            // Empty parts are skipped, so "a,,b" gives two names. After a trailing comma start
            // equals the size, where substr still gives an empty string, and the loop then ends.
            const size_t comma = frames.find(',', start);
            const std::string part =
                frames.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!part.empty())
                for (const std::string& file : ExpandInputName(part, ".3MP")) animation.frames.push_back(file);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // FRAMES can be empty by now, as in "walk=@80", where nothing remains once the duration is
        // cut off; the same error covers parts that expand to no file.
        if (animation.frames.empty())
            throw InputError(frames, "the animation " + animation.name + " has no frames: no .3MP file is there");
        animations.push_back(std::move(animation));
    }
    return animations;
}
