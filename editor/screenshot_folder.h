// screenshot_folder.h -- where desktop mode puts F12's screenshots: a
// Quaderna folder in the user's pictures folder.
//
// The editor started from the desktop menu works in a hidden folder of the
// user's (editor/desktop_folder.h), where nobody would look for a picture.
// So there the screenshots go to the pictures folder the desktop names
// (`xdg-user-dir PICTURES`), else ~/Pictures, into its Quaderna folder,
// which the screenshot makes when it is missing. Elsewhere they stay in the
// current folder.
#pragma once

#include <string>

struct ScreenshotPlace {
    std::string folder;  // the folder to write into; "" for the current folder
    std::string shown;   // the same for a title, with "~" for the home folder
};

// The place from the home folder and what `xdg-user-dir PICTURES` answered
// ("" when it could not be asked). An answer that is no absolute path, or is
// the home folder itself (what the tool answers when no pictures folder is
// set), gives way to home/Pictures. Without either, the current folder.
ScreenshotPlace PicturesScreenshotPlace(const std::string& home, const std::string& answer);

// path with the home folder at its start written "~": "~/Pictures/Quaderna".
std::string WithHomeAsTilde(const std::string& path, const std::string& home);

// The place for this user: HOME, and the answer of `xdg-user-dir PICTURES`
// when that program is there (it reads the desktop's user-dirs.dirs).
ScreenshotPlace DesktopScreenshotPlace();
