// qdrlink_test.cpp -- runs the qdrlink program over legacy files made here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "objfile/object_file.h"
#include "tests/converter/run_process.h"
#include "tests/objfile/temp_directory.h"

namespace {

// A legacy .QDR file: grids indexed [x][y] from 1, written x outer, y inner.
struct LegacyFile {
    int columns = 10;
    int rows = 12;
    uint8_t top[64][64] = {};  // room for headers beyond the format's 50
    uint8_t bottom[64][64] = {};
    uint8_t colour[64][64] = {};
    uint8_t colours[26][3] = {};

    void Column(int x, int y, int low, int high, int colourNumber) {
        bottom[x][y] = static_cast<uint8_t>(low);
        top[x][y] = static_cast<uint8_t>(high);
        colour[x][y] = static_cast<uint8_t>(colourNumber);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(columns), static_cast<uint8_t>(rows)};
        for (const auto* grid : {&top, &bottom, &colour})
            for (int x = 1; x <= columns; ++x)
                for (int y = 1; y <= rows; ++y) bytes.push_back((*grid)[x][y]);
        for (const auto& entry : colours) bytes.insert(bytes.end(), entry, entry + 3);
        return bytes;
    }
};

// The 10 x 12 file of the tests: a column of colour 7 on levels 2..4 at
// (3, 5), empty columns of three kinds, a full column in the last stored
// column, a colour number beyond 25, and colour channels beyond 63.
LegacyFile SampleFile() {
    LegacyFile file;
    file.Column(3, 5, 2, 4, 7);
    file.Column(4, 4, 6, 3, 9);      // lowest above highest
    file.Column(5, 5, 0, 10, 255);   // no colour
    file.Column(6, 6, 0, 10, 0);     // colour 0
    file.Column(10, 12, 0, 27, 25);  // every level
    file.Column(1, 1, 0, 0, 30);     // a colour number no palette has
    for (int k = 0; k < 26; ++k) {
        file.colours[k][0] = static_cast<uint8_t>(k);
        file.colours[k][1] = static_cast<uint8_t>(64 + k);
        file.colours[k][2] = static_cast<uint8_t>(200 + k);
    }
    return file;
}

std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string LastLine(const ProcessResult& result) {
    const std::vector<std::string> lines = Lines(result.output);
    return lines.empty() ? "" : lines.back();
}

class QdrLinkTest : public ::testing::Test {
protected:
    TempDirectory dir;

    ProcessResult Run(const std::vector<std::string>& arguments, const std::string& input = "",
                      InputKind kind = InputKind::Text) {
        return RunProcess(QDRLINK_PATH, arguments, dir.path, input, kind);
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) { WriteBytes(dir.File(name), bytes); }
    bool Exists(const std::string& name) {
        struct stat info;
        return stat(dir.File(name).c_str(), &info) == 0;
    }
};

TEST_F(QdrLinkTest, ConvertsTheSampleFile) {
    const std::vector<uint8_t> legacy = SampleFile().Bytes();
    ASSERT_EQ(legacy.size(), 440u);
    Put("CAR.QDR", legacy);
    const ProcessResult result = Run({"CAR.QDR"});
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> lines = Lines(result.output);
    ASSERT_EQ(lines.size(), 5u) << result.output;
    EXPECT_EQ(lines[0], " QDR Link, Version 1.0");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], " file correct translated ");

    const std::vector<uint8_t> out = ReadBytes(dir.File("CAR.3MP"));
    ASSERT_EQ(out.size(), 4081u);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[1], 12);
    // Cell (x, y, z) at 2 + 28 * (x * 13 + y) + z; list every filled cell.
    std::vector<std::vector<int>> filled;
    for (int x = 0; x <= 10; ++x)
        for (int y = 0; y <= 12; ++y)
            for (int z = 0; z < 28; ++z) {
                const int value = out[2 + 28 * (x * 13 + y) + z];
                if (value != 0) filled.push_back({x, y, z, value});
            }
    std::vector<std::vector<int>> expected = {{1, 1, 27, 30}, {3, 5, 23, 7}, {3, 5, 24, 7}, {3, 5, 25, 7}};
    for (int z = 0; z < 28; ++z) expected.push_back({10, 12, z, 25});
    EXPECT_EQ(filled, expected);
    // Colours 1..25 from legacy entries 1..25, unchanged, entry 0 unused.
    for (int k = 1; k <= 25; ++k) {
        const size_t at = 2 + 28 * 11 * 13 + 3 * (k - 1);
        EXPECT_EQ(out[at], k);
        EXPECT_EQ(out[at + 1], 64 + k);
        EXPECT_EQ(out[at + 2], 200 + k);
    }
    ObjectFile object;
    ASSERT_EQ(LoadObjectFile(dir.File("CAR.3MP"), object).result, ReadResult::Loaded);
    EXPECT_EQ(object.colours[0].green, 63);
}

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* line;
};

