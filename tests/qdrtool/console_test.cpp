// console_test.cpp -- qdrtool as the console tools users know: "-" as
// standard input and output, a usage error in a few lines, "--", -q, -V and
// `qdrtool help VERB`, info of several objects, folders and quoted globs as
// inputs, and plain numbers in every result line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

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

// Each verb's one file made with -o - is on standard output, byte for byte
// the file -o FILE makes; the object comes as well from standard input, and
// the result line goes to standard error, since standard output holds the
// file.
TEST(QdrtoolStreams, OneFileGoesToStandardOutputAndAnObjectComesFromStandardInput) {
    WorkFolder folder;
    WriteSamples(folder);
    WriteWholeFile(folder / "PAL.gpl", "GIMP Palette\n255 0 0 red\n0 255 0 green\n");
    struct Case {
        std::vector<std::string> verb;  // the verb and its options, then IN
        std::string in;
        std::string file;    // what -o FILE names
        bool named = false;  // the file holds its input's name, which standard input has not
    } cases[] = {
        {{"render", "--angle", "30"}, "HOUSE.3MP", "x.png"},
        {{"vox"}, "HOUSE.3MP", "x.vox"},
        {{"glb"}, "CAR.3MP", "x.glb"},
        {{"palette"}, "TREE.3MP", "x.gpl", true},
        {{"palette", "--apply", "PAL.gpl"}, "TREE.3MP", "x.3MP"},
        {{"transform", "--mirror", "x"}, "CAR.3MP", "x.3MP"},
        {{"import"}, "GOOD.vox", "x.3MP"},
        {{"slices", "--json", "s.json"}, "TREE.3MP", "x.png"},
        {{"sheet", "--json", "s.json", "--directions", "4"}, "CAR.3MP", "x.png"},
    };
    for (const Case& c : cases) {
        const std::string name = Joined(c.verb);
        std::vector<std::string> toFile = c.verb, toOutput = c.verb, fromInput = c.verb;
        toFile.insert(toFile.end(), {c.in, "-o", c.file});
        toOutput.insert(toOutput.end(), {c.in, "-o", "-"});
        fromInput.insert(fromInput.end(), {"-", "-o", "-"});
        const StreamRun file = RunQdrtoolPiped(folder.path, toFile);
        ASSERT_EQ(file.status, 0) << name << "\n" << file.errors;
        const std::string made = Bytes(folder / c.file);
        ASSERT_FALSE(made.empty()) << name;
        fs::remove(folder / c.file);

        const StreamRun out = RunQdrtoolPiped(folder.path, toOutput);
        EXPECT_EQ(out.status, 0) << name << "\n" << out.errors;
        EXPECT_TRUE(out.output == made) << name << ": standard output is not the file";
        // The same result lines, the file's named "-", on standard error.
        ASSERT_EQ(file.output.rfind(c.file + ": ", 0), 0u) << file.output;
        EXPECT_EQ(out.errors, "-" + file.output.substr(c.file.size())) << name;
        EXPECT_FALSE(fs::exists(folder / "-")) << name << ": no file is named -";

        // Standard input is read whole, a pipe as a file.
        const StreamRun piped = RunQdrtoolPiped(folder.path, fromInput, Bytes(folder / c.in));
        EXPECT_EQ(piped.status, 0) << name << "\n" << piped.errors;
        if (!c.named) {
            EXPECT_TRUE(piped.output == made) << name << ": from standard input";
        } else {
            EXPECT_NE(piped.output.find("Name: -\n"), std::string::npos) << piped.output;
        }
        EXPECT_FALSE(fs::exists(folder / "-")) << name;
    }

    // The pictures read back from the pipe; a .vox through two pipes comes
    // back as the object it was made of.
    const StreamRun render = RunQdrtoolPiped(folder.path, {"render", "-", "-o", "-"}, Bytes(folder / "HOUSE.3MP"));
    ASSERT_EQ(render.status, 0) << render.errors;
    const RgbaPicture picture = ReadRgbaPngBytes(render.output);
    EXPECT_EQ(picture.width, 60);
    EXPECT_EQ(picture.height, 99);
    int covered = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) covered += picture.At(x, y)[3] == 255;
    EXPECT_GT(covered, 1000) << "the house is drawn";
    const StreamRun vox = RunQdrtoolPiped(folder.path, {"vox", "-", "-o", "-"}, Bytes(folder / "HOUSE.3MP"));
    const StreamRun back = RunQdrtoolPiped(folder.path, {"import", "-", "-o", "-", "--quiet"}, vox.output);
    EXPECT_EQ(back.status, 0) << back.errors;
    EXPECT_TRUE(back.output == Bytes(folder / "HOUSE.3MP")) << "vox | import gives the object back";
    EXPECT_EQ(back.errors, "") << "--quiet";

    // Any one file may be the one on standard output: the sheet's JSON here.
    const StreamRun json = RunQdrtoolPiped(folder.path, {"sheet", "CAR.3MP", "-o", "s.png", "--json", "-"});
    ASSERT_EQ(json.status, 0) << json.errors;
    EXPECT_EQ(nlohmann::json::parse(json.output)["frames"].size(), 8u);
    EXPECT_NE(json.errors.find("s.png: 8 frames of "), std::string::npos) << json.errors;
    EXPECT_NE(json.errors.find("-: 8 frames of "), std::string::npos) << json.errors;

    // info's report, with -o - or without -o.
    const StreamRun report = RunQdrtoolPiped(folder.path, {"info", "-", "-o", "-"}, Bytes(folder / "CAR.3MP"));
    EXPECT_EQ(report.status, 0) << report.errors;
    EXPECT_EQ(report.output, RunQdrtoolPiped(folder.path, {"info", "-"}, Bytes(folder / "CAR.3MP")).output);
    EXPECT_EQ(report.output.rfind("file      -, 6545 bytes\n", 0), 0u) << report.output;
    EXPECT_EQ(report.errors, "-: 20 x 10 base, 500 cubes, 9 colours\n");
}

