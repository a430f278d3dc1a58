// script_backend.cpp -- the scripted display: a virtual display, mouse, keyboard
// and clock driven by a script of commands, for tests and automation.
//
// The script meets the program at its polls (a mouse read or a ReadKey call):
//  - ReadKey takes a "key" at the front; a "wait N" at the front makes N reads
//    find no key. A mouse read leaves both alone.
//  - A mouse read takes a "mouse" at the front. ReadKey takes one only when it
//    is called twice with no mouse read between, so a loop that reads only
//    keys still moves on.
//  - "snap", "state" and "clock" run at the second poll after the input before
//    them was taken, so the program has acted on that input first.
//  - When every command has been taken, the next poll ends the program.
//  - "key F12" is taken like any key, but writes a screenshot instead of
//    reaching the program, as the key does in the window.
//
// The script is read whole into one text and checked line by line before the
// program starts, so a bad line ends the run before anything happens. The
// commands are then parsed again one at a time as the polls take them, and a
// "type" line gives its keys one by one: memory stays near the size of the
// script, however many keys or lines it holds.
#include "platform/script/script_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/kit/output_file.h"
#include "platform/kit/png_snapshot.h"
#include "platform/kit/screenshot.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script/script_parser.h"

namespace {

// Where a line of the script begins, for the at-exit outputs parsed again at the end.
struct LinePlace {
    size_t offset;
    int line;
};

struct Script {
    std::string text;       // the whole script
    size_t nextOffset = 0;  // the first line not yet taken
    int nextLine = 1;       // and its number
    bool hasFront = false;
    Command front{};
    std::vector<LinePlace> atExit;
    bool driveRemovable = false;
    int pollsSinceInput = 1;  // the first poll already counts as the second
    int keyReadsSinceMouse = 0;
    double clock = 43200.0;  // noon
};
Script script;

void AdvanceClock(double seconds) {
    script.clock += seconds;
    while (script.clock >= SECONDS_PER_DAY) script.clock -= SECONDS_PER_DAY;
}

// Checks every line before the program starts, and notes the at-exit outputs
// and the drive. False after a message naming the first bad line.
bool CheckScript() {
    size_t offset = 0;
    Command c;
    std::string error;
    for (int line = 1; offset < script.text.size(); ++line) {
        const size_t lineStart = offset;
        switch (ParseLine(TakeLine(script.text, offset), line, c, error)) {
            case LineKind::Bad:
                std::fprintf(stderr, "quaderna: script line %d: %s\n", line, error.c_str());
                return false;
            case LineKind::AtExit:
                script.atExit.push_back({lineStart, line});
                break;
            case LineKind::Drive:
                script.driveRemovable = true;
                break;
            case LineKind::Command:
            case LineKind::Nothing:
                break;
        }
    }
    return true;
}

// The command at the front, parsed from the next line that holds one; nullptr
// once every command has been taken.
Command* Front() {
    std::string error;
    while (!script.hasFront && script.nextOffset < script.text.size()) {
        const int line = script.nextLine++;
        const std::string_view text = TakeLine(script.text, script.nextOffset);
        script.hasFront = ParseLine(text, line, script.front, error) == LineKind::Command;
    }
    return script.hasFront ? &script.front : nullptr;
}

// Takes the front: the next key of a "type" line, the release of a "click",
// or the whole command.
void PopFront() {
    Command& c = script.front;
    if (c.kind == CMD_KEY && !c.typed.empty()) {
        c.key.assign(1, c.typed.front());
        c.typed.remove_prefix(1);
        return;
    }
    if (c.kind == CMD_MOUSE && c.releaseFollows) {
        c.buttons = 0;
        c.releaseFollows = false;
        return;
    }
    script.hasFront = false;
}

// --- Snapshots and state -------------------------------------------------------

std::string StateJson() {
    std::ostringstream out;
    out << "{";
    const std::string editor = ReportEditorState();
    if (!editor.empty()) out << editor << ",";
    out << "\"screenMode\":\"" << ScreenModeName() << "\",";
    out << "\"mouse\":{\"x\":" << MouseDriverX() << ",\"y\":" << MouseDriverY()
        << ",\"buttons\":" << MouseDriverButtonsNow() << ",\"visibility\":" << MouseVisibility() << ",\"shape\":\""
        << PointerShapeName() << "\"},";
    out << "\"palette\":[";
    const uint8_t* colours = ColourTableBytes();
    for (int i = 0; i < 256; ++i) {
        out << (i ? "," : "") << "[" << int(colours[3 * i]) << "," << int(colours[3 * i + 1]) << ","
            << int(colours[3 * i + 2]) << "]";
    }
    out << "]}\n";
    return out.str();
}

// Writes the state report into path: a file, or a device or pipe such as
// /dev/stdout. A FIFO that nothing reads is a failed write, not a wait for
// ever. False with a message.
bool WriteState(const std::string& path, std::string& message) {
    FILE* out = OpenOutputFile(path);
    if (out == nullptr) {
        const int error = errno;
        message = "cannot write " + path + ": " + OutputOpenFailure(path, error);
        return false;
    }
    const std::string json = StateJson();
    const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
    if (std::fclose(out) != 0 || !written) {
        message = "cannot write " + path;
        return false;
    }
    return true;
}

// A snap or a state report, now. One that cannot be written ends the run
// with status 2 after its message, as a bad line does.
void RunOutput(const Command& c) {
    std::string message;
    bool ok = true;
    if (c.kind == CMD_SNAP) {
        static uint8_t screen[SCREEN_BYTES];
        ComposeScreenWithPointer(screen);
        ok = WriteScreenPng(c.file, c.withPointer ? screen : FramebufferBytes(), ColourTableBytes(), message);
    } else {
        ok = WriteState(c.file, message);
    }
    if (!ok) {
        std::fprintf(stderr, "quaderna: script line %d: %s\n", c.line, message.c_str());
        std::fflush(stdout);
        std::_Exit(2);
    }
}

// --- Polls -------------------------------------------------------------------

bool IsInput(const Command& c) { return c.kind == CMD_KEY || c.kind == CMD_MOUSE || c.kind == CMD_WAIT; }

// Every poll begins here: the end of the script, then the outputs whose turn it is.
void BeginPoll() {
    if (Front() == nullptr) EndProgram();
    ++script.pollsSinceInput;
    for (Command* c = Front(); c != nullptr && !IsInput(*c) && script.pollsSinceInput >= 2; c = Front()) {
        if (c->kind == CMD_CLOCK)
            script.clock = c->seconds;
        else
            RunOutput(*c);
        PopFront();
    }
}

void TakeMouse(const Command& c) {
    MouseDriverMoved(c.x, c.y);
    MouseDriverButtons(c.buttons);
    PopFront();
    script.pollsSinceInput = 0;
}

void ScriptPollMouse() {
    BeginPoll();
    script.keyReadsSinceMouse = 0;
    const Command* front = Front();
    if (front != nullptr && front->kind == CMD_MOUSE) TakeMouse(*front);
}

std::string ScriptReadKey() {
    BeginPoll();
    ++script.keyReadsSinceMouse;
    Command* front = Front();
    if (front == nullptr) return "";
    if (front->kind == CMD_KEY) {
        const std::string key = front->key;
        const int line = front->line;
        PopFront();
        script.pollsSinceInput = 0;
        if (key != KEY_F12) return key;
        // The screenshot key is the display's, as in the window: the program
        // reads no key, and a screenshot that fails only says why.
        const ScreenshotResult shot = TakeScreenshot();
        if (!shot.written) std::fprintf(stderr, "quaderna: script line %d: %s\n", line, ScreenshotNotice(shot).c_str());
        return "";
    }
    if (front->kind == CMD_WAIT) {
        if (--front->count <= 0) PopFront();
        script.pollsSinceInput = 0;
        return "";
    }
    if (front->kind == CMD_MOUSE && script.keyReadsSinceMouse >= 2) {
        TakeMouse(*front);
        script.keyReadsSinceMouse = 0;
    }
    return "";
}

bool ScriptOpenDisplay(std::string&) { return true; }
void ScriptCloseDisplay() {}
void ScriptPointerMoved(int, int) {}

float ScriptClock() {
    AdvanceClock(0.001);
    return static_cast<float>(script.clock);
}

void ScriptWait(int32_t count) {
    if (count > 0) AdvanceClock(count / 1e6);
}

bool ScriptDriveRemovable() { return script.driveRemovable; }

int ScriptConsoleKey() {
    for (;;) {
        const std::string key = ScriptReadKey();
        if (!key.empty()) return static_cast<unsigned char>(key[0]);
    }
}

// The at-exit outputs, parsed again from their lines (CheckScript found them good).
void ScriptAtExit() {
    Command c;
    std::string error;
    for (const LinePlace& place : script.atExit) {
        size_t offset = place.offset;
        if (ParseLine(TakeLine(script.text, offset), place.line, c, error) == LineKind::AtExit) RunOutput(c);
    }
}

// Reads the whole script into script.text. A script too large for the memory
// left throws std::bad_alloc, which the program reports as out of memory.
bool ReadScriptText(const std::string& path) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) return false;
        in = &file;
        // A regular file is read into room of its own size, without regrowing.
        std::error_code ignored;
        const auto size = std::filesystem::file_size(path, ignored);
        if (!ignored) script.text.reserve(size);
    }
    static char chunk[1 << 16];
    while (in->read(chunk, sizeof chunk) || in->gcount() > 0) script.text.append(chunk, in->gcount());
    return !in->bad();
}

// Reads and checks the whole script; false after a message.
bool LoadScript(const std::string& path) {
    if (!ReadScriptText(path)) {
        std::fprintf(stderr, "quaderna: cannot read the script %s\n", path.c_str());
        return false;
    }
    return CheckScript();
}

// The title is read from DisplayTitle when a report wants it.
void ScriptTitleChanged() {}

const Backend scriptBackend = {
    .openDisplay = ScriptOpenDisplay,
    .closeDisplay = ScriptCloseDisplay,
    .pollMouse = ScriptPollMouse,
    .readKey = ScriptReadKey,
    .pointerMoved = ScriptPointerMoved,
    .clockSeconds = ScriptClock,
    .waitMicroseconds = ScriptWait,
    .driveRemovable = ScriptDriveRemovable,
    .readConsoleKey = ScriptConsoleKey,
    .atExit = ScriptAtExit,
    .titleChanged = ScriptTitleChanged,
};

}  // namespace

void UseScriptBackend(const std::string& scriptPath) {
    SelectBackend(scriptBackend);
    if (!LoadScript(scriptPath)) {
        std::fflush(stdout);
        std::_Exit(2);
    }
}
