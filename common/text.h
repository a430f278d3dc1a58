// text.h -- small text helpers shared by the dialogs, the input line, the programs and the tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Replaces every occurrence of the one character find by replacement,
// searching from the start again after each change, as the old routine did;
// replacement must not contain find, or this never ends.
inline void ReplaceAll(std::string& text, char find, const std::string& replacement) {
    for (size_t p = text.find(find); p != std::string::npos; p = text.find(find)) text.replace(p, 1, replacement);
}

// The text without the characters of `blanks` at either end.
inline std::string TrimBlanks(const std::string& text, const char* blanks = " ") {
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// A word from outside (a script, a command line) as a message shows it: in
// double quotes, at most maxChars of its characters, with every byte that is
// not printable ASCII written as \xNN and a quote or backslash as \" or \\.
// A longer word is cut and "..." follows the closing quote. So a message
// stays one short line, whatever the word holds (control bytes, a NUL).
inline std::string QuotedForMessage(std::string_view word, size_t maxChars = 40) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (size_t i = 0; i < word.size() && i < maxChars; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            quoted += "\\x";
            quoted += HEX[c >> 4];
            quoted += HEX[c & 15];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    quoted += '"';
    if (word.size() > maxChars) quoted += "...";
    return quoted;
}
