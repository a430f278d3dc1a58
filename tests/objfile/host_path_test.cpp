// host_path_test.cpp -- names found without regard to case, with and without
// the cache of folder listings: the same answers, a folder read once while
// the cache is on, and the files the program itself makes known to it.
#include "objfile/host_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "objfile/file_access.h"
#include "tests/objfile/temp_directory.h"

namespace {

// A folder of names that differ in case alone, and a path through a folder
// spelt in another case.
class HostPathTest : public ::testing::Test {
protected:
    TempDirectory dir;
    std::optional<CurrentDirectoryScope> inside;

    void SetUp() override {
        inside.emplace(dir.path);
        ASSERT_EQ(mkdir("Data", 0755), 0);
        for (const char* name : {"Data/car.3mp", "Data/CAR.3MP", "Data/Tree.3mp", "Data/tree.3MP", "Data/house.3mp"})
            WriteBytes(name, {1});
        ASSERT_EQ(mkdir("Data/Sub", 0755), 0);
        WriteBytes("Data/Sub/Deep.3MP", {1});
    }
    void TearDown() override { inside.reset(); }

    static std::string Found(const std::string& programPath) {
        std::string host;
        return FindHostPath(programPath, host) ? host : "missing: " + host;
    }
};

struct Resolution {
    const char* path;
    const char* opened;   // FindHostPath's answer, or "missing: " and the path as given
    const char* created;  // HostPathForCreating's, which finds the entry when `opened` does
};

const Resolution RESOLUTIONS[] = {
    {"Data/car.3mp", "Data/car.3mp", "Data/car.3mp"},  // the exact name wins
    {"Data/CAR.3MP", "Data/CAR.3MP", "Data/CAR.3MP"},
    {"data/Car.3mp", "Data/CAR.3MP", "Data/CAR.3MP"},  // else the first spelling by bytes
    {"DATA\\TREE.3MP", "Data/Tree.3mp", "Data/Tree.3mp"},
    {"Data/HOUSE.3MP", "Data/house.3mp", "Data/house.3mp"},
    {"data/sub/deep.3mp", "Data/Sub/Deep.3MP", "Data/Sub/Deep.3MP"},
    {"data/./SUB/../sub/DEEP.3MP", "Data/./Sub/../Sub/Deep.3MP", "Data/./Sub/../Sub/Deep.3MP"},
    {"data/NEW.3MP", "missing: Data/NEW.3MP", "Data/NEW.3MP"},  // a new name as given
    {"other/car.3mp", "missing: other/car.3mp", "other/car.3mp"},
};

// The cache changes how often a folder is read, never what a name resolves
// to: every case gives the same answer with it as without.
TEST_F(HostPathTest, TheSameAnswersWithAndWithoutTheCache) {
    for (bool cached : {false, true}) {
        std::optional<FolderListingCache> cache;
        if (cached) cache.emplace();
        for (int pass = 0; pass < 2; ++pass)  // the second from the listings read by the first
            for (const Resolution& r : RESOLUTIONS) {
                EXPECT_EQ(Found(r.path), r.opened) << r.path << (cached ? " cached" : "");
                bool found = false;
                EXPECT_EQ(HostPathForCreating(r.path, &found), r.created) << r.path << (cached ? " cached" : "");
                EXPECT_EQ(found, std::string(r.opened).find("missing") == std::string::npos) << r.path;
            }
    }
}

// While the cache is on, a folder is read once: a spelling another process
// makes meanwhile is not found (as the header says), whichever way the folder
// is reached, and a name to be made is new unless the listing has it.
// Without it, as the editor works, every change shows at once.
TEST_F(HostPathTest, AFolderIsReadOnceWhileTheCacheIsOn) {
    {
        const FolderListingCache cache;
        EXPECT_EQ(Found("data/boat.3mp"), "missing: Data/boat.3mp");
        WriteBytes("Data/BOAT.3MP", {1});  // as another process would
        EXPECT_EQ(Found("data/boat.3mp"), "missing: Data/boat.3mp");
        EXPECT_EQ(Found("./DATA/Boat.3mp"), "missing: ./Data/Boat.3mp");
        EXPECT_EQ(Found("Data/BOAT.3MP"), "Data/BOAT.3MP");  // the exact name is still tried first
        // A name about to be made is looked up in the listing alone: the
        // same path, but not known to exist.
        bool found = true;
        EXPECT_EQ(HostPathForCreating("Data/BOAT.3MP", &found), "Data/BOAT.3MP");
        EXPECT_FALSE(found);
    }
    EXPECT_EQ(Found("data/boat.3mp"), "Data/BOAT.3MP");
    WriteBytes("Data/Plane.3mp", {1});
    EXPECT_EQ(Found("data/PLANE.3MP"), "Data/Plane.3mp");
}

// A file the program writes after the folder was listed is known in every
// letter case: a later output of the same run replaces it, not a new file
// beside it.
TEST_F(HostPathTest, AFileTheProgramMadeIsFoundInAnyCase) {
    const FolderListingCache cache;
    EXPECT_EQ(HostPathForCreating("Data/Sub/sprite.png"), "Data/Sub/sprite.png");
    std::string message;
    ASSERT_TRUE(ReplaceFileContents("Data/Sub/sprite.png", {1, 2}, message)) << message;
    EXPECT_EQ(HostPathForCreating("DATA/SUB/SPRITE.PNG"), "Data/Sub/sprite.png");
    ASSERT_TRUE(ReplaceFileContents("DATA/SUB/SPRITE.PNG", {3}, message)) << message;
    EXPECT_EQ(DirectoryNames("Data/Sub"), (std::vector<std::string>{"Deep.3MP", "sprite.png"}));
    EXPECT_EQ(ReadBytes("Data/Sub/sprite.png"), (std::vector<uint8_t>{3}));
    // Made through another spelling of the folder, known to it all the same.
    ASSERT_TRUE(ReplaceFileContents("./data/SUB/sheet.json", {4}, message)) << message;
    EXPECT_EQ(HostPathForCreating("Data/Sub/SHEET.JSON"), "Data/Sub/sheet.json");
}

// A listed spelling that another process removed is not used: the folder is
// read again, and the spelling still there is found, or none.
TEST_F(HostPathTest, ARemovedSpellingIsLookedForAgain) {
    const FolderListingCache cache;
    EXPECT_EQ(Found("DATA/TREE.3MP"), "Data/Tree.3mp");
    ASSERT_EQ(unlink("Data/Tree.3mp"), 0);
    EXPECT_EQ(Found("DATA/TREE.3MP"), "Data/tree.3MP");
    ASSERT_EQ(unlink("Data/tree.3MP"), 0);
    EXPECT_EQ(Found("DATA/TREE.3MP"), "missing: Data/TREE.3MP");
    EXPECT_EQ(HostPathForCreating("DATA/TREE.3MP"), "Data/TREE.3MP");
}

// Threads of a run resolve names in one folder at once.
TEST_F(HostPathTest, ManyThreadsShareTheListings) {
    for (int i = 0; i < 200; ++i) WriteBytes("Data/Sub/OBJ" + std::to_string(i) + ".3MP", {1});
    const FolderListingCache cache;
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < 200; i += 8) {
                std::string host;
                if (!FindHostPath("data/sub/obj" + std::to_string(i) + ".3mp", host) ||
                    host != "Data/Sub/OBJ" + std::to_string(i) + ".3MP")
                    ++wrong[t];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

}  // namespace
