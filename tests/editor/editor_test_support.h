// editor_test_support.h -- script pieces and screen readers for the editing tests.
#pragma once

#include <string>

#include "tests/support/script_run.h"

// Start-up, then F4 with the two sizes typed and Enter after each, and a
// wait so that the next mouse command meets the main loop, not the field.
std::string MakeObject(int baseX, int baseY);

// The driver position of the floor-view cell (j, i): its left pixel column, top row.
std::string CellAt(int j, int i);

// The digit drawn in colour 7 in the 4 x 7 cell at (x, y), or -1 when the
// cell holds no digit pattern (a blank cell gives -1 too).
int DigitAt(const Snap& snap, int x, int y);
// The three-character number drawn at (x, y) by the stroke digits; blanks skipped.
int NumberAt(const Snap& snap, int x, int y);

// The floor-view colour of cell (j, i).
inline int FloorCell(const Snap& snap, int j, int i) { return snap.at(2 * j + 189, 2 * i + 16); }
// The front-view colour of column j on floor f, and the side view's row i.
inline int FrontCell(const Snap& snap, int j, int f) { return snap.at(2 * j + 21, 2 * f + 16); }
inline int SideCell(const Snap& snap, int i, int f) { return snap.at(2 * i + 105, 2 * f + 16); }

// Runs the script in a fresh folder and returns the snap and state named "end".
struct EditRun {
    ScriptResult result;
    Snap snap;
    nlohmann::json state;
};
EditRun RunAndSnap(const std::string& script);
