// check_drive.h -- the warning when the editor starts from a removable drive.
#pragma once

// Returns at once on a fixed disk. Otherwise prints the two warning lines and
// waits for Y (go on) or N (end the program, status 0); other keys are ignored,
// and with no terminal to answer the run goes on.
void CheckDrive();
