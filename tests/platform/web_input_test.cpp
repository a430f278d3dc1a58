// web_input_test.cpp -- DOM keys to ReadKey values and CSS pixels to driver units.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/keyboard.h"

namespace {

struct KeyCase {
    DomKey event;
    WebKeyKind kind;
    std::string value;
};

DomKey Plain(const char* key, const char* code = "") { return {key, code}; }
DomKey Ctrl(const char* key, bool shift = false) { return {key, "", true, shift, false, false}; }
DomKey Alt(const char* key) { return {key, "", false, false, true, false}; }
DomKey CtrlAlt(const char* key) { return {key, "", true, false, true, false}; }
DomKey Meta(const char* key) { return {key, "", false, false, false, true}; }

std::string Printable(const std::string& value) {
    std::string shown;
    for (unsigned char c : value) shown += std::to_string(c) + " ";
    return shown;
}

}  // namespace

TEST(WebKeys, TheWindowsKeyValues) {
    const std::string unused;
    const KeyCase cases[] = {
        // The menu keys and the rest of the old keyboard's extended keys.
        {Plain("F1"), WebKeyKind::Key, KEY_F1},
        {Plain("F5"), WebKeyKind::Key, KEY_F5},
        {Plain("F6"), WebKeyKind::Key, KEY_F6},
        {Plain("F10"), WebKeyKind::Key, ExtendedKey(SCAN_F10)},
        {Ctrl("F5"), WebKeyKind::Key, KEY_F5},  // not the browser's hard reload
        {Plain("ArrowUp"), WebKeyKind::Key, KEY_UP},
        {Plain("ArrowDown"), WebKeyKind::Key, KEY_DOWN},
        {Plain("ArrowLeft"), WebKeyKind::Key, KEY_LEFT},
        {Plain("ArrowRight"), WebKeyKind::Key, KEY_RIGHT},
        {Plain("Home"), WebKeyKind::Key, KEY_HOME},
        {Plain("End"), WebKeyKind::Key, KEY_END},
        {Plain("PageUp"), WebKeyKind::Key, KEY_PGUP},
        {Plain("PageDown"), WebKeyKind::Key, KEY_PGDN},
        {Ctrl("PageUp"), WebKeyKind::Key, KEY_CTRL_PGUP},
        {Ctrl("PageDown"), WebKeyKind::Key, KEY_CTRL_PGDN},
        {Plain("Delete"), WebKeyKind::Key, KEY_DEL},
        // The keypad with Num Lock off names its keys; with it on, it types.
        {Plain("ArrowUp", "Numpad8"), WebKeyKind::Key, KEY_UP},
        {Plain("8", "Numpad8"), WebKeyKind::Key, "8"},
        // The control characters.
        {Plain("Escape"), WebKeyKind::Key, KEY_ESC},
        {Plain("Enter"), WebKeyKind::Key, KEY_ENTER},
        {Plain("Enter", "NumpadEnter"), WebKeyKind::Key, KEY_ENTER},
        {Plain("Tab"), WebKeyKind::Key, KEY_TAB},
        {Plain("Backspace"), WebKeyKind::Key, KEY_BACKSPACE},
        {Alt("Enter"), WebKeyKind::FullScreen, unused},
        {CtrlAlt("Enter"), WebKeyKind::FullScreen, unused},
        // Undo: Ctrl+Z as 26; redo: Ctrl+Y and Ctrl+Shift+Z as 25, by the
        // layout's letter, or by the key's place where it has no Latin one.
        {Ctrl("z"), WebKeyKind::Key, KEY_CTRL_Z},
        {Ctrl("Z", true), WebKeyKind::Key, KEY_CTRL_Y},
        {Ctrl("y"), WebKeyKind::Key, KEY_CTRL_Y},
        {Ctrl("Y", true), WebKeyKind::Key, KEY_CTRL_Y},
        {{"\xd1\x8f", "KeyZ", true, false, false, false}, WebKeyKind::Key, KEY_CTRL_Z},  // я on a Russian layout
        {{"\xd0\xbd", "KeyY", true, false, false, false}, WebKeyKind::Key, KEY_CTRL_Y},  // н
        {{"z", "KeyY", true, false, false, false}, WebKeyKind::Key, KEY_CTRL_Z},         // German: Z where Y is
        // Printable characters, and the German letters in code page 437.
        {Plain("a"), WebKeyKind::Key, "a"},
        {Plain("G"), WebKeyKind::Key, "G"},
        {Plain("F"), WebKeyKind::Key, "F"},
        {Plain(" "), WebKeyKind::Key, " "},
        {Plain("~"), WebKeyKind::Key, "~"},
        {Alt("s"), WebKeyKind::Key, "s"},
        {CtrlAlt("@"), WebKeyKind::Key, "@"},  // AltGr
        {Plain("\xc3\xa4"), WebKeyKind::Key, "\x84"},
        {Plain("\xc3\x96"), WebKeyKind::Key, "\x99"},
        {Plain("\xc3\x9f"), WebKeyKind::Key, "\xe1"},
        // Left to the browser: what the editor does not know.
        {Plain("F11"), WebKeyKind::Unused, unused},
        {Plain("F12"), WebKeyKind::Unused, unused},
        {Plain("F13"), WebKeyKind::Unused, unused},
        {Ctrl("r"), WebKeyKind::Unused, unused},
        {Ctrl("c"), WebKeyKind::Unused, unused},
        {Meta("r"), WebKeyKind::Unused, unused},
        {Meta("F5"), WebKeyKind::Unused, unused},
        {Plain("\xc3\xa9"), WebKeyKind::Unused, unused},          // é: no code in the font's page
        {Plain("\xe2\x82\xac"), WebKeyKind::Unused, unused},      // €
        {Plain("\xf0\x9f\x98\x80"), WebKeyKind::Unused, unused},  // a four-byte character
        {Plain("Shift"), WebKeyKind::Unused, unused},
        {Plain("Dead"), WebKeyKind::Unused, unused},
        {Plain("Unidentified"), WebKeyKind::Unused, unused},
        {Plain(""), WebKeyKind::Unused, unused},
    };
    for (const KeyCase& c : cases) {
        const WebKeyAction action = ActionOfDomKey(c.event);
        EXPECT_EQ(action.kind, c.kind) << "key \"" << c.event.key << "\"";
        EXPECT_EQ(Printable(action.value), Printable(c.value)) << "key \"" << c.event.key << "\"";
    }
}

