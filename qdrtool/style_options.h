// style_options.h -- the options render and sheet share for their frames:
// the style (shaded or classic), the voxel size, the outline and the inner
// lines, the normal and depth maps and the shadow beside the colours, the
// scale and the crop.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "sprites/sprite_look.h"

struct StyleOptions {
    std::string style = "shaded";
    int voxel = 2;
    bool outline = false;
    std::string outlineText;  // RRGGBB, "auto", or "" for DEFAULT_OUTLINE
    bool lines = false;       // --lines [RRGGBB|auto]: the inner lines
    std::string linesText;    // RRGGBB, "auto", or "" for auto
    bool normals = false;     // --normals [FILE.png]: the normal map
    std::string normalsFile;  // its file, "" when left out
    bool depth = false;       // --depth [FILE.png]: the depth map
    std::string depthFile;    // its file, "" when left out
    bool shadow = false;      // --shadow [FILE.png]: the shadow on the ground
    std::string shadowFile;   // its file, "" when left out
    int shadowAlpha = DEFAULT_SHADOW_ALPHA;
    std::string normalsY = "up";
    std::string depthFormat = "grey16";
    int scale = 1;
    bool crop = false;

    bool Shaded() const { return style == "shaded"; }
    // The look asked for; Check must have passed.
    SpriteLook Look() const;
    // After parsing: the options of the shaded look are refused with
    // --style classic, and the outline's and lines' colours are checked
    // (UsageError).
    void Check() const;

    // The maps' files of a single run whose image is `main`, in the order
    // normals, depths, shadow: the files given, else MAIN_n.png,
    // MAIN_depth.png and MAIN_shadow.png beside it (MAIN the image's name
    // without its .png).
    std::vector<std::string> MapPaths(const std::string& main) const;
    // The maps' extensions in a folder of outputs ("_n.png", "_depth.png",
    // "_shadow.png"): there the maps take no file names (UsageError when one
    // is given).
    std::vector<std::string> MapExtensions() const;

    CLI::Option* voxelOption = nullptr;
};

// Declares --style, --voxel, --outline, --lines, --normals, --depth and
// --shadow (with the options that go with them) on app.
void DeclareStyleOptions(CLI::App& app, StyleOptions& options);
// Declares --scale and --crop on app.
void DeclareScaleAndCrop(CLI::App& app, StyleOptions& options);
// Declares --scale alone.
void DeclareScale(CLI::App& app, StyleOptions& options);

// True for a name that ends with .png, in any letter case.
bool IsPngName(const std::string& name);
