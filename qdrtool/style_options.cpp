// style_options.cpp -- declaring and checking the options of the frames' look.
#include "qdrtool/style_options.h"

#include "common/ascii.h"
#include "common/text.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "sprites/shaded_camera.h"

namespace {

// Declares the command-line options for the look of the frames, checks them together and turns
// them into the SpriteLook the sprite pipeline draws by. The parser fills the fields of a
// StyleOptions; Check then refuses combinations and colours that do not hold, and Look translates
// the words into flags and colours. Look ignores a failed colour parse, so Check has to come
// before it. MapPaths and MapExtensions name the extra images, for a single output and for a
// folder run, both in the order normals, depths, shadow.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour of text (RRGGBB, hexadecimal, a leading # allowed); false when
// it is not one.
bool ParseColour(const std::string& text, Rgb8& colour) {
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Exactly six digits are needed after the optional #, so the short form #abc is refused, and
    // the loop below never reads past the end.
    if (digits.size() != 6) return false;
    uint8_t channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = HexDigit(digits[2 * c]), low = HexDigit(digits[2 * c + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits make one channel: "1a" is 1 * 16 + 10 = 26, so 1a1a1a gives 26, 26, 26.
        channels[c] = static_cast<uint8_t>(high * 16 + low);
    }
    // The result is set only once all six digits have passed, so a refused text leaves the
    // caller's colour as it was.
    colour = Rgb8{channels[0], channels[1], channels[2]};
    return true;
}

// The word that asks for the colours a line or outline lies beside.
constexpr const char* AUTO_COLOUR = "auto";

// "" for a line colour (RRGGBB or auto), else why it is none.
std::string LineColourProblem(const std::string& text) {
    // The parsed colour is thrown away, as only the verdict counts here. The word auto is matched
    // exactly: AUTO is refused, though hexadecimal digits may be in either case.
    Rgb8 colour;
    return text == AUTO_COLOUR || ParseColour(text, colour)
               ? std::string()
               : "must be a colour RRGGBB or auto (got " + QuotedForMessage(text) + ")";
}

}  // namespace

// Each option is bound to a field of `options`, which therefore must stay in place until the
// command line has been parsed.
void DeclareStyleOptions(CLI::App& app, StyleOptions& options) {
    AddChoiceOption(app, "--style", "S", options.style, {"shaded", "classic"},
                    "shaded: exact shaded cubes; classic: the pixels of the editor's F3 preview");
    // The option itself is kept because the number alone cannot tell Check whether --voxel was
    // typed or left at its default.
    options.voxelOption = AddWholeNumberOption(app, "--voxel", "N", options.voxel, MIN_VOXEL_SIZE, MAX_VOXEL_SIZE,
                                               "shaded: a voxel's top is 2N x N pixels at 45 degrees");
    // Two fields take the answer: the flag says the option was given, the text holds its value.
    // The flag with an empty text means the default, which Look and Check both tell apart from a
    // value.
    AddOptionalTextOption(app, "--outline", "RRGGBB|auto", options.outlineText, options.outline,
                          "shaded: a one-pixel outline around the object, in the colour given (default 1a1a1a), or "
                          "auto: in the colours it borders, darkened to 0.45",
                          LineColourProblem);
    AddOptionalTextOption(app, "--lines", "RRGGBB|auto", options.linesText, options.lines,
                          "shaded: inner lines on the far side of edges where the object stands more than a voxel "
                          "in front of itself, in the colour given, or auto (the default): in the colours they lie "
                          "on, darkened to 0.6",
                          LineColourProblem);
    // A map's file is the next word unless that is an object to read or a
    // folder (render --normals IN.3MP -o OUT/).
    const auto png = [](const std::string& text) {
        // The ending is matched in any case, so IN.3MP and in.3mp are both recognised as objects
        // and not taken for a map's name.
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
    AddOptionalTextOption(app, "--shadow", "FILE.png", options.shadowFile, options.shadow,
                          "shaded: also write the object's shadow on the ground straight below it, in the same "
                          "layout, to draw under the sprites (default OUT_shadow.png; in a folder run each "
                          "NAME_shadow.png)",
                          png);
    AddWholeNumberOption(app, "--shadow-alpha", "A", options.shadowAlpha, 1, 255, "the shadow's alpha");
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
    // A bare --outline leaves the text empty and is not auto: it keeps the fixed colour that
    // SpriteLook starts with. Only the word itself asks for the bordering colours.
    look.outlineAuto = outline && outlineText == AUTO_COLOUR;
    if (outline && !outlineText.empty() && !look.outlineAuto) ParseColour(outlineText, look.outlineColour);
    look.lines = lines;
    // Unlike the outline, lines without a value are auto. So a bare --outline --lines gives one
    // fixed colour and one taken from the picture.
    look.linesAuto = linesText.empty() || linesText == AUTO_COLOUR;
    if (lines && !look.linesAuto) ParseColour(linesText, look.lineColour);
    look.normals = normals;
    look.depths = depth;
    look.shadow = shadow;
    // The cast loses nothing, since the option accepts 1 to 255 only.
    look.shadowAlpha = static_cast<uint8_t>(shadowAlpha);
    look.normalsDown = normalsY == "down";
    look.depthsRg8 = depthFormat == "rg8";
    return look;
}

void StyleOptions::Check() const {
    if (!Shaded()) {
        // The first option found in this order is the one named: --style classic with --lines and
        // --depth complains of --lines. The null test covers a StyleOptions whose options were
        // never declared.
        const char* shadedOnly = voxelOption != nullptr && voxelOption->count() > 0 ? "--voxel"
                                 : outline                                          ? "--outline"
                                 : lines                                            ? "--lines"
                                 : normals                                          ? "--normals"
                                 : depth                                            ? "--depth"
                                 : shadow                                           ? "--shadow"
                                                                                    : nullptr;
        if (shadedOnly != nullptr) throw UsageError(std::string(shadedOnly) + " needs --style shaded");
    }
    // An empty text means the default and is let through; it would fail as a colour.
    if (outline && !outlineText.empty() && !LineColourProblem(outlineText).empty())
        throw UsageError("--outline " + LineColourProblem(outlineText));
    if (lines && !linesText.empty() && !LineColourProblem(linesText).empty())
        throw UsageError("--lines " + LineColourProblem(linesText));
}

namespace {

// The image's name without its .png (in any case), for the maps beside it.
std::string WithoutPng(const std::string& path) { return IsPngName(path) ? path.substr(0, path.size() - 4) : path; }

}  // namespace

// A name must have something before the ending, so a bare .png is no PNG name and WithoutPng never
// returns an empty string for a path that had characters.
bool IsPngName(const std::string& name) {
    return name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png";
}

// A map's own file name wins; otherwise the name is made from the main image. walk.PNG with
// normals and shadow gives walk_n.png and walk_shadow.png, in that order. The depths, when asked
// for, stand between them, and code that finds a map by its index relies on this.
std::vector<std::string> StyleOptions::MapPaths(const std::string& main) const {
    std::vector<std::string> paths;
    if (normals) paths.push_back(!normalsFile.empty() ? normalsFile : WithoutPng(main) + "_n.png");
    if (depth) paths.push_back(!depthFile.empty() ? depthFile : WithoutPng(main) + "_depth.png");
    if (shadow) paths.push_back(!shadowFile.empty() ? shadowFile : WithoutPng(main) + "_shadow.png");
    return paths;
}

std::vector<std::string> StyleOptions::MapExtensions() const {
    // One file name cannot serve every object of a folder, so a given name is refused before any
    // extension is collected.
    if (!normalsFile.empty() || !depthFile.empty())
        throw UsageError(
            "--normals and --depth take no file in a folder run: each NAME_n.png and NAME_depth.png "
            "goes beside its NAME.png");
    if (!shadowFile.empty())
        throw UsageError("--shadow takes no file in a folder run: each NAME_shadow.png goes beside its NAME.png");
    // The order matches MapPaths, so a map has the same place among the maps in both kinds of run.
    std::vector<std::string> extensions;
    if (normals) extensions.push_back("_n.png");
    if (depth) extensions.push_back("_depth.png");
    if (shadow) extensions.push_back("_shadow.png");
    return extensions;
}