TEST(WebPointer, CssPixelsToDriverUnits) {
    struct Case {
        double x, y, width, height;
        int driverX, driverY;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const Case cases[] = {
        // Scale 3: a pixel column is 3 CSS pixels, a driver unit 1.5.
        {0, 0, 960, 600, 0, 0},
        {1.49, 2.99, 960, 600, 0, 0},
        {1.5, 3, 960, 600, 1, 1},
        {567, 48, 960, 600, 378, 16},
        {959.9, 599.9, 960, 600, 639, 199},
        {960, 600, 960, 600, 639, 199},  // the far edges and beyond hold to the last unit
        {2000, 900, 960, 600, 639, 199},
        {-5, -5, 960, 600, 0, 0},
        // Bars of 50 above and below: the image starts at row 50.
        {0, 49.9, 960, 700, 0, 0},
        {0, 53, 960, 700, 0, 1},
        {0, 649, 960, 700, 0, 199},
        // Bars of 20 at the sides.
        {19, 0, 1000, 600, 0, 0},
        {21.5, 0, 1000, 600, 1, 0},
        {980, 0, 1000, 600, 639, 0},
        // Scale 3.125 with bars of 37.5: positions exactly on a unit's edge.
        {1.5625, 40.625, 1000, 700, 1, 1},
        {998.4375, 659.375, 1000, 700, 639, 199},
        // Unit 370 begins exactly at 449 (the image 332.8 wide from 256.6);
        // the scale taken as a ratio first would put it in 369.
        {449, 0, 846, 208, 370, 0},
        // No size, and positions that are no numbers.
        {10, 10, 0, 600, 0, 0},
        {10, 10, 960, nan, 0, 0},
        {nan, nan, 960, 600, 0, 0},
        {inf, -inf, 960, 600, 639, 0},
    };
    for (const Case& c : cases) {
        const DriverPoint point = DriverPointOfCss(c.x, c.y, c.width, c.height);
        EXPECT_EQ(point.x, c.driverX) << c.x << "," << c.y << " on " << c.width << " x " << c.height;
        EXPECT_EQ(point.y, c.driverY) << c.x << "," << c.y << " on " << c.width << " x " << c.height;
    }
}

TEST(WebPointer, TwoButtonsOfTheDom) {
    const int expected[][2] = {{0, 1}, {2, 2}, {1, 0}, {3, 0}, {4, 0}, {-1, 0}};
    for (const auto& c : expected) EXPECT_EQ(ButtonBitOfDomButton(c[0]), c[1]) << "button " << c[0];
}