// Files that fail the format check or do not fit, each refused with its
// line, a non-zero status and no output file.
TEST_F(QdrLinkTest, RefusedFiles) {
    std::vector<uint8_t> oneMore = SampleFile().Bytes();
    oneMore.push_back(0);
    LegacyFile wide;
    wide.columns = 40;
    LegacyFile tooWide;
    tooWide.columns = 51;
    LegacyFile tall = SampleFile();
    tall.Column(2, 2, 20, 28, 5);  // reaches level 28
    LegacyFile tallButEmpty = SampleFile();
    tallButEmpty.Column(2, 2, 200, 100, 5);
    const RefusedCase cases[] = {
        {"one byte more", oneMore, " this file has no .QDR format"},
        {"empty file", {}, " this file has no .QDR format"},
        {"one byte", {10}, " this file has no .QDR format"},
        {"X = 51", tooWide.Bytes(), " this file has no .QDR format"},
        {"X = 40", wide.Bytes(), " .QDR object is too big "},
        {"levels above 27", tall.Bytes(), " .QDR object is too big "},
    };
    for (const RefusedCase& c : cases) {
        Put("OBJ.QDR", c.bytes);
        const ProcessResult result = Run({"OBJ.QDR"});
        EXPECT_EQ(LastLine(result), c.line) << c.name;
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_FALSE(Exists("OBJ.3MP")) << c.name;
    }
    // An empty column high above the floors reaches nothing and converts.
    Put("OBJ.QDR", tallButEmpty.Bytes());
    EXPECT_EQ(LastLine(Run({"OBJ.QDR"})), " file correct translated ");
}

struct NameCase {
    const char* name;
    std::vector<std::string> files;  // legacy files made first
    std::vector<std::string> arguments;
    std::string typed;  // at the prompt, when there are no arguments
    const char* line;
    const char* output;  // file expected afterwards, "" for none
};

// How names are read, found and turned into the output name.
TEST_F(QdrLinkTest, Names) {
    const NameCase cases[] = {
        {"command line is upper-cased", {"CAR.QDR"}, {"car.qdr"}, "", " file correct translated ", "CAR.3MP"},
        {"lower-case file found by the upper-case name",
         {"car.qdr"},
         {"car.qdr"},
         "",
         " file correct translated ",
         "CAR.3MP"},
        {"prompt keeps the case", {"CAR.QDR"}, {}, "car.qdr\n", " file correct translated ", "car.3MP"},
        {"text after .QDR stays", {"CAR.QDR.BAK"}, {"CAR.QDR.BAK"}, "", " file correct translated ", "CAR.3MP.BAK"},
        {"directory kept, its .QDR untouched",
         {"OLD.QDR/CAR.QDR"},
         {"old.qdr/car.qdr"},
         "",
         " file correct translated ",
         "OLD.QDR/CAR.3MP"},
        {".QDR only in a directory", {"OLD.QDR/CAR.TXT"}, {"OLD.QDR/CAR.TXT"}, "", " no .QDR file", ""},
        {"no .QDR in the name", {"CAR.TXT"}, {"CAR.TXT"}, "", " no .QDR file", ""},
        {"missing file", {}, {"CAR.QDR"}, "", " no file found", ""},
        {"/? at the prompt is a name", {}, {}, "/?\n", " no file found", ""},
        {"wildcard on the command line", {"CAR.QDR"}, {"*.QDR"}, "", " no file found", ""},
        {"wildcard at the prompt", {"CAR.QDR"}, {}, "C?R.QDR\n", " no file found", ""},
        {"a directory of that name", {"DIR.QDR/X.QDR"}, {"DIR.QDR"}, "", " no file found", ""},
        {"blank line at the prompt", {}, {}, "   \n", " no file found", ""},
    };
    for (const NameCase& c : cases) {
        TempDirectory caseDir;
        for (const std::string& file : c.files) {
            const size_t slash = file.find('/');
            if (slash != std::string::npos) mkdir(caseDir.File(file.substr(0, slash)).c_str(), 0755);
            WriteBytes(caseDir.File(file), SampleFile().Bytes());
        }
        const ProcessResult result = RunProcess(QDRLINK_PATH, c.arguments, caseDir.path, c.typed);
        EXPECT_EQ(LastLine(result), c.line) << c.name << "\n" << result.output;
        EXPECT_EQ(result.status, std::string(c.line) == " file correct translated " ? 0 : 1) << c.name;
        if (*c.output != '\0') {
            EXPECT_EQ(ReadBytes(caseDir.File(c.output)).size(), 4081u) << c.name;
        }
        // Nothing but the legacy files and the expected output is left.
        size_t expectedFiles = c.files.size() + (*c.output != '\0' ? 1 : 0);
        size_t found = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(caseDir.path))
            if (!entry.is_directory()) ++found;
        EXPECT_EQ(found, expectedFiles) << c.name;
    }
}

