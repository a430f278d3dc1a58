// key_rules_test.cpp -- the keys that type no text, as the window and the web
// backends both read them: named keys, Ctrl's promotions and letters, the
// display's own keys.
#include "platform/kit/key_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace {

KeyPress Plain(HostKey key) { return {key, 0, 0, false, false, false}; }
KeyPress Ctrl(HostKey key) { return {key, 0, 0, true, false, false}; }
KeyPress Alt(HostKey key) { return {key, 0, 0, false, false, true}; }
// Ctrl and a letter: the layout's Latin letter and the letter at the key's place.
KeyPress CtrlLetter(char layout, char place, bool shift = false, bool alt = false) {
    return {HostKey::None, layout, place, true, shift, alt};
}

std::string Printable(const std::string& value) {
    std::string shown;
    for (unsigned char c : value) shown += std::to_string(c) + " ";
    return shown;
}

}  // namespace

TEST(KeyRules, WhatEachKeyGivesTheProgram) {
    struct Case {
        const char* what;
        KeyPress press;
        KeyMeaning meaning;
        std::string value;
    };
    const std::string none;
    const Case cases[] = {
        {"Enter", Plain(HostKey::Enter), KeyMeaning::Key, KEY_ENTER},
        {"Ctrl+Enter", Ctrl(HostKey::Enter), KeyMeaning::Key, KEY_ENTER},
        {"Esc", Plain(HostKey::Escape), KeyMeaning::Key, KEY_ESC},
        {"Alt+Esc", Alt(HostKey::Escape), KeyMeaning::Key, KEY_ESC},
        {"Tab", Plain(HostKey::Tab), KeyMeaning::Key, KEY_TAB},
        {"Backspace", Plain(HostKey::Backspace), KeyMeaning::Key, KEY_BACKSPACE},
        {"Up", Plain(HostKey::Up), KeyMeaning::Key, KEY_UP},
        {"Down", Plain(HostKey::Down), KeyMeaning::Key, KEY_DOWN},
        {"Left", Plain(HostKey::Left), KeyMeaning::Key, KEY_LEFT},
        {"Right", Plain(HostKey::Right), KeyMeaning::Key, KEY_RIGHT},
        {"Ctrl+Right", Ctrl(HostKey::Right), KeyMeaning::Key, KEY_RIGHT},
        {"Home", Plain(HostKey::Home), KeyMeaning::Key, KEY_HOME},
        {"End", Plain(HostKey::End), KeyMeaning::Key, KEY_END},
        {"Del", Plain(HostKey::Delete), KeyMeaning::Key, KEY_DEL},
        // Ctrl promotes only the two page keys.
        {"PgUp", Plain(HostKey::PageUp), KeyMeaning::Key, KEY_PGUP},
        {"PgDn", Plain(HostKey::PageDown), KeyMeaning::Key, KEY_PGDN},
        {"Ctrl+PgUp", Ctrl(HostKey::PageUp), KeyMeaning::Key, KEY_CTRL_PGUP},
        {"Ctrl+PgDn", Ctrl(HostKey::PageDown), KeyMeaning::Key, KEY_CTRL_PGDN},
        {"Ctrl+Alt+PgDn", {HostKey::PageDown, 0, 0, true, false, true}, KeyMeaning::Key, KEY_CTRL_PGDN},
        // The F-keys in order; F11 too; F12 and Print Screen are the display's.
        {"F1", Plain(HostKey::F1), KeyMeaning::Key, KEY_F1},
        {"F3", Plain(HostKey::F3), KeyMeaning::Key, KEY_F3},
        {"F6", Plain(HostKey::F6), KeyMeaning::Key, KEY_F6},
        {"F7", Plain(HostKey::F7), KeyMeaning::Key, ExtendedKey(SCAN_F1 + 6)},
        {"F10", Plain(HostKey::F10), KeyMeaning::Key, ExtendedKey(SCAN_F10)},
        {"Ctrl+F5", Ctrl(HostKey::F5), KeyMeaning::Key, KEY_F5},
        {"F11", Plain(HostKey::F11), KeyMeaning::Key, KEY_F11},
        {"F12", Plain(HostKey::F12), KeyMeaning::Screenshot, none},
        {"Print Screen", Plain(HostKey::PrintScreen), KeyMeaning::Screenshot, none},
        // Alt+Enter is full screen, Ctrl held or not.
        {"Alt+Enter", Alt(HostKey::Enter), KeyMeaning::FullScreen, none},
        {"Ctrl+Alt+Enter", {HostKey::Enter, 0, 0, true, false, true}, KeyMeaning::FullScreen, none},
        // Undo and redo by the layout's letter...
        {"Ctrl+Z", CtrlLetter('z', 'z'), KeyMeaning::Key, KEY_CTRL_Z},
        {"Ctrl+Shift+Z", CtrlLetter('z', 'z', true), KeyMeaning::Key, KEY_CTRL_Y},
        {"Ctrl+Y", CtrlLetter('y', 'y'), KeyMeaning::Key, KEY_CTRL_Y},
        {"Ctrl+Shift+Y", CtrlLetter('y', 'y', true), KeyMeaning::Key, KEY_CTRL_Y},
        {"German Ctrl+Z (where a US Y is)", CtrlLetter('z', 'y'), KeyMeaning::Key, KEY_CTRL_Z},
        {"German Ctrl+Y (where a US Z is)", CtrlLetter('y', 'z'), KeyMeaning::Key, KEY_CTRL_Y},
        {"French Ctrl+W (where a US Z is)", CtrlLetter('w', 'z'), KeyMeaning::None, none},
        // ...or by the key's place where the layout has no Latin letter.
        {"Russian Ctrl+Z's place", CtrlLetter(0, 'z'), KeyMeaning::Key, KEY_CTRL_Z},
        {"Russian Ctrl+Shift+Z's place", CtrlLetter(0, 'z', true), KeyMeaning::Key, KEY_CTRL_Y},
        {"Russian Ctrl+Y's place", CtrlLetter(0, 'y'), KeyMeaning::Key, KEY_CTRL_Y},
        // Neither without Ctrl, nor with AltGr (Ctrl+Alt), nor other letters.
        {"Z", {HostKey::None, 'z', 'z', false, false, false}, KeyMeaning::None, none},
        {"AltGr+Z", CtrlLetter('z', 'z', false, true), KeyMeaning::None, none},
        {"Ctrl+A", CtrlLetter('a', 'a'), KeyMeaning::None, none},
        {"a key the rules do not know", Plain(HostKey::None), KeyMeaning::None, none},
    };
    for (const Case& c : cases) {
        const KeyAction action = ActionOfKey(c.press);
        EXPECT_EQ(action.meaning, c.meaning) << c.what;
        EXPECT_EQ(Printable(action.value), Printable(c.value)) << c.what;
    }
}
