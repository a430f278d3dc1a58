// godot3_test.cpp -- qdrtool sheet's Godot 3 SpriteFrames and the README's
// Godot 3 recipes, played in Debian's Godot 3.2.3: each case makes a small
// project (the sheet, its resource, the README's .import lines beside the
// PNG, a recipe), imports it with godot3-server, and runs godot3 on a
// virtual X server with time in fixed steps of 1/60 s (tests/qdrtool/
// godot3_play.gd). Every frame of every animation is drawn as its region of
// the sheet with its pivot on the node, at scale 1 and 2, nearest pixels
// only, and shows for its duration, in order, looping; the README's Sprite
// recipe draws the frame it names, and its normal map has 2D lights light
// each face from the side it faces. Its own main: skipped (status 77) where
// godot3, godot3-server or Xvfb is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// The programs, found on PATH by main.
struct Programs {
    std::string godot, server, xvfb, timeout;
};
Programs programs;

std::string FindProgram(const std::string& name) {
    const char* path = getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// A virtual X server for the whole run, started as tests/window does: Xvfb
// takes a free display and writes its number into a pipe.
class VirtualDisplay {
public:
    bool Start() {
        int ends[2];
        if (pipe(ends) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(ends[1]);
            execl(programs.xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        pollfd wait = {ends[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        if (number.empty()) return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

private:
    pid_t pid = -1;
};

// The README's fenced blocks after the line holding marker, up to the first
// line outside a block that is not blank: each its language and its text.
struct Block {
    std::string language;
    std::string text;
};
std::vector<Block> ReadmeBlocksAfter(const std::string& marker) {
    std::ifstream readme(README_PATH);
    std::vector<Block> blocks;
    bool found = false, inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (!found) {
            found = line.find(marker) != std::string::npos;
        } else if (inside) {
            if (line.rfind("```", 0) == 0)
                inside = false;
            else
                blocks.back().text += line + "\n";
        } else if (line.rfind("```", 0) == 0) {
            blocks.push_back({line.substr(3), ""});
            inside = true;
        } else if (!line.empty()) {
            break;
        }
    }
    return blocks;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Runs a program of Godot's under timeout, so that a project that never
// quits ends the case, not the run.
ProcessResult RunGodot(const std::string& program, const fs::path& project, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"120", program, "--path", project.string(), "--audio-driver", "Dummy"});
    return RunProcess(programs.timeout, arguments, project.string(), "", InputKind::Closed);
}

// Where the play script puts the sprite (godot3_play.gd's POSITION).
struct Point {
    int x = 0, y = 0;
};

// The viewport's image against the sheet's frame drawn at scale with its
// pivot on the position: the frame's opaque pixels in their colours,
// nothing of anything else (the clear colour, magenta, everywhere else).
void ExpectDrawnAsTheFrame(const fs::path& shotPath, const RgbaPicture& sheet, const nlohmann::json& frame,
                           Point position, int scale, const std::string& what) {
    ASSERT_TRUE(fs::exists(shotPath)) << what << ": no image drawn";
    const RgbaPicture shot = ReadRgbaPng(shotPath);
    const int fx0 = frame["frame"]["x"], fy0 = frame["frame"]["y"], w = frame["frame"]["w"], h = frame["frame"]["h"];
    const int px = frame["pivotPixel"]["x"], py = frame["pivotPixel"]["y"];
    int wrong = 0, opaque = 0;
    std::string first;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // The frame's pixel under this one: its pivot's top left corner
            // lies on the position.
            const int fx = static_cast<int>(std::floor(double(x - position.x) / scale)) + px;
            const int fy = static_cast<int>(std::floor(double(y - position.y) / scale)) + py;
            std::array<uint8_t, 4> expected = {255, 0, 255, 255};
            if (fx >= 0 && fy >= 0 && fx < w && fy < h) {
                const std::array<uint8_t, 4> pixel = sheet.At(fx0 + fx, fy0 + fy);
                if (pixel[3] == 255) {
                    expected = pixel;
                    ++opaque;
                } else if (pixel[3] != 0) {
                    continue;  // a blend, which no sheet of ours has
                }
            }
            const std::array<uint8_t, 4> got = shot.At(x, y);
            if (got[0] != expected[0] || got[1] != expected[1] || got[2] != expected[2]) {
                if (wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got[0]) + " " +
                            std::to_string(got[1]) + " " + std::to_string(got[2]) + " for " +
                            std::to_string(expected[0]) + " " + std::to_string(expected[1]) + " " +
                            std::to_string(expected[2]);
            }
        }
    EXPECT_GT(opaque, 0) << what << ": the frame draws nothing";
    EXPECT_EQ(wrong, 0) << what << ": " << wrong << " pixels differ from the sheet, first " << first;
}

// A project made of a folder of qdrtool's files, with a recipe: the files
// the README says to copy (each PNG with the .import lines beside it, each
// .tres), into the project's folder, or the folder of --godot-dir.
class Godot3Project {
public:
    Godot3Project(const fs::path& files, const std::string& folder, const std::string& importLines,
                  const std::string& recipe)
        : path(files / "project") {
        fs::create_directories(path / folder);
        // GLES2: through GLES3, on Mesa's software rasterizer, the viewport
        // came back with every channel of the sprite one below the sheet's.
        WriteWholeFile(path / "project.godot",
                       "config_version=4\n\n[display]\n\nwindow/size/width=640\nwindow/size/height=480\n\n"
                       "[rendering]\n\nquality/driver/driver_name=\"GLES2\"\n");
        for (const fs::directory_entry& entry : fs::directory_iterator(files)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".png" && extension != ".tres") continue;
            fs::copy_file(entry.path(), path / folder / entry.path().filename());
            if (extension == ".png")
                WriteWholeFile(path / folder / (entry.path().filename().string() + ".import"), importLines);
        }
        fs::copy_file(GODOT3_PLAY_SCRIPT, path / "play.gd");
        // The recipe's lines are the body of a node's _ready, as in a script
        // of the README's reader.
        std::string body;
        std::istringstream lines(recipe);
        for (std::string line; std::getline(lines, line);) body += "\t" + line + "\n";
        WriteWholeFile(path / "recipe.gd", "extends Node2D\n\n\nfunc _ready():\n" + body);
    }

    // Imports the project's files with the editor, then plays it; the lines
    // of played.txt, or none when either failed (said by a failure).
    std::vector<std::string> Play() {
        const ProcessResult import = RunGodot(programs.server, path, {"--editor", "--quit"});
        EXPECT_EQ(import.status, 0) << import.output;
        const ProcessResult play = RunGodot(programs.godot, path, {"--fixed-fps", "60", "-s", "res://play.gd"});
        EXPECT_EQ(play.status, 0) << play.output;
        // Godot 3 goes on after a script's error or a resource it cannot
        // load; each says so with an ERROR line.
        EXPECT_EQ(play.output.find("ERROR"), std::string::npos) << play.output;
        std::vector<std::string> played;
        std::ifstream in(path / "played.txt");
        for (std::string line; std::getline(in, line);) played.push_back(line);
        EXPECT_FALSE(played.empty()) << play.output;
        return played;
    }

    fs::path path;
};

// What the play script saw of a sprite: its position, the frame a Sprite
// shows, or each animation's facts and the frames shown with their ticks.
struct Seen {
    Point position;
    int spriteFrame = -1;
    std::string normalMap;  // the Sprite's, as the project names it
    struct Animation {
        int frames = 0;
        double speed = 0;
        std::string loop;
        std::vector<std::pair<int, int>> shown;  // frame, tick
    };
    std::map<std::string, Animation> animations;
    std::vector<std::string> errors;
};
Seen ReadPlayed(const std::vector<std::string>& lines) {
    Seen seen;
    for (const std::string& line : lines) {
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "position" && words.size() == 3) {
            seen.position = {std::stoi(words[1]), std::stoi(words[2])};
        } else if (words[0] == "sprite" && words.size() == 2) {
            seen.spriteFrame = std::stoi(words[1]);
        } else if (words[0] == "normal_map" && words.size() == 2) {
            seen.normalMap = words[1];
        } else if (words[0] == "animation" && words.size() == 5) {
            seen.animations[words[1]] = {std::stoi(words[2]), std::stod(words[3]), words[4], {}};
        } else if (words[0] == "shown" && words.size() == 4) {
            seen.animations[words[1]].shown.push_back({std::stoi(words[2]), std::stoi(words[3])});
        } else {
            seen.errors.push_back(line);
        }
    }
    return seen;
}

// Every animation of the sheet's JSON (one a tag) played as its frames in
// order, each for its duration, round to the first again; every frame
// drawn as the sheet shows it, at scale 1 and 2.
void ExpectPlayedAsTheSheet(const Seen& seen, const fs::path& shots, const fs::path& png, const std::string& what) {
    EXPECT_TRUE(seen.errors.empty()) << what << ": " << seen.errors.front();
    const nlohmann::json sheet = ReadJson(fs::path(png).replace_extension(".json"));
    const RgbaPicture image = ReadRgbaPng(png);
    const nlohmann::json& tags = sheet["meta"]["frameTags"];
    EXPECT_EQ(seen.animations.size(), tags.size()) << what;
    for (const nlohmann::json& tag : tags) {
        const std::string name = tag["name"];
        const std::string which = what + ", " + name;
        const auto found = seen.animations.find(name);
        ASSERT_NE(found, seen.animations.end()) << which << ": no such animation";
        const Seen::Animation& animation = found->second;
        const int from = tag["from"], count = int(tag["to"]) - from + 1;
        const int durationMs = sheet["frames"][from]["duration"];
        EXPECT_EQ(animation.frames, count) << which;
        EXPECT_NEAR(animation.speed, 1000.0 / durationMs, 1e-4) << which;
        EXPECT_EQ(animation.loop, "True") << which;
        // Shown in order and round again, each frame for its duration (in
        // whole ticks of 1/60 s, so within one of it), the whole round too.
        ASSERT_EQ(animation.shown.size(), static_cast<size_t>(count + 1)) << which;
        const double ticks = durationMs * 60.0 / 1000.0;
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(animation.shown[k].first, k) << which;
            EXPECT_LE(std::abs(animation.shown[k + 1].second - animation.shown[k].second - ticks), 1.0)
                << which << ": frame " << k << " shows from tick " << animation.shown[k].second << " to "
                << animation.shown[k + 1].second;
        }
        EXPECT_EQ(animation.shown[count].first, 0) << which << ": it does not come round";
        EXPECT_LE(std::abs(animation.shown[count].second - animation.shown[0].second - count * ticks), 1.0) << which;
        for (int k = 0; k < count; ++k)
            for (int scale : {1, 2})
                ExpectDrawnAsTheFrame(shots / (name + "_" + std::to_string(k) + "_x" + std::to_string(scale) + ".png"),
                                      image, sheet["frames"][from + k], seen.position, scale,
                                      which + ", frame " + std::to_string(k) + " at scale " + std::to_string(scale));
    }
}

