// object_format_test.cpp -- the .3MP byte layout, the three checks, reading and safe writing.
#include "objfile/object_format.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "objfile/object_file.h"
#include "tests/objfile/temp_directory.h"

namespace {

// Position of cell (x, y, z) in a file of this base, written out by hand so
// that the tests do not borrow the writer's loops.
size_t CellPosition(int baseY, int x, int y, int z) { return 2 + 28 * (x * (baseY + 1) + y) + z; }
// The colours follow the last cell, and k counts from 1. For an 8 x 8 base, colour 1 starts at 2 +
// 28 * 9 * 9 = 2270 and colour 25 at 2342, so its red byte at 2344 ends the 2345-byte file.
size_t ColourPosition(int baseX, int baseY, int k) { return 2 + 28 * (baseX + 1) * (baseY + 1) + 3 * (k - 1); }

// A file of the right length whose cell (x, y, z) holds (x * 7 + y * 3 + z) % 256
// and whose colour k holds blue k, green k + 1, red k + 2.
std::vector<uint8_t> PatternFile(int baseX, int baseY) {
    // The size comes from the function under test, so these patterns are right only as long as
    // KnownSizes, which checks it against plain numbers, passes.
    std::vector<uint8_t> bytes(ObjectFileLength(baseX, baseY), 0);
    bytes[0] = static_cast<uint8_t>(baseX);
    bytes[1] = static_cast<uint8_t>(baseY);
    // Both bounds are inclusive: a base of 8 stores 9 columns of 9 rows. On a 32 x 32 base the
    // last cell is 32 * 7 + 32 * 3 + 27 = 347, which wraps to 91, as the cast in the writer test
    // does too.
    for (int x = 0; x <= baseX; ++x)
        for (int y = 0; y <= baseY; ++y)
            for (int z = 0; z < 28; ++z) bytes[CellPosition(baseY, x, y, z)] = static_cast<uint8_t>(x * 7 + y * 3 + z);
    // The highest channel here is 25 + 2 = 27, well under the reader's limit of 63.
    for (int k = 1; k <= 25; ++k) {
        const size_t at = ColourPosition(baseX, baseY, k);
        bytes[at] = static_cast<uint8_t>(k);
        bytes[at + 1] = static_cast<uint8_t>(k + 1);
        bytes[at + 2] = static_cast<uint8_t>(k + 2);
    }
    return bytes;
}

// Reads into an ObjectFile through the sinks, counting the sink calls.
struct ReadCapture {
    ObjectFile object;
    // No header byte can give -1, so a base that still holds it was not set by the reader.
    int16_t baseX = -1;
    int16_t baseY = -1;
    int cellCalls = 0;
    int colourCalls = 0;
    std::vector<int> columns;
    // Stays -1 if no column was reported, which keeps "no progress call" apart from "no colour
    // before it".
    int colourCallsAtLastColumn = -1;
};

// The header goes to capture.baseX and capture.baseY; the base inside capture.object is not filled
// in. The counters add up, so each read needs a fresh capture.
ReadOutcome ReadInto(const std::string& path, ReadCapture& capture) {
    return ReadObjectFile(
        path, capture.baseX, capture.baseY,
        [&](int x, int y, int z, uint8_t value) {
            capture.object.cells[x][y][z] = value;
            ++capture.cellCalls;
        },
        [&](int k, int blue, int green, int red) {
            // The sink gets k from 1 to 25, while the array starts at 0.
            capture.object.colours[k - 1] = {static_cast<uint8_t>(blue), static_cast<uint8_t>(green),
                                             static_cast<uint8_t>(red)};
            ++capture.colourCalls;
        },
        [&](int done) {
            capture.columns.push_back(done);
            // Overwritten on each progress call, so after the read it holds the number of colours
            // delivered when the last column was reported.
            capture.colourCallsAtLastColumn = capture.colourCalls;
        });
}

// Bases run from 0 to 32, the whole range the format accepts. Cells beyond the drawn base keep
// what ObjectFile starts with, also when a test raises the base afterwards.
ObjectFile RandomObject(std::mt19937& random) {
    ObjectFile object;
    object.baseX = static_cast<int>(random() % 33);
    object.baseY = static_cast<int>(random() % 33);
    for (int x = 0; x <= object.baseX; ++x)
        for (int y = 0; y <= object.baseY; ++y)
            for (int z = 0; z < 28; ++z) object.cells[x][y][z] = static_cast<uint8_t>(random());
    // Channels stay within 0 to 63 because the reader reduces higher ones to 63, and the object
    // read back would then differ from the one written. Cells may be any byte, as they come
    // through unchanged.
    for (Colour& colour : object.colours)
        colour = {static_cast<uint8_t>(random() % 64), static_cast<uint8_t>(random() % 64),
                  static_cast<uint8_t>(random() % 64)};
    return object;
}

// Compares what a file can carry: the base, the cells inside it and the 25 colours. Cells outside
// the base are not stored, so they may differ without making the objects unequal.
bool SameObject(const ObjectFile& a, const ObjectFile& b) {
    if (a.baseX != b.baseX || a.baseY != b.baseY) return false;
    for (int x = 0; x <= a.baseX; ++x)
        for (int y = 0; y <= a.baseY; ++y)
            for (int z = 0; z < 28; ++z)
                if (a.cells[x][y][z] != b.cells[x][y][z]) return false;
    for (int k = 0; k < 25; ++k) {
        if (a.colours[k].blue != b.colours[k].blue || a.colours[k].green != b.colours[k].green ||
            a.colours[k].red != b.colours[k].red)
            return false;
    }
    return true;
}

class ObjectFormatTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with an empty directory of
    // its own and the exact directory listings below hold.
    TempDirectory dir;
};

