// style_options.h -- the options render and sheet share for the look of their
// frames: the renderer (shaded or classic), the voxel size, the outline and
// the normal and depth maps beside the colours.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "qdrtool/shaded_frames.h"

struct StyleOptions {
    std::string style = "shaded";
    int voxel = 2;
    bool outline = false;
    std::string outlineText;  // RRGGBB, or "" for DEFAULT_OUTLINE
    std::string normals;      // the normal map's file, "" for none
    std::string depth;        // the depth map's file, "" for none

    bool Shaded() const { return style == "shaded"; }
    // The shaded look asked for; Check must have passed.
    ShadedStyle Look() const;
    // After parsing: the options of the shaded look are refused with
    // --style classic, and the outline's colour is checked (UsageError).
    void Check() const;

    CLI::Option* voxelOption = nullptr;
};

// Declares --style, --voxel, --outline, --normals and --depth on app.
void DeclareStyleOptions(CLI::App& app, StyleOptions& options);
