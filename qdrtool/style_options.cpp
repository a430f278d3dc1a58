// style_options.cpp -- declaring and checking the options of the frames' look.
#include "qdrtool/style_options.h"

#include "common/ascii.h"
#include "common/text.h"
#include "objfile/host_path.h"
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

void DeclareStyleOptions(CLI::App& app, StyleOptions& options) {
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
    // A map's file is the next word unless that is an object to read or a
    // folder (render --normals IN.3MP -o OUT/).
    const auto png = [](const std::string& text) {
        const bool object = text.size() > 4 && LowerCaseAscii(text.substr(text.size() - 4)) == ".3mp";
        return object || IsPathSeparator(text.back()) ? "must name the map's file (got " + QuotedForMessage(text) + ")"
                                                      : std::string();
    };
    AddOptionalTextOption(app, "--normals", "FILE.png", options.normalsFile, options.normals,
                          "shaded: also write the frames' normal map in camera space (default OUT_n.png; in a "
                          "folder run each NAME_n.png)",
                          png);
    AddChoiceOption(app, "--normals-y", "Y", options.normalsY, {"up", "down"},
                    "the normal map's green: up for Godot 4, Unity and Phaser's lights, down (green turned over) for "
                    "Godot 3's 2D lights and Unreal");
    AddOptionalTextOption(app, "--depth", "FILE.png", options.depthFile, options.depth,
                          "shaded: also write the frames' depths, 1024 steps a voxel, 0 the nearest (default "
                          "OUT_depth.png; in a folder run each NAME_depth.png)",
                          png);
    AddChoiceOption(app, "--depth-format", "F", options.depthFormat, {"grey16", "rg8"},
                    "the depth map as 16-bit grey, or as 8-bit RGB with the high byte in red and the low in green, "
                    "which 8-bit loaders (canvases, WebGL, Godot 3) keep exactly");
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
    look.normals = normals;
    look.depths = depth;
    look.normalsDown = normalsY == "down";
    look.depthsRg8 = depthFormat == "rg8";
    return look;
}

void StyleOptions::Check() const {
    if (!Shaded()) {
        const char* shadedOnly = voxelOption != nullptr && voxelOption->count() > 0 ? "--voxel"
                                 : outline                                          ? "--outline"
                                 : normals                                          ? "--normals"
                                 : depth                                            ? "--depth"
                                                                                    : nullptr;
        if (shadedOnly != nullptr) throw UsageError(std::string(shadedOnly) + " needs --style shaded");
    }
    Rgb8 colour;
    if (outline && !outlineText.empty() && !ParseOutlineColour(outlineText, colour))
        throw UsageError("--outline must be a colour RRGGBB (got " + QuotedForMessage(outlineText) + ")");
}

namespace {

// The image's name without its .png (in any case), for the maps beside it.
std::string WithoutPng(const std::string& path) { return IsPngName(path) ? path.substr(0, path.size() - 4) : path; }

}  // namespace

bool IsPngName(const std::string& name) {
    return name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png";
}

std::vector<std::string> StyleOptions::MapPaths(const std::string& main) const {
    std::vector<std::string> paths;
    if (normals) paths.push_back(!normalsFile.empty() ? normalsFile : WithoutPng(main) + "_n.png");
    if (depth) paths.push_back(!depthFile.empty() ? depthFile : WithoutPng(main) + "_depth.png");
    return paths;
}

std::vector<std::string> StyleOptions::MapExtensions() const {
    if (!normalsFile.empty() || !depthFile.empty())
        throw UsageError(
            "--normals and --depth take no file in a folder run: each NAME_n.png and NAME_depth.png "
            "goes beside its NAME.png");
    std::vector<std::string> extensions;
    if (normals) extensions.push_back("_n.png");
    if (depth) extensions.push_back("_depth.png");
    return extensions;
}