TEST(ObjectFileLength, KnownSizes) {
    // 2 header bytes, 9 * 9 * 28 = 2268 cells and 25 * 3 = 75 colour bytes.
    EXPECT_EQ(ObjectFileLength(8, 8), 2345u);
    EXPECT_EQ(ObjectFileLength(32, 32), 30569u);
    // The smallest file: base 0 x 0 still has one column of one row, so 2 + 28 + 75.
    EXPECT_EQ(ObjectFileLength(0, 0), 105u);
    EXPECT_EQ(ObjectFileLength(8, 12), 3353u);
}

// The writer puts every byte where the layout says, for small, odd and full bases.
TEST_F(ObjectFormatTest, WriterFollowsTheLayout) {
    // The unequal pairs show up a swapped x and y, which a square base would hide. All four go to
    // the same name, so 105 bytes replace 3353 and 2093 replace 30569, and leftovers of a longer
    // file would break the comparison.
    const int bases[][2] = {{8, 12}, {0, 0}, {32, 32}, {17, 3}};
    for (const auto& base : bases) {
        const int baseX = base[0];
        const int baseY = base[1];
        const std::string path = dir.File("LAYOUT.3MP");
        std::vector<int> columns;
        const WriteOutcome outcome = WriteObjectFile(
            path, baseX, baseY, [](int x, int y, int z) { return static_cast<uint8_t>(x * 7 + y * 3 + z); },
            [](int k) {
                return Colour{static_cast<uint8_t>(k), static_cast<uint8_t>(k + 1), static_cast<uint8_t>(k + 2)};
            },
            [&](int done) { columns.push_back(done); });
        ASSERT_EQ(outcome.result, WriteResult::Written) << outcome.message;
        EXPECT_EQ(ReadBytes(path), PatternFile(baseX, baseY)) << baseX << " x " << baseY;
        ASSERT_EQ(columns.size(), static_cast<size_t>(baseX + 1));
        // Progress counts finished columns from 1, so base 8 ends with 9.
        EXPECT_EQ(columns.back(), baseX + 1);
    }
}

// All eight combinations of the three checks, each through the check alone
// and through the reader: only a file passing all three loads, and the
// header bytes are kept either way.
TEST_F(ObjectFormatTest, ThreeChecksInEveryCombination) {
    for (int mask = 0; mask < 8; ++mask) {
        // Bit 0 spoils the first byte, bit 1 the second, bit 2 the length. Mask 5, for example,
        // gives base 33 x 10 with one byte too many.
        const bool badX = mask & 1, badY = mask & 2, badLength = mask & 4;
        // 33 is the first value over the limit of 32, so a check that is off by one would let it
        // through.
        const int baseX = badX ? 33 : 8;
        const int baseY = badY ? 40 : 10;
        // A too-large base still gets the length its columns would need.
        std::vector<uint8_t> bytes(ObjectFileLength(baseX, baseY) + (badLength ? 1 : 0), 1);
        bytes[0] = static_cast<uint8_t>(baseX);
        bytes[1] = static_cast<uint8_t>(baseY);
        const std::string path = dir.File("CHECK.3MP");
        WriteBytes(path, bytes);
        const ReadResult expected = mask == 0 ? ReadResult::Loaded : ReadResult::NotObjectFile;

        int16_t checkX = -1, checkY = -1;
        EXPECT_EQ(CheckObjectFile(path, checkX, checkY).result, expected) << "mask " << mask;
        EXPECT_EQ(checkX, baseX);
        EXPECT_EQ(checkY, baseY);

        ReadCapture capture;
        EXPECT_EQ(ReadInto(path, capture).result, expected) << "mask " << mask;
        EXPECT_EQ(capture.baseX, baseX);
        EXPECT_EQ(capture.baseY, baseY);
        if (expected == ReadResult::NotObjectFile) {
            // None of the three counts can be negative, so a sum of 0 means that no sink ran at
            // all: the file is refused before the first cell is delivered.
            EXPECT_EQ(capture.cellCalls + capture.colourCalls + static_cast<int>(capture.columns.size()), 0);
        }
    }
}

