// console.cpp -- the console part of the platform: text lines, the error
// handler's entry, and the end of the program. Linked by every program.
#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console_hooks.h"
#include "platform/screen.h"

namespace {

ErrorHandler installedHandler = nullptr;
DisplayModeHook displayModeHook = nullptr;
ExitHook exitHook = nullptr;
int consoleMode = MODE_TEXT;

// Without a display the graphics modes only matter for their side effect on
// the text screen: going through 640 x 480 and back to text clears it. A pipe
// or a file gets no control codes, so scripts read clean lines.
void ConsoleOnlyMode(int mode) {
    if (mode == MODE_TEXT && consoleMode != MODE_TEXT && isatty(STDOUT_FILENO)) {
        std::fputs("\x1b[H\x1b[2J", stdout);
        std::fflush(stdout);
    }
    consoleMode = mode;
}

}  // namespace

void SetDisplayModeHook(DisplayModeHook hook) { displayModeHook = hook; }
void SetExitHook(ExitHook hook) { exitHook = hook; }

void SetScreenMode(int mode) {
    if (displayModeHook != nullptr) {
        displayModeHook(mode);  // raises error 5 when the mode cannot be set
        consoleMode = mode;
        return;
    }
    ConsoleOnlyMode(mode);
}

int CurrentScreenMode() { return consoleMode; }

void SetTextSize(int /*columns*/, int /*rows*/) {
    // A terminal has the size the user gave it; 80 x 25 is only the minimum
    // our lines need, and they are all shorter than 80 characters.
}

void ConsolePrint(const std::string& text, bool lineEnd) {
    std::fputs(text.c_str(), stdout);
    if (lineEnd) std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ConsolePrint(int number, bool lineEnd) {
    // Numbers print as the old console printed them: a blank in place of the
    // plus sign, the digits, one trailing blank.
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about a
    // literal joined to a string with + in optimised builds.
    std::string text(1, number < 0 ? '-' : ' ');
    text += std::to_string(number < 0 ? -static_cast<long>(number) : number);
    text += ' ';
    ConsolePrint(text, lineEnd);
}

void InstallErrorHandler(ErrorHandler handler) { installedHandler = handler; }

void RaiseError(int code) {
    // An error raised inside the handler itself must not loop back into it.
    static bool raising = false;
    if (installedHandler != nullptr && !raising) {
        struct Guard {
            ~Guard() { raising = false; }
        } guard;
        raising = true;
        installedHandler(code);
    }
    std::fprintf(stderr, " malfunction: undefined %d\n", code);
    EndProgramWithStatus(1);
}

void EndProgram() { EndProgramWithStatus(0); }

void EndProgramWithStatus(int status) {
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (exitHook != nullptr) exitHook();
    }
    std::fflush(stdout);
    std::exit(status);
}
