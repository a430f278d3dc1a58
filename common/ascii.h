// ascii.h -- letter case of ASCII text, the only case the program knows.
//
// File names are found without regard to case, keys and script words are
// compared without it, and the save dialog upper-cases names. All of that is
// ASCII only: bytes of 128 and above (the old code page's letters, UTF-8) are
// left as they are.
#pragma once

#include <string>

inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string LowerCaseAscii(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

inline std::string UpperCaseAscii(std::string text) {
    for (char& c : text) c = UpperAscii(c);
    return text;
}

// True when the two texts differ at most in the case of ASCII letters.
inline bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}