TEST_F(QdrLinkTest, HelpAndNoInput) {
    // After the title: "-h" and "--help" begin with the two usage lines, "/?"
    // gives the two lines alone.
    struct Case {
        const char* option;
        bool usage;
    } cases[] = {{"/?", false}, {"  /?  ", false}, {"-h", true}, {"--help", true}, {"--HELP", true}};
    for (const Case& c : cases) {
        const ProcessResult result = Run({c.option});
        EXPECT_EQ(result.status, 0) << c.option;
        const std::vector<std::string> lines = Lines(result.output);
        const size_t first = c.usage ? 6 : 4;
        ASSERT_EQ(lines.size(), first + 2) << c.option;
        EXPECT_EQ(lines[0], " QDR Link, Version 1.0") << c.option;
        if (c.usage) {
            EXPECT_EQ(lines[4], "usage: qdrlink [FILE.QDR]");
            EXPECT_EQ(lines[5], "       qdrlink -h | --help | /? | --version");
        }
        EXPECT_EQ(lines[first], " this program converts .QDR files from QDR version 2.x to .3MP files from");
        EXPECT_EQ(lines[first + 1], " Quaderna 3.x !!!");
    }
    // Without a terminal or any input the prompt reads an empty name.
    for (InputKind kind : {InputKind::Closed, InputKind::Text}) {
        const ProcessResult result = Run({}, "", kind);
        EXPECT_EQ(result.status, 1);
        const std::vector<std::string> lines = Lines(result.output);
        ASSERT_EQ(lines.size(), 6u) << result.output;
        EXPECT_EQ(lines[4], " .QDR file:");
        EXPECT_EQ(lines[5], " no file found");
    }
}

TEST_F(QdrLinkTest, MoreThanOneNameIsAUsageError) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"CAR.QDR", "BUS.QDR"}, {"CAR.QDR", "CAR.QDR"}, {"CAR.QDR", "--help"}, {"/?", "CAR.QDR"}, {"", "CAR.QDR"}};
    for (const std::vector<std::string>& arguments : commandLines) {
        TempDirectory caseDir;
        WriteBytes(caseDir.File("CAR.QDR"), SampleFile().Bytes());
        WriteBytes(caseDir.File("BUS.QDR"), SampleFile().Bytes());
        const ProcessResult result = RunProcess(QDRLINK_PATH, arguments, caseDir.path, "");
        EXPECT_EQ(result.status, 2) << arguments[0];
        const std::vector<std::string> lines = Lines(result.output);
        ASSERT_EQ(lines.size(), 5u) << result.output;
        EXPECT_EQ(lines[0], " QDR Link, Version 1.0");
        EXPECT_EQ(lines[4], "usage: qdrlink [FILE.QDR]");
        EXPECT_EQ(DirectoryNames(caseDir.path), (std::vector<std::string>{"BUS.QDR", "CAR.QDR"})) << arguments[0];
    }
}

TEST_F(QdrLinkTest, SecondRunReplacesTheOutput) {
    Put("CAR.QDR", SampleFile().Bytes());
    Put("car.3mp", std::vector<uint8_t>(30569, 9));  // an older, larger output in another case
    ASSERT_EQ(Run({"CAR.QDR"}).status, 0);
    const std::vector<uint8_t> first = ReadBytes(dir.File("car.3mp"));
    EXPECT_EQ(first.size(), 4081u);
    ASSERT_EQ(Run({"CAR.QDR"}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("car.3mp")), first);
    EXPECT_EQ(DirectoryNames(dir.path), (std::vector<std::string>{"CAR.QDR", "car.3mp"}));
}

// Failures of the file system reach the error handler or the write's own
// line, both with status 2; on a pipe no control codes are written.
TEST_F(QdrLinkTest, FileSystemFailures) {
    ASSERT_EQ(mkfifo(dir.File("PIPE.QDR").c_str(), 0644), 0);
    ProcessResult result = Run({"PIPE.QDR"});
    EXPECT_EQ(LastLine(result), " malfunction: can not open file !");
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.status, 2);

    Put("CAR.QDR", SampleFile().Bytes());
    ASSERT_EQ(mkdir(dir.File("CAR.3MP").c_str(), 0755), 0);
    result = Run({"CAR.QDR"});
    EXPECT_EQ(LastLine(result), " malfunction: is a directory ");
    EXPECT_EQ(result.status, 2);
}

// The output's name may be taken by what is no file, or by a link to the
// .QDR file itself: both are refused and left as they were.
TEST_F(QdrLinkTest, AnOutputThatIsNoFileOrTheInputIsRefused) {
    Put("CAR.QDR", SampleFile().Bytes());
    ASSERT_EQ(mkfifo(dir.File("CAR.3MP").c_str(), 0644), 0);
    ProcessResult result = Run({"CAR.QDR"});
    EXPECT_EQ(LastLine(result), " malfunction: not a file ");
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("CAR.3MP")));

    Put("BUS.QDR", SampleFile().Bytes());
    ASSERT_EQ(symlink("BUS.QDR", dir.File("BUS.3MP").c_str()), 0);
    result = Run({"BUS.QDR"});
    EXPECT_EQ(LastLine(result), " malfunction: BUS.3MP is the .QDR file itself ");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(ReadBytes(dir.File("BUS.QDR")), SampleFile().Bytes());
}

}  // namespace
