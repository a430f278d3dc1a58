// console_test.cpp -- qdrtool as the console tools users know: a usage
// error in a few lines, "--", -q, -V and `qdrtool help VERB`, folders and
// quoted globs as inputs, and plain numbers in every result line.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "qdrtool/verbs.h"
#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) { return ReadWholeFile(path); }

std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// The sample house, car and tree, and GOOD.vox made of the house.
void WriteSamples(const WorkFolder& folder) {
    for (const char* name : {"HOUSE.3MP", "CAR.3MP", "TREE.3MP"}) fs::copy_file(SamplePath(name), folder / name);
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", "HOUSE.3MP", "-o", "GOOD.vox"}).status, 0);
}

// The usage lines of a verb: its --help up to the blank line after them.
std::string UsageLines(const std::string& help) { return help.substr(0, help.find("\n\n") + 1); }

// A usage error says what is wrong in one line, then the usage lines and
// where the whole help is, as git does: a few lines, for every verb and for
// watch. --help keeps the whole text.
TEST(QdrtoolUsage, AUsageErrorIsTheMessageTheUsageAndWhereTheHelpIs) {
    WorkFolder folder;
    std::vector<std::string> verbs;
    for (const Verb* verb : AllVerbs()) verbs.push_back(verb->name);
    verbs.push_back("watch");
    for (const std::string& verb : verbs) {
        const StreamRun help = RunQdrtoolPiped(folder.path, {verb, "--help"});
        ASSERT_EQ(help.status, 0) << verb;
        EXPECT_GT(std::count(help.output.begin(), help.output.end(), '\n'), 20) << verb << ": the whole help";
        const std::string usage = UsageLines(help.output);
        EXPECT_EQ(usage.rfind("usage: qdrtool " + verb + " ", 0), 0u) << usage;
        const StreamRun wrong = RunQdrtoolPiped(folder.path, {verb, "IN.3MP", "-o", "OUT/", "--spin"});
        EXPECT_EQ(wrong.status, 2) << verb;
        EXPECT_EQ(wrong.errors,
                  "qdrtool: " + verb + ": unknown option --spin\n" + usage + "see 'qdrtool " + verb + " --help'\n");
        EXPECT_LE(std::count(wrong.errors.begin(), wrong.errors.end(), '\n'), 10) << wrong.errors;
        EXPECT_EQ(wrong.output, "");
    }
    const StreamRun tool = RunQdrtoolPiped(folder.path, {"--help"});
    const StreamRun unknown = RunQdrtoolPiped(folder.path, {"paint", "IN.3MP"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.errors, "qdrtool: unknown verb \"paint\"\n" + UsageLines(tool.output) + "see 'qdrtool --help'\n");
}

// "--" ends the options, -q is --quiet, -V is --version, and `qdrtool help
// VERB` is the verb's help (`qdrtool help` the tool's).
TEST(QdrtoolUsage, TheShortFormsAndTheEndOfOptions) {
    WorkFolder folder;
    WriteSamples(folder);
    fs::copy_file(folder / "HOUSE.3MP", folder / "-odd.3MP");
    ASSERT_EQ(RunQdrtoolPiped(folder.path, {"render", "HOUSE.3MP", "-o", "ref.png", "--outline"}).status, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errors;  // the first line of standard error
    } cases[] = {
        {{"render", "-o", "x.png", "--", "-odd.3MP"}, 0, ""},
        // Without "--" it is -o with the value dd.3MP.
        {{"render", "-o", "x.png", "-odd.3MP"}, 2, "qdrtool: render: option --output is given more than once"},
        {{"render", "-o", "x.png", "--", "--help"}, 1, "qdrtool: render: --help: file not found"},
        {{"render", "-o", "x.png", "--", "HOUSE.3MP", "--", "CAR.3MP"},
         2,
         "qdrtool: render: too many files given: several inputs need -o to name a folder"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args);
        EXPECT_EQ(run.status, c.status) << Joined(c.args) << "\n" << run.errors;
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.errors) << Joined(c.args);
    }
    // An option whose value may be left out stays before "--" and takes none.
    const StreamRun outline = RunQdrtoolPiped(folder.path, {"render", "--outline", "-o", "x.png", "--", "HOUSE.3MP"});
    EXPECT_EQ(outline.status, 0) << outline.errors;
    EXPECT_TRUE(Bytes(folder / "x.png") == Bytes(folder / "ref.png")) << "--outline without a colour, then --";

    const StreamRun quiet = RunQdrtoolPiped(folder.path, {"vox", "HOUSE.3MP", "-o", "h.vox", "-q"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "") << "-q";
    const StreamRun version = RunQdrtoolPiped(folder.path, {"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, RunQdrtoolPiped(folder.path, {"--version"}).output);
    EXPECT_EQ(version.output.rfind("qdrtool 3.", 0), 0u);

    const StreamRun tool = RunQdrtoolPiped(folder.path, {"help"});
    EXPECT_EQ(tool.status, 0);
    EXPECT_EQ(tool.output, RunQdrtoolPiped(folder.path, {"--help"}).output);
    std::vector<std::string> verbs = {"watch"};
    for (const Verb* verb : AllVerbs()) verbs.push_back(verb->name);
    for (const std::string& verb : verbs) {
        const StreamRun help = RunQdrtoolPiped(folder.path, {"help", verb});
        EXPECT_EQ(help.status, 0) << verb;
        EXPECT_EQ(help.output, RunQdrtoolPiped(folder.path, {verb, "--help"}).output) << verb;
    }
    const StreamRun unknown = RunQdrtoolPiped(folder.path, {"help", "paint"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.errors.rfind("qdrtool: unknown verb \"paint\"\n", 0), 0u) << unknown.errors;
}

// A run into a folder ends with its summary, which --quiet leaves out when
// nothing was refused and keeps when something was.
TEST(QdrtoolUsage, QuietLeavesOutTheSummaryOfARunWithoutRefusals) {
    WorkFolder folder;
    WriteSamples(folder);
    WriteWholeFile(folder / "BAD.3MP", "no object");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errors;
    } cases[] = {
        {{"render", "HOUSE.3MP", "CAR.3MP", "-o", "OUT/"}, 0, "2 files: 2 written, 0 refused\n"},
        {{"render", "HOUSE.3MP", "CAR.3MP", "-o", "OUT/", "--quiet"}, 0, ""},
        {{"render", "HOUSE.3MP", "CAR.3MP", "-o", "OUT/", "-q"}, 0, ""},
        {{"render", "HOUSE.3MP", "BAD.3MP", "-o", "OUT/", "-q"},
         1,
         "qdrtool: render: BAD.3MP: not a .3MP object file (its size does not match its base)\n"
         "2 files: 1 written, 1 refused\n"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args);
        EXPECT_EQ(run.status, c.status) << Joined(c.args);
        EXPECT_EQ(run.errors, c.errors) << Joined(c.args);
    }
}

// The files written into a folder, by name.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A folder given as an input stands for its objects (import: its .vox
// files), and a quoted glob for the files it matches, without regard to
// case, in natural name order; a name that stands for no file is refused
// as an input, and the others are made.
TEST(QdrtoolInputNames, AFolderOrAQuotedGlobStandsForItsFiles) {
    WorkFolder folder;
    WriteSamples(folder);
    fs::create_directories(folder / "WALK");
    fs::create_directories(folder / "EMPTY");
    // WALK_1, WALK_2 and WALK_10: the house lifted by 1, 2 and 10 floors.
    for (const int k : {1, 2, 10})
        ASSERT_EQ(
            RunQdrtoolPiped(folder.path, {"transform", "HOUSE.3MP", "-o", "WALK/WALK_" + std::to_string(k) + ".3MP",
                                          "--shift", "0,0," + std::to_string(k)})
                .status,
            0);
    WriteWholeFile(folder / "WALK/notes.txt", "not an object");
    WriteWholeFile(folder / "WALK/.hidden.3MP", Bytes(folder / "CAR.3MP"));
    fs::copy_file(folder / "GOOD.vox", folder / "EMPTY/model.vox");

    const StreamRun walk = RunQdrtoolPiped(folder.path, {"render", "WALK", "-o", "OUT/"});
    EXPECT_EQ(walk.status, 0) << walk.errors;
    EXPECT_EQ(FilesIn(folder / "OUT"), (std::set<std::string>{"WALK_1.png", "WALK_2.png", "WALK_10.png"}));
    EXPECT_EQ(walk.output.substr(0, walk.output.find(':')), "OUT/WALK_1.png") << walk.output;
    EXPECT_LT(walk.output.find("OUT/WALK_2.png"), walk.output.find("OUT/WALK_10.png")) << "natural order";

    const StreamRun glob = RunQdrtoolPiped(folder.path, {"vox", "walk/walk_1*.3mp", "-o", "GLOB/", "-q"});
    EXPECT_EQ(glob.status, 0) << glob.errors;
    EXPECT_EQ(FilesIn(folder / "GLOB"), (std::set<std::string>{"WALK_1.vox", "WALK_10.vox"}));
    const StreamRun models = RunQdrtoolPiped(folder.path, {"import", "EMPTY", "-o", "BACK/", "-q"});
    EXPECT_EQ(models.status, 0) << models.errors;
    EXPECT_EQ(FilesIn(folder / "BACK"), std::set<std::string>{"model.3MP"}) << "import takes a folder's .vox files";

    // A joined run takes the folder's objects in natural order: the frames
    // come back as WALK_1, WALK_2, WALK_10.
    const StreamRun frames = RunQdrtoolPiped(folder.path, {"vox", "--frames", "WALK", "-o", "walk.vox"});
    EXPECT_EQ(frames.status, 0) << frames.errors;
    ASSERT_EQ(RunQdrtoolPiped(folder.path, {"import", "walk.vox", "--frames", "-o", "FRAMES/", "-q"}).status, 0);
    EXPECT_EQ(Bytes(folder / "FRAMES/walk_0.3MP"), Bytes(folder / "WALK/WALK_1.3MP"));
    EXPECT_EQ(Bytes(folder / "FRAMES/walk_1.3MP"), Bytes(folder / "WALK/WALK_2.3MP"));
    EXPECT_EQ(Bytes(folder / "FRAMES/walk_2.3MP"), Bytes(folder / "WALK/WALK_10.3MP"));

    // A file whose very name holds a wildcard is that file.
    fs::copy_file(folder / "CAR.3MP", folder / "CAR[1].3MP");
    const StreamRun literal = RunQdrtoolPiped(folder.path, {"glb", "CAR[1].3MP", "-o", "car.glb"});
    EXPECT_EQ(literal.status, 0) << literal.errors;

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errors;
    } cases[] = {
        {{"render", "EMPTY", "CAR.3MP", "-o", "NONE/"},
         1,
         "qdrtool: render: EMPTY: the folder holds no .3MP file\n2 files: 1 written, 1 refused\n"},
        {{"render", "WALK/*.vox", "-o", "NONE/"},
         1,
         "qdrtool: render: WALK/*.vox: no file matches\n1 file: 0 written, 1 refused\n"},
        {{"vox", "--frames", "WALK", "EMPTY", "-o", "none.vox"},
         1,
         "qdrtool: vox: EMPTY: the folder holds no .3MP file\n"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args);
        EXPECT_EQ(run.status, c.status) << Joined(c.args);
        EXPECT_EQ(run.errors, c.errors) << Joined(c.args);
    }
    EXPECT_EQ(FilesIn(folder / "NONE"), std::set<std::string>{"CAR.png"});
    EXPECT_FALSE(fs::exists(folder / "none.vox")) << "a joined run is made of every name or not at all";

    // Several files of one folder need -o to name a folder, as several
    // inputs do.
    const StreamRun one = RunQdrtoolPiped(folder.path, {"render", "WALK", "-o", "walk.png"});
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(one.errors.substr(0, one.errors.find('\n')),
              "qdrtool: render: WALK stands for 3 files: -o must name a folder");
    EXPECT_FALSE(fs::exists(folder / "walk.png"));
}

// Every count in a result line and a message is a plain number, as scripts
// read them: no thousands separator anywhere.
TEST(QdrtoolResultLines, CountsArePlainNumbers) {
    WorkFolder folder;
    WriteWholeFile(folder / "FULL.3MP", ObjectFileBytes(
                                            32, 32, [](int x, int y, int z) { return x < 32 && y < 32 && z > 20; },
                                            [](int k) {
                                                return std::array<int, 3>{k, k, k};
                                            }));
    ASSERT_EQ(RunQdrtoolPiped(folder.path, {"vox", "FULL.3MP", "-o", "full.vox"}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"vox", "FULL.3MP", "-o", "x.vox"}, "x.vox: 32 x 32 x 28, 7168 voxels\n"},
        {{"vox", "--frames", "FULL.3MP", "FULL.3MP", "-o", "y.vox"}, "y.vox: 2 frames of 32 x 32 x 28, 14336 voxels\n"},
        {{"import", "full.vox", "-o", "X.3MP"}, "X.3MP: 32 x 32 base, 7168 cubes\n"},
        {{"transform", "FULL.3MP", "-o", "Y.3MP"}, "Y.3MP: 32 x 32 base, 7168 filled cells\n"},
        {{"info", "FULL.3MP", "-o", "INFO/"}, "INFO/FULL.txt: 32 x 32 base, 7168 cubes, 1 colours\n"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args);
        EXPECT_EQ(run.status, 0) << Joined(c.args) << "\n" << run.errors;
        EXPECT_EQ(run.output, c.output) << Joined(c.args);
        EXPECT_FALSE(std::regex_search(run.output + run.errors, std::regex("[0-9],[0-9]{3}"))) << run.output;
    }
}

}  // namespace
