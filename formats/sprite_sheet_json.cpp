// sprite_sheet_json.cpp -- writing the Aseprite array layout with nlohmann-json.
#include "formats/sprite_sheet_json.h"

#include <nlohmann/json.hpp>

namespace {

// ordered_json keeps keys in the order they are inserted, so a rectangle is written as x, y, w, h;
// plain json would sort them by name.
nlohmann::ordered_json Rect(const SheetRect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}};
}

// part / whole, 0 for an empty whole.
double Fraction(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

}  // namespace

std::string SheetJson(const SheetDescription& sheet) {
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (const SheetFrame& frame : sheet.frames) {
        // The pivot is counted from the trimmed frame's corner, so the trim offset is added before
        // dividing by the source size: offset 10, pivot 22 and source width 64 give 32 / 64 = 0.5,
        // while pivotPixel stays 22.
        frames.push_back({{"filename", frame.filename},
                          {"frame", Rect(frame.frame)},
                          {"rotated", false},
                          {"trimmed", frame.trimmed},
                          {"spriteSourceSize", Rect(frame.spriteSourceSize)},
                          {"sourceSize", {{"w", frame.sourceWidth}, {"h", frame.sourceHeight}}},
                          {"duration", frame.durationMs},
                          {"angle", frame.angle},
                          {"pivot",
                           {{"x", Fraction(frame.spriteSourceSize.x + frame.pivot.x, frame.sourceWidth)},
                            {"y", Fraction(frame.spriteSourceSize.y + frame.pivot.y, frame.sourceHeight)}}},
                          {"pivotPixel", {{"x", frame.pivot.x}, {"y", frame.pivot.y}}}});
    }
    // Signed, so that a sheet without frames gives -1, which the tag's "to" raises to 0; 8 frames
    // give 7.
    const int last = static_cast<int>(sheet.frames.size()) - 1;
    // A braced list whose elements are all pairs led by a string becomes an object; the explicit
    // array() keeps the single tag inside a list.
    nlohmann::ordered_json document = {
        {"frames", frames},
        {"meta",
         {{"app", sheet.app},
          {"version", sheet.version},
          {"image", sheet.image},
          {"format", "RGBA8888"},
          {"size", {{"w", sheet.width}, {"h", sheet.height}}},
          // Aseprite writes the scale as a string.
          {"scale", std::to_string(sheet.scale)},
          {"frameTags",
           nlohmann::ordered_json::array(
               {{{"name", sheet.tagName}, {"from", 0}, {"to", last < 0 ? 0 : last}, {"direction", "forward"}}})}}}};
    // dump throws when a string is not valid UTF-8.
    return document.dump(2) + "\n";
}