// The base is what the reader must report even for a refused file. A header byte the file is too
// short to hold counts as 0, so the single byte 8 gives 8 x 0.
struct LengthCase {
    const char* name;
    std::vector<uint8_t> bytes;
    ReadResult expected;
    int baseX, baseY;
};

TEST_F(ObjectFormatTest, EdgeLengths) {
    std::vector<uint8_t> oneMore = PatternFile(8, 8);
    oneMore.push_back(0);
    std::vector<uint8_t> oneLess = PatternFile(8, 8);
    oneLess.pop_back();
    // 33 columns of 9 rows: the length of a base of 33 x 8, still refused.
    std::vector<uint8_t> firstByte33(ObjectFileLength(33, 8), 0);
    firstByte33[0] = 33;
    firstByte33[1] = 8;
    std::vector<uint8_t> huge(100000, 0);
    huge[0] = 32;
    huge[1] = 32;
    const LengthCase cases[] = {
        {"valid 8 x 8", PatternFile(8, 8), ReadResult::Loaded, 8, 8},
        {"one byte more", oneMore, ReadResult::NotObjectFile, 8, 8},
        {"one byte less", oneLess, ReadResult::NotObjectFile, 8, 8},
        {"first byte 33", firstByte33, ReadResult::NotObjectFile, 33, 8},
        {"base 0 x 0", PatternFile(0, 0), ReadResult::Loaded, 0, 0},
        {"empty file", {}, ReadResult::NotObjectFile, 0, 0},
        {"one byte", {8}, ReadResult::NotObjectFile, 8, 0},
        {"header only", {0, 0}, ReadResult::NotObjectFile, 0, 0},
        {"far too long", huge, ReadResult::NotObjectFile, 32, 32},
    };
    for (const LengthCase& c : cases) {
        const std::string path = dir.File("EDGE.3MP");
        WriteBytes(path, c.bytes);
        ReadCapture capture;
        EXPECT_EQ(ReadInto(path, capture).result, c.expected) << c.name;
        EXPECT_EQ(capture.baseX, c.baseX) << c.name;
        EXPECT_EQ(capture.baseY, c.baseY) << c.name;
    }
}

