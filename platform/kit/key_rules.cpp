// key_rules.cpp -- the table of the keys that type no text, and Ctrl's letters.
#include "platform/kit/key_rules.h"

#include "platform/keyboard.h"

namespace {

// One key's row: its character (scan 0) or scan code, the scan code it
// becomes with Ctrl held (0: the same), or what the display does with it.
struct KeyRule {
    HostKey key;
    const char* character;
    int scan;
    int ctrlScan;
    KeyMeaning meaning;
};

constexpr KeyRule KEY_RULES[] = {
    {HostKey::Enter, "\r", 0, 0, KeyMeaning::Key},
    {HostKey::Escape, "\x1b", 0, 0, KeyMeaning::Key},
    {HostKey::Tab, "\t", 0, 0, KeyMeaning::Key},
    {HostKey::Backspace, "\b", 0, 0, KeyMeaning::Key},
    {HostKey::Up, "", SCAN_UP, 0, KeyMeaning::Key},
    {HostKey::Down, "", SCAN_DOWN, 0, KeyMeaning::Key},
    {HostKey::Left, "", SCAN_LEFT, 0, KeyMeaning::Key},
    {HostKey::Right, "", SCAN_RIGHT, 0, KeyMeaning::Key},
    {HostKey::Home, "", SCAN_HOME, 0, KeyMeaning::Key},
    {HostKey::End, "", SCAN_END, 0, KeyMeaning::Key},
    {HostKey::PageUp, "", SCAN_PGUP, SCAN_CTRL_PGUP, KeyMeaning::Key},
    {HostKey::PageDown, "", SCAN_PGDN, SCAN_CTRL_PGDN, KeyMeaning::Key},
    {HostKey::Delete, "", SCAN_DEL, 0, KeyMeaning::Key},
    {HostKey::F1, "", SCAN_F1, 0, KeyMeaning::Key},
    {HostKey::F2, "", SCAN_F1 + 1, 0, KeyMeaning::Key},
    {HostKey::F3, "", SCAN_F1 + 2, 0, KeyMeaning::Key},
    {HostKey::F4, "", SCAN_F1 + 3, 0, KeyMeaning::Key},
    {HostKey::F5, "", SCAN_F1 + 4, 0, KeyMeaning::Key},
    {HostKey::F6, "", SCAN_F1 + 5, 0, KeyMeaning::Key},
    {HostKey::F7, "", SCAN_F1 + 6, 0, KeyMeaning::Key},
    {HostKey::F8, "", SCAN_F1 + 7, 0, KeyMeaning::Key},
    {HostKey::F9, "", SCAN_F1 + 8, 0, KeyMeaning::Key},
    {HostKey::F10, "", SCAN_F10, 0, KeyMeaning::Key},
    {HostKey::F11, "", SCAN_F11, 0, KeyMeaning::Key},
    {HostKey::F12, "", 0, 0, KeyMeaning::Screenshot},
    {HostKey::PrintScreen, "", 0, 0, KeyMeaning::Screenshot},
};

// Ctrl's letters, as the characters the old keyboard gave for them.
struct LetterRule {
    char letter;
    bool shift;  // the row holds with Shift held too
    const std::string* value;
};

const LetterRule LETTER_RULES[] = {
    {'z', false, &KEY_CTRL_Z},  // Ctrl+Shift+Z is redo, below
    {'z', true, &KEY_CTRL_Y},
    {'y', false, &KEY_CTRL_Y},
    {'y', true, &KEY_CTRL_Y},
};

}  // namespace

KeyAction ActionOfKey(const KeyPress& press) {
    // Undo and redo by the key the layout calls Z or Y, or by its place
    // where the layout has no Latin letter there. They type no text.
    if (press.ctrl && !press.alt) {
        const char letter = press.layoutLetter != 0 ? press.layoutLetter : press.placeLetter;
        for (const LetterRule& rule : LETTER_RULES)
            if (letter == rule.letter && press.shift == rule.shift) return {KeyMeaning::Key, *rule.value};
    }
    // Alt+Enter is the display's alone, Ctrl held or not.
    if (press.key == HostKey::Enter && press.alt) return {KeyMeaning::FullScreen, ""};
    for (const KeyRule& rule : KEY_RULES) {
        if (rule.key != press.key) continue;
        if (rule.meaning != KeyMeaning::Key) return {rule.meaning, ""};
        if (rule.scan == 0) return {KeyMeaning::Key, rule.character};
        return {KeyMeaning::Key, ExtendedKey(press.ctrl && rule.ctrlScan != 0 ? rule.ctrlScan : rule.scan)};
    }
    return {};
}