// A README line's arguments, made to write reference/sheet.png and its normal
// map reference/sheet_n.png in the default convention, and nothing else: no other
// map file, no --normals-y, no engine files.
std::vector<std::string> ReferenceArguments(const std::vector<std::string>& words) {
    std::vector<std::string> arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool valued = word == "--normals-y" || word == "--godot" || word == "--godot-format" ||
                            word == "--godot-dir" || word == "--tiled" || word == "--tile" || word == "--json" ||
                            word == "-o";
        if (word == "--normals" && i + 1 < words.size() && words[i + 1].find(".png") != std::string::npos) ++i;
        if (valued) ++i;
        if (!valued && word != "--normals") arguments.push_back(word);
    }
    arguments.insert(arguments.end(), {"-o", "reference/sheet.png", "--normals", "reference/sheet_n.png"});
    return arguments;
}

// A sprite lit by a light far above it and by one far below: each face is
// lit more by the light on the side it faces. The faces are told apart by
// a normal map of the same frames in qdrtool's default convention (+y up):
// green above 160 faces up the screen (the tops), below 96 down it (the
// walls, which lean towards the viewer's feet as the camera looks down).
void ExpectLitFromTheSideItFaces(const fs::path& shots, const RgbaPicture& sheet, const RgbaPicture& normals,
                                 const nlohmann::json& frame, Point position, const std::string& name,
                                 const std::string& what) {
    const RgbaPicture above = ReadRgbaPng(shots / (name + "_above.png"));
    const RgbaPicture below = ReadRgbaPng(shots / (name + "_below.png"));
    const int fx0 = frame["frame"]["x"], fy0 = frame["frame"]["y"], w = frame["frame"]["w"], h = frame["frame"]["h"];
    const int left = position.x - int(frame["pivotPixel"]["x"]), top = position.y - int(frame["pivotPixel"]["y"]);
    auto brightness = [](const std::array<uint8_t, 4>& pixel) { return pixel[0] + pixel[1] + pixel[2]; };
    long upAbove = 0, upBelow = 0, downAbove = 0, downBelow = 0;
    int up = 0, down = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (sheet.At(fx0 + x, fy0 + y)[3] != 255) continue;
            const int green = normals.At(fx0 + x, fy0 + y)[1];
            const int a = brightness(above.At(left + x, top + y)), b = brightness(below.At(left + x, top + y));
            if (green > 160) {
                ++up;
                upAbove += a;
                upBelow += b;
            } else if (green < 96) {
                ++down;
                downAbove += a;
                downBelow += b;
            }
        }
    ASSERT_GT(up, 100) << what << ": no tops";
    ASSERT_GT(down, 100) << what << ": no walls";
    // On average brighter by more than a tenth of a channel's range.
    EXPECT_GT(upAbove - upBelow, 3L * 25 * up) << what << ": the tops are not lit from above";
    EXPECT_GT(downBelow - downAbove, 3L * 25 * down) << what << ": the walls are not lit from below";
}

