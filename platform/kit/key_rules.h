// key_rules.h -- which key is which: the keys that type no text, as the
// window and the web backends both take them.
//
// A backend names the key of its event (HostKey) and the letters Ctrl may
// need, and these rules give what the program reads: the old keyboard's
// extended keys (character 0 and the scan code), the four control
// characters the program tests, undo and redo, and the two keys the display
// keeps for itself (full screen, screenshot). Typed text is not here: each
// backend hands it to typed_text.h.
#pragma once

#include <string>

// The keys the rules know, whatever the backend calls them. A backend leaves
// out the keys it does not take (the page leaves F11 and F12 to the browser).
enum class HostKey {
    None,  // a key that types, or one the rules do not know
    Enter,
    Escape,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Delete,
    F1,  // F1..F12 follow one another
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    PrintScreen,
};

// One key press as the rules read it.
struct KeyPress {
    HostKey key = HostKey::None;
    // Ctrl's letters: the Latin letter the layout gives the key ('a'..'z'; 0
    // for none), and the letter at the key's place on a US layout, which
    // counts where the layout has no Latin letter there (0 for none).
    char layoutLetter = 0;
    char placeLetter = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

enum class KeyMeaning {
    None,        // not one of these keys: it may type text, or it is ignored
    Key,         // value is the ReadKey value
    FullScreen,  // Alt+Enter: full screen on and off (not on a repeat)
    Screenshot,  // F12 and Print Screen: screenshot.h (not on a repeat)
};

struct KeyAction {
    KeyMeaning meaning = KeyMeaning::None;
    std::string value;
};

// What the press means: Ctrl+Z as character 26, Ctrl+Y and Ctrl+Shift+Z as
// 25 (Ctrl with Alt is AltGr on some systems, which types, so not then);
// Alt+Enter full screen; Enter, Esc, Tab and Backspace as their characters;
// the arrows, Home/End, PgUp/PgDn (Ctrl: the Ctrl+PgUp/PgDn values), Del and
// F1..F11 as extended keys; F12 and Print Screen the screenshot.
KeyAction ActionOfKey(const KeyPress& press);
