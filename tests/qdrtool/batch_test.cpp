// batch_test.cpp -- qdrtool over many inputs in one run: outputs named after
// their inputs in a folder, a refused input among good ones, names that
// would collide, names found without regard to case, the result lines of
// every verb on standard output, --quiet, and the progress line on a
// terminal only.
#include <gtest/gtest.h>

#include <set>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// qdrtool with standard output alone in `output` and standard error in `errors`.
struct SplitRun {
    int status = -1;
    std::string output;
    std::string errors;
};

SplitRun RunSplit(const WorkFolder& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" 2>.errors", QDRTOOL_PATH};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    const ProcessResult run = RunProcess("/bin/sh", shell, folder.path.string(), "", InputKind::Closed);
    SplitRun split{run.status, run.output, ReadWholeFile(folder / ".errors")};
    fs::remove(folder / ".errors");
    return split;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Three good objects (one named in lower case), one that is no object.
void WriteInputs(const WorkFolder& folder) {
    fs::create_directory(folder / "IN");
    WriteWholeFile(folder / "IN/HOUSE.3MP", ReadWholeFile(SamplePath("HOUSE.3MP")));
    WriteWholeFile(folder / "IN/car.3mp", ReadWholeFile(SamplePath("CAR.3MP")));
    WriteWholeFile(folder / "IN/Tree.3MP", ReadWholeFile(SamplePath("TREE.3MP")));
    WriteWholeFile(folder / "IN/BAD.3MP", std::string(100, '\x09'));
}

