// input_queue.h -- keys and buttons as a backend collects them from its events
// between the program's polls. Shared by the window and the web backends.
#pragma once

#include <deque>
#include <string>

struct InputQueue {
    std::deque<std::string> keys;  // FIFO of ReadKey values
    int heldButtons = 0;           // buttons down now, as bits (1 left, 2 right)
    int pressedSincePoll = 0;      // buttons that went down since the last mouse read

    // A key from the keyboard. The old keyboard buffer held 15 keys and
    // dropped the rest; so does this, so keys typed during a long command
    // cannot pile up without end.
    void PushKey(const std::string& key);
    // A key that must not be dropped (the window's close request).
    void PushKeyAlways(const std::string& key) { keys.push_back(key); }
    // The next key, or "" when none waits.
    std::string TakeKey();

    void Press(int bit) {
        heldButtons |= bit;
        pressedSincePoll |= bit;
    }
    void Release(int bit) { heldButtons &= ~bit; }
    // A release that happened elsewhere never reaches us (focus lost).
    void ReleaseAll() { heldButtons = 0; }
    // The buttons a mouse read reports: a click shorter than the gap between
    // two reads still shows as pressed in one read; the release in the next.
    int TakeButtons();

    // Nothing for the program to react to.
    bool Idle() const { return keys.empty() && heldButtons == 0 && pressedSincePoll == 0; }
    void Clear();
};
