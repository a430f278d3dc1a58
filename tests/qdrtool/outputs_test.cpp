// outputs_test.cpp -- what every qdrtool verb may write over: a regular file
// or a new name, through a link to its file; never a device node, a pipe, a
// dangling link, nor any of the verb's own inputs under another name; in a
// run of many inputs, neither another input nor another input's output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// The folder's inputs: an object, a palette and a .vox model of the object.
void WriteInputs(const WorkFolder& folder) {
    WriteWholeFile(folder / "IN.3MP", SampleObject(9, 9));
    WriteWholeFile(folder / "IN.gpl", "GIMP Palette\n255 0 0 red\n0 255 0 green\n");
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", "IN.3MP", "-o", "IN.vox"}).status, 0);
}

// Every verb that writes, with OUT standing for its output.
const std::vector<std::vector<std::string>> WRITERS = {
    {"render", "IN.3MP", "-o", "OUT"},
    {"sheet", "IN.3MP", "-o", "OUT", "--json", "sheet.json"},
    {"sheet", "IN.3MP", "-o", "sheet.png", "--json", "OUT"},
    {"sheet", "IN.3MP", "-o", "sheet.png", "--godot", "OUT"},
    {"sheet", "IN.3MP", "-o", "sheet.png", "--tiled", "OUT"},
    {"vox", "IN.3MP", "-o", "OUT"},
    {"import", "IN.vox", "-o", "OUT", "--reduce"},
    {"glb", "IN.3MP", "-o", "OUT"},
    {"palette", "IN.3MP", "-o", "OUT"},
    {"palette", "--apply", "IN.gpl", "IN.3MP", "-o", "OUT"},
};

std::vector<std::string> WithOutput(std::vector<std::string> args, const std::string& output) {
    for (std::string& arg : args)
        if (arg == "OUT") arg = output;
    return args;
}

std::string Line(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    return line;
}

TEST(QdrtoolOutputs, ANodeOrADanglingLinkIsRefusedAndLeftAlone) {
    WorkFolder folder;
    WriteInputs(folder);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_symlink("nowhere", folder / "gone");
    fs::create_symlink("pipe", folder / "to_pipe");
    struct Case {
        const char* output;
        const char* reason;
    } cases[] = {{"pipe", "cannot write: not a file"},
                 {"to_pipe", "cannot write: not a file"},
                 {"gone", "cannot write: link to no file"},
                 {"DATA", "cannot write: is a directory"}};
    for (const auto& writer : WRITERS) {
        for (const Case& c : cases) {
            // -o naming a folder puts the outputs in it, named after the
            // inputs (the batch tests); a folder named by --json is refused.
            const bool outputOption =
                std::find(writer.begin(), writer.end(), "-o") + 1 == std::find(writer.begin(), writer.end(), "OUT");
            if (std::string(c.output) == "DATA" && outputOption) continue;
            const auto args = WithOutput(writer, c.output);
            const ProcessResult run = RunQdrtool(folder.path, args);
            EXPECT_EQ(run.status, 1) << Line(args) << "\n" << run.output;
            EXPECT_EQ(run.output, "qdrtool: " + args[0] + ": " + c.output + ": " + c.reason + "\n") << Line(args);
        }
    }
    EXPECT_EQ(fs::symlink_status(folder / "pipe").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::read_symlink(folder / "to_pipe"), "pipe");
    EXPECT_EQ(fs::read_symlink(folder / "gone"), "nowhere");
    EXPECT_FALSE(fs::exists(folder / "sheet.png"));
    EXPECT_FALSE(fs::exists(folder / "sheet.json"));
}

// Through a link, the file it leads to (here in another folder) is replaced,
// and the link stays; the result is what a plain output gets.
TEST(QdrtoolOutputs, ALinkHasItsFileReplacedAndStays) {
    WorkFolder folder;
    WriteInputs(folder);
    fs::create_directory(folder / "KEPT");
    for (const auto& writer : WRITERS) {
        const ProcessResult plain = RunQdrtool(folder.path, WithOutput(writer, "plain"));
        ASSERT_EQ(plain.status, 0) << Line(writer) << plain.output;
        WriteWholeFile(folder / "KEPT" / "target", "an old file");
        fs::remove(folder / "link");
        fs::create_symlink("KEPT/target", folder / "link");
        const ProcessResult linked = RunQdrtool(folder.path, WithOutput(writer, "link"));
        ASSERT_EQ(linked.status, 0) << Line(writer) << linked.output;
        EXPECT_TRUE(fs::is_symlink(folder / "link")) << Line(writer);
        EXPECT_EQ(ReadWholeFile(folder / "KEPT" / "target"), ReadWholeFile(folder / "plain")) << Line(writer);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "KEPT"), fs::directory_iterator{}), 1)
            << "no temporary file is left: " << Line(writer);
    }
}

