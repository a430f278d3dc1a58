// sdl_keys.h -- an SDL key event as the key rules (kit/key_rules.h) read it.
//
// Part of the window module: only platform/window/ (and this translation's
// unit test) includes SDL.
#pragma once

#include <SDL_keyboard.h>

#include "platform/kit/key_rules.h"

// The key, Ctrl's letters and the modifiers of a key press. The keypad's
// navigation keys count as those keys while Num Lock is off.
KeyPress KeyPressOf(const SDL_Keysym& key);
