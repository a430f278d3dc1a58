// style_options.cpp -- declaring and checking the options of the frames' look.
#include "qdrtool/style_options.h"

#include "common/text.h"
#include "qdrtool/command_line.h"
#include "sprites/shaded_camera.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The outline colour of text (RRGGBB, hexadecimal, a leading # allowed);
// false when it is not one.
bool ParseOutlineColour(const std::string& text, Rgb8& colour) {
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6) return false;
    uint8_t channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = HexDigit(digits[2 * c]), low = HexDigit(digits[2 * c + 1]);
        if (high < 0 || low < 0) return false;
        channels[c] = static_cast<uint8_t>(high * 16 + low);
    }
    colour = Rgb8{channels[0], channels[1], channels[2]};
    return true;
}

}  // namespace

void DeclareStyleOptions(CLI::App& app, StyleOptions& options, MapOptions maps) {
    AddChoiceOption(app, "--style", "S", options.style, {"shaded", "classic"},
                    "shaded: exact shaded cubes; classic: the pixels of the editor's F3 preview");
    options.voxelOption = AddWholeNumberOption(app, "--voxel", "N", options.voxel, MIN_VOXEL_SIZE, MAX_VOXEL_SIZE,
                                               "shaded: a voxel's top is 2N x N pixels at 45 degrees");
    AddOptionalTextOption(app, "--outline", "RRGGBB", options.outlineText, options.outline,
                          "shaded: a one-pixel outline around the object, in the colour given (default 1a1a1a)",
                          [](const std::string& text) {
                              Rgb8 colour;
                              return ParseOutlineColour(text, colour)
                                         ? std::string()
                                         : "must be a colour RRGGBB (got " + QuotedForMessage(text) + ")";
                          });
    const char* const normalsHelp =
        "shaded: also write the frames' normal map (camera space, +y up, as Godot and Unity read it)";
    const char* const depthHelp =
        "shaded: also write the frames' depths as 16-bit grey, 1024 steps a voxel, 0 the nearest";
    if (maps == MapOptions::Flags) {
        AddFlagOption(app, "--normals", options.normalsFlag, std::string(normalsHelp) + ", NAME_n.png a page NAME");
        AddFlagOption(app, "--depth", options.depthFlag, std::string(depthHelp) + ", NAME_depth.png a page NAME");
        return;
    }
    AddTextOption(app, "--normals", "FILE.png", options.normals, normalsHelp);
    AddTextOption(app, "--depth", "FILE.png", options.depth, depthHelp);
}

void DeclareScale(CLI::App& app, StyleOptions& options) {
    AddWholeNumberOption(app, "--scale", "N", options.scale, 1, 16, "each pixel becomes an N x N block");
}

void DeclareScaleAndCrop(CLI::App& app, StyleOptions& options) {
    DeclareScale(app, options);
    AddFlagOption(app, "--crop", options.crop,
                  "trim every frame by the same rectangle, the union of what the object covers in all of them");
}

SpriteLook StyleOptions::Look() const {
    SpriteLook look;
    look.style = Shaded() ? SpriteStyle::Shaded : SpriteStyle::Classic;
    look.voxel = voxel;
    look.outline = outline;
    if (outline && !outlineText.empty()) ParseOutlineColour(outlineText, look.outlineColour);
    look.normals = !normals.empty() || normalsFlag;
    look.depths = !depth.empty() || depthFlag;
    return look;
}

void StyleOptions::Check() const {
    if (!Shaded()) {
        const char* shadedOnly = voxelOption != nullptr && voxelOption->count() > 0 ? "--voxel"
                                 : outline                                          ? "--outline"
                                 : !normals.empty() || normalsFlag                  ? "--normals"
                                 : !depth.empty() || depthFlag                      ? "--depth"
                                                                                    : nullptr;
        if (shadedOnly != nullptr) throw UsageError(std::string(shadedOnly) + " needs --style shaded");
    }
    Rgb8 colour;
    if (outline && !outlineText.empty() && !ParseOutlineColour(outlineText, colour))
        throw UsageError("--outline must be a colour RRGGBB (got " + QuotedForMessage(outlineText) + ")");
}