const std::vector<std::string> INPUTS = {"IN/HOUSE.3MP", "IN/car.3mp", "IN/Tree.3MP", "IN/BAD.3MP"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each verb into a folder (made, since the name ends in /): one output set
// an input in the input's case, the bad one refused on its own line without
// stopping the others, the summary, status 1, and every file the same as a
// run of one input makes, whatever -j.
TEST(QdrtoolBatch, AFolderOfOutputsNamedAfterTheInputs) {
    WorkFolder folder;
    WriteInputs(folder);
    struct Case {
        std::vector<std::string> verb;
        std::vector<std::string> extensions;
    } cases[] = {
        {{"render", "--scale", "2"}, {".png"}},
        {{"sheet", "--directions", "4", "--crop"}, {".png", ".json"}},
        {{"vox"}, {".vox"}},
        {{"glb"}, {".glb"}},
        {{"info", "--json"}, {".json"}},
        {{"palette"}, {".gpl"}},
    };
    for (const Case& c : cases) {
        for (const char* jobs : {"1", "3"}) {
            fs::remove_all(folder / "OUT");
            const SplitRun run = RunSplit(folder, Joined(Joined(c.verb, INPUTS), {"-o", "OUT/", "-j", jobs}));
            const std::string line = c.verb[0] + " -j " + jobs;
            EXPECT_EQ(run.status, 1) << line << run.errors;
            EXPECT_NE(run.errors.find("qdrtool: " + c.verb[0] + ": IN/BAD.3MP: not a .3MP object file"),
                      std::string::npos)
                << line << run.errors;
            EXPECT_NE(run.errors.find("4 files: 3 written, 1 refused\n"), std::string::npos) << line << run.errors;
            std::set<std::string> expected;
            for (const char* stem : {"HOUSE", "car", "Tree"})
                for (const std::string& extension : c.extensions) expected.insert(stem + extension);
            EXPECT_EQ(FilesIn(folder / "OUT"), expected) << line << "\nno temporary file left, nothing of BAD";
            // One result line a file written.
            size_t lines = 0;
            for (char ch : run.output) lines += ch == '\n';
            EXPECT_EQ(lines, expected.size()) << line << run.output;
            for (const std::string& name : expected)
                EXPECT_NE(run.output.find("OUT/" + name + ": "), std::string::npos) << line << run.output;

            // The same bytes as one input at a time.
            for (const char* stem : {"HOUSE", "car", "Tree"}) {
                const std::string input =
                    std::string("IN/") + (stem == std::string("car") ? "car.3mp" : stem + std::string(".3MP"));
                fs::remove_all(folder / "ONE");
                ASSERT_EQ(RunSplit(folder, Joined(Joined(c.verb, {input}), {"-o", "ONE/"})).status, 0) << input;
                for (const std::string& extension : c.extensions)
                    EXPECT_EQ(ReadWholeFile(folder / "OUT" / (stem + extension)),
                              ReadWholeFile(folder / "ONE" / (stem + extension)))
                        << line << " " << stem << extension;
            }
        }
    }
    // An existing folder needs no trailing separator; all good inputs: status 0.
    fs::remove_all(folder / "OUT");
    fs::create_directory(folder / "OUT");
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", "IN/HOUSE.3MP", "-o", "OUT"}).status, 0);
    const SplitRun imported = RunSplit(folder, {"import", "OUT/HOUSE.vox", "-o", "OUT", "--quiet"});
    EXPECT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(imported.output, "") << "--quiet";
    EXPECT_EQ(imported.errors, "") << "--quiet, and nothing refused: no summary";
    EXPECT_EQ(ReadWholeFile(folder / "OUT/HOUSE.3MP"), ReadWholeFile(SamplePath("HOUSE.3MP")));
}

// Inputs that would write one name (also in another letter case, or the
// same input twice) are refused before anything is written; so are several
// inputs without a folder.
TEST(QdrtoolBatch, CollidingNamesAreRefusedBeforeAnyWrite) {
    WorkFolder folder;
    WriteInputs(folder);
    fs::create_directory(folder / "OTHER");
    WriteWholeFile(folder / "OTHER/house.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"render", "IN/HOUSE.3MP", "IN/car.3mp", "OTHER/house.3MP", "-o", "OUT/"},
         2,
         "qdrtool: render: OTHER/house.3MP and IN/HOUSE.3MP would both write OUT/house.png\n"
         "qdrtool: render: nothing was written"},
        {{"sheet", "IN/Tree.3MP", "IN/Tree.3MP", "-o", "OUT/"}, 2, "IN/Tree.3MP and IN/Tree.3MP would both write"},
        {{"render", "IN/HOUSE.3MP", "IN/car.3mp", "-o", "out.png"}, 2, "too many files given"},
        {{"sheet", "IN/HOUSE.3MP", "-o", "OUT/", "--json", "x.json"}, 2, "--json names one file"},
    };
    for (const Case& c : cases) {
        const SplitRun run = RunSplit(folder, c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(fs::exists(folder / "OUT")) << c.message;
        EXPECT_FALSE(fs::exists(folder / "out.png"));
    }
}

// Every verb's result line: the file's name, then what a user needs next.
TEST(QdrtoolBatch, OneResultLineForEachFileWritten) {
    WorkFolder folder;
    WriteInputs(folder);
    WriteWholeFile(folder / "PAL.gpl", "GIMP Palette\n255 0 0 red\n0 255 0 green\n");
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"render", "IN/HOUSE.3MP", "-o", "h.png", "--style", "classic"}, "h.png: 1 frame of 71 x 81\n"},
        {{"render", "IN/HOUSE.3MP", "-o", "h.png", "--style", "classic", "--crop", "--scale", "2", "--indexed"},
         "h.png: 1 frame of 42 x 58, 8-bit palette\n"},
        {{"sheet", "IN/HOUSE.3MP", "-o", "s.png", "--style", "classic", "--crop", "--scale", "2"},
         "s.png: 8 frames of 46 x 64 in 368 x 64\ns.json: 8 frames of 46 x 64, Aseprite's array layout\n"},
        {{"render", "IN/HOUSE.3MP", "-o", "h.png"}, "h.png: 1 frame of 60 x 99, pivot 30, 84\n"},
        {{"render", "IN/HOUSE.3MP", "-o", "h.png", "--normals", "n.png", "--depth", "d.png"},
         "h.png: 1 frame of 60 x 99, pivot 30, 84\nn.png: the normal map of 1 frame of 60 x 99\n"
         "d.png: the 16-bit depths of 1 frame of 60 x 99\n"},
        {{"sheet", "IN/HOUSE.3MP", "-o", "s.png", "--crop", "--scale", "2", "--padding", "1"},
         "s.png: 8 frames of 120 x 122 in 969 x 124, pivot 60, 92\ns.json: 8 frames of 120 x 122, Aseprite's array "
         "layout\n"},
        {{"vox", "IN/HOUSE.3MP", "-o", "h.vox"}, "h.vox: 16 x 14 x 28, 701 voxels\n"},
        {{"glb", "IN/HOUSE.3MP", "-o", "h.glb"}, "h.glb: 1366 triangles, 2732 vertices\n"},
        {{"import", "h.vox", "-o", "H.3MP"}, "H.3MP: 16 x 14 base, 701 cubes\n"},
        {{"palette", "IN/HOUSE.3MP", "-o", "h.gpl"}, "h.gpl: a GIMP palette of 25 colours\n"},
        {{"palette", "--apply", "PAL.gpl", "IN/HOUSE.3MP", "-o", "R.3MP"},
         "R.3MP: 16 x 14 base, 2 colours from PAL.gpl\n"},
        {{"info", "IN/HOUSE.3MP", "-o", "INFO/"}, "INFO/HOUSE.txt: 16 x 14 base, 701 cubes, 13 colours\n"},
    };
    for (const Case& c : cases) {
        const SplitRun run = RunSplit(folder, c.args);
        EXPECT_EQ(run.status, 0) << c.args[0] << run.errors;
        EXPECT_EQ(run.output, c.output);
        std::vector<std::string> quiet = c.args;
        quiet.push_back("--quiet");
        const SplitRun silent = RunSplit(folder, quiet);
        EXPECT_EQ(silent.status, 0);
        EXPECT_EQ(silent.output, "") << c.args[0];
    }
}

