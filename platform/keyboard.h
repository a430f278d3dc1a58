// keyboard.h -- the keyboard as the program reads it: ReadKey and its key values.
//
// A key is one character for an ordinary key, or character 0 followed by the
// scan code for an extended key, as the old keyboard gave them. The scan codes
// are named here once; the window and the web backends turn their keys into
// them through one table of key rules (kit/key_rules.h), and the scripted
// display's key names come from the table below.
#pragma once

#include <string>

// Never waits: "" when no key waits, else the next key, which is consumed.
std::string ReadKey();

// The scan codes of the extended keys the program knows.
constexpr int SCAN_F1 = 59;  // F1..F10 are 59..68
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PGUP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PGDN = 81;
constexpr int SCAN_DEL = 83;
constexpr int SCAN_CTRL_PGDN = 118;
constexpr int SCAN_CTRL_PGUP = 132;
constexpr int SCAN_F11 = 133;  // the enhanced keyboard's two more
constexpr int SCAN_F12 = 134;

inline std::string ExtendedKey(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

inline const std::string KEY_BACKSPACE = "\b";
inline const std::string KEY_TAB = "\t";
inline const std::string KEY_ENTER = "\r";
inline const std::string KEY_ESC = "\x1b";
inline const std::string KEY_SPACE = " ";
// Undo and redo come as the control characters an old keyboard gave for
// Ctrl+Z and Ctrl+Y; the key rules map those keys (and Ctrl+Shift+Z) to
// them whatever text the layout gives.
inline const std::string KEY_CTRL_Z = "\x1a";
inline const std::string KEY_CTRL_Y = "\x19";

inline const std::string KEY_F1 = ExtendedKey(SCAN_F1);
inline const std::string KEY_F2 = ExtendedKey(SCAN_F1 + 1);
inline const std::string KEY_F3 = ExtendedKey(SCAN_F1 + 2);
inline const std::string KEY_F4 = ExtendedKey(SCAN_F1 + 3);
inline const std::string KEY_F5 = ExtendedKey(SCAN_F1 + 4);
inline const std::string KEY_F6 = ExtendedKey(SCAN_F1 + 5);
inline const std::string KEY_HOME = ExtendedKey(SCAN_HOME);
inline const std::string KEY_UP = ExtendedKey(SCAN_UP);
inline const std::string KEY_PGUP = ExtendedKey(SCAN_PGUP);
inline const std::string KEY_LEFT = ExtendedKey(SCAN_LEFT);
inline const std::string KEY_RIGHT = ExtendedKey(SCAN_RIGHT);
inline const std::string KEY_END = ExtendedKey(SCAN_END);
inline const std::string KEY_DOWN = ExtendedKey(SCAN_DOWN);
inline const std::string KEY_PGDN = ExtendedKey(SCAN_PGDN);
inline const std::string KEY_DEL = ExtendedKey(SCAN_DEL);
inline const std::string KEY_CTRL_PGDN = ExtendedKey(SCAN_CTRL_PGDN);
inline const std::string KEY_CTRL_PGUP = ExtendedKey(SCAN_CTRL_PGUP);
inline const std::string KEY_F11 = ExtendedKey(SCAN_F11);
// The screenshot key: the window and the scripted display take it themselves
// (kit/screenshot.h), and the page leaves it to the browser, so the program
// never reads it.
inline const std::string KEY_F12 = ExtendedKey(SCAN_F12);

// The keys by name, as scripts write them ("key ESC"); F1..F10 are named by
// their number and not listed, F11 and F12 (whose codes do not follow on) are.
// extended: the code is a scan code.
struct NamedKey {
    const char* name;
    int code;
    bool extended;
};
inline constexpr NamedKey NAMED_KEYS[] = {
    {"ESC", 27, false},
    {"ENTER", 13, false},
    {"TAB", 9, false},
    {"SPACE", 32, false},
    {"BACKSPACE", 8, false},
    {"DEL", SCAN_DEL, true},
    {"UP", SCAN_UP, true},
    {"DOWN", SCAN_DOWN, true},
    {"LEFT", SCAN_LEFT, true},
    {"RIGHT", SCAN_RIGHT, true},
    {"HOME", SCAN_HOME, true},
    {"END", SCAN_END, true},
    {"PGUP", SCAN_PGUP, true},
    {"PGDN", SCAN_PGDN, true},
    {"CTRL+PGUP", SCAN_CTRL_PGUP, true},
    {"CTRL+PGDN", SCAN_CTRL_PGDN, true},
    {"CTRL+Z", 26, false},
    {"CTRL+Y", 25, false},
    {"F11", SCAN_F11, true},
    {"F12", SCAN_F12, true},
};