// The README's .import lines, which the generated cases use too.
std::string ImportLines() {
    for (const Block& block : ReadmeBlocksAfter("the Godot 3 recipes:"))
        if (block.language == "ini") return block.text;
    return "";
}

class Godot3 : public testing::Test {
protected:
    WorkFolder folder;
    void SetUp() override {
        fs::create_directories(folder / "DATA");
        for (const char* name : {"HOUSE.3MP", "CAR.3MP"}) fs::copy_file(SamplePath(name), folder / "DATA" / name);
        fs::create_directories(folder / "hero/walk");
        WriteWholeFile(folder / "hero/walk/W1.3MP", SampleObject(8, 8));
        WriteWholeFile(folder / "hero/walk/W2.3MP", SampleObject(12, 10));
        WriteWholeFile(folder / "hero/walk/W3.3MP", SampleObject(9, 11));
        fs::create_directories(folder / "hero/idle");
        WriteWholeFile(folder / "hero/idle/I1.3MP", SampleObject(10, 8));
        WriteWholeFile(folder / "hero/idle/I2.3MP", SampleObject(8, 12));
    }
};

// The README's Godot 3 recipes as written: its qdrtool line, its .import
// lines, and each recipe played.
TEST_F(Godot3, TheReadmesRecipesDrawTheSheet) {
    const std::vector<Block> blocks = ReadmeBlocksAfter("the Godot 3 recipes:");
    std::vector<std::string> recipes;
    std::string importLines;
    fs::path sheet;
    for (const Block& block : blocks) {
        if (block.language == "gdscript") {
            recipes.push_back(block.text);
        } else if (block.language == "ini") {
            importLines = block.text;
        } else {
            std::istringstream lines(block.text);
            for (std::string line; std::getline(lines, line);) {
                std::vector<std::string> words = Words(line);
                ASSERT_FALSE(words.empty() || words[0] != "qdrtool") << line;
                words.erase(words.begin());
                const ProcessResult run = RunQdrtool(folder.path, words);
                ASSERT_EQ(run.status, 0) << line << "\n" << run.output;
                sheet = folder / *(std::find(words.begin(), words.end(), "-o") + 1);
                // The same sheet's normal map in qdrtool's own convention,
                // +y up (held to the ray walk by the shaded sheets' tests),
                // tells the faces apart whatever the README's line asks.
                fs::create_directories(folder / "reference");
                const ProcessResult reference = RunQdrtool(folder.path, ReferenceArguments(words));
                ASSERT_EQ(reference.status, 0) << reference.output;
            }
        }
    }
    ASSERT_EQ(recipes.size(), 2u) << "the README's Godot 3 recipes: a Sprite and an AnimatedSprite";
    ASSERT_NE(importLines.find("flags/filter=false"), std::string::npos) << importLines;
    ASSERT_FALSE(sheet.empty()) << "no qdrtool line among the Godot 3 recipes";
    // The files the recipes' qdrtool line made, alone in their folder.
    const fs::path files = folder / "files";
    fs::create_directory(files);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), files / entry.path().filename());

    for (size_t r = 0; r < recipes.size(); ++r) {
        const fs::path work = folder / ("recipe" + std::to_string(r));
        fs::create_directory(work);
        for (const fs::directory_entry& entry : fs::directory_iterator(files))
            fs::copy_file(entry.path(), work / entry.path().filename());
        Godot3Project project(work, "", importLines, recipes[r]);
        const Seen seen = ReadPlayed(project.Play());
        const std::string what = "recipe " + std::to_string(r + 1);
        // The import took the lines: no filter.
        EXPECT_NE(ReadWholeFile(project.path / (sheet.filename().string() + ".import")).find("flags/filter=false"),
                  std::string::npos);
        if (recipes[r].find("AnimatedSprite.new()") != std::string::npos) {
            ExpectPlayedAsTheSheet(seen, project.path / "shots", sheet, what);
        } else {
            const nlohmann::json description = ReadJson(fs::path(sheet).replace_extension(".json"));
            ASSERT_GE(seen.spriteFrame, 0) << what << ": no Sprite";
            ASSERT_LT(seen.spriteFrame, static_cast<int>(description["frames"].size())) << what;
            const std::string name = "sprite_" + std::to_string(seen.spriteFrame);
            for (int scale : {1, 2})
                ExpectDrawnAsTheFrame(project.path / "shots" / (name + "_x" + std::to_string(scale) + ".png"),
                                      ReadRgbaPng(sheet), description["frames"][seen.spriteFrame], seen.position, scale,
                                      what + " at scale " + std::to_string(scale));
            // Its normal map, for Godot 3's 2D lights.
            ASSERT_EQ(seen.normalMap.rfind("res://", 0), 0u) << what << ": the Sprite has no normal map";
            EXPECT_TRUE(fs::exists(project.path / seen.normalMap.substr(6))) << what << ": " << seen.normalMap;
            ExpectLitFromTheSideItFaces(project.path / "shots", ReadRgbaPng(sheet),
                                        ReadRgbaPng(folder / "reference/sheet_n.png"),
                                        description["frames"][seen.spriteFrame], seen.position, name, what);
        }
    }
}

