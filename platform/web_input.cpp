// web_input.cpp -- DOM keys to ReadKey values, CSS pixels to driver units.
#include "platform/web_input.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/typed_text.h"

namespace {

struct NamedDomKey {
    const char* name;  // DOM KeyboardEvent.key
    int scan;          // 0: value holds the key
    const char* value;
};

// The keys that do not type text. The keypad's keys with Num Lock off report
// these names too, so they need no table of their own.
constexpr NamedDomKey NAMED_DOM_KEYS[] = {
    {"Enter", 0, "\r"},           {"Escape", 0, "\x1b"},          {"Tab", 0, "\t"},
    {"Backspace", 0, "\b"},       {"ArrowUp", SCAN_UP, ""},       {"ArrowDown", SCAN_DOWN, ""},
    {"ArrowLeft", SCAN_LEFT, ""}, {"ArrowRight", SCAN_RIGHT, ""}, {"Home", SCAN_HOME, ""},
    {"End", SCAN_END, ""},        {"PageUp", SCAN_PGUP, ""},      {"PageDown", SCAN_PGDN, ""},
    {"Delete", SCAN_DEL, ""},
};

// The one code point of a UTF-8 text, or -1 when it holds none or more.
long SingleCodePoint(const std::string& text) {
    if (text.empty()) return -1;
    size_t i = 0;
    const long codePoint = NextCodePoint(text, i);
    return i == text.size() ? codePoint : -1;
}

WebKeyAction Key(std::string value) { return {WebKeyKind::Key, std::move(value)}; }

}  // namespace

WebKeyAction ActionOfDomKey(const DomKey& event) {
    // Command and Windows key combinations are the browser's and the system's.
    if (event.meta) return {};
    if (event.key == "Enter" && event.alt) return {WebKeyKind::FullScreen, ""};
    for (const NamedDomKey& named : NAMED_DOM_KEYS) {
        if (event.key != named.name) continue;
        if (named.scan == 0) return Key(named.value);
        int scan = named.scan;
        if (event.ctrl && scan == SCAN_PGUP) scan = SCAN_CTRL_PGUP;
        if (event.ctrl && scan == SCAN_PGDN) scan = SCAN_CTRL_PGDN;
        return Key(ExtendedKey(scan));
    }
    // F1..F10; F11 (full screen) and F12 (developer tools) stay the browser's.
    if (event.key.size() >= 2 && event.key[0] == 'F') {
        const std::string digits = event.key.substr(1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            digits.size() <= 2) {
            const int number = std::stoi(digits);
            if (number >= 1 && number <= 10) return Key(ExtendedKey(SCAN_F1 - 1 + number));
            return {};
        }
    }
    const long codePoint = SingleCodePoint(event.key);
    // Undo and redo, as the window has them: Ctrl and the key the layout
    // calls Z or Y (by its place where the layout has no Latin letter
    // there). Ctrl and Alt together is AltGr on some systems, which types.
    if (event.ctrl && !event.alt) {
        const bool latin = (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z');
        const long lower = latin ? (codePoint | 0x20) : 0;
        const bool z = latin ? lower == 'z' : event.code == "KeyZ";
        const bool y = latin ? lower == 'y' : event.code == "KeyY";
        if (z && !event.shift) return Key(KEY_CTRL_Z);
        if (z || y) return Key(KEY_CTRL_Y);
        return {};
    }
    const int character = ProgramCharacter(codePoint);
    if (character < 0) return {};
    return Key(std::string(1, static_cast<char>(character)));
}

DriverPoint DriverPointOfCss(double cssX, double cssY, double width, double height) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return {};
    // A unit is floor(offset on the image * units / image size). Written over
    // one denominator, so that whole CSS pixels give exact quotients and a
    // position on a unit's edge never falls into the unit before it.
    const auto held = [](double value, int units) {
        if (std::isnan(value)) return 0;
        return static_cast<int>(std::clamp(std::floor(value), 0.0, static_cast<double>(units - 1)));
    };
    constexpr int X_UNITS = 2 * SCREEN_WIDTH;
    static_assert(5 * SCREEN_WIDTH == 8 * SCREEN_HEIGHT, "the factors below are those of a 16:10 image");
    if (width * SCREEN_HEIGHT <= height * SCREEN_WIDTH) {
        // As wide as the element, with bars above and below: the image is
        // width x 5/8 width, its top at (height - 5/8 width) / 2.
        return {held(cssX * X_UNITS / width, X_UNITS),
                held((16 * cssY - 8 * height + 5 * width) * 20 / width, SCREEN_HEIGHT)};
    }
    // As high as the element, with bars at the sides: 8/5 height x height.
    return {held((10 * cssX - 5 * width + 8 * height) * 40 / height, X_UNITS),
            held(cssY * SCREEN_HEIGHT / height, SCREEN_HEIGHT)};
}

int ButtonBitOfDomButton(int button) {
    if (button == 0) return 1;
    if (button == 2) return 2;
    return 0;
}
