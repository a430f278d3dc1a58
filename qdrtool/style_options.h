// style_options.h -- the options render and sheet share for their frames:
// the style (shaded or classic), the voxel size, the outline, the normal and
// depth maps beside the colours, the scale and the crop.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "sprites/sprite_look.h"

struct StyleOptions {
    std::string style = "shaded";
    int voxel = 2;
    bool outline = false;
    std::string outlineText;  // RRGGBB, or "" for DEFAULT_OUTLINE
    bool normals = false;     // --normals [FILE.png]: the normal map
    std::string normalsFile;  // its file, "" when left out
    bool depth = false;       // --depth [FILE.png]: the depth map
    std::string depthFile;    // its file, "" when left out
    std::string normalsY = "up";
    std::string depthFormat = "grey16";
    int scale = 1;
    bool crop = false;

    bool Shaded() const { return style == "shaded"; }
    // The look asked for; Check must have passed.
    SpriteLook Look() const;
    // After parsing: the options of the shaded look are refused with
    // --style classic, and the outline's colour is checked (UsageError).
    void Check() const;

    // The maps' files of a single run whose image is `main`: the files
    // given, else MAIN_n.png and MAIN_depth.png beside it (MAIN the image's
    // name without its .png).
    std::vector<std::string> MapPaths(const std::string& main) const;
    // The maps' extensions in a folder of outputs ("_n.png", "_depth.png"):
    // there the maps take no file names (UsageError when one is given).
    std::vector<std::string> MapExtensions() const;

    CLI::Option* voxelOption = nullptr;
};

// Declares --style, --voxel, --outline, --normals and --depth on app.
void DeclareStyleOptions(CLI::App& app, StyleOptions& options);
// Declares --scale and --crop on app.
void DeclareScaleAndCrop(CLI::App& app, StyleOptions& options);
// Declares --scale alone.
void DeclareScale(CLI::App& app, StyleOptions& options);

// True for a name that ends with .png, in any letter case.
bool IsPngName(const std::string& name);
