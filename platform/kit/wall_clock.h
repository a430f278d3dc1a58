// wall_clock.h -- the machine's clock as the program reads it: seconds since
// local midnight. The window and the web backends read it; the scripted
// display has a virtual clock of its own.
#pragma once

// Seconds since midnight, local time, with fractions; 0 again at midnight.
float LocalClockSeconds();
