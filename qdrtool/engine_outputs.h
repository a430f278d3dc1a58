// engine_outputs.h -- the engine files a verb writes beside its images, and
// their options: a Godot SpriteFrames resource (--godot, --godot-format,
// --godot-dir) and a Tiled tileset for an isometric map (--tiled, --tile).
//
// A verb that offers them: an EngineOptions member of its job, declared by
// DeclareEngineOptions, checked by Check in its Prepare; EnginePaths after
// its own outputs (and refused in a folder of outputs); then, once its
// images are made, AddEngineFiles with the frames described over those
// images' files.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "formats/engine_frames.h"
#include "formats/sprite_sheet_json.h"
#include "qdrtool/verbs.h"

struct EngineOptions {
    std::string godot;                // the .tres to write, "" for none
    std::string godotFormat = "4";    // "4" or "3", the Godot whose text format it is in
    std::string godotDir = "res://";  // the project folder of the images
    std::string tiled;                // the .tsx to write, "" for none
    std::string tile;                 // the map's cells, WxH; "" for 32x16
    int cellWidth = 32;               // found by Check
    int cellHeight = 16;

    // After parsing: refuses --godot-format and --godot-dir without
    // --godot, --tile without --tiled, a folder that is not res://..., and a
    // --tile that is not two even sizes (UsageError).
    void Check();
    bool Any() const { return !godot.empty() || !tiled.empty(); }
    // The files the options name: the .tres, then the .tsx, each if asked for.
    std::vector<std::string> EnginePaths() const;

    CLI::Option* godotFormatOption = nullptr;
    CLI::Option* godotDirOption = nullptr;
    CLI::Option* tileOption = nullptr;
};

// Declares --godot, --godot-format, --godot-dir, --tiled and --tile on app.
void DeclareEngineOptions(CLI::App& app, EngineOptions& options);

// The largest sides of a map's cell --tile takes.
constexpr int MAX_TILE_SIDE = 1024;

// The frames of a sheet as its description lists them, on one page: the
// sheet's image, whose file is imagePath. Its animations are its frame tags
// (the one tag tagName over all frames when it has none).
EngineFrames EngineFramesOfSheet(const SheetDescription& sheet, const std::string& imagePath);

// The engine files of the options, from outputs[first] on (in the order of
// EnginePaths), with their result lines. Each page's file is the path its
// image is written to: the .tres names it in its project folder by its file
// name, the .tsx by its path from the .tsx's folder. Throws InputError
// naming the engine file when its writer refuses the frames.
void AddEngineFiles(const EngineOptions& options, EngineFrames frames, const std::vector<std::string>& outputs,
                    size_t first, VerbResult& result);
