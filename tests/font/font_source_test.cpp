// font_source_test.cpp -- the font source parser's checks, and make_font as a program.
#include "tools/font/font_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {

// One glyph block of a source; the glyph is a recognisable pattern.
std::string Block(int code, const char* rows = "#...\n.#..\n..#.\n...#\n#...\n.#..\n..#.\n") {
    // The name comes from FontCharacterName, so header and code agree by construction: Block('A')
    // begins "char A 65" and is followed by seven rows of four cells.
    return "char " + FontCharacterName(code) + " " + std::to_string(code) + "\n" + rows;
}

// A complete, valid source: every glyph in code order, with a comment and
// empty lines between them.
std::string ValidSource() {
    std::string source = "; a test font\n";
    for (int code = 0; code < 256; ++code) {
        int band = 0;
        int cell = 0;
        // Codes without a cell, such as 59, are skipped; band and cell serve only as outputs of
        // the call. The empty line before each block is part of the text that SixRowsThenNextGlyph
        // searches for.
        if (FontCellOf(code, band, cell)) source += "\n" + Block(code);
    }
    return source;
}

// Replaces the first occurrence of from in text by to.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t p = text.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    // EXPECT_NE records a failure but lets the function go on, and std::string::replace throws for
    // a position of npos, hence the second check.
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
}

std::string ParseError(const std::string& source) {
    FontPicture picture;
    std::string error;
    EXPECT_FALSE(ParseFontSource(source, picture, error));
    return error;
}

TEST(FontSource, PlacesEachGlyphInItsBandAndCell) {
    // "0" goes to band 2 cell 15, "ü" (0x81) to band 3 cell 4, "a" to band 1 cell 0.
    std::string source = ValidSource();
    // Block yields the same text for the same code, so the default block can be found verbatim and
    // exchanged for one with distinct ink positions.
    source = Replace(source, Block('0'), Block('0', "####\n....\n....\n....\n....\n....\n...#\n"));
    source = Replace(source, Block(0x81), Block(0x81, "....\n.##.\n....\n....\n....\n....\n....\n"));
    FontPicture picture;
    std::string error;
    ASSERT_TRUE(ParseFontSource(source, picture, error)) << error;
    // Cells are 4 pixels wide and bands 7 high: band 2 cell 15 starts at row 2*7 = 14, column 15*4
    // = 60. The glyph's last row is therefore row 20, and its last column 63.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(picture.pixels[14][60 + c], FONT_INK);
    EXPECT_EQ(picture.pixels[15][60], FONT_BLANK);
    EXPECT_EQ(picture.pixels[20][63], FONT_INK);
    // Band 3 cell 4 starts at row 21, column 16, so the ink in the glyph's second row lands at row
    // 22, columns 17 and 18.
    EXPECT_EQ(picture.pixels[22][17], FONT_INK);
    EXPECT_EQ(picture.pixels[22][18], FONT_INK);
    EXPECT_EQ(picture.pixels[22][16], FONT_BLANK);
    EXPECT_EQ(picture.pixels[7][0], FONT_INK);  // the pattern's first pixel of "a"
    EXPECT_EQ(picture.pixels[7][1], FONT_BLANK);
}

TEST(FontSource, AcceptsHexCodesAndCrLfLines) {
    std::string source = Replace(ValidSource(), "char A 65", "char A 0x41");
    std::string crlf;
    // Both arms are std::string because a conditional expression needs one common type; every line
    // ending gains a carriage return.
    for (char c : source) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    FontPicture picture;
    std::string error;
    EXPECT_TRUE(ParseFontSource(crlf, picture, error)) << error;
}