// An input reached under another name (a link, a hard link, another letter
// case, a path through a folder) is never an output; only the object of
// palette --apply may be written over itself.
TEST(QdrtoolOutputs, NoVerbWritesOverItsInput) {
    WorkFolder folder;
    WriteInputs(folder);
    fs::create_symlink("IN.3MP", folder / "obj_link");
    fs::create_hard_link(folder / "IN.3MP", folder / "obj_hard");
    fs::create_symlink("IN.vox", folder / "vox_link");
    fs::create_symlink("IN.gpl", folder / "gpl_link");
    const std::string object = ReadWholeFile(folder / "IN.3MP");
    const std::string vox = ReadWholeFile(folder / "IN.vox");
    const std::string palette = ReadWholeFile(folder / "IN.gpl");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"render", "IN.3MP", "-o", "obj_link"}, "render: obj_link: cannot write: it is the input IN.3MP too"},
        {{"render", "IN.3MP", "-o", "in.3mp"}, "render: in.3mp: cannot write: it is the input IN.3MP too"},
        {{"sheet", "IN.3MP", "-o", "x.png", "--json", "obj_hard"}, "sheet: obj_hard: cannot write: it is the input"},
        {{"sheet", "IN.3MP", "-o", "IN.gpl", "--json", "gpl_link"}, "sheet: gpl_link: cannot write: it is another"},
        {{"sheet", "IN.3MP", "-o", "x.png", "--json", "DATA/../x.png"}, "sheet: DATA/../x.png: cannot write: it is"},
        {{"vox", "IN.3MP", "-o", "DATA/../IN.3MP"}, "vox: DATA/../IN.3MP: cannot write: it is the input IN.3MP"},
        {{"import", "IN.vox", "-o", "vox_link", "--reduce"},
         "import: vox_link: cannot write: it is the input IN.vox too"},
        {{"glb", "obj_link", "-o", "obj_hard"}, "glb: obj_hard: cannot write: it is the input obj_link too"},
        {{"palette", "IN.3MP", "-o", "obj_hard"}, "palette: obj_hard: cannot write: it is the input IN.3MP too"},
        {{"palette", "--apply", "IN.gpl", "IN.3MP", "-o", "gpl_link"}, "palette: gpl_link: cannot write: it is the"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_EQ(run.status, 1) << Line(c.args) << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("qdrtool: " + c.message, 0), 0u) << Line(c.args) << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_EQ(ReadWholeFile(folder / "IN.3MP"), object);
        EXPECT_EQ(ReadWholeFile(folder / "IN.vox"), vox);
        EXPECT_EQ(ReadWholeFile(folder / "IN.gpl"), palette);
        EXPECT_FALSE(fs::exists(folder / "x.png"));
    }

    // The one verb that changes its input on purpose: the colours go into
    // the object in place, as into a copy.
    ASSERT_EQ(RunQdrtool(folder.path, {"palette", "--apply", "IN.gpl", "IN.3MP", "-o", "COPY.3MP"}).status, 0);
    const ProcessResult inPlace = RunQdrtool(folder.path, {"palette", "--apply", "IN.gpl", "IN.3MP", "-o", "IN.3MP"});
    ASSERT_EQ(inPlace.status, 0) << inPlace.output;
    EXPECT_EQ(ReadWholeFile(folder / "IN.3MP"), ReadWholeFile(folder / "COPY.3MP"));
    EXPECT_NE(ReadWholeFile(folder / "IN.3MP"), object);
}

