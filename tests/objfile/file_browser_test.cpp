// file_browser_test.cpp -- ListFiles, the display form, the patterns and the current directory.
#include "objfile/file_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "objfile/host_path.h"
#include "tests/objfile/temp_directory.h"

namespace {

class FileBrowserTest : public ::testing::Test {
protected:
    TempDirectory dir;

    void Touch(const std::string& name) { WriteBytes(dir.File(name), {1}); }
    void MakeDirectory(const std::string& name) { ASSERT_EQ(mkdir(dir.File(name).c_str(), 0755), 0); }

    FileListing listing;

    // Lists dir/pattern; count is the entries listed, or 101 for more than 100.
    ListStatus List(const std::string& pattern, int& count) {
        listing = ListFiles(dir.File(pattern));
        count =
            listing.status == ListStatus::TooManyFiles ? FILE_LIST_LIMIT + 1 : static_cast<int>(listing.entries.size());
        return listing.status;
    }
    std::vector<std::string> Names(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count && i < static_cast<int>(listing.entries.size()); ++i)
            names.push_back(listing.entries[i].name);
        return names;
    }
    // Entry k (counted from 1) of the last listing.
    const std::string& Shown(int k) const { return listing.entries.at(k - 1).shown; }
    const std::string& Name(int k) const { return listing.entries.at(k - 1).name; }
};

TEST_F(FileBrowserTest, HundredFitAndHundredAndOneOverflow) {
    char name[16];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(name, sizeof name, "OBJ%03d.3MP", i);
        Touch(name);
    }
    Touch("OTHER.TXT");
    int count = -1;
    EXPECT_EQ(List("*.3MP", count), ListStatus::Listed);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(Shown(1), "OBJ000  .3MP ");
    EXPECT_EQ(Shown(100), "OBJ099  .3MP ");

    Touch("OBJ100.3MP");
    EXPECT_EQ(List("*.3MP", count), ListStatus::TooManyFiles);
    EXPECT_EQ(count, 101);
    EXPECT_EQ(Name(100), "OBJ099.3MP");
}

TEST_F(FileBrowserTest, NothingFound) {
    Touch("CAR.TXT");
    int count = -1;
    EXPECT_EQ(List("*.3MP", count), ListStatus::NoFiles);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(List("missing/*.3MP", count), ListStatus::NoFiles);
    EXPECT_EQ(List("CAR.TXT/*.3MP", count), ListStatus::NoFiles);  // a file where a directory should be
    EXPECT_EQ(List("", count), ListStatus::NoFiles);               // the directory alone, no name
}

// A plain directory is neither counted nor listed; when it is the only match
// the pattern stays and no message comes.
TEST_F(FileBrowserTest, PlainDirectoriesAreSkipped) {
    MakeDirectory("SUB.3MP");
    int count = -1;
    EXPECT_EQ(List("*.3MP", count), ListStatus::Listed);
    EXPECT_EQ(count, 0);
    Touch("CAR.3MP");
    symlink("CAR.3MP", dir.File("LINK.3MP").c_str());
    List("*.3MP", count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Names(count), (std::vector<std::string>{"CAR.3MP", "LINK.3MP"}));
}

TEST_F(FileBrowserTest, PatternWithoutWildcards) {
    Touch("NONAME.3MP");
    int count = -1;
    EXPECT_EQ(List("NONAME.3MP", count), ListStatus::Listed);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Shown(1), "NONAME  .3MP ");
    EXPECT_EQ(List("OTHER.3MP", count), ListStatus::NoFiles);
    EXPECT_EQ(count, 0);
}

// Every spelling lists and each keeps its real name; patterns and directory
// components match regardless of case; the order is the folded name.
TEST_F(FileBrowserTest, MixedCaseNames) {
    MakeDirectory("Data");
    for (const char* name : {"car.3mp", "CAR.3MP", "Car.3mp", "tree.3Mp", "house.txt"}) {
        WriteBytes(dir.File(std::string("Data/") + name), {1});
    }
    int count = -1;
    EXPECT_EQ(List("DATA/*.3mp", count), ListStatus::Listed);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Names(count), (std::vector<std::string>{"CAR.3MP", "Car.3mp", "car.3mp", "tree.3Mp"}));
    EXPECT_EQ(Shown(3), "car     .3mp ");

    List("data\\C?R.*", count);
    EXPECT_EQ(count, 3);
}