// Cells come through unchanged in file order, colours reduced to 63, and the
// progress call after the last column comes before the first colour.
TEST_F(ObjectFormatTest, ReaderDeliversCellsAndReducedColours) {
    std::vector<uint8_t> bytes = PatternFile(9, 5);
    // Values on both sides of the limit of 63. Entry k takes them from position k % 6 on, so
    // colour 1 is stored as 62, 63, 64 and must arrive as 62, 63, 63.
    const uint8_t channels[] = {0, 62, 63, 64, 100, 255};
    for (int k = 1; k <= 25; ++k)
        for (int c = 0; c < 3; ++c) bytes[ColourPosition(9, 5, k) + c] = channels[(k + c) % 6];
    // This is the last cell, at 2 + 28 * 59 + 27 = 1681, right before colour 1 at 1682. It shows
    // that the reduction to 63 stops short of the cells.
    bytes[CellPosition(5, 9, 5, 27)] = 255;  // a value no editor writes
    const std::string path = dir.File("READ.3MP");
    WriteBytes(path, bytes);

    ReadCapture capture;
    ASSERT_EQ(ReadInto(path, capture).result, ReadResult::Loaded);
    EXPECT_EQ(capture.cellCalls, 10 * 6 * 28);
    for (int x = 0; x <= 9; ++x)
        for (int y = 0; y <= 5; ++y)
            for (int z = 0; z < 28; ++z)
                ASSERT_EQ(capture.object.cells[x][y][z], bytes[CellPosition(5, x, y, z)]) << x << "," << y << "," << z;
    EXPECT_EQ(capture.object.cells[9][5][27], 255);
    for (int k = 1; k <= 25; ++k) {
        const Colour& colour = capture.object.colours[k - 1];
        EXPECT_EQ(colour.blue, std::min<int>(channels[k % 6], 63));
        EXPECT_EQ(colour.green, std::min<int>(channels[(k + 1) % 6], 63));
        EXPECT_EQ(colour.red, std::min<int>(channels[(k + 2) % 6], 63));
    }
    EXPECT_EQ(capture.columns, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(capture.colourCallsAtLastColumn, 0);
}

TEST_F(ObjectFormatTest, RandomObjectsSurviveWriteAndRead) {
    // A fixed seed gives the same 25 objects on each run, so a round number in a failure message
    // can be reproduced.
    std::mt19937 random(20240601);
    for (int round = 0; round < 25; ++round) {
        const ObjectFile written = RandomObject(random);
        const std::string path = dir.File("ROUND.3MP");
        ASSERT_EQ(SaveObjectFile(path, written).result, WriteResult::Written);
        EXPECT_EQ(ReadBytes(path).size(), ObjectFileLength(written.baseX, written.baseY));
        ObjectFile read;
        ASSERT_EQ(LoadObjectFile(path, read).result, ReadResult::Loaded);
        EXPECT_TRUE(SameObject(written, read)) << "round " << round;
    }
}

TEST_F(ObjectFormatTest, SmallObjectOverLargerFile) {
    std::mt19937 random(7);
    ObjectFile large = RandomObject(random);
    large.baseX = 32;
    large.baseY = 32;
    ObjectFile small = RandomObject(random);
    small.baseX = 8;
    small.baseY = 8;
    const std::string path = dir.File("OVER.3MP");
    ASSERT_EQ(SaveObjectFile(path, large).result, WriteResult::Written);
    ASSERT_EQ(SaveObjectFile(path, small).result, WriteResult::Written);
    // Had the small object been written over the start of the large one, the file would still have
    // 30569 bytes.
    EXPECT_EQ(ReadBytes(path).size(), 2345u);
    ObjectFile read;
    ASSERT_EQ(LoadObjectFile(path, read).result, ReadResult::Loaded);
    EXPECT_TRUE(SameObject(small, read));
    EXPECT_EQ(DirectoryNames(dir.path), std::vector<std::string>{"OVER.3MP"});
}

// A write that cannot finish leaves the old file byte for byte and no
// temporary file behind. The file-size limit makes write() fail even for root.
TEST_F(ObjectFormatTest, FailedWriteKeepsTheOldFile) {
    const std::string path = dir.File("KEEP.3MP");
    const std::vector<uint8_t> old = PatternFile(32, 32);
    // Has to come before the limit is lowered, since the old file is itself 30569 bytes long.
    WriteBytes(path, old);
    std::mt19937 random(3);
    ObjectFile replacement = RandomObject(random);
    replacement.baseX = 32;
    replacement.baseY = 32;

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // The replacement needs 30569 bytes, so it fails partway. Lowering just the soft limit leaves
    // the hard one in place, which lets an ordinary user raise it again afterwards.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; when it is ignored, write() returns an error that the
    // writer can report.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteOutcome outcome = SaveObjectFile(path, replacement);
    // The limit and the signal handling belong to the whole process, so both are put back before
    // any check can print or leave the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(outcome.result, WriteResult::Failed);
    EXPECT_EQ(outcome.message, "file too big");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(DirectoryNames(dir.path), std::vector<std::string>{"KEEP.3MP"});
}

TEST_F(ObjectFormatTest, FailedWriteInReadOnlyDirectory) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const std::string sub = dir.File("locked");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    const std::string path = sub + "/KEEP.3MP";
    const std::vector<uint8_t> old = PatternFile(8, 8);
    WriteBytes(path, old);
    // The old file keeps its own permissions; it is creating or renaming entries in the directory
    // that is now forbidden.
    ASSERT_EQ(chmod(sub.c_str(), 0555), 0);
    ObjectFile object;
    object.baseX = 9;
    const WriteOutcome outcome = SaveObjectFile(path, object);
    // Needed for the cleanup too: TempDirectory gives the owner's rights back on the top directory
    // alone and could not empty this one.
    chmod(sub.c_str(), 0755);
    EXPECT_EQ(outcome.result, WriteResult::Failed);
    EXPECT_EQ(outcome.message, "no permission");
    EXPECT_EQ(ReadBytes(path), old);
}

struct BadTarget {
    const char* name;
    std::string path;
    const char* message;
};

