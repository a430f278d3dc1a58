// style_options.h -- the options render and sheet share for their frames:
// the style (shaded or classic), the voxel size, the outline, the normal and
// depth maps beside the colours, the scale and the crop.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "sprites/sprite_look.h"

struct StyleOptions {
    std::string style = "shaded";
    int voxel = 2;
    bool outline = false;
    std::string outlineText;  // RRGGBB, or "" for DEFAULT_OUTLINE
    std::string normals;      // the normal map's file, "" for none
    std::string depth;        // the depth map's file, "" for none
    // The maps asked for by flags instead, when a verb names their files
    // itself (an atlas names them after its pages).
    bool normalsFlag = false;
    bool depthFlag = false;
    int scale = 1;
    bool crop = false;

    bool Shaded() const { return style == "shaded"; }
    // The look asked for; Check must have passed.
    SpriteLook Look() const;
    // After parsing: the options of the shaded look are refused with
    // --style classic, and the outline's colour is checked (UsageError).
    void Check() const;

    CLI::Option* voxelOption = nullptr;
};

// How --normals and --depth are given: each naming its file, or as flags.
enum class MapOptions { Files, Flags };

// Declares --style, --voxel, --outline, --normals and --depth on app.
void DeclareStyleOptions(CLI::App& app, StyleOptions& options, MapOptions maps = MapOptions::Files);
// Declares --scale and --crop on app.
void DeclareScaleAndCrop(CLI::App& app, StyleOptions& options);
// Declares --scale alone.
void DeclareScale(CLI::App& app, StyleOptions& options);
