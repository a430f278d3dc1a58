// desktop_folder.h -- the per-user working folder the desktop entry starts the
// editor in.
#pragma once

#include <string>

// The folder: $XDG_DATA_HOME/quaderna, or ~/.local/share/quaderna when
// XDG_DATA_HOME is unset or not absolute. "" when neither it nor HOME is set.
std::string DesktopFolderPath();

// Copies each regular file of the folder `samples` into the folder `data`
// where no entry of that name is there (in any letter case); the user's own
// files are never touched. A sample that cannot be copied is only missed.
// Also the start of the editor on a web page (web_page.cpp).
void CopyMissingSamples(const std::string& samples, const std::string& data);

// How EnterDesktopFolder ended.
enum class DesktopEntry {
    ENTERED,
    NO_FONT,  // neither the folder nor the program's files hold the font
    FAILED,   // the folder could not be made or entered
};

// Makes the folder and its DATA/ where they are missing, copies the sample
// objects of the program's own files (ProgramFilesDirectory: those of an
// installed tree, or of the build the program runs from) into DATA/
// (CopyMissingSamples), and makes the folder the current directory. When no
// font would be found there, neither the folder's own nor the program's,
// it makes nothing and says NO_FONT, since the editor cannot start. Else
// FAILED with a reason when the folder cannot be made or entered.
DesktopEntry EnterDesktopFolder(std::string& reason);

// The folder the start-up takes the font from when the working folder holds
// none, with a "/" at its end: after EnterDesktopFolder the program's own
// files, wherever they are; else the shared data of an installed program, as
// a start outside the per-user folder has always looked.
std::string FontFallbackFolder();
