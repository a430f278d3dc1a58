// text.h -- two small text edits shared by the dialogs, the input line and the tools.
#pragma once

#include <string>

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

// The text as a message may show it: in double quotes, at most limit
// characters of it (then "..."), every byte that is not printable ASCII as
// \xNN, so no control byte reaches a terminal.
inline std::string QuotedForMessage(const std::string& text, size_t limit = 40) {
    static const char HEX[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            quoted += static_cast<char>(c);
        } else {
            quoted += "\\x";
            quoted += HEX[c >> 4];
            quoted += HEX[c & 15];
        }
    }
    if (text.size() > limit) quoted += "...";
    return quoted + "\"";
}
