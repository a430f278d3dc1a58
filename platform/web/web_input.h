// web_input.h -- the browser's key and pointer events as the platform takes them.
//
// Pure translations with no browser behind them: the web backend
// (web_backend.cpp) passes each DOM event's fields here, so the rules are the
// same in the page and in the unit tests. The keys that type no text go
// through the key rules the window uses too (kit/key_rules.h); the pointer
// has the window's driver units.
#pragma once

#include <string>

// A keydown event as the DOM reports it: `key` is what the key produces
// ("a", "Z", "ä", " ") or its name ("F5", "ArrowUp", "PageDown", "Enter",
// "Dead", "Shift"), `code` the physical key ("KeyA", "Numpad8").
struct DomKey {
    std::string key;
    std::string code;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

enum class WebKeyKind {
    Unused,      // the editor does not use it: the browser keeps its default action
    Key,         // value is the ReadKey value; the browser's default is suppressed
    FullScreen,  // Alt+Enter: full screen on and off, as in the window
};

struct WebKeyAction {
    WebKeyKind kind = WebKeyKind::Unused;
    std::string value;
};

// What one keydown means: F1..F10, Esc, Enter, Tab, Backspace, Del, the
// arrows, Home/End, PgUp/PgDn (Ctrl: the Ctrl+PgUp/PgDn values), Ctrl+Z as
// character 26 and Ctrl+Y and Ctrl+Shift+Z as 25, and the printable
// characters the program knows: ASCII 32..126 and, from the old code page
// 437, the German letters. Meta (Command, Windows) combinations, other Ctrl
// combinations and F11/F12 stay the browser's.
WebKeyAction ActionOfDomKey(const DomKey& event);

// A pointer position in driver units (x 0..639, two units a pixel column;
// y 0..199).
struct DriverPoint {
    int x = 0;
    int y = 0;
};

// Maps a position in CSS pixels, relative to the canvas element's top-left
// corner, to driver units. The element is `width` x `height` CSS pixels and
// shows the 320 x 200 image at the largest scale that fits, centred, with
// bars beside or above and below it (CSS object-fit: contain). Positions on
// the bars, outside the element, or non-finite hold to the nearest edge; an
// element of no size gives the top-left corner.
DriverPoint DriverPointOfCss(double cssX, double cssY, double width, double height);

// The driver's button bit of a DOM MouseEvent.button: 0 (main) is 1, 2
// (secondary) is 2; the old driver had two buttons, so any other is 0.
int ButtonBitOfDomButton(int button);
