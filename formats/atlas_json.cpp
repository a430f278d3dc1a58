// atlas_json.cpp -- writing the atlas layouts with nlohmann-json.
#include "formats/atlas_json.h"

#include <nlohmann/json.hpp>

namespace {

// Builds the two JSON layouts of an atlas in memory and returns them as indented text.
// AtlasHashJson takes one page and keys its frames by name; AtlasMultiJson nests every page's
// frames as an array. Both fill a frame through AddFrameFields, so a field added there appears in
// both layouts. ordered_json keeps keys in the order of insertion, so the order of the assignments
// is the order in the output.
nlohmann::ordered_json Rect(const SheetRect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}};
}

// An angle as a number: a whole one as an integer (45), any other as the
// shortest decimal that reads back as the same double (22.5).
nlohmann::ordered_json Angle(double angle) {
    // The cast drops the fraction: 22.5 becomes 22, differs and stays a double, while 45.0
    // compares equal. The angle must fit in a long long.
    if (angle == static_cast<double>(static_cast<long long>(angle))) return static_cast<long long>(angle);
    return angle;
}

// Converting before dividing keeps the fraction, so 16 of 64 gives 0.25 and not 0; an empty source
// frame gives 0.0 instead of a division by zero.
double Fraction(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// A frame's fields, after its name (the hash's key, or the array's
// `filename`).
void AddFrameFields(const AtlasFrameEntry& frame, nlohmann::ordered_json& entry) {
    entry["frame"] = Rect(frame.frame);
    // AtlasFrameEntry carries no rotation, so the value is fixed.
    entry["rotated"] = false;
    entry["trimmed"] = frame.trimmed;
    entry["spriteSourceSize"] = Rect(frame.spriteSourceSize);
    entry["sourceSize"] = {{"w", frame.sourceWidth}, {"h", frame.sourceHeight}};
    const nlohmann::ordered_json origin = {{"x", Fraction(frame.pivot.x, frame.sourceWidth)},
                                           {"y", Fraction(frame.pivot.y, frame.sourceHeight)}};
    entry["pivot"] = origin;
    entry["anchor"] = origin;
    entry["pivotPixel"] = {{"x", frame.pivot.x}, {"y", frame.pivot.y}};
    // Tests for >= 0 because 0 is a real depth; only a negative value means none.
    if (frame.pivotDepth >= 0) entry["pivotDepth"] = frame.pivotDepth;
    entry["duration"] = frame.durationMs;
    entry["angle"] = Angle(frame.angle);
    if (frame.drawnAngle >= 0) entry["drawnAngle"] = frame.drawnAngle;
    if (!frame.animation.empty()) {
        entry["animation"] = frame.animation;
        entry["direction"] = frame.direction;
        entry["animationFrame"] = frame.animationFrame;
    }
}

nlohmann::ordered_json Animations(const AtlasDescription& atlas) {
    // Starting from an object makes an atlas without animations write {}, where a default value
    // would write null.
    nlohmann::ordered_json animations = nlohmann::ordered_json::object();
    for (const auto& [tag, names] : atlas.animations) animations[tag] = names;
    return animations;
}

}  // namespace

std::string AtlasHashJson(const AtlasDescription& atlas, int page) {
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (const AtlasFrameEntry& frame : atlas.frames) {
        if (frame.page != page) continue;
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        AddFrameFields(frame, entry);
        // Frame names must be unique within a page, since assigning to an existing key replaces
        // the earlier entry.
        frames[frame.name] = std::move(entry);
    }
    // page must be a valid index into pages; the subscript does not check it.
    const AtlasPageEntry& own = atlas.pages[static_cast<size_t>(page)];
    nlohmann::ordered_json meta = {{"app", atlas.app},
                                   {"version", atlas.version},
                                   {"image", own.image},
                                   {"format", "RGBA8888"},
                                   {"size", {{"w", own.width}, {"h", own.height}}},
                                   // TexturePacker writes the scale as a string, which PixiJS reads.
                                   {"scale", std::to_string(atlas.scale)}};
    if (!own.normalMap.empty()) meta["normalMap"] = own.normalMap;
    if (!own.depthMap.empty()) meta["depthMap"] = own.depthMap;
    if (atlas.pages.size() > 1) {
        nlohmann::ordered_json others = nlohmann::ordered_json::array();
        // Lists every page but this one: of three pages, page 1 names the files of pages 0 and 2.
        for (size_t p = 0; p < atlas.pages.size(); ++p)
            if (static_cast<int>(p) != page) others.push_back(atlas.pages[p].json);
        meta["related_multi_packs"] = std::move(others);
    }
    nlohmann::ordered_json document = {{"frames", std::move(frames)}};
    // Added before meta so that it stands between frames and meta in the text.
    if (page == 0) document["animations"] = Animations(atlas);
    document["meta"] = std::move(meta);
    return document.dump(2) + "\n";
}

std::string AtlasMultiJson(const AtlasDescription& atlas) {
    nlohmann::ordered_json textures = nlohmann::ordered_json::array();
    for (size_t p = 0; p < atlas.pages.size(); ++p) {
        const AtlasPageEntry& page = atlas.pages[p];
        nlohmann::ordered_json frames = nlohmann::ordered_json::array();
        for (const AtlasFrameEntry& frame : atlas.frames) {
            if (frame.page != static_cast<int>(p)) continue;
            // The double braces make an object with one key; a single pair would make an array of
            // two strings.
            nlohmann::ordered_json entry = {{"filename", frame.name}};
            AddFrameFields(frame, entry);
            frames.push_back(std::move(entry));
        }
        nlohmann::ordered_json texture = {{"image", page.image}, {"format", "RGBA8888"}};
        texture["size"] = {{"w", page.width}, {"h", page.height}};
        // Phaser's multi-atlas takes the scale as a number.
        texture["scale"] = atlas.scale;
        if (!page.normalMap.empty()) texture["normalMap"] = page.normalMap;
        if (!page.depthMap.empty()) texture["depthMap"] = page.depthMap;
        texture["frames"] = std::move(frames);
        textures.push_back(std::move(texture));
    }
    // Animations refer to frames by name, so one map serves all the textures, whatever page a
    // frame lies on.
    nlohmann::ordered_json document = {{"textures", std::move(textures)}, {"animations", Animations(atlas)}};
    document["meta"] = {{"app", atlas.app}, {"version", atlas.version}, {"scale", std::to_string(atlas.scale)}};
    return document.dump(2) + "\n";
}