struct BrokenSource {
    const char* name;
    // Receives the complete valid source and returns it with one defect, so each case fails for
    // its own reason.
    std::function<std::string(const std::string&)> breakIt;
    const char* message;  // a part of the expected error
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's bytes.
void PrintTo(const BrokenSource& c, std::ostream* os) { *os << c.name; }

class FontSourceRejects : public testing::TestWithParam<BrokenSource> {};

TEST_P(FontSourceRejects, WithAClearMessage) {
    const BrokenSource& c = GetParam();
    const std::string error = ParseError(c.breakIt(ValidSource()));
    EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
}

// The edits rely on the default pattern and on code order. SixRowsThenNextGlyph removes the "..#."
// row just before B, which is the seventh row of A; LastGlyphTooShort cuts 5 characters, exactly
// one row and its newline.
const BrokenSource BROKEN_SOURCES[] = {
    {"MissingGlyph", [](const std::string& s) { return Replace(s, Block('z'), ""); },
     "glyph \"z\" (code 122) is missing"},
    {"MissingBand3Glyph", [](const std::string& s) { return Replace(s, Block(0xE1), ""); }, "(code 225) is missing"},
    {"Duplicate", [](const std::string& s) { return s + Block('A'); }, "\"A\" is given twice"},
    {"ShortRow", [](const std::string& s) { return Replace(s, "char B 66\n#...", "char B 66\n#.."); },
     "exactly 4 cells"},
    {"LongRow", [](const std::string& s) { return Replace(s, "char B 66\n#...", "char B 66\n#...."); },
     "exactly 4 cells"},
    {"TrailingBlankInRow", [](const std::string& s) { return Replace(s, "char B 66\n#...", "char B 66\n#... "); },
     "exactly 4 cells"},
    {"WrongCharacter", [](const std::string& s) { return Replace(s, "char B 66\n#...", "char B 66\n#x.."); },
     "only '#' and '.'"},
    {"SixRowsThenNextGlyph", [](const std::string& s) { return Replace(s, "..#.\n\nchar B 66", "\nchar B 66"); },
     "row 7 of 7"},
    {"LastGlyphTooShort", [](const std::string& s) { return s.substr(0, s.size() - 5); }, "has only 6 of 7 rows"},
    {"NameDoesNotMatchCode", [](const std::string& s) { return Replace(s, "char B 66", "char C 66"); },
     "names \"C\" but code 66 is \"B\""},
    {"CodeWithoutPlace", [](const std::string& s) { return s + "char ; 59\n"; }, "code 59 has no place"},
    {"BadCode", [](const std::string& s) { return Replace(s, "char B 66", "char B 6x"); }, "bad character code"},
    {"StrayLine", [](const std::string& s) { return Replace(s, "; a test font", "a test font"); },
     "line 1: expected a glyph header"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Font, FontSourceRejects, testing::ValuesIn(BROKEN_SOURCES),
                         [](const testing::TestParamInfo<BrokenSource>& p) { return std::string(p.param.name); });

TEST(FontSource, ErrorNamesTheLine) {
    // Line 1 the comment, 2 empty, 3 "char ! 33", 4.. its rows.
    const std::string error = ParseError(Replace(ValidSource(), "char ! 33\n#...", "char ! 33\n#.#"));
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the line number.
    EXPECT_EQ(error.rfind("line 4:", 0), 0u) << error;
}

TEST(FontSource, FileBytesFollowTheLayout) {
    FontPicture picture{};
    picture.pixels[27][103] = FONT_INK;
    const std::vector<uint8_t> bytes = FontFileBytes(picture);
    // ASSERT stops the test here, since the indexing below would be out of range for a vector of
    // the wrong size.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(FONT_FILE_BYTES));
    EXPECT_EQ(bytes[FONT_FILE_BYTES - 2], FONT_INK);  // the last row ends with the unused column
    EXPECT_EQ(bytes[FONT_FILE_BYTES - 1], FONT_BLANK);
}

// make_font run as the build runs it.
class MakeFont : public testing::Test {
protected:
    void SetUp() override {
        // One directory per process and test, so parallel runs never meet.
        const std::string testName = testing::UnitTest::GetInstance()->current_test_info()->name();
        directory =
            std::filesystem::temp_directory_path() / ("make_font_test_" + std::to_string(getpid()) + "_" + testName);
        // A leftover directory with the same process id and test name could hold an old output
        // file, which would defeat the check that nothing was written.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    int RunMakeFont(const std::string& source) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before make_font reads it.
        std::ofstream((directory / "font.txt").string(), std::ios::binary) << source;
        const std::string command = std::string("\"") + MAKE_FONT_PROGRAM + "\" \"" +
                                    (directory / "font.txt").string() + "\" \"" + Output().string() + "\" 2>\"" +
                                    (directory / "err.txt").string() + "\"";
        // The tests compare this status only with zero, as the encoding of other values depends on
        // the platform.
        return std::system(command.c_str());
    }
    std::filesystem::path Output() const { return directory / "QUADERNA.BFT"; }

    std::filesystem::path directory;
};

TEST_F(MakeFont, WritesTheFontFile) {
    EXPECT_EQ(RunMakeFont(ValidSource()), 0);
    // file_size throws when the file does not exist, which GoogleTest also reports as a failure.
    EXPECT_EQ(std::filesystem::file_size(Output()), 2951u);
}

TEST_F(MakeFont, RejectsABrokenSourceAndWritesNothing) {
    EXPECT_NE(RunMakeFont(Replace(ValidSource(), Block('q'), "")), 0);
    EXPECT_FALSE(std::filesystem::exists(Output()));
    std::ifstream err((directory / "err.txt").string());
    std::string message;
    // Only the first line of the captured stderr is read, so the program's prefix and the glyph's
    // name must both stand on it.
    std::getline(err, message);
    EXPECT_NE(message.find("make_font: "), std::string::npos) << message;
    EXPECT_NE(message.find("glyph \"q\""), std::string::npos) << message;
}

}  // namespace