// A run resolves its many names through one listing of each folder: inputs
// spelt in another letter case are found, and an output that exists under
// another letter case before the run is replaced, keeping its name, never
// joined by a second spelling of it, whatever -j.
TEST(QdrtoolBatch, NamesFoundWithoutRegardToCaseInARunOfManyFiles) {
    WorkFolder folder;
    const char* const samples[] = {"HOUSE.3MP", "TREE.3MP", "CAR.3MP", "FIGURE.3MP"};
    fs::create_directory(folder / "REF");
    for (const char* sample : samples) fs::copy_file(SamplePath(sample), folder / "REF" / sample);
    ASSERT_EQ(RunQdrtool(folder.path, {"render", "REF/HOUSE.3MP", "REF/TREE.3MP", "REF/CAR.3MP", "REF/FIGURE.3MP", "-o",
                                       "REF/", "--quiet"})
                  .status,
              0);
    constexpr int COUNT = 60;
    fs::create_directory(folder / "IN");
    std::vector<std::string> inputs;
    for (int i = 0; i < COUNT; ++i) {
        const std::string n = std::to_string(i);
        fs::copy_file(SamplePath(samples[i % 4]), folder / ("IN/OBJ" + n + ".3MP"));
        inputs.push_back(i % 2 == 0 ? "IN/OBJ" + n + ".3MP" : "in/obj" + n + ".3mp");
    }
    for (const char* jobs : {"1", "4"}) {
        fs::remove_all(folder / "OUT");
        fs::create_directory(folder / "OUT");
        WriteWholeFile(folder / "OUT/notes.txt", "not an output");
        // The file each input's output should end up as.
        std::set<std::string> expected = {"notes.txt"};
        std::vector<std::string> written(COUNT);
        for (int i = 0; i < COUNT; ++i) {
            const std::string n = std::to_string(i);
            const std::string asGiven = (i % 2 == 0 ? "OBJ" : "obj") + n + ".png";
            written[i] = asGiven;
            if (i % 3 == 0) {  // an old output under another spelling
                written[i] = (i % 2 == 0 ? "obj" : "OBJ") + n + ".PNG";
                WriteWholeFile(folder / "OUT" / written[i], "an old sprite");
            }
            expected.insert(written[i]);
        }
        const SplitRun run =
            RunSplit(folder, Joined(Joined({"render"}, inputs), {"-o", "OUT/", "-j", jobs, "--quiet"}));
        EXPECT_EQ(run.status, 0) << "-j " << jobs << run.errors;
        EXPECT_EQ(run.errors, "") << "-j " << jobs << ": --quiet, and nothing refused";
        EXPECT_EQ(FilesIn(folder / "OUT"), expected) << "-j " << jobs;
        for (int i = 0; i < COUNT; ++i) {
            const std::string reference = std::string(samples[i % 4]).substr(0, std::string(samples[i % 4]).find('.'));
            EXPECT_EQ(ReadWholeFile(folder / "OUT" / written[i]), ReadWholeFile(folder / "REF" / (reference + ".png")))
                << "-j " << jobs << " " << written[i];
        }
    }
}

