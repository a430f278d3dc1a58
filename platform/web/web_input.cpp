// web_input.cpp -- DOM keys to ReadKey values, CSS pixels to driver units.
#include "platform/web/web_input.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/key_rules.h"
#include "platform/kit/typed_text.h"
#include "platform/screen.h"

namespace {

// The DOM's names of the keys the key rules know. The keypad's keys with
// Num Lock off report these names too, so they need no table of their own.
// F11 (full screen) and F12 (developer tools) stay the browser's.
struct NamedDomKey {
    const char* name;  // DOM KeyboardEvent.key
    HostKey key;
};

constexpr NamedDomKey NAMED_DOM_KEYS[] = {
    {"Enter", HostKey::Enter},    {"Escape", HostKey::Escape},
    {"Tab", HostKey::Tab},        {"Backspace", HostKey::Backspace},
    {"ArrowUp", HostKey::Up},     {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left}, {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},      {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},  {"PageDown", HostKey::PageDown},
    {"Delete", HostKey::Delete},  {"F1", HostKey::F1},
    {"F2", HostKey::F2},          {"F3", HostKey::F3},
    {"F4", HostKey::F4},          {"F5", HostKey::F5},
    {"F6", HostKey::F6},          {"F7", HostKey::F7},
    {"F8", HostKey::F8},          {"F9", HostKey::F9},
    {"F10", HostKey::F10},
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
    const long codePoint = SingleCodePoint(event.key);
    KeyPress press;
    for (const NamedDomKey& named : NAMED_DOM_KEYS)
        if (event.key == named.name) press.key = named.key;
    if ((codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z'))
        press.layoutLetter = static_cast<char>(codePoint | 0x20);
    if (event.code == "KeyZ") press.placeLetter = 'z';
    if (event.code == "KeyY") press.placeLetter = 'y';
    press.ctrl = event.ctrl;
    press.shift = event.shift;
    press.alt = event.alt;
    const KeyAction action = ActionOfKey(press);
    if (action.meaning == KeyMeaning::Key) return Key(action.value);
    if (action.meaning == KeyMeaning::FullScreen) return {WebKeyKind::FullScreen, ""};
    // Other Ctrl combinations are the browser's; Ctrl and Alt together is
    // AltGr on some systems, which types.
    if (press.key != HostKey::None || (event.ctrl && !event.alt)) return {};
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
