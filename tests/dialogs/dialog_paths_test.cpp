// dialog_paths_test.cpp -- the defaults of the file dialogs' fields, and when
// the save dialog takes two names for one file.
#include "dialogs/dialog_paths.h"

#include <gtest/gtest.h>

#include <string>

TEST(DialogPaths, DefaultsFitTheirFields) {
    struct Case {
        std::string place, tail;
        size_t field;
        std::string expected;
    } cases[] = {
        {"\\home\\me", LOAD_PATTERN_TAIL, 50, "\\home\\me\\DATA\\*.3MP"},
        // The root gives two separators before DATA.
        {"\\", LOAD_PATTERN_TAIL, 50, "\\\\DATA\\*.3MP"},
        {"\\home\\me", SAVE_NAME_TAIL, 55, "\\home\\me\\DATA\\NONAME.3MP"},
        // Exactly the field's length still fits; one more does not.
        {"\\" + std::string(38, 'd'), LOAD_PATTERN_TAIL, 50, "\\" + std::string(38, 'd') + LOAD_PATTERN_TAIL},
        {"\\" + std::string(39, 'd'), LOAD_PATTERN_TAIL, 50, "DATA\\*.3MP"},
        {"\\" + std::string(80, 'd'), SAVE_NAME_TAIL, 55, "DATA\\NONAME.3MP"},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultPathInField(c.place, c.tail, c.field), c.expected) << c.place;
}

TEST(DialogPaths, LongNamesAreOfferedBelowTheCurrentDirectory) {
    const std::string place = "\\" + std::string(50, 'p');
    EXPECT_EQ(FitPathToField(place + "\\DATA\\CAR.3MP", place, 55), "DATA\\CAR.3MP");
    // The save dialog has upper-cased the name; the directory still matches.
    EXPECT_EQ(FitPathToField("\\" + std::string(50, 'P') + "\\DATA\\CAR.3MP", place, 55), "DATA\\CAR.3MP");
    // Elsewhere, or still too long below it: nothing to offer.
    EXPECT_EQ(FitPathToField("\\other" + std::string(60, 'x'), place, 55), "");
    EXPECT_EQ(FitPathToField(place + "\\" + std::string(56, 'n'), place, 55), "");
    EXPECT_EQ(FitPathToField("SHORT.3MP", place, 55), "SHORT.3MP");
}

TEST(DialogPaths, PatternDirectoryAndWildcards) {
    EXPECT_EQ(DirectoryOfPattern("\\home\\me\\DATA\\*.3MP"), "\\home\\me\\DATA\\");
    EXPECT_EQ(DirectoryOfPattern("*.3MP"), "");
    EXPECT_TRUE(HasWildcard("DATA\\*.3MP"));
    EXPECT_TRUE(HasWildcard("A?.3MP"));
    EXPECT_FALSE(HasWildcard("\\DATA\\CAR.3MP"));
}

TEST(DialogPaths, NamesWithoutAnExtensionGetTheObjectsOwn) {
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"TEST", "TEST.3MP"},
        {"DATA\\CAR", "DATA\\CAR.3MP"},
        {"\\home\\me\\DATA\\CAR", "\\home\\me\\DATA\\CAR.3MP"},
        // A dot in a directory is no extension of the file.
        {"DATA.V2\\CAR", "DATA.V2\\CAR.3MP"},
        {"MY CAR", "MY CAR.3MP"},
        // Any extension is the user's choice, and stays.
        {"CAR.3MP", "CAR.3MP"},
        {"CAR.OLD", "CAR.OLD"},
        {"CAR.", "CAR."},
        // A folder's name is left to the writer, which refuses it.
        {"DATA\\", "DATA\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithObjectExtension(c.name), c.expected) << c.name;
}

TEST(DialogPaths, NamesOfTheSameFile) {
    const std::string place = "\\home\\me";
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {"\\home\\me\\DATA\\CAR.3MP", "\\HOME\\ME\\DATA\\CAR.3MP", true},       // letter case
        {"DATA\\CAR.3MP", "\\home\\me\\DATA\\CAR.3MP", true},                   // relative
        {"  \\home\\me\\DATA\\CAR.3MP ", "\\home\\me\\\\DATA\\CAR.3MP", true},  // end blanks, "\\"
        {"\\home\\me\\DATA\\CAR.3MP", "\\home\\me\\DATA\\BUS.3MP", false},
        // Blanks inside a name are part of it: MY CAR.3MP is not MYCAR.3MP.
        {"DATA\\MY CAR.3MP", "DATA\\MYCAR.3MP", false},
        {"", "DATA\\CAR.3MP", false},
    };
    for (const Case& c : cases) EXPECT_EQ(NamesSameFile(c.a, c.b, place), c.same) << c.a << " / " << c.b;
}
