// clock.h -- the clock and the waits.
#pragma once

#include <cstdint>

float ClockSeconds();                  // seconds since midnight; 0 again at midnight
void WaitMicroseconds(int32_t count);  // blocks (sleeps) for count microseconds
// Waits 0.2 seconds by comparing clock readings, across midnight too.
void PauseShort();
