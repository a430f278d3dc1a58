// host.h -- the two questions the editor asks of the machine outside its screen.
#pragma once

// The start-up drive check asks this: true when the start-up drive is not a
// fixed disk (a removable block device, or "drive removable" in a script).
bool StartupDriveRemovable();
// One key typed on the text screen, waiting for it: the character code, or -1
// when no key can come (no terminal). A script answers from its own keys.
int ReadConsoleKey();
