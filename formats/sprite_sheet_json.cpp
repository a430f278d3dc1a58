// sprite_sheet_json.cpp -- writing the Aseprite array layout with nlohmann-json.
#include "formats/sprite_sheet_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// The ordered_json type keeps keys in the order they are inserted, where plain nlohmann::json
// would sort them by name.
nlohmann::ordered_json Rect(const SheetRect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}};
}

// An angle as a number: a whole one as an integer (45), any other as the
// shortest decimal that reads back as the same double (22.5).
nlohmann::ordered_json Angle(double angle) {
    if (angle == static_cast<double>(static_cast<long long>(angle))) return static_cast<long long>(angle);
    return angle;
}

// part / whole, 0 for an empty whole.
double Fraction(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// What a frame of the object turning adds: its angle, its animation and
// its pivot.
void AddTurning(const SheetFrame& frame, nlohmann::ordered_json& entry) {
    entry["angle"] = Angle(frame.angle);
    // Left out when negative, so a reader finding no drawnAngle takes angle itself.
    if (frame.drawnAngle >= 0) entry["drawnAngle"] = frame.drawnAngle;
    if (!frame.animation.empty()) {
        entry["animation"] = frame.animation;
        entry["direction"] = frame.direction;
        entry["animationFrame"] = frame.animationFrame;
    }
    // The pivot counts from the kept part's corner, so that part's offset is added before dividing
    // by the source size: offset 4, pivot 12 and source width 32 give 16 / 32 = 0.5.
    const nlohmann::ordered_json origin = {
        {"x", Fraction(frame.spriteSourceSize.x + frame.pivot.x, frame.sourceWidth)},
        {"y", Fraction(frame.spriteSourceSize.y + frame.pivot.y, frame.sourceHeight)}};
    entry["pivot"] = origin;
    entry["anchor"] = origin;
    // Stays in pixels of the kept part, without the offset added above.
    entry["pivotPixel"] = {{"x", frame.pivot.x}, {"y", frame.pivot.y}};
    if (frame.pivotDepth >= 0) entry["pivotDepth"] = frame.pivotDepth;
}

}  // namespace

// Builds the frames first, then walks the tags once to fill both meta.frameTags and the animations
// map, so the two name the same runs.
std::string SheetJson(const SheetDescription& sheet) {
    // Made an array explicitly: a default value is null, and a sheet without frames would then
    // write null instead of [].
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (const SheetFrame& frame : sheet.frames) {
        nlohmann::ordered_json entry = {{"filename", frame.filename},
                                        {"frame", Rect(frame.frame)},
                                        {"rotated", false},
                                        {"trimmed", frame.trimmed},
                                        {"spriteSourceSize", Rect(frame.spriteSourceSize)},
                                        {"sourceSize", {{"w", frame.sourceWidth}, {"h", frame.sourceHeight}}},
                                        {"duration", frame.durationMs}};
        // Height 0 is a real floor, so only a negative height marks a turning frame.
        if (frame.height >= 0)
            entry["height"] = frame.height;
        else
            AddTurning(frame, entry);
        frames.push_back(std::move(entry));
    }
    // A copy, since the sheet is const and a fallback tag may be added.
    std::vector<SheetDescription::Tag> tags = sheet.tags;
    // The size becomes an int before the subtraction, as an unsigned 0 - 1 would wrap. Eight
    // frames give 0..7; none give 0..0.
    if (tags.empty()) tags.push_back({sheet.tagName, 0, std::max(0, static_cast<int>(sheet.frames.size()) - 1)});
    nlohmann::ordered_json frameTags = nlohmann::ordered_json::array();
    nlohmann::ordered_json animations = nlohmann::ordered_json::object();
    for (const SheetDescription::Tag& tag : tags) {
        frameTags.push_back({{"name", tag.name}, {"from", tag.from}, {"to", tag.to}, {"direction", "forward"}});
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        // The second bound ends a run at the last frame: 2..9 over five frames lists 2, 3 and 4,
        // and the fallback tag of an empty sheet lists nothing.
        for (int k = tag.from; k <= tag.to && k < static_cast<int>(sheet.frames.size()); ++k)
            names.push_back(sheet.frames[static_cast<size_t>(k)].filename);
        // Keyed by name: a repeated tag name replaces the earlier list here, while frameTags keeps
        // both entries.
        animations[tag.name] = std::move(names);
    }
    nlohmann::ordered_json document = {{"frames", frames},
                                       {"animations", animations},
                                       {"meta",
                                        {{"app", sheet.app},
                                         {"version", sheet.version},
                                         {"image", sheet.image},
                                         {"format", "RGBA8888"},
                                         {"size", {{"w", sheet.width}, {"h", sheet.height}}},
                                         // Aseprite writes the scale as a string.
                                         {"scale", std::to_string(sheet.scale)},
                                         {"frameTags", frameTags}}}};
    // With its default error handler dump throws on a string that is not valid UTF-8, so names and
    // tags must be UTF-8.
    return document.dump(2) + "\n";
}
