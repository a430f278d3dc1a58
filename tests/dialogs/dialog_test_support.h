// dialog_test_support.h -- object files, script pieces and text readers for
// the tests of the load and save dialogs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/script_run.h"

// The bytes of a valid .3MP file of the base bX x bY. Cells and colours follow
// `seed`, so files of different seeds differ; cell values run 0..25 and, when
// `foreign` is set, some cells are 200 and some colour bytes 64..255.
std::string ObjectBytes(int baseX, int baseY, int seed, bool foreign = false);
void WriteObject(const std::filesystem::path& path, int baseX, int baseY, int seed, bool foreign = false);

// Files F01.3MP .. Fnn.3MP (8 x 8, seeds 1..n) in the folder's DATA.
void WriteNumberedObjects(const WorkFolder& folder, int count);

// F1 and Enter on the default pattern: the list window is open. Scripts
// begin with "wait 1" for the start-up screen.
std::string OpenList();
// F1 and Enter twice: loads the first listed file.
std::string LoadFirst();
// Keys that empty the save dialog's name field (the cursor starts at its end).
std::string ClearField();

// True when the text stands at (x, y) as PrintText draws it: every ink pixel
// of each glyph cell in `colour`, every other pixel of the cell not.
// Characters without a glyph (the blank among them) are not checked.
bool TextAt(const Snap& snap, int x, int y, const std::string& text, int colour);

// The row 0..9 of the list window's selection bar, -1 when none is drawn.
int BarRow(const Snap& snap);

// The path the editor shows or keeps for a file in DATA of the folder:
// "\" + the folder with "\" separators + "\DATA\" + name.
std::string ProgramPath(const WorkFolder& folder, const std::string& name);
