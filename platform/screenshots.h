// screenshots.h -- where F12's screenshots go, as the program chooses it.
//
// The backends that take screenshots (the window, the scripted display)
// write them to the first free SHOT0001.PNG .. in the current folder, or in
// the folder named here. The page leaves F12 to the browser.
#pragma once

#include <string>

// Screenshots go into folder from now on, made (with its parents) when a
// screenshot finds it missing; shown is how the title writes that folder
// ("~/Pictures/Quaderna"). An empty folder is the current one again, and
// names its screenshots alone.
void SetScreenshotFolder(const std::string& folder, const std::string& shown);
