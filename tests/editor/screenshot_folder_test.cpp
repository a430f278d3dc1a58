// screenshot_folder_test.cpp -- desktop mode's screenshot folder from the home
// folder and the desktop's answer, and its path as a title shows it.
#include "editor/screenshot_folder.h"

#include <gtest/gtest.h>

TEST(ScreenshotFolder, ThePicturesFolderOrElsePictures) {
    struct Case {
        const char* home;
        const char* answer;
        const char* folder;
        const char* shown;
    } cases[] = {
        {"/home/ann", "/home/ann/Bilder", "/home/ann/Bilder/Quaderna", "~/Bilder/Quaderna"},
        {"/home/ann", "/home/ann/Bilder/", "/home/ann/Bilder/Quaderna", "~/Bilder/Quaderna"},
        {"/home/ann", "/srv/pictures/ann", "/srv/pictures/ann/Quaderna", "/srv/pictures/ann/Quaderna"},
        // No pictures folder set: the tool answers the home folder.
        {"/home/ann", "/home/ann", "/home/ann/Pictures/Quaderna", "~/Pictures/Quaderna"},
        {"/home/ann/", "/home/ann", "/home/ann/Pictures/Quaderna", "~/Pictures/Quaderna"},
        // Not asked, or nothing to trust in the answer.
        {"/home/ann", "", "/home/ann/Pictures/Quaderna", "~/Pictures/Quaderna"},
        {"/home/ann", "Pictures", "/home/ann/Pictures/Quaderna", "~/Pictures/Quaderna"},
        // Another folder that merely begins like the home folder.
        {"/home/ann", "/home/anna/Pictures", "/home/anna/Pictures/Quaderna", "/home/anna/Pictures/Quaderna"},
        {"", "/data/pictures", "/data/pictures/Quaderna", "/data/pictures/Quaderna"},
        // Neither: the current folder.
        {"", "", "", ""},
        {"relative", "", "", ""},
    };
    for (const Case& c : cases) {
        const ScreenshotPlace place = PicturesScreenshotPlace(c.home, c.answer);
        EXPECT_EQ(place.folder, c.folder) << c.home << " " << c.answer;
        EXPECT_EQ(place.shown, c.shown) << c.home << " " << c.answer;
    }
}

TEST(ScreenshotFolder, TheHomeFolderIsShownAsATilde) {
    EXPECT_EQ(WithHomeAsTilde("/home/ann/Pictures/Quaderna/SHOT0001.PNG", "/home/ann"),
              "~/Pictures/Quaderna/SHOT0001.PNG");
    EXPECT_EQ(WithHomeAsTilde("/home/ann", "/home/ann/"), "~");
    EXPECT_EQ(WithHomeAsTilde("/home/annex/x", "/home/ann"), "/home/annex/x");
    EXPECT_EQ(WithHomeAsTilde("/srv/x", "/"), "/srv/x");
    EXPECT_EQ(WithHomeAsTilde("/srv/x", ""), "/srv/x");
}
