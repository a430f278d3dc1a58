// posix_host.h -- the host services of a POSIX machine: the drive check and
// the console key. Used by the window backend; no display needed.
#pragma once

// True when the file system of the current directory lives on a block device
// that the kernel marks removable.
bool PosixDriveRemovable();
// One key from the terminal without Enter or echo; -1 without a terminal.
int PosixReadConsoleKey();