TEST_F(FileBrowserTest, NameWithoutExtensionAndLongName) {
    Touch("README");
    Touch("averylongname.3mpx");
    int count = -1;
    List("*", count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(Shown(1), "averylongname");  // cut to its 13 characters
    EXPECT_EQ(Name(1), "averylongname.3mpx");
    EXPECT_EQ(Shown(2), "README       ");
    List("*.*", count);  // as on the old system, "*.*" finds names without a dot too
    EXPECT_EQ(count, 2);
}

TEST(DisplayForm, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"NONAME.3MP", "NONAME  .3MP "},   {"A.B", "A       .B    "},    {"CAR.3MPX", "CAR     .3MP "},
        {"README", "README       "},       {".hidden", ".hidden      "}, {"a.b.c", "a       .b.c "},
        {"ABCDEFGH.3MP", "ABCDEFGH.3MP "},
    };
    for (const auto& [name, form] : cases) {
        EXPECT_EQ(DisplayForm(name), std::string(form).substr(0, 13)) << name;
        EXPECT_EQ(DisplayForm(name).size(), 13u);
    }
}

TEST(MatchesPattern, Table) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.3MP", "car.3mp", true},   {"*.3MP", "car.3mpx", false}, {"C?R.3MP", "CAR.3MP", true},
        {"C?R.3MP", "CR.3MP", false}, {"*", "anything", true},      {"*.*", "README", true},
        {"*.*", "a.b", true},         {"CAR", "car", true},         {"CAR", "cars", false},
        {"*A*B*", "xxAyyBzz", true},  {"*A*B*", "xxByyAzz", false}, {"??", "abc", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST_F(FileBrowserTest, CurrentDriveAndDirectory) {
    EXPECT_EQ(CurrentDrive(), "");
    {
        CurrentDirectoryScope inRoot("/");
        EXPECT_EQ(CurrentDirectory(), "\\");
    }
    CurrentDirectoryScope inDir(dir.path);
    std::string expected = std::filesystem::current_path().string();
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(CurrentDirectory(), expected);

    // The default pattern built from them finds the objects below.
    MakeDirectory("data");
    WriteBytes(dir.File("data/NONAME.3MP"), {1});
    const std::string pattern = CurrentDrive() + CurrentDirectory() + "\\DATA\\*.3MP";
    EXPECT_EQ(ListFiles(pattern).entries.size(), 1u);
}

// Opening resolves every component; creating keeps a missing name as typed.
TEST_F(FileBrowserTest, HostPathResolution) {
    MakeDirectory("Objects");
    Touch("Objects/car.3mp");
    Touch("Objects/CAR.3MP");
    std::string host;
    ASSERT_TRUE(FindHostPath(dir.File("OBJECTS\\CAR.3MP"), host));
    EXPECT_EQ(host, dir.File("Objects/CAR.3MP"));  // the exact spelling wins
    ASSERT_TRUE(FindHostPath(dir.File("objects/Car.3mp"), host));
    EXPECT_EQ(host, dir.File("Objects/CAR.3MP"));  // else the first by bytes
    EXPECT_FALSE(FindHostPath(dir.File("objects/none.3mp"), host));
    EXPECT_EQ(HostPathForCreating(dir.File("OBJECTS/New.3MP")), dir.File("Objects/New.3MP"));
    EXPECT_EQ(HostPathForCreating(dir.File("MISSING/New.3MP")), dir.File("MISSING/New.3MP"));
    CurrentDirectoryScope inDir(dir.path);
    ASSERT_TRUE(FindHostPath("objects\\car.3mp", host));
    EXPECT_EQ(host, "Objects/car.3mp");
}

}  // namespace
