// fatal_error.cpp -- ReportFatalError: the " malfunction: " line and the end.
#include "editor/fatal_error.h"

#include "platform/console.h"
#include "platform/screen.h"

// Turns an error code into one line of text on a fresh text screen, then ends the program with
// status 1. The lookup does no output and returns null for a code it has no text for.
const char* FatalErrorLine(int code) {
    switch (code) {
        case ERROR_ILLEGAL_CALL:
            return " malfunction: VGA card required ";
        case ERROR_OUT_OF_MEMORY:
            return " malfunction: not enough memory ";
        case ERROR_FILE_NOT_FOUND:
            return " malfunction: programm is not complete !";
        case ERROR_READ_PAST_END:
            return " malfunction: file not complete !";
        case ERROR_FILE_OPEN:
            return " malfunction: can not open file !";
        default:
            return nullptr;
    }
}

void ReportFatalError(int code) {
    SetScreenMode(MODE_TEXT);
    SetTextSize(80, 25);
    const char* line = FatalErrorLine(code);
    if (line != nullptr) {
        ConsolePrint(line, true);
    } else {
        // A code without a text still shows its number, so the failure can be told apart.
        ConsolePrint(" malfunction: undefined ", false);
        ConsolePrint(code, true);
    }
    // A failure must not look like success to a shell.
    EndProgramWithStatus(1);
}