// What "-" cannot do is refused before anything is written: two files to
// standard output, a file that would be named after it, standard input
// twice or as the name of an output, and input past a file's limit.
TEST(QdrtoolStreams, WhatStandardStreamsCannotHoldIsRefused) {
    WorkFolder folder;
    WriteSamples(folder);
    const std::string house = Bytes(folder / "HOUSE.3MP");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message;  // the first line of standard error
    } cases[] = {
        {{"sheet", "HOUSE.3MP", "-o", "-"},
         "",
         2,
         "qdrtool: sheet: -o - writes the PNG to standard output: give the JSON a file with --json FILE"},
        {{"slices", "HOUSE.3MP", "-o", "-"},
         "",
         2,
         "qdrtool: slices: -o - writes the PNG to standard output: give the JSON a file with --json FILE"},
        {{"sheet", "HOUSE.3MP", "-o", "-", "--json", "-"},
         "",
         2,
         "qdrtool: sheet: two files would go to standard output (-): it holds one; give the others a file each"},
        {{"render", "HOUSE.3MP", "-o", "-", "--normals"},
         "",
         2,
         "qdrtool: render: -_n.png would be named after -o -, which is standard output: give it a file of its own"},
        {{"render", "-", "-", "-o", "OUT/"},
         house,
         2,
         "qdrtool: render: - is given more than once: standard input is one input"},
        {{"render", "-", "-o", "OUT/"},
         house,
         2,
         "qdrtool: render: standard input (-) names no output: -o must name a file, or - for standard output"},
        {{"render", "-", "HOUSE.3MP", "-o", "OUT/"}, house, 2, "qdrtool: render: standard input (-) names no output"},
        {{"render", "-", "-o", "x.png"}, "", 1, "qdrtool: render: -: not a .3MP object file"},
        // Past the largest object: no object, as a file of that size is.
        {{"render", "-", "-o", "x.png"},
         house + std::string(40000, '\0'),
         1,
         "qdrtool: render: -: not a .3MP object file (its size does not match its base)"},
        {{"info", "-", "-o", "x.png"}, house, 2, "qdrtool: info: info writes to standard output"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args, c.input);
        const std::string line = Joined(c.args);
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.errors;
        EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << line << "\n" << run.errors;
        EXPECT_EQ(run.output, "") << line;
        EXPECT_FALSE(fs::exists(folder / "OUT")) << line;
        EXPECT_FALSE(fs::exists(folder / "x.png")) << line;
        EXPECT_FALSE(fs::exists(folder / "-")) << line;
    }

    // import's limit, 128 MB, holds for standard input too: refused once the
    // input is past it, without reading on to its end.
    const StreamRun large = RunQdrtoolPiped(folder.path, {"import", "-", "-o", "x.3MP"},
                                            Bytes(folder / "GOOD.vox") + std::string((128u << 20) + 1, '\0'));
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(large.errors, "qdrtool: import: -: standard input is too large for a .vox model (over 128 MB)\n");
    EXPECT_FALSE(fs::exists(folder / "x.3MP"));

    // A closed standard input and one that is a terminal are said, never
    // waited on; a closed or full standard output is a file not written.
    const ProcessResult closed = RunQdrtool(folder.path, {"render", "-", "-o", "x.png"});
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.output, "qdrtool: render: -: cannot read standard input: it is closed\n");
    const std::string command = std::string("'") + QDRTOOL_PATH + "' render - -o x.png";
    const ProcessResult terminal =
        RunProcess("/usr/bin/script", {"-qec", command, "/dev/null"}, folder.path.string(), "", InputKind::Text);
    EXPECT_EQ(terminal.status, 1) << terminal.output;
    EXPECT_NE(terminal.output.find("qdrtool: render: -: standard input is a terminal: give the file through a pipe"),
              std::string::npos)
        << terminal.output;
    for (const auto& [redirect, reason] :
         {std::pair<std::string, std::string>{">&-", "standard output is closed"}, {">/dev/full", "disk full"}}) {
        const ProcessResult run =
            RunProcess("/bin/sh", {"-c", "exec \"$0\" render HOUSE.3MP -o - " + redirect, QDRTOOL_PATH},
                       folder.path.string(), "", InputKind::Closed);
        EXPECT_EQ(run.status, 1) << redirect;
        EXPECT_EQ(run.output, "qdrtool: render: -: cannot write: " + reason + "\n") << redirect;
    }
    EXPECT_FALSE(fs::exists(folder / "x.png"));
    // Then the input's other files are not written either.
    WriteWholeFile(folder / "old.json", "an old description");
    const ProcessResult sheet =
        RunProcess("/bin/sh", {"-c", "exec \"$0\" sheet HOUSE.3MP -o - --json old.json >/dev/full", QDRTOOL_PATH},
                   folder.path.string(), "", InputKind::Closed);
    EXPECT_EQ(sheet.status, 1);
    EXPECT_EQ(sheet.output, "qdrtool: sheet: -: cannot write: disk full\n");
    EXPECT_EQ(Bytes(folder / "old.json"), "an old description");
    for (const auto& entry : fs::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().filename().string().rfind(".quaderna-", 0), std::string::npos) << entry.path();

    // A file that is named "-" is reached as ./-, and "-" never reads or
    // writes it.
    WriteWholeFile(folder / "-", house);
    EXPECT_EQ(RunQdrtoolPiped(folder.path, {"render", "./-", "-o", "x.png"}).status, 0);
    EXPECT_EQ(RunQdrtoolPiped(folder.path, {"render", "-", "-o", "y.png"}).status, 1) << "standard input is empty";
    EXPECT_TRUE(RunQdrtoolPiped(folder.path, {"render", "HOUSE.3MP", "-o", "-"}).output == Bytes(folder / "x.png"));
    EXPECT_EQ(Bytes(folder / "-"), house) << "the file named - stays as it was";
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
        EXPECT_LT(2 * std::count(wrong.errors.begin(), wrong.errors.end(), '\n'),
                  std::count(help.output.begin(), help.output.end(), '\n'))
            << "not the whole help\n"
            << wrong.errors;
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

