// godot_sprite_frames.cpp -- writing SpriteFrames in Godot 4's and Godot 3's
// text formats, as their editors save them.
#include "formats/godot_sprite_frames.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// A string as Godot's text format quotes it.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// A real number as Godot writes one: the shortest decimal that reads back
// as the same double, with ".0" after a whole number (10.0).
std::string Real(double value) {
    char digits[64];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, end.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Rect2 in each format's spelling: Godot 3 pads the parentheses.
std::string Rect2(GodotFormat format, int x, int y, int w, int h) {
    const std::string numbers =
        std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h);
    return format == GodotFormat::Godot3 ? "Rect2( " + numbers + " )" : "Rect2(" + numbers + ")";
}

// A reference to an ext_resource or sub_resource by its id.
std::string Reference(GodotFormat format, const char* kind, const std::string& id) {
    return format == GodotFormat::Godot3 ? std::string(kind) + "( " + id + " )" : std::string(kind) + "(" + id + ")";
}

// The ids: Godot 3's are whole numbers, Godot 4's strings.
std::string PageId(GodotFormat format, size_t page) {
    const std::string number = std::to_string(page + 1);
    return format == GodotFormat::Godot3 ? number : Quoted(number);
}
std::string FrameId(GodotFormat format, size_t frame) {
    const std::string number = std::to_string(frame + 1);
    return format == GodotFormat::Godot3 ? number : Quoted("AtlasTexture_" + number);
}

// How often each frame of a Godot 3 animation stands in its list, and the
// duration of one entry, in ms (see the header).
struct Godot3Timing {
    std::vector<size_t> repeats;
    int unitMs = 0;
};
Godot3Timing Godot3TimingOf(const std::vector<int>& durations) {
    Godot3Timing timing;
    timing.unitMs = std::accumulate(durations.begin(), durations.end(), 0, [](int a, int b) { return std::gcd(a, b); });
    uint64_t entries = 0, total = 0;
    for (int duration : durations) {
        entries += static_cast<uint64_t>(duration / timing.unitMs);
        total += static_cast<uint64_t>(duration);
    }
    const bool exact = entries <= MAX_GODOT3_REPEATS;
    if (!exact) timing.unitMs = static_cast<int>((total + MAX_GODOT3_REPEATS - 1) / MAX_GODOT3_REPEATS);
    for (int duration : durations)
        timing.repeats.push_back(
            exact ? static_cast<size_t>(duration / timing.unitMs)
                  : static_cast<size_t>(std::max(1, (duration + timing.unitMs / 2) / timing.unitMs)));
    return timing;
}

// The value of `animations`: one dictionary an animation, its keys in the
// order Godot writes them.
std::string Animations(const EngineFrames& frames, GodotFormat format) {
    const bool godot3 = format == GodotFormat::Godot3;
    std::string text = godot3 ? "[ " : "[";
    for (size_t a = 0; a < frames.animations.size(); ++a) {
        const EngineAnimation& animation = frames.animations[a];
        std::vector<int> durations;
        for (size_t k : animation.frames) durations.push_back(frames.frames[k].durationMs);
        if (a > 0) text += ", ";
        text += "{\n\"frames\": [";
        double speed = 0;
        if (godot3) {
            const Godot3Timing timing = Godot3TimingOf(durations);
            speed = 1000.0 / timing.unitMs;
            bool first = true;
            for (size_t i = 0; i < animation.frames.size(); ++i)
                for (size_t r = 0; r < timing.repeats[i]; ++r) {
                    text += first ? " " : ", ";
                    text += Reference(format, "SubResource", FrameId(format, animation.frames[i]));
                    first = false;
                }
            text += " ]";
        } else {
            const int shortest = *std::min_element(durations.begin(), durations.end());
            speed = 1000.0 / shortest;
            for (size_t i = 0; i < animation.frames.size(); ++i) {
                text += i > 0 ? ", {\n" : "{\n";
                text += "\"duration\": " + Real(static_cast<double>(durations[i]) / shortest) + ",\n";
                text +=
                    "\"texture\": " + Reference(format, "SubResource", FrameId(format, animation.frames[i])) + "\n}";
            }
            text += "]";
        }
        text += ",\n\"loop\": true,\n\"name\": " + std::string(godot3 ? "" : "&") + Quoted(animation.name) + ",\n";
        text += "\"speed\": " + Real(speed) + "\n}";
    }
    return text + (godot3 ? " ]" : "]");
}

}  // namespace

bool WriteGodotSpriteFrames(const EngineFrames& frames, const GodotOptions& options, GodotSpriteFrames& result,
                            std::string& message) {
    message = EngineFramesProblem(frames);
    if (message.empty() && frames.animations.empty()) message = "no animation";
    if (message.empty() && options.folder.rfind("res://", 0) != 0)
        message = "the folder " + Quoted(options.folder) + " is not a project folder (res://...)";
    if (!message.empty()) return false;

    const GodotFormat format = options.format;
    const bool godot3 = format == GodotFormat::Godot3;
    // Only the frames some animation shows become resources.
    std::vector<bool> shown(frames.frames.size(), false);
    for (const EngineAnimation& animation : frames.animations)
        for (size_t k : animation.frames) shown[k] = true;
    const size_t subResources = static_cast<size_t>(std::count(shown.begin(), shown.end(), true));

    const CommonFrame common = CommonFrameOf(frames);
    std::string& text = result.text;
    text = "[gd_resource type=\"SpriteFrames\" load_steps=" + std::to_string(frames.pages.size() + subResources + 1) +
           " format=" + (godot3 ? "2" : "3") + "]\n";
    const std::string folder = options.folder.back() == '/' ? options.folder : options.folder + "/";
    for (size_t p = 0; p < frames.pages.size(); ++p) {
        const std::string path = Quoted(folder + frames.pages[p].file);
        text += godot3 ? "\n[ext_resource path=" + path + " type=\"Texture\" id=" + PageId(format, p) + "]\n"
                       : "\n[ext_resource type=\"Texture2D\" path=" + path + " id=" + PageId(format, p) + "]\n";
    }
    for (size_t k = 0; k < frames.frames.size(); ++k) {
        if (!shown[k]) continue;
        const EngineFrame& frame = frames.frames[k];
        const SheetPoint placed = common.placed[k];
        text += "\n[sub_resource type=\"AtlasTexture\" id=" + FrameId(format, k) + "]\n";
        text += "atlas = " + Reference(format, "ExtResource", PageId(format, frame.page)) + "\n";
        text += "region = " + Rect2(format, frame.rect.x, frame.rect.y, frame.rect.w, frame.rect.h) + "\n";
        // The margin's position is where the region lies in the common
        // frame, its size what the common frame adds to the region's.
        text +=
            "margin = " + Rect2(format, placed.x, placed.y, common.width - frame.rect.w, common.height - frame.rect.h) +
            "\n";
        // Filtering stays inside the region, so a scaled frame never takes
        // in its neighbour's edge.
        text += "filter_clip = true\n";
    }
    text += "\n[resource]\nanimations = " + Animations(frames, format) + "\n";
    result.offset = {-common.pivot.x, -common.pivot.y};
    return true;
}
