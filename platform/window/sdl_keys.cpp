// sdl_keys.cpp -- SDL's keys by the names of the key rules.
#include "platform/window/sdl_keys.h"

namespace {

// The key of an SDL key event, as the key rules name it. The keypad's
// navigation keys count when Num Lock is off; with it on they type digits,
// which arrive as text.
HostKey HostKeyOf(const SDL_Keysym& key) {
    struct SdlKey {
        SDL_Keycode sym;
        HostKey key;
    };
    static constexpr SdlKey KEYS[] = {
        {SDLK_RETURN, HostKey::Enter},
        {SDLK_KP_ENTER, HostKey::Enter},
        {SDLK_ESCAPE, HostKey::Escape},
        {SDLK_TAB, HostKey::Tab},
        {SDLK_BACKSPACE, HostKey::Backspace},
        {SDLK_UP, HostKey::Up},
        {SDLK_DOWN, HostKey::Down},
        {SDLK_LEFT, HostKey::Left},
        {SDLK_RIGHT, HostKey::Right},
        {SDLK_HOME, HostKey::Home},
        {SDLK_END, HostKey::End},
        {SDLK_PAGEUP, HostKey::PageUp},
        {SDLK_PAGEDOWN, HostKey::PageDown},
        {SDLK_DELETE, HostKey::Delete},
        {SDLK_F1, HostKey::F1},
        {SDLK_F2, HostKey::F2},
        {SDLK_F3, HostKey::F3},
        {SDLK_F4, HostKey::F4},
        {SDLK_F5, HostKey::F5},
        {SDLK_F6, HostKey::F6},
        {SDLK_F7, HostKey::F7},
        {SDLK_F8, HostKey::F8},
        {SDLK_F9, HostKey::F9},
        {SDLK_F10, HostKey::F10},
        {SDLK_F11, HostKey::F11},
        {SDLK_F12, HostKey::F12},
        {SDLK_PRINTSCREEN, HostKey::PrintScreen},
    };
    struct KeypadKey {
        SDL_Scancode scancode;
        HostKey key;
    };
    static constexpr KeypadKey KEYPAD[] = {
        {SDL_SCANCODE_KP_8, HostKey::Up},          {SDL_SCANCODE_KP_2, HostKey::Down},
        {SDL_SCANCODE_KP_4, HostKey::Left},        {SDL_SCANCODE_KP_6, HostKey::Right},
        {SDL_SCANCODE_KP_7, HostKey::Home},        {SDL_SCANCODE_KP_1, HostKey::End},
        {SDL_SCANCODE_KP_9, HostKey::PageUp},      {SDL_SCANCODE_KP_3, HostKey::PageDown},
        {SDL_SCANCODE_KP_PERIOD, HostKey::Delete},
    };
    for (const SdlKey& entry : KEYS)
        if (key.sym == entry.sym) return entry.key;
    if ((key.mod & KMOD_NUM) == 0) {
        for (const KeypadKey& entry : KEYPAD)
            if (key.scancode == entry.scancode) return entry.key;
    }
    return HostKey::None;
}

}  // namespace

KeyPress KeyPressOf(const SDL_Keysym& key) {
    KeyPress press;
    press.key = HostKeyOf(key);
    // SDL's key codes of the letters are the layout's letters, in lower case;
    // the scan codes are the places of a US layout.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) press.layoutLetter = static_cast<char>(key.sym);
    // SDL numbers the letter keys' places A..Z in order.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        press.placeLetter = static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
    press.ctrl = (key.mod & KMOD_CTRL) != 0;
    press.shift = (key.mod & KMOD_SHIFT) != 0;
    press.alt = (key.mod & KMOD_ALT) != 0;
    return press;
}