// The progress line: drawn on a terminal for more than one file and cleared
// at the end, never into a pipe unless asked for.
TEST(QdrtoolBatch, ProgressOnATerminalOnly) {
    WorkFolder folder;
    fs::create_directory(folder / "IN");
    std::vector<std::string> inputs;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "IN/OBJ" + std::to_string(i) + ".3MP";
        WriteWholeFile(folder / name, ReadWholeFile(SamplePath("HOUSE.3MP")));
        inputs.push_back(name);
    }
    WriteWholeFile(folder / "BAD.3MP", "no object");
    const auto sheet = [&](std::vector<std::string> extra) {
        return Joined(Joined({"sheet", "--directions", "72"}, inputs), Joined({"-o", "OUT/", "-j", "1"}, extra));
    };
    // On a terminal: script(1) gives the run a pseudo-terminal of its own (and
    // needs a standard input, even an empty one). One input is refused, so
    // that --quiet keeps the summary.
    std::string command = std::string("'") + QDRTOOL_PATH + "'";
    for (const std::string& arg : sheet({"--quiet", "BAD.3MP"})) command += " " + arg;
    const ProcessResult terminal =
        RunProcess("/usr/bin/script", {"-qec", command, "/dev/null"}, folder.path.string(), "", InputKind::Text);
    EXPECT_EQ(terminal.status, 1) << terminal.output;
    EXPECT_NE(terminal.output.find(" of 31 files, "), std::string::npos) << terminal.output;
    EXPECT_NE(terminal.output.find(" a second, "), std::string::npos) << "the rate and the time left";
    EXPECT_NE(terminal.output.find(" s left"), std::string::npos);
    // The line is cleared before the refusal, and again before the summary,
    // which stands alone on its line.
    EXPECT_NE(terminal.output.find("\r\033[Kqdrtool: sheet: BAD.3MP: not a .3MP object file"), std::string::npos)
        << terminal.output;
    EXPECT_NE(terminal.output.find("\r\033[K31 files: 30 written, 1 refused"), std::string::npos) << terminal.output;

    const SplitRun pipe = RunSplit(folder, sheet({"--quiet"}));
    EXPECT_EQ(pipe.status, 0);
    EXPECT_EQ(pipe.errors, "") << "no progress into a pipe, and no summary with --quiet when nothing was refused";
    const SplitRun asked = RunSplit(folder, sheet({"--quiet", "--progress"}));
    EXPECT_NE(asked.errors.find("\r30 of 30 files"), std::string::npos) << asked.errors;
    EXPECT_EQ(asked.output, "") << "progress goes to standard error only";
}

}  // namespace