// info of several objects shows each report under its name, as head(1)
// does, or with --json one JSON array of the reports, in the order given; a
// refused one among them is said, and the others are shown.
TEST(QdrtoolInfoOfSeveral, EachReportUnderItsNameOrOneJsonArray) {
    WorkFolder folder;
    WriteSamples(folder);
    WriteWholeFile(folder / "BAD.3MP", "no object");
    const std::string car = RunQdrtoolPiped(folder.path, {"info", "CAR.3MP"}).output;
    const std::string tree = RunQdrtoolPiped(folder.path, {"info", "TREE.3MP"}).output;
    const std::string house = Bytes(folder / "HOUSE.3MP");

    const StreamRun text = RunQdrtoolPiped(folder.path, {"info", "CAR.3MP", "-", "TREE.3MP"}, house);
    EXPECT_EQ(text.status, 0) << text.errors;
    const std::string standardInput = RunQdrtoolPiped(folder.path, {"info", "-"}, house).output;
    EXPECT_EQ(text.output,
              "==> CAR.3MP <==\n" + car + "\n==> standard input <==\n" + standardInput + "\n==> TREE.3MP <==\n" + tree);
    EXPECT_EQ(text.errors, "");

    const StreamRun json = RunQdrtoolPiped(folder.path, {"info", "--json", "TREE.3MP", "BAD.3MP", "CAR.3MP"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.errors, "qdrtool: info: BAD.3MP: not a .3MP object file (its size does not match its base)\n");
    const nlohmann::json reports = nlohmann::json::parse(json.output);
    ASSERT_TRUE(reports.is_array());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], nlohmann::json::parse(RunQdrtoolPiped(folder.path, {"info", "--json", "TREE.3MP"}).output));
    EXPECT_EQ(reports[1], nlohmann::json::parse(RunQdrtoolPiped(folder.path, {"info", "--json", "CAR.3MP"}).output));
    EXPECT_EQ(json.output, nlohmann::ordered_json::parse(json.output).dump(2) + "\n") << "laid out as one document";
    // One input stays one object.
    EXPECT_TRUE(nlohmann::json::parse(RunQdrtoolPiped(folder.path, {"info", "--json", "CAR.3MP"}).output).is_object());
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
        {{"info", "FULL.3MP", "-o", "INFO/"}, "INFO/FULL.txt: 32 x 32 base, 7168 cubes, 1 colour\n"},
    };
    for (const Case& c : cases) {
        const StreamRun run = RunQdrtoolPiped(folder.path, c.args);
        EXPECT_EQ(run.status, 0) << Joined(c.args) << "\n" << run.errors;
        EXPECT_EQ(run.output, c.output) << Joined(c.args);
        EXPECT_FALSE(std::regex_search(run.output + run.errors, std::regex("[0-9],[0-9]{3}"))) << run.output;
    }
}

}  // namespace