// Sheets of other kinds, each played through the README's AnimatedSprite
// recipe with the offset its result line gives: trimmed and padded frames
// of a sheet of animations of two durations, an uncropped classic sheet on
// two rows, and a resource in a folder of the project.
TEST_F(Godot3, SheetsPlayAsTheirFrames) {
    struct Case {
        std::vector<std::string> args;
        std::string folder;  // of the files in the project, "" for its own
    } cases[] = {
        {{"--animation", "walk=hero/walk", "--animation", "idle=hero/idle@250", "--directions", "2", "--crop",
          "--padding", "1", "--frame-ms", "50"},
         ""},
        {{"DATA/CAR.3MP", "--style", "classic", "--directions", "5", "--columns", "3"}, ""},
        {{"DATA/HOUSE.3MP", "--directions", "3", "--start", "45", "--scale", "2", "--godot-dir", "res://sprites"},
         "sprites"},
    };
    const std::string importLines = ImportLines();
    ASSERT_FALSE(importLines.empty()) << "no .import lines among the README's Godot 3 recipes";
    for (size_t c = 0; c < std::size(cases); ++c) {
        const fs::path work = folder / ("case" + std::to_string(c));
        fs::create_directory(work);
        std::vector<std::string> args = {
            "sheet", "-o", (work / "x.png").string(), "--godot", (work / "x.tres").string(), "--godot-format", "3"};
        args.insert(args.end(), cases[c].args.begin(), cases[c].args.end());
        const ProcessResult run = RunQdrtool(folder.path, args);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::smatch offset = [&] {
            std::smatch match;
            static const std::regex pattern("x\\.tres: .*, offset (-?\\d+), (-?\\d+)\n");
            std::regex_search(run.output, match, pattern);
            return match;
        }();
        ASSERT_EQ(offset.size(), 3u) << run.output;
        const std::string path = cases[c].folder.empty() ? "res://x.tres" : "res://" + cases[c].folder + "/x.tres";
        const std::string recipe = "var sprite := AnimatedSprite.new()\nsprite.frames = load(\"" + path +
                                   "\")\nsprite.centered = false\nsprite.offset = Vector2(" + offset[1].str() + ", " +
                                   offset[2].str() + ")\nadd_child(sprite)\n";
        Godot3Project project(work, cases[c].folder, importLines, recipe);
        ExpectPlayedAsTheSheet(ReadPlayed(project.Play()), project.path / "shots", work / "x.png",
                               "case " + std::to_string(c + 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    programs = {FindProgram("godot3"), FindProgram("godot3-server"), FindProgram("Xvfb"), FindProgram("timeout")};
    if (programs.godot.empty() || programs.server.empty() || programs.xvfb.empty() || programs.timeout.empty()) {
        std::printf("no godot3, godot3-server or Xvfb: skipped\n");
        return 77;
    }
    // Godot's own settings and caches go into a folder of the run, and its
    // messages are in English whatever the machine's locale.
    std::string pattern = (fs::temp_directory_path() / "quaderna-godot3-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string home = pattern;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) setenv(name, home.c_str(), 1);
    setenv("LANG", "en_US.UTF-8", 1);
    int status = 1;
    {
        VirtualDisplay display;
        if (!display.Start()) {
            std::printf("Xvfb did not start\n");
        } else {
            testing::InitGoogleTest(&argc, argv);
            status = RUN_ALL_TESTS();
        }
    }
    fs::remove_all(home);
    return status;
}