// In a run of many inputs, an output reached through a link is checked
// against every input of the run, not only its own: the input whose output
// would replace another input is refused, the others are written.
TEST(QdrtoolOutputs, NoOutputOfARunIsAnotherOfItsInputs) {
    WorkFolder folder;
    WriteWholeFile(folder / "A.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    WriteWholeFile(folder / "B.3MP", ReadWholeFile(SamplePath("TREE.3MP")));
    const std::string b = ReadWholeFile(folder / "B.3MP");
    struct Case {
        std::vector<std::string> verb;
        const char* link;  // in OUT, to ../B.3MP
        const char* kept;  // B's output, written
    } cases[] = {
        {{"render"}, "A.png", "B.png"},
        {{"sheet", "--directions", "4"}, "A.json", "B.png"},
        {{"transform", "--mirror", "x"}, "A.3MP", "B.3MP"},
        {{"vox"}, "a.VOX", "B.vox"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / "OUT");
        fs::create_directory(folder / "OUT");
        fs::create_symlink("../B.3MP", folder / "OUT" / c.link);
        std::vector<std::string> args = c.verb;
        for (const char* arg : {"A.3MP", "B.3MP", "-o", "OUT/"}) args.push_back(arg);
        const ProcessResult run = RunQdrtool(folder.path, args);
        const std::string line = Line(args);
        EXPECT_EQ(run.status, 1) << line << run.output;
        const std::string linked = std::string("OUT/") + (c.verb[0] == "vox" ? "A.vox" : c.link);
        EXPECT_NE(
            run.output.find("qdrtool: " + c.verb[0] + ": " + linked + ": cannot write: it is the input B.3MP too\n"),
            std::string::npos)
            << line << run.output;
        EXPECT_NE(run.output.find("2 files: 1 written, 1 refused\n"), std::string::npos) << line << run.output;
        EXPECT_EQ(ReadWholeFile(folder / "B.3MP"), b) << line;
        EXPECT_TRUE(fs::is_symlink(folder / "OUT" / c.link)) << line;
        EXPECT_TRUE(fs::exists(folder / "OUT" / c.kept)) << line;
    }

    // An input's output may still be that input itself where its verb allows
    // it: palette --apply changes an object in place, in a run of many too.
    WriteWholeFile(folder / "PAL.gpl", "GIMP Palette\n255 0 0 red\n");
    fs::remove_all(folder / "OUT");
    fs::create_directory(folder / "OUT");
    fs::create_symlink("../A.3MP", folder / "OUT" / "A.3MP");
    const std::string a = ReadWholeFile(folder / "A.3MP");
    const ProcessResult inPlace =
        RunQdrtool(folder.path, {"palette", "--apply", "PAL.gpl", "A.3MP", "B.3MP", "-o", "OUT/"});
    EXPECT_EQ(inPlace.status, 0) << inPlace.output;
    EXPECT_NE(ReadWholeFile(folder / "A.3MP"), a);
    EXPECT_EQ(ReadWholeFile(folder / "B.3MP"), b);
}

// Two inputs whose outputs are one file, through a link, are both refused,
// as the outputs of one input are: nothing of either is written, and the file
// stays as it was.
TEST(QdrtoolOutputs, TwoInputsWritingOneFileAreBothRefused) {
    WorkFolder folder;
    WriteWholeFile(folder / "CAR.3MP", ReadWholeFile(SamplePath("CAR.3MP")));
    WriteWholeFile(folder / "TREE.3MP", ReadWholeFile(SamplePath("TREE.3MP")));
    WriteWholeFile(folder / "HOUSE.3MP", ReadWholeFile(SamplePath("HOUSE.3MP")));
    fs::create_directory(folder / "OUT");
    WriteWholeFile(folder / "OUT/TREE.png", "an old sprite");
    fs::create_symlink("TREE.png", folder / "OUT/CAR.png");
    const ProcessResult run = RunQdrtool(folder.path, {"render", "CAR.3MP", "TREE.3MP", "HOUSE.3MP", "-o", "OUT/"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output,
              "qdrtool: render: OUT/CAR.png: cannot write: it is the output OUT/TREE.png of TREE.3MP too\n"
              "qdrtool: render: OUT/TREE.png: cannot write: it is the output OUT/CAR.png of CAR.3MP too\n"
              "OUT/HOUSE.png: 1 frame of 60 x 99, pivot 30, 84\n"
              "3 files: 1 written, 2 refused\n");
    EXPECT_EQ(ReadWholeFile(folder / "OUT/TREE.png"), "an old sprite");
    EXPECT_TRUE(fs::is_symlink(folder / "OUT/CAR.png"));
}

// One input's two outputs whose names differ only in letter case are one
// file to a program that finds names without regard to case: refused as two
// of that input's files, as the same spelling is.
TEST(QdrtoolOutputs, OneInputsOutputsOfOneNameInAnotherCase) {
    WorkFolder folder;
    WriteWholeFile(folder / "IN.3MP", SampleObject(9, 9));
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"render", "IN.3MP", "-o", "OUT.png", "--normals", "out.PNG"},
         "qdrtool: render: out.PNG: two of the render's files would have this name: give each its own\n"},
        {{"render", "IN.3MP", "-o", "OUT.png", "--normals", "n.png", "--depth", "N.PNG"},
         "qdrtool: render: N.PNG: two of the render's files would have this name: give each its own\n"},
        {{"sheet", "IN.3MP", "-o", "S.png", "--json", "s.PNG"},
         "qdrtool: sheet: s.PNG: the JSON would replace the sheet's PNG: give --json another name\n"},
        {{"sheet", "IN.3MP", "-o", "S.png", "--normals", "S.JSON"},
         "qdrtool: sheet: S.JSON: two of the sheet's files would have this name: give each its own\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_EQ(run.status, 1) << Line(c.args) << run.output;
        EXPECT_EQ(run.output, c.output) << Line(c.args);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 3)
            << "nothing written: " << Line(c.args);
    }
}

}  // namespace
