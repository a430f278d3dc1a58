// palette_script.h -- script pieces and screen checks shared by the palette
// editor's whole-program tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/script_run.h"

namespace palette_test {

// An 8 x 8 object, then a snap and a state of the editing screen as it was
// before the palette editor opened.
inline const std::string MAKE_OBJECT =
    "wait 1\nkey F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nsnap before.png\nstate before.json\n";

// A left click at the real pixel column mx (which may end in .5) and row y;
// scripts take the driver's x, twice the column. The wait first lets a key
// typed just before be handled on its own: EditLine reads the mouse right
// after its Enter, and a replaced field's redraw would clear the button.
inline std::string Click(double mx, int y) {
    return "wait 1\nclick " + std::to_string(static_cast<int>(mx * 2)) + " " + std::to_string(y) + "\n";
}
// The right button pressed and let go at the column mx and row y, after a
// wait for the same reason (a key's redraw in EditLine clears the buttons).
inline std::string RightClick(double mx, int y) {
    const std::string at = std::to_string(static_cast<int>(mx * 2)) + " " + std::to_string(y);
    return "wait 1\nmouse " + at + " 2\nmouse " + at + " 0\n";
}
inline std::string Keys(const std::string& name, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "key " + name + "\n";
    return script;
}

// The strip's box of entry e starts at column 8e - 312; a column inside it
// and inside the click area, which ends at column 260 in the box of 71.
inline double StripColumn(int entry) { return 8 * entry - 310; }
inline std::string SelectByClick(int entry) { return Click(StripColumn(entry), 68); }
// Clicks on the window's "from" word and its "to" swatch.
inline const std::string CLICK_FROM = Click(90, 82);
inline const std::string CLICK_TO = Click(130, 82);
// Inside a dialog: its "ENTER_Accept" and "F1_AutoSoft" areas.
inline const std::string CLICK_ACCEPT = Click(130, 135);
inline const std::string CLICK_AUTOSOFT = Click(180, 135);

// The entry shown by the window's large swatch, and whether the panel and
// a dialog are drawn (their frames in colour 9).
inline int LargeSwatch(const Snap& snap) { return snap.at(250, 86); }
inline bool PanelShown(const Snap& snap) { return snap.at(52, 60) == 9 && snap.at(268, 100) == 9; }
inline bool DialogShown(const Snap& snap) { return snap.at(100, 85) == 9 && snap.at(220, 140) == 9; }

// True when the two snaps hold the same pixels in the rectangle, corners included.
inline bool SameArea(const Snap& a, const Snap& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

// Red, green, blue (6 bits) of a colour-table entry in a state report.
inline nlohmann::json Rgb(const nlohmann::json& state, int entry) { return state["palette"][entry]; }
inline nlohmann::json Rgb(int red, int green, int blue) { return nlohmann::json::array({red, green, blue}); }

}  // namespace palette_test
