// palette_text.h -- what the text palettes (.gpl, .hex, .pal) share: their
// lines, and a channel written as a decimal number.
#pragma once

#include <string>
#include <vector>

// The text's lines, each without its line break ("\n" or "\r\n"); a last
// line without a break counts, an empty text has none.
inline std::vector<std::string> PaletteLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The whole of text as a number 0..255 of at most three digits; false for
// anything else.
inline bool DecimalChannel(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= 255;
}
