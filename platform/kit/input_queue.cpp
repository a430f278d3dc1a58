// input_queue.cpp -- the key queue and the button latch of the backends.
#include "platform/kit/input_queue.h"

namespace {

constexpr size_t KEY_QUEUE_LIMIT = 15;

}  // namespace

void InputQueue::PushKey(const std::string& key) {
    if (keys.size() < KEY_QUEUE_LIMIT) keys.push_back(key);
}

std::string InputQueue::TakeKey() {
    if (keys.empty()) return "";
    std::string key = keys.front();
    keys.pop_front();
    return key;
}

int InputQueue::TakeButtons() {
    const int buttons = heldButtons | pressedSincePoll;
    pressedSincePoll = 0;
    return buttons;
}

void InputQueue::Clear() {
    keys.clear();
    heldButtons = 0;
    pressedSincePoll = 0;
}