TEST_F(ObjectFormatTest, WritesThatCannotStart) {
    ASSERT_EQ(mkdir(dir.File("ADIR.3MP").c_str(), 0755), 0);
    const BadTarget cases[] = {
        {"missing directory", dir.File("missing/X.3MP"), "path not found"},
        {"target is a directory", dir.File("ADIR.3MP"), "is a directory"},
        {"name ends with a separator", dir.File("X\\"), "wrong filename"},
        {"wildcard", dir.File("*.3MP"), "wrong filename"},
        {"question mark", dir.File("A?.3MP"), "wrong filename"},
    };
    ObjectFile object;
    object.baseX = 8;
    object.baseY = 8;
    for (const BadTarget& c : cases) {
        const WriteOutcome outcome = SaveObjectFile(c.path, object);
        EXPECT_EQ(outcome.result, WriteResult::Failed) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
    object.baseX = 33;
    EXPECT_EQ(SaveObjectFile(dir.File("BIG.3MP"), object).result, WriteResult::Failed);
    // Also shows that none of the failed writes, BIG.3MP included, left a file behind.
    EXPECT_EQ(DirectoryNames(dir.path), std::vector<std::string>{"ADIR.3MP"});
}

// Names are found without regard to case: an existing spelling is replaced,
// a new name is created as typed, directories resolve too, and "\" separates.
TEST_F(ObjectFormatTest, NamesResolveWithoutRegardToCase) {
    ASSERT_EQ(mkdir(dir.File("Data").c_str(), 0755), 0);
    WriteBytes(dir.File("Data/car.3mp"), PatternFile(8, 8));
    // An unusual mode, so that the check below can tell whether the replacement took it over from
    // the old file.
    chmod(dir.File("Data/car.3mp").c_str(), 0640);
    ObjectFile object;
    object.baseX = 10;
    object.baseY = 11;
    ASSERT_EQ(SaveObjectFile(dir.File("DATA/CAR.3MP"), object).result, WriteResult::Written);
    ASSERT_EQ(SaveObjectFile(dir.File("DATA/New.3mp"), object).result, WriteResult::Written);
    // The sort goes by character code, which puts "N" before "c".
    EXPECT_EQ(DirectoryNames(dir.File("Data")), (std::vector<std::string>{"New.3mp", "car.3mp"}));
    EXPECT_EQ(ReadBytes(dir.File("Data/car.3mp")).size(), ObjectFileLength(10, 11));
    struct stat info;
    ASSERT_EQ(stat(dir.File("Data/car.3mp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    std::string backslashed = dir.File("DATA/Car.3MP");
    // Turns every separator of the path, those of the temporary directory included.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    ObjectFile read;
    ASSERT_EQ(LoadObjectFile(backslashed, read).result, ReadResult::Loaded);
    EXPECT_EQ(read.baseX, 10);
}

TEST_F(ObjectFormatTest, UnreadableFilesChangeNothing) {
    ASSERT_EQ(mkdir(dir.File("SUB.3MP").c_str(), 0755), 0);
    const BadTarget cases[] = {
        {"missing file", dir.File("NONE.3MP"), "file not found"},
        {"missing directory", dir.File("nowhere/NONE.3MP"), "path not found"},
        {"directory", dir.File("SUB.3MP"), "is a directory"},
        {"device", "/dev/null", "not a file"},
    };
    for (const BadTarget& c : cases) {
        // Recognisable values that must survive: an unreadable file leaves the caller's base
        // alone, whereas a refused one reports its header bytes.
        int16_t baseX = 5, baseY = 6;
        const ReadOutcome checked = CheckObjectFile(c.path, baseX, baseY);
        EXPECT_EQ(checked.result, ReadResult::Unreadable) << c.name;
        EXPECT_EQ(checked.message, c.message) << c.name;
        ReadCapture capture;
        capture.baseX = 5;
        capture.baseY = 6;
        EXPECT_EQ(ReadInto(c.path, capture).result, ReadResult::Unreadable) << c.name;
        // Checks both calls at once: 5 from CheckObjectFile plus 5 from the reader.
        EXPECT_EQ(baseX + capture.baseX, 10) << c.name;
        EXPECT_EQ(baseY + capture.baseY, 12) << c.name;
        EXPECT_EQ(capture.cellCalls, 0);
    }
}

TEST_F(ObjectFormatTest, RejectedLoadLeavesTheStructAsItWas) {
    const std::string path = dir.File("BAD.3MP");
    // A valid 8 x 8 header with 3 bytes after it instead of 2343. ReadObjectFile hands out the
    // header of such a file, but LoadObjectFile must not let it reach the struct.
    WriteBytes(path, {8, 8, 1, 2, 3});
    ObjectFile object;
    object.baseX = 12;
    object.cells[3][4][5] = 9;
    EXPECT_EQ(LoadObjectFile(path, object).result, ReadResult::NotObjectFile);
    EXPECT_EQ(object.baseX, 12);
    EXPECT_EQ(object.cells[3][4][5], 9);
}

}  // namespace
