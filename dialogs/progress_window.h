// progress_window.h -- the small window with a bar that the load and save
// dialogs show while a file is read or written.
//
// Window (80,80)-(240,110), its title at (84,83), the bar inside
// (84,93)-(235,105), at most 150 pixels long. Called with the pointer hidden.
#pragma once

// Captures the whole screen into ScreenSnapshot, draws the window and prints
// the title ("Loading ...", "Saving ..."). The dialog removes the window by
// putting ScreenSnapshot back.
void OpenProgressWindow(const char* title);

// The bar's length in pixels (a real number) and its growth per x column.
struct ProgressBar {
    double length;
    double step;
};

// A bar at 0 for an object of baseX + 1 columns: it grows 150 / baseX a
// column, so it is full one column before the end. A base of 0 has no such
// step; its one column fills the bar at once.
ProgressBar StartProgressBar(int baseX);

// After a column: adds the step, holds the bar at 150 and fills it up to its
// right edge taken to the nearest pixel.
void AdvanceProgressBar(ProgressBar& bar);

// The whole bar, (84,93)-(235,105), drawn when the last column is done.
void FillWholeProgressBar();
