// keys.h -- the values of ReadKey that the program tests: one character for an
// ordinary key, character 0 followed by the scan code for an extended key.
#pragma once

#include <string>

inline std::string ExtendedKey(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

inline const std::string KEY_BACKSPACE = "\b";
inline const std::string KEY_TAB = "\t";
inline const std::string KEY_ENTER = "\r";
inline const std::string KEY_ESC = "\x1b";
inline const std::string KEY_SPACE = " ";

inline const std::string KEY_F1 = ExtendedKey(59);
inline const std::string KEY_F2 = ExtendedKey(60);
inline const std::string KEY_F3 = ExtendedKey(61);
inline const std::string KEY_F4 = ExtendedKey(62);
inline const std::string KEY_F5 = ExtendedKey(63);
inline const std::string KEY_F6 = ExtendedKey(64);
inline const std::string KEY_HOME = ExtendedKey(71);
inline const std::string KEY_UP = ExtendedKey(72);
inline const std::string KEY_PGUP = ExtendedKey(73);
inline const std::string KEY_LEFT = ExtendedKey(75);
inline const std::string KEY_RIGHT = ExtendedKey(77);
inline const std::string KEY_END = ExtendedKey(79);
inline const std::string KEY_DOWN = ExtendedKey(80);
inline const std::string KEY_PGDN = ExtendedKey(81);
inline const std::string KEY_DEL = ExtendedKey(83);
inline const std::string KEY_CTRL_PGDN = ExtendedKey(118);
inline const std::string KEY_CTRL_PGUP = ExtendedKey(132);
