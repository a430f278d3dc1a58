// desktop_folder.h -- the per-user working folder the desktop entry starts the
// editor in.
#pragma once

#include <string>

// The folder: $XDG_DATA_HOME/quaderna, or ~/.local/share/quaderna when
// XDG_DATA_HOME is unset or not absolute. "" when neither it nor HOME is set.
std::string DesktopFolderPath();

// Makes the folder and its DATA/ where they are missing, copies the sample
// objects of the installed program into DATA/ where no file of that name is
// (in any letter case), and makes the folder the current directory. The
// user's own files are never touched. False with a reason when the folder
// cannot be made or entered.
bool EnterDesktopFolder(std::string& reason);
