// sdl_keys_test.cpp -- the window's keys through the key rules: SDL's key
// events as the program reads them, the layouts' letters for undo and redo,
// the keypad with and without Num Lock.
#include "platform/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace {

// Builds the key record that SDL would deliver for one press. The letter (sym) and the place on
// the keyboard (scancode) are given separately, because a layout may pair them differently; fields
// not set here stay zero.
SDL_Keysym Key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

// Writes each byte as a decimal number and a space, so "A" becomes "65 ". Key values can hold
// control characters, which would be unreadable in a failure message. The loop takes unsigned char
// so that bytes above 127 do not come out negative.
std::string Printable(const std::string& value) {
    std::string shown;
    for (unsigned char c : value) shown += std::to_string(c) + " ";
    return shown;
}

}  // namespace

// Each row names a key, the SDL record for it, and the meaning and value expected. A new key rule
// needs only a new row here, and the loop at the end stays as it is.
TEST(WindowKeys, SdlKeysThroughTheKeyRules) {
    struct Case {
        const char* what;
        SDL_Keysym key;
        KeyMeaning meaning;
        std::string value;
    };
    // The expected value of every row whose meaning is not KeyMeaning::Key: such an action must
    // carry no key value along.
    const std::string none;
    // The undo rows separate letter from place. On the German layout the letter z sits at scancode
    // Y, and the letter decides, so that press is undo. The Russian row has a sym that is no Latin
    // letter, so the place Z decides instead. AltGr arrives as left Ctrl together with right Alt
    // and must not count as Ctrl, or typing with it would trigger undo.
    const Case cases[] = {
        {"Enter", Key(SDLK_RETURN, SDL_SCANCODE_RETURN), KeyMeaning::Key, KEY_ENTER},
        {"keypad Enter", Key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), KeyMeaning::Key, KEY_ENTER},
        {"Esc", Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), KeyMeaning::Key, KEY_ESC},
        {"Tab", Key(SDLK_TAB, SDL_SCANCODE_TAB), KeyMeaning::Key, KEY_TAB},
        {"Backspace", Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), KeyMeaning::Key, KEY_BACKSPACE},
        {"F1", Key(SDLK_F1, SDL_SCANCODE_F1), KeyMeaning::Key, KEY_F1},
        {"F6", Key(SDLK_F6, SDL_SCANCODE_F6), KeyMeaning::Key, KEY_F6},
        {"F10", Key(SDLK_F10, SDL_SCANCODE_F10), KeyMeaning::Key, ExtendedKey(SCAN_F10)},
        {"F11", Key(SDLK_F11, SDL_SCANCODE_F11), KeyMeaning::Key, KEY_F11},
        {"F12", Key(SDLK_F12, SDL_SCANCODE_F12), KeyMeaning::Screenshot, none},
        {"Print Screen", Key(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN), KeyMeaning::Screenshot, none},
        {"Up", Key(SDLK_UP, SDL_SCANCODE_UP), KeyMeaning::Key, KEY_UP},
        {"Delete", Key(SDLK_DELETE, SDL_SCANCODE_DELETE), KeyMeaning::Key, KEY_DEL},
        {"Ctrl+PgDn", Key(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL), KeyMeaning::Key, KEY_CTRL_PGDN},
        {"Ctrl+PgUp", Key(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_RCTRL), KeyMeaning::Key, KEY_CTRL_PGUP},
        {"Alt+Enter", Key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), KeyMeaning::FullScreen, none},
        {"Alt+keypad Enter", Key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT), KeyMeaning::FullScreen, none},
        // The keypad: navigation with Num Lock off, digits (text) with it on.
        {"keypad 8", Key(SDLK_KP_8, SDL_SCANCODE_KP_8), KeyMeaning::Key, KEY_UP},
        {"keypad 3", Key(SDLK_KP_3, SDL_SCANCODE_KP_3), KeyMeaning::Key, KEY_PGDN},
        {"Ctrl+keypad 3", Key(SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_LCTRL), KeyMeaning::Key, KEY_CTRL_PGDN},
        {"keypad .", Key(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), KeyMeaning::Key, KEY_DEL},
        {"keypad 8, Num Lock", Key(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM), KeyMeaning::None, none},
        // Undo and redo by the layout's letter, or the key's place.
        {"Ctrl+Z", Key(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL), KeyMeaning::Key, KEY_CTRL_Z},
        {"Ctrl+Shift+Z", Key(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT), KeyMeaning::Key, KEY_CTRL_Y},
        {"Ctrl+Y", Key(SDLK_y, SDL_SCANCODE_Y, KMOD_RCTRL), KeyMeaning::Key, KEY_CTRL_Y},
        {"German Ctrl+Z", Key(SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL), KeyMeaning::Key, KEY_CTRL_Z},
        {"German Ctrl+Y", Key(SDLK_y, SDL_SCANCODE_Z, KMOD_LCTRL), KeyMeaning::Key, KEY_CTRL_Y},
        {"Russian Ctrl+Z's place", Key(0x44F, SDL_SCANCODE_Z, KMOD_LCTRL), KeyMeaning::Key, KEY_CTRL_Z},
        {"AltGr+Z", Key(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_RALT), KeyMeaning::None, none},
        {"Z", Key(SDLK_z, SDL_SCANCODE_Z), KeyMeaning::None, none},
        {"Ctrl+A", Key(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL), KeyMeaning::None, none},
        {"Shift", Key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), KeyMeaning::None, none},
    };
    for (const Case& c : cases) {
        // The two steps are tested as a chain: KeyPressOf turns the SDL record into the program's
        // own key press, and ActionOfKey gives that its meaning. A failing row can therefore come
        // from either one.
        const KeyAction action = ActionOfKey(KeyPressOf(c.key));
        EXPECT_EQ(action.meaning, c.meaning) << c.what;
        // Both sides go through Printable, so a mismatch shows the byte values, and c.what tells
        // which row failed.
        EXPECT_EQ(Printable(action.value), Printable(c.value)) << c.what;
    }
}
