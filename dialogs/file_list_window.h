// file_list_window.h -- the load dialog's window of ten rows over a file
// listing, with its selection bar, scroll areas, pointer shapes and Load button.
#pragma once

#include <vector>

#include "objfile/file_browser.h"

// How the user left the list.
struct ListChoice {
    bool load;  // Enter or the Load button; false: Esc or the right button
    int index;  // when load: the entry under the bar counted from 1, top + barRow;
                // it may exceed the count when the bar stands on an empty row
};

// Called by the load dialog with the pointer hidden and the listed entries
// (0..100 of them). Captures the screen into ScreenSnapshot,
// draws the window with the first ten entries, shows the pointer and runs
// the selection loop.
//  - Leaving with Esc or the right button puts ScreenSnapshot back and ends
//    with the pointer shown.
//  - Choosing (load) ends with the window still on the screen and the pointer
//    shown; the caller removes it.
// The pointer shape last set here (arrow, up or down) stays in force.
ListChoice ChooseFromFileList(const std::vector<FileListEntry>& entries);
