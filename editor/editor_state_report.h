// editor_state_report.h -- the editor's part of the scripted display's "state" report.
#pragma once

#include <string>

// The object's base and flag, the editing fields, previewAngle,
// currentFileName, whether the object is modified, the undo and redo steps
// it has, the display's title, the selection and the clipboard (null or
// their sizes), and the cells of the stored extent ("cells":
// for each floor 0..27 the rows y = 0..baseY, each the values of x =
// 0..baseX) as JSON members without braces. Registered with SetStateReporter
// at start-up.
std::string EditorStateJson();
