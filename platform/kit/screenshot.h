// screenshot.h -- F12: the screen as shown, pointer included, written to the
// next free SHOT0001.PNG .. SHOT9999.PNG in the current folder.
//
// The window and the scripted display call TakeScreenshot when the key comes:
// the window at the key press, the scripted display when a key read takes
// "key F12". The page leaves the key to the browser. The file holds
// the same bytes as the scripted display's "snap FILE pointer" at that moment.
// Nothing on the screen changes either way.
#pragma once

#include <string>
#include <vector>

struct ScreenshotResult {
    bool written = false;
    std::string name;     // the file written, as SHOT0001.PNG
    std::string message;  // why nothing was written
};

ScreenshotResult TakeScreenshot();

// What the window's title says for two seconds after a screenshot: the name
// written, or why there is none.
std::string ScreenshotNotice(const ScreenshotResult& result);

// The name of screenshot number n (1..9999): SHOT0001.PNG.
std::string ScreenshotName(int number);

// The lowest screenshot number none of names holds, names compared without
// regard to case as the program finds every file; 0 when all 9999 are taken.
int FirstFreeScreenshotNumber(const std::vector<std::string>& names);
