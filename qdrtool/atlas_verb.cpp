// atlas_verb.cpp -- qdrtool atlas: every frame of every input (objects
// turning, animations) trimmed, packed onto as few pages as it can, with the
// JSON that PixiJS and Phaser load.
//
// The frames are named so that names are unique and can be known before the
// atlas is made: a turning object's frames are STEM/D, its input's stem and
// the direction's index (HOUSE/0 .. HOUSE/7), tagged STEM; an animation's
// frames are ATLAS/NAME_D/F, the atlas's own stem (of -o), the animation's
// name and direction and the frame's index within the animation, tagged
// ATLAS/NAME_D. Two inputs of one stem, in any letter case, are refused.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "formats/atlas_json.h"
#include "objfile/host_path.h"
#include "qdrtool/animation_option.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/style_options.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"
#include "sprites/sprite_atlas.h"

namespace {

// "1 frame" or "N frames", and the like.
std::string Counted(size_t count, const std::string& one, const std::string& many) {
    // Both forms are passed whole, since some callers put more than a noun in them ("page of ",
    // "pages of up to "). A count of 0 takes the plural.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The name of -o split where a page's number goes: "out/hero" and ".png"
// (or "" when it has no .png).
struct PageName {
    std::string base;
    std::string extension;

    explicit PageName(const std::string& png) {
        // The test is on the last component and needs more than four characters, so a file named
        // just ".png" counts as a name without an extension. "out/hero.PNG" splits into "out/hero"
        // and ".PNG": the extension keeps its letter case on every page.
        const std::string name = FinalComponent(png);
        const bool png_ = name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".png";
        base = png_ ? png.substr(0, png.size() - 4) : png;
        extension = png_ ? png.substr(png.size() - 4) : "";
    }
    // Page 0 is the base itself, then base-1, base-2, ...
    std::string Page(size_t page) const { return page == 0 ? base : base + "-" + std::to_string(page); }
    std::string Image(size_t page) const { return Page(page) + extension; }
    // The maps end in .png even when -o has no extension, so for "out/hero" page 1 is "out/hero-1"
    // and its normal map "out/hero-1_n.png".
    std::string Normals(size_t page) const { return Page(page) + "_n.png"; }
    std::string Depths(size_t page) const { return Page(page) + "_depth.png"; }
};

// The JSON's name: --json's, or -o's base with .json; page k's the same with
// "-k" before its extension.
struct JsonName {
    std::string base;
    std::string extension;

    explicit JsonName(const std::string& json) {
        const std::string name = FinalComponent(json);
        const size_t dot = name.rfind('.');
        // The dot is sought in the last component only, so one in a folder's name is no extension,
        // and neither is a leading one. For "out/hero.v2.json" the whole has 16 characters, the
        // component 12 and its last dot is at 7: the cut is at 16 - 12 + 7 = 11, after
        // "out/hero.v2".
        const size_t at = dot == std::string::npos || dot == 0 ? json.size() : json.size() - name.size() + dot;
        base = json.substr(0, at);
        extension = json.substr(at);
    }
    std::string Page(size_t page) const {
        return page == 0 ? base + extension : base + "-" + std::to_string(page) + extension;
    }
};

// Declare binds the options to the public fields, and Prepare then checks them and finds the
// animations' files. OwnInputs, OutputPaths and RunJoined read what Prepare found or checked, so
// it has to run before them. RunJoined does the work and returns the files' bytes with their
// result lines; nothing here writes to disk.
class AtlasJob : public VerbJob {
public:
    int directions = 8;
    double start = 0;
    int maxSize = 2048;
    bool powerOfTwo = false;
    int padding = 0;
    int extrude = 0;
    std::string json;
    std::string jsonFormat = "hash";
    std::vector<std::string> animationValues;
    // Used twice: as the duration of each turning object's frames, and as the default that
    // ParseAnimations gives an animation without @MS.
    int frameMs = 100;
    StyleOptions look;

    void Prepare() override {
        look.Check();
        for (const auto& [option, file] : {std::pair{"--normals", look.normalsFile}, {"--depth", look.depthFile}})
            if (!file.empty())
                throw UsageError(std::string(option) +
                                 " takes no file here: an atlas names each page's maps after the page "
                                 "(ATLAS_n.png, ATLAS_depth.png, ATLAS-1_n.png, ...)");
        animations = ParseAnimations(animationValues, frameMs);
    }

    bool JoinsInputs() const override { return true; }

    // The files come animation by animation, each in frame order, and a file that two animations
    // share appears twice. RunJoined and AnimationOf count through the inputs on this order, so it
    // must not be sorted or stripped of duplicates.
    std::vector<std::string> OwnInputs() const override {
        std::vector<std::string> inputs;
        for (const AnimationSpec& animation : animations)
            inputs.insert(inputs.end(), animation.frames.begin(), animation.frames.end());
        return inputs;
    }

    // The first page's files: its PNG, the JSON, its maps. Those of the
    // other pages follow from them once the frames are packed.
    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        if (target.folder) return VerbJob::OutputPaths(input, target);
        const PageName page(target.path);
        // The order matters: RunJoined and Files take outputs[0] as the first page's PNG and
        // outputs[1] as the JSON. The maps may follow only after these two.
        std::vector<std::string> paths = {target.path, JsonName(JsonPath(target.path)).Page(0)};
        if (look.normals) paths.push_back(page.Normals(0));
        if (look.depth) paths.push_back(page.Depths(0));
        CheckDistinct(paths);
        return paths;
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        return RunJoined({in}, outputs);
    }

    VerbResult RunJoined(const std::vector<std::string>& inputs,
                         const std::vector<std::string>& outputs) const override {
        // The inputs must end with the files OwnInputs gave, after the turning objects. With two
        // objects and one animation of five frames there are seven inputs, so plain is 2 and the
        // animation's frames are inputs 2 to 6.
        const size_t plain = inputs.size() - OwnInputs().size();
        CheckStems(inputs, plain);
        // Every object is read before anything is drawn, so that one that is
        // no object refuses the atlas before a file is written.
        std::vector<InputObject> objects;
        for (size_t k = 0; k < inputs.size(); ++k) {
            try {
                objects.push_back(ReadInputObject(inputs[k]));
            } catch (const InputError& error) {
                // A turning object's error already names its file and passes on unchanged. For an
                // animation's frame the message gains the animation's name, found from the frame's
                // place among the animations' files.
                if (k < plain) throw;
                throw InputError(error.file,
                                 "a frame of the animation " + AnimationOf(k - plain) + ": " + error.what());
            }
        }
        AtlasRequest request = Request();
        // These lists run in step with the frames of the request, counted through all its sets in
        // order. Every frame added to a set must add one entry to each of them, because the frame
        // numbers of the atlas and of its errors index them below.
        std::vector<std::string> names, files;  // each frame's name and object file
        std::vector<AtlasFrameEntry> roles;     // each frame's duration and animation
        std::vector<std::pair<std::string, std::vector<std::string>>> tags;
        const std::string stem = FileStem(outputs[0]);
        for (size_t k = 0; k < plain; ++k) {
            // Each turning object gets a set of its own, unlike the animations, which share one so
            // that their frames have a common size and pivot.
            request.sets.emplace_back();
            tags.push_back({FileStem(inputs[k]), {}});
            for (int d = 0; d < directions; ++d) {
                // The request keeps pointers into objects, which is why that vector is filled
                // completely first: growing it later could move the palettes and leave the
                // pointers dangling. It has to outlive the request's last use.
                request.sets.back().push_back({objects[k].object.get(), &objects[k].palette, Angle(d)});
                names.push_back(FileStem(inputs[k]) + "/" + std::to_string(d));
                files.push_back(inputs[k]);
                tags.back().second.push_back(names.back());
                // Only the duration is set here; the animation, direction and frame index keep the
                // defaults of AtlasFrameEntry, and are copied as such into the description.
                AtlasFrameEntry role;
                role.durationMs = frameMs;
                roles.push_back(role);
            }
        }
        if (!animations.empty()) {
            // One set, as the sheet of the animations draws them: one frame
            // size, one pivot.
            request.sets.emplace_back();
            // The index in objects of the current animation's first frame. With two turning
            // objects and animations of four and three frames it is 2, then 6.
            size_t first = plain;
            for (const AnimationSpec& animation : animations) {
                // The directions are the outer loop, so the frames of one direction lie together
                // under one tag. In an animation of four frames, frame 2 of direction 3 is entry 3
                // * 4 + 2 = 14 of that animation. The objects were read once and are drawn again
                // for each direction.
                for (int d = 0; d < directions; ++d) {
                    const std::string tag = stem + "/" + animation.name + "_" + std::to_string(d);
                    tags.push_back({tag, {}});
                    for (size_t f = 0; f < animation.frames.size(); ++f) {
                        const InputObject& object = objects[first + f];
                        request.sets.back().push_back({object.object.get(), &object.palette, Angle(d)});
                        names.push_back(tag + "/" + std::to_string(f));
                        files.push_back(inputs[first + f]);
                        tags.back().second.push_back(names.back());
                        AtlasFrameEntry role;
                        role.durationMs = animation.durationMs;
                        role.animation = animation.name;
                        role.direction = d;
                        role.animationFrame = static_cast<int>(f);
                        roles.push_back(role);
                    }
                }
                first += animation.frames.size();
            }
        }

        SpriteAtlas atlas;
        try {
            atlas = MakeSpriteAtlas(request);
        } catch (const AtlasError& error) {
            // The error is laid to the file the user can act on: the object for a frame too large
            // for a page, the atlas when the frames together are too much. An encoding failure
            // leaves the switch, and the code after it names the page's image or map that failed.
            switch (error.cause) {
                case AtlasError::Cause::FrameTooLarge:
                    throw InputError(files[error.frame], "the frame " + names[error.frame] + ": " + error.what());
                case AtlasError::Cause::TooLarge:
                    throw InputError(outputs[0], "the frames up to " + names[error.frame] + " " + error.what());
                case AtlasError::Cause::Encoding:
                    break;
            }
            const PageName page(outputs[0]);
            const std::string file = error.image == AtlasError::Image::Colours   ? page.Image(error.page)
                                     : error.image == AtlasError::Image::Normals ? page.Normals(error.page)
                                                                                 : page.Depths(error.page);
            throw InputError(file, error.what());
        }

        // The description has the pages and the places of the frames; what only this verb knows,
        // the names, durations and animation roles, is added below before any JSON is made from
        // it.
        AtlasDescription description = DescribeAtlas(atlas, request);
        description.app = "qdrtool";
        description.version = QUADERNA_VERSION;
        // The tags are moved, not copied, so they are empty from here on; names and roles are
        // still needed in the loop below.
        description.animations = std::move(tags);
        for (size_t k = 0; k < description.frames.size(); ++k) {
            AtlasFrameEntry& frame = description.frames[k];
            frame.name = names[k];
            frame.durationMs = roles[k].durationMs;
            frame.animation = roles[k].animation;
            frame.direction = roles[k].direction;
            frame.animationFrame = roles[k].animationFrame;
        }
        const PageName page(outputs[0]);
        const JsonName jsonName(outputs[1]);
        for (size_t p = 0; p < description.pages.size(); ++p) {
            AtlasPageEntry& entry = description.pages[p];
            // Only the last component goes into the description, so the JSON names its images and
            // maps without the folder given in -o. Files builds the full paths again from the same
            // two name types.
            entry.image = FinalComponent(page.Image(p));
            if (look.normals) entry.normalMap = FinalComponent(page.Normals(p));
            if (look.depth) entry.depthMap = FinalComponent(page.Depths(p));
            entry.json = FinalComponent(jsonName.Page(p));
        }
        return Files(atlas, description, outputs);
    }

    // The most an atlas takes: its frames are known only once drawn, and
    // all its inputs only in RunJoined, so this is the bound the caps set.
    uint64_t MemoryEstimate(const std::string&) const override {
        // The input plays no part in the estimate: it takes the largest base, MAX_BASE by
        // MAX_BASE, in the chosen look. The shift is done on a uint64_t because 1 << 32 does not
        // fit a 32-bit int.
        AtlasRequest request = Request();
        return SMALL_JOB_MEMORY +
               SpriteAtlasMemory(request, uint64_t{1} << 32, SpriteFrameSizeOfBase(MAX_BASE, MAX_BASE, request.look));
    }

private:
    std::vector<AnimationSpec> animations;  // found by Prepare

    double Angle(int d) const {
        // 360.0 makes the division a floating-point one, so 7 directions are spaced evenly and not
        // by whole degrees. With start 90 and 8 directions, d = 7 gives 90 + 315 = 405, returned
        // as 45. One subtraction is enough while start is below 360, as d stays below directions.
        const double angle = start + 360.0 * d / directions;
        return angle >= 360 ? angle - 360 : angle;
    }

    // Only a .png is replaced: "out/hero.png" gives "out/hero.json", while "out/hero.v2" gives
    // "out/hero.v2.json".
    std::string JsonPath(const std::string& png) const { return json.empty() ? PageName(png).base + ".json" : json; }

    // Only the settings are filled in, not the sets. RunJoined adds its frames to the result, and
    // MemoryEstimate uses it without any, so both work from the same options.
    AtlasRequest Request() const {
        AtlasRequest request;
        request.look = look.Look();
        request.scale = look.scale;
        request.extrude = extrude;
        request.padding = padding;
        request.maxSize = maxSize;
        request.powerOfTwo = powerOfTwo;
        // Shaded pages are large: they are compressed for speed, as sheets are.
        request.compression = look.Shaded() ? PngCompression::Fast : PngCompression::Small;
        return request;
    }

    // The animation the k-th of the animations' frames is of.
    std::string AnimationOf(size_t k) const {
        // k is a copy that is counted down past each animation. With animations of four and three
        // frames, k = 5 becomes 1 and falls in the second. The empty string is returned only for a
        // k beyond the last frame.
        for (const AnimationSpec& animation : animations) {
            if (k < animation.frames.size()) return animation.name;
            k -= animation.frames.size();
        }
        return "";
    }

    // Two turning objects of one stem would name their frames alike.
    static void CheckStems(const std::vector<std::string>& inputs, size_t plain) {
        // Only the turning objects are compared, as the animations' frames are named after the
        // atlas and not after their files. "a/House.3MP" and "b/HOUSE.3MP" clash; b stays below a,
        // so the error is laid to the later input and mentions the earlier.
        for (size_t a = 0; a < plain; ++a)
            for (size_t b = 0; b < a; ++b)
                if (SameIgnoringAsciiCase(FileStem(inputs[a]), FileStem(inputs[b])))
                    throw InputError(inputs[a], "its frames would have the names of " + inputs[b] + "'s (" +
                                                    FileStem(inputs[a]) +
                                                    "/0, ...): give each input a stem of its own");
    }

    // No two of the atlas's files may have one name, in any letter case.
    static void CheckDistinct(const std::vector<std::string>& paths) {
        // OutputPaths calls this for the first page's files and Files for those of all pages,
        // whose number is known only after packing. It catches, for example, -o a.png with
        // --normals and --json a_n.png, where the JSON and the normal map would be one file.
        for (size_t a = 1; a < paths.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                if (SameIgnoringAsciiCase(HostPathForCreating(paths[a]), HostPathForCreating(paths[b])))
                    throw InputError(paths[a], "two of the atlas's files would have this name: give each its own");
    }

    // Every page's files, in page order (its PNG, its JSON, its maps), with
    // their result lines; the first page's PNG says what the atlas holds.
    VerbResult Files(SpriteAtlas& atlas, const AtlasDescription& description,
                     const std::vector<std::string>& outputs) const {
        const PageName page(outputs[0]);
        const JsonName jsonName(outputs[1]);
        const bool multi = jsonFormat == "phaser-multi";
        const size_t pages = atlas.pages.size();
        std::vector<std::string> paths;
        // The order in which paths are added here must match the order in which the result's files
        // are added below, where next steps through this list. A file added or left out in one
        // loop needs the same in the other, or contents land under wrong names.
        for (size_t p = 0; p < pages; ++p) {
            paths.push_back(page.Image(p));
            if (!multi || p == 0) paths.push_back(jsonName.Page(p));
            if (look.normals) paths.push_back(page.Normals(p));
            if (look.depth) paths.push_back(page.Depths(p));
        }
        CheckDistinct(paths);

        // What the first line says: the pages, the frames, those stored as
        // another, and how much of the pages the frames cover.
        std::vector<size_t> onPage(pages, 0);
        uint64_t covered = 0, area = 0;
        size_t shared = 0;
        int widest = 0, tallest = 0;
        bool alike = true;
        for (size_t k = 0; k < atlas.frames.size(); ++k) {
            const AtlasFrameEntry& frame = description.frames[k];
            ++onPage[static_cast<size_t>(frame.page)];
            // A frame whose stored index is not its own reuses another frame's pixels. It counts
            // on its page all the same, but its area is left out, so that covered counts those
            // pixels once.
            if (atlas.frames[k].stored != k)
                ++shared;
            else
                covered += static_cast<uint64_t>(frame.frame.w) * static_cast<uint64_t>(frame.frame.h);
        }
        for (const AtlasPageEntry& entry : description.pages) {
            area += static_cast<uint64_t>(entry.width) * static_cast<uint64_t>(entry.height);
            // Each page is compared with the first; a single difference makes the summary say "up
            // to".
            alike = alike && entry.width == description.pages[0].width && entry.height == description.pages[0].height;
            widest = std::max(widest, entry.width);
            tallest = std::max(tallest, entry.height);
        }
        // The width and the height may come from different pages: pages of 2048 x 512 and 1024 x
        // 1024 are reported as "up to 2048 x 1024".
        const std::string size = std::to_string(widest) + " x " + std::to_string(tallest);
        // The percentage is rounded down: 1,500,000 covered pixels on the 2,097,152 of two such
        // pages give 71. Without pages the area is 0, and the test avoids dividing by it.
        const std::string summary = Counted(pages, "page of ", alike ? "pages of " : "pages of up to ") + size + ", " +
                                    Counted(atlas.frames.size(), "frame", "frames") + " (" + std::to_string(shared) +
                                    " stored once), " + std::to_string(area > 0 ? covered * 100 / area : 0) +
                                    " % covered";

        VerbResult result;
        size_t next = 0;
        for (size_t p = 0; p < pages; ++p) {
            const AtlasPageEntry& entry = description.pages[p];
            const std::string which = "page " + std::to_string(p + 1) + " of " + std::to_string(pages);
            // The pixels are moved out of the atlas, which is why it is passed by a non-const
            // reference and cannot be used afterwards. The sizes in the result lines come from the
            // description, which stays whole.
            std::vector<uint8_t>& colours = atlas.pages[p].colours;
            result.files.push_back({{paths[next++], std::move(colours)},
                                    p == 0 ? summary
                                           : which + ", " + std::to_string(entry.width) + " x " +
                                                 std::to_string(entry.height) + ", " +
                                                 Counted(onPage[p], "frame", "frames")});
            if (!multi || p == 0) {
                // With phaser-multi one text describes all pages and is made for page 0 only;
                // otherwise each page gets a text of its own.
                const std::string text =
                    multi ? AtlasMultiJson(description) : AtlasHashJson(description, static_cast<int>(p));
                result.files.push_back({{paths[next++], std::vector<uint8_t>(text.begin(), text.end())},
                                        multi ? Counted(pages, "page", "pages") + " in Phaser 3's multi-atlas layout"
                                              : "the frames of " + which + ", TexturePacker's JSON hash"});
            }
            if (look.normals)
                result.files.push_back(
                    {{paths[next++], std::move(atlas.pages[p].normals)}, "the normal map of " + which});
            if (look.depth)
                result.files.push_back(
                    {{paths[next++], std::move(atlas.pages[p].depths)}, "the 16-bit depths of " + which});
        }
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    // The options are bound to the fields of this object, so their initial values are the
    // defaults. It lives on the heap, and so its fields keep their addresses when the pointer is
    // returned to the caller.
    auto job = std::make_unique<AtlasJob>();
    // The lower limit of 1 also keeps Angle from dividing by zero.
    AddWholeNumberOption(app, "--directions", "N", job->directions, 1, 360, "how many directions an object turns in");
    AddAngleOption(app, "--start", "A", job->start, "the first direction's angle");
    DeclareScale(app, job->look);
    DeclareStyleOptions(app, job->look);
    AddWholeNumberOption(app, "--max-size", "S", job->maxSize, MIN_ATLAS_PAGE, MAX_ATLAS_PAGE,
                         "the largest page's width and height, in pixels (a page holds at most 64 megapixels)");
    AddFlagOption(app, "--pot", job->powerOfTwo, "every page's width and height a power of two");
    AddWholeNumberOption(app, "--padding", "P", job->padding, 0, 16,
                         "transparent pixels between the frames' extrusions and around the pages");
    AddWholeNumberOption(app, "--extrude", "E", job->extrude, 0, 8,
                         "each frame's edge pixels repeated E times around it, for engines that filter");
    AddTextOption(app, "--json", "FILE", job->json,
                  "the (first page's) JSON to write (default: the PNG's name with .json; page k's with -k)");
    // Files compares the chosen value with the text "phaser-multi" and treats any other as the
    // hash layout, so a new or renamed choice has to be handled there too.
    AddChoiceOption(app, "--json-format", "F", job->jsonFormat, {"hash", "phaser-multi"},
                    "hash: TexturePacker's JSON hash, a file a page; phaser-multi: Phaser 3's multi-atlas, one file");
    AddRepeatedTextOption(app, "--animation", "NAME=FRAMES", job->animationValues,
                          "an animation: its frames a folder of objects, a quoted glob or a list A,B,C, in natural "
                          "name order; @MS its frame duration");
    // The limits are those SplitDuration sets for @MS, so a duration is held to the same range
    // whichever way it is given.
    AddWholeNumberOption(app, "--frame-ms", "MS", job->frameMs, MIN_FRAME_MS, MAX_FRAME_MS,
                         "the frame duration of the turning objects and of the animations without @MS, in ms");
    return job;
}

}  // namespace

// The verb's entry: the program gets an AtlasJob through declare, and the other members describe
// the verb. The description repeats the naming rules built in PageName, JsonName and RunJoined, so
// a change to those names has to be made here as well.
const Verb ATLAS_VERB = {
    .name = "atlas",
    .summary = "objects and animations, every frame trimmed and packed onto pages",
    .input = "IN.3MP",
    .output = "ATLAS",
    .extensions = {".png", ".json"},
    .description =
        "Writes a texture atlas: every input turning in N directions and every\n"
        "--animation (as sheet --animation draws them), each frame trimmed to what\n"
        "it covers and packed with the MaxRects method onto as few pages of at most\n"
        "S x S pixels as it manages, frames of identical pixels stored once. The\n"
        "pages are ATLAS.png, ATLAS-1.png, ..., their maps ATLAS_n.png,\n"
        "ATLAS_depth.png, ATLAS-1_n.png, ...; the JSON is TexturePacker's JSON hash,\n"
        "a file a page (ATLAS.json, ATLAS-1.json: PixiJS loads them all from the\n"
        "first, which holds the animations), or Phaser 3's multi-atlas in one file.\n"
        "A turning object's frames are named STEM/D (HOUSE/3), tagged STEM; an\n"
        "animation's ATLAS/NAME_D/F, the atlas's own stem first, tagged\n"
        "ATLAS/NAME_D. Each frame keeps its untrimmed sourceSize, where it sat in\n"
        "it (spriteSourceSize), its pivot and its duration. A frame larger than a\n"
        "page is refused by name, and so are frames filling more than 64\n"
        "megapixels of pages, before anything is written.\n",
    .watch = {},
    .declare = Declare,
};
