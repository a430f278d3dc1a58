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

// Makes the folder and its DATA/ where they are missing, copies the sample
// objects of the installed program into DATA/ (CopyMissingSamples), and makes
// the folder the current directory. False with a reason when the folder
// cannot be made or entered.
bool EnterDesktopFolder(std::string& reason);
