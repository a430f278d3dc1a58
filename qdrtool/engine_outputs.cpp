// engine_outputs.cpp -- the engine files' options, and the files made of a
// description of frames.
#include "qdrtool/engine_outputs.h"

#include <filesystem>

#include "common/text.h"
#include "formats/godot_sprite_frames.h"
#include "formats/tiled_tileset.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"

namespace {

// A side of a cell, as --tile gives it: an even whole number from 2 to
// MAX_TILE_SIDE; -1 when the text is none.
int TileSide(const std::string& text) {
    // Length and digits are checked before std::stoi, so it never throws: at most four digits
    // means at most 9999. A sign, a space or an empty text gives -1, while leading zeros pass
    // ("0032" is 32).
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int side = std::stoi(text);
    return side >= 2 && side <= MAX_TILE_SIDE && side % 2 == 0 ? side : -1;
}

// "1 frame" or "N frames", and the like.
std::string Counted(size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The path of image as seen from the folder of file, for a file that names
// the image relative to itself (the .tsx); the path itself when there is
// none (another drive of a system that has them).
std::string RelativePath(const std::string& image, const std::string& file) {
    namespace fs = std::filesystem;
    // Both paths are made absolute and normalized first, because lexically_relative compares path
    // text alone and neither file has to exist yet. With out/maps/a.tsx and out/a.png the result
    // is "../a.png".
    const fs::path from = fs::absolute(fs::path(HostPathForCreating(file))).lexically_normal().parent_path();
    const fs::path to = fs::absolute(fs::path(HostPathForCreating(image))).lexically_normal();
    const fs::path relative = to.lexically_relative(from);
    // generic_string writes forward slashes on every platform.
    return relative.empty() ? to.generic_string() : relative.generic_string();
}

}  // namespace

// CLI11 keeps references to the fields of options and writes to them while parsing, so options
// must stay in place until the parse is over. The three option pointers are kept for Check, which
// needs to know whether an option was given, not just its value.
void DeclareEngineOptions(CLI::App& app, EngineOptions& options) {
    AddTextOption(app, "--godot", "FILE.tres", options.godot,
                  "also write a Godot SpriteFrames resource of the frames: an animation a frame tag, looping");
    options.godotFormatOption = AddChoiceOption(app, "--godot-format", "V", options.godotFormat, {"4", "3"},
                                                "the Godot whose text format the resource is in");
    // AddTextOption adds no default to the help, so the text here, like that of --tile, spells it
    // out.
    options.godotDirOption = AddTextOption(app, "--godot-dir", "RES", options.godotDir,
                                           "the project folder the sheet's PNG lies in (default res://)");
    AddTextOption(app, "--tiled", "FILE.tsx", options.tiled,
                  "also write a Tiled tileset of the frames, each pivot on the centre of its map cell");
    options.tileOption = AddTextOption(app, "--tile", "WxH", options.tile,
                                       "the isometric map's tile size, even numbers 2..1024 (default 32x16)");
}

// To be called after parsing, since count() is 0 until then. An option pointer is null when the
// options were never declared, and its check is then skipped.
void EngineOptions::Check() {
    if (godot.empty()) {
        // The count is asked rather than the value, because godotFormat holds its default when the
        // option is absent: "--godot-format 4" without --godot is refused too.
        if (godotFormatOption != nullptr && godotFormatOption->count() > 0)
            throw UsageError("--godot-format goes with --godot");
        if (godotDirOption != nullptr && godotDirOption->count() > 0) throw UsageError("--godot-dir goes with --godot");
    }
    if (godotDir.rfind("res://", 0) != 0)
        throw UsageError("--godot-dir must be a project folder, res://... (got " + QuotedForMessage(godotDir) + ")");
    if (tiled.empty() && tileOption != nullptr && tileOption->count() > 0) throw UsageError("--tile goes with --tiled");
    if (!tile.empty()) {
        // Split at the first x: "32x16" gives 32 and 16. "32x16x8" leaves "16x8" for the height,
        // which TileSide refuses, as it does the empty width of "x16".
        const size_t x = tile.find_first_of("xX");
        const int width = x == std::string::npos ? -1 : TileSide(tile.substr(0, x));
        const int height = x == std::string::npos ? -1 : TileSide(tile.substr(x + 1));
        if (width < 0 || height < 0)
            throw UsageError("--tile must be WxH, even whole numbers from 2 to " + std::to_string(MAX_TILE_SIDE) +
                             " (got " + QuotedForMessage(tile) + ")");
        // Stored once both sides have passed; without --tile the two keep the values they had.
        cellWidth = width;
        cellHeight = height;
    }
}

// The order matters: AddEngineFiles takes its paths from outputs in this same order, Godot before
// Tiled, under the same conditions.
std::vector<std::string> EngineOptions::EnginePaths() const {
    std::vector<std::string> paths;
    if (!godot.empty()) paths.push_back(godot);
    if (!tiled.empty()) paths.push_back(tiled);
    return paths;
}

EngineFrames EngineFramesOfSheet(const SheetDescription& sheet, const std::string& imagePath) {
    EngineFrames frames;
    // A sheet is a single image, hence one page, and page 0 for every frame below.
    frames.pages.push_back({imagePath, sheet.width, sheet.height});
    for (const SheetFrame& frame : sheet.frames)
        frames.frames.push_back({.name = frame.filename,
                                 .page = 0,
                                 .rect = frame.frame,
                                 .spriteSourceSize = frame.spriteSourceSize,
                                 .sourceWidth = frame.sourceWidth,
                                 .sourceHeight = frame.sourceHeight,
                                 .pivot = frame.pivot,
                                 .durationMs = frame.durationMs});
    std::vector<SheetDescription::Tag> tags = sheet.tags;
    // Without tags the whole sheet becomes one animation: 8 frames give 0 to 7. A sheet of no
    // frames gives 0 to -1, an animation with nothing in it.
    if (tags.empty()) tags.push_back({sheet.tagName, 0, static_cast<int>(sheet.frames.size()) - 1});
    for (const SheetDescription::Tag& tag : tags) {
        EngineAnimation animation{tag.name, {}};
        // Both ends are included: a tag from 2 to 5 plays frames 2, 3, 4 and 5.
        for (int k = tag.from; k <= tag.to; ++k) animation.frames.push_back(static_cast<size_t>(k));
        frames.animations.push_back(std::move(animation));
    }
    return frames;
}

// Nothing is written to disk here; the finished bytes and a summary line join result. frames is
// taken by value because each format rewrites the pages' file names in its own way.
void AddEngineFiles(const EngineOptions& options, EngineFrames frames, const std::vector<std::string>& outputs,
                    size_t first, VerbResult& result) {
    // The image paths are saved before the Godot branch cuts them to bare file names, as the Tiled
    // branch needs them whole.
    const std::vector<std::string> images = [&] {
        std::vector<std::string> paths;
        for (const EnginePage& page : frames.pages) paths.push_back(page.file);
        return paths;
    }();
    size_t next = first;
    std::string message;
    if (!options.godot.empty()) {
        // Moves on only when a Godot file is wanted, so the tileset's path is outputs[first + 1]
        // after one and outputs[first] alone.
        const std::string& path = outputs[next++];
        // The bare file name is enough, since the folder goes separately in godot.folder.
        for (size_t p = 0; p < images.size(); ++p)
            frames.pages[p].file = FinalComponent(HostPathForCreating(images[p]));
        GodotOptions godot;
        godot.format = options.godotFormat == "3" ? GodotFormat::Godot3 : GodotFormat::Godot4;
        godot.folder = options.godotDir;
        GodotSpriteFrames file;
        if (!WriteGodotSpriteFrames(frames, godot, file, message)) throw InputError(path, message);
        result.files.push_back({{path, std::vector<uint8_t>(file.text.begin(), file.text.end())},
                                "Godot " + options.godotFormat + " SpriteFrames of " +
                                    Counted(frames.frames.size(), "frame", "frames") + " in " +
                                    Counted(frames.animations.size(), "animation", "animations") + ", offset " +
                                    std::to_string(file.offset.x) + ", " + std::to_string(file.offset.y)});
    }
    if (!options.tiled.empty()) {
        const std::string& path = outputs[next];
        for (size_t p = 0; p < images.size(); ++p) frames.pages[p].file = RelativePath(images[p], path);
        TiledOptions tiled;
        // Named after its image, as Tiled names a new tileset.
        tiled.name = FinalComponent(HostPathForCreating(images[0]));
        // Drops the last extension only: "walk.v2.png" becomes "walk.v2". A leading dot is kept,
        // so ".png" does not end up as an empty name.
        if (const size_t dot = tiled.name.rfind('.'); dot != std::string::npos && dot > 0) tiled.name.resize(dot);
        // Check turns --tile into these two numbers, so it has to run before this.
        tiled.cellWidth = options.cellWidth;
        tiled.cellHeight = options.cellHeight;
        TiledTileset file;
        if (!WriteTiledTileset(frames, tiled, file, message)) throw InputError(path, message);
        result.files.push_back({{path, std::vector<uint8_t>(file.text.begin(), file.text.end())},
                                "Tiled tileset of " + Counted(static_cast<size_t>(file.tileCount), "tile", "tiles") +
                                    " of " + std::to_string(file.tileWidth) + " x " + std::to_string(file.tileHeight) +
                                    " for isometric cells of " + std::to_string(options.cellWidth) + " x " +
                                    std::to_string(options.cellHeight) + ", tile offset " +
                                    std::to_string(file.offset.x) + ", " + std::to_string(file.offset.y)});
    }
}
