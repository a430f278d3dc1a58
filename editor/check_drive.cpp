// check_drive.cpp -- CheckDrive.
#include "editor/check_drive.h"

#include "platform/console.h"
#include "platform/host.h"

// Asks on the console whether to go on from a removable drive; a negative key counts as yes, so
// the loop cannot spin without input.
void CheckDrive() {
    if (!StartupDriveRemovable()) return;
    ConsolePrint(" Programm runs only correctly on a Harddrive or a RAM-Drive ", true);
    ConsolePrint(" Continue (Y/N) ?", true);
    for (;;) {
        const int key = ReadConsoleKey();
        if (key < 0 || key == 'Y' || key == 'y') return;
        if (key == 'N' || key == 'n') EndProgram();
    }
}
