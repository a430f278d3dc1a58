// backend_script.cpp -- the scripted display: a virtual display, mouse, keyboard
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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/png_snapshot.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "platform/script_backend.h"

namespace {

enum CommandKind { CMD_KEY, CMD_MOUSE, CMD_WAIT, CMD_SNAP, CMD_STATE, CMD_CLOCK };

struct Command {
    CommandKind kind;
    int line;
    std::string key;    // CMD_KEY
    int x, y, buttons;  // CMD_MOUSE
    long count;         // CMD_WAIT
    std::string file;   // CMD_SNAP, CMD_STATE
    bool withPointer;   // CMD_SNAP
    double seconds;     // CMD_CLOCK
};

struct Script {
    std::deque<Command> queue;
    std::vector<Command> atExit;
    bool driveRemovable = false;
    int pollsSinceInput = 1;  // the first poll already counts as the second
    int keyReadsSinceMouse = 0;
    double clock = 43200.0;  // noon
};
Script script;

constexpr double SECONDS_PER_DAY = 86400.0;

void AdvanceClock(double seconds) {
    script.clock += seconds;
    while (script.clock >= SECONDS_PER_DAY) script.clock -= SECONDS_PER_DAY;
}

// --- Parsing -----------------------------------------------------------------

bool ParseNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

bool ParseKeyName(const std::string& name, std::string& key) {
    if (name.size() == 1) {
        key = name;
        return true;
    }
    const std::string upper = UpperCaseAscii(name);
    for (const NamedKey& entry : NAMED_KEYS) {
        if (upper == entry.name) {
            key = entry.extended ? ExtendedKey(entry.code) : std::string(1, static_cast<char>(entry.code));
            return true;
        }
    }
    long n = 0;
    if (upper.size() >= 2 && upper[0] == 'F' && ParseNumber(upper.substr(1), n) && n >= 1 && n <= 10) {
        key = ExtendedKey(static_cast<int>(SCAN_F1 - 1 + n));
        return true;
    }
    if (upper.rfind("CODE:", 0) == 0 && ParseNumber(upper.substr(5), n) && n >= 0 && n <= 255) {
        key = std::string(1, static_cast<char>(n));
        return true;
    }
    if (upper.rfind("EXT:", 0) == 0 && ParseNumber(upper.substr(4), n) && n >= 0 && n <= 255) {
        key = ExtendedKey(static_cast<int>(n));
        return true;
    }
    return false;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool Fail(int line, const std::string& message) {
    std::fprintf(stderr, "quaderna: script line %d: %s\n", line, message.c_str());
    return false;
}

bool ParseLine(const std::string& rawLine, int line) {
    std::string text = rawLine;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '#') return true;
    text = text.substr(start);
    const size_t blank = text.find(' ');
    const std::string verb = text.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
    const std::vector<std::string> args = Words(rest);
    Command c{};
    c.line = line;

    if (verb == "type") {
        // The rest of the line after one blank, blanks included.
        for (char ch : rest) {
            c.kind = CMD_KEY;
            c.key = std::string(1, ch);
            script.queue.push_back(c);
        }
        return true;
    }
    if (verb == "key") {
        if (args.size() != 1 || !ParseKeyName(args[0], c.key)) return Fail(line, "unknown key \"" + rest + "\"");
        c.kind = CMD_KEY;
        script.queue.push_back(c);
        return true;
    }
    if (verb == "mouse" || verb == "click") {
        long x, y, b = verb == "click" ? 1 : 0;
        const size_t needed = verb == "mouse" ? 3 : 2;
        if (args.size() < needed || args.size() > 3 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y) ||
            (args.size() == 3 && !ParseNumber(args[2], b)) || b < 0 || b > 3)
            return Fail(line, verb + " needs X Y" + (verb == "mouse" ? " B" : " [B]") + " (B 0..3)");
        c.kind = CMD_MOUSE;
        // Held to the driver's ranges, as a real driver holds them.
        c.x = static_cast<int>(std::clamp(x, 0L, 639L));
        c.y = static_cast<int>(std::clamp(y, 0L, 199L));
        c.buttons = static_cast<int>(b);
        script.queue.push_back(c);
        if (verb == "click") {
            c.buttons = 0;
            script.queue.push_back(c);
        }
        return true;
    }
    if (verb == "wait") {
        if (args.size() != 1 || !ParseNumber(args[0], c.count) || c.count < 0) return Fail(line, "wait needs a count");
        c.kind = CMD_WAIT;
        if (c.count > 0) script.queue.push_back(c);
        return true;
    }
    if (verb == "snap" || verb == "state") {
        if (args.empty()) return Fail(line, verb + " needs a file");
        c.kind = verb == "snap" ? CMD_SNAP : CMD_STATE;
        c.file = args[0];
        bool atExit = false;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "at-exit")
                atExit = true;
            else if (args[i] == "pointer" && c.kind == CMD_SNAP)
                c.withPointer = true;
            else
                return Fail(line, "unknown option \"" + args[i] + "\"");
        }
        (atExit ? script.atExit.push_back(c) : script.queue.push_back(c));
        return true;
    }
    if (verb == "clock") {
        char* end = nullptr;
        c.seconds = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : -1;
        if (args.size() != 1 || end == nullptr || *end != '\0' || c.seconds < 0 || c.seconds >= SECONDS_PER_DAY)
            return Fail(line, "clock needs seconds since midnight");
        c.kind = CMD_CLOCK;
        script.queue.push_back(c);
        return true;
    }
    if (verb == "drive") {
        if (args.size() != 1 || args[0] != "removable") return Fail(line, "only \"drive removable\" is known");
        script.driveRemovable = true;
        return true;
    }
    return Fail(line, "unknown command \"" + verb + "\"");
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

void RunOutput(const Command& c) {
    std::string message;
    bool ok = true;
    if (c.kind == CMD_SNAP) {
        static uint8_t screen[SCREEN_BYTES];
        ComposeScreenWithPointer(screen);
        ok = WriteScreenPng(c.file, c.withPointer ? screen : FramebufferBytes(), ColourTableBytes(), message);
    } else {
        std::ofstream out(c.file, std::ios::binary | std::ios::trunc);
        out << StateJson();
        ok = static_cast<bool>(out);
        if (!ok) message = "cannot write " + c.file;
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
    if (script.queue.empty()) EndProgram();
    ++script.pollsSinceInput;
    while (!script.queue.empty() && !IsInput(script.queue.front()) && script.pollsSinceInput >= 2) {
        const Command c = script.queue.front();
        script.queue.pop_front();
        if (c.kind == CMD_CLOCK)
            script.clock = c.seconds;
        else
            RunOutput(c);
    }
}

void TakeMouse() {
    const Command c = script.queue.front();
    script.queue.pop_front();
    MouseDriverMoved(c.x, c.y);
    MouseDriverButtons(c.buttons);
    script.pollsSinceInput = 0;
}

void ScriptPollMouse() {
    BeginPoll();
    script.keyReadsSinceMouse = 0;
    if (!script.queue.empty() && script.queue.front().kind == CMD_MOUSE) TakeMouse();
}

std::string ScriptReadKey() {
    BeginPoll();
    ++script.keyReadsSinceMouse;
    if (script.queue.empty()) return "";
    Command& front = script.queue.front();
    if (front.kind == CMD_KEY) {
        const std::string key = front.key;
        const int line = front.line;
        script.queue.pop_front();
        script.pollsSinceInput = 0;
        if (key != KEY_F12) return key;
        // The screenshot key is the display's, as in the window: the program
        // reads no key, and a screenshot that fails only says why.
        const ScreenshotResult shot = TakeScreenshot();
        if (!shot.written) std::fprintf(stderr, "quaderna: script line %d: %s\n", line, ScreenshotNotice(shot).c_str());
        return "";
    }
    if (front.kind == CMD_WAIT) {
        if (--front.count <= 0) script.queue.pop_front();
        script.pollsSinceInput = 0;
        return "";
    }
    if (front.kind == CMD_MOUSE && script.keyReadsSinceMouse >= 2) {
        TakeMouse();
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

void ScriptAtExit() {
    for (const Command& c : script.atExit) RunOutput(c);
}

// Reads the whole script; false after a message naming the failing line.
bool LoadScript(const std::string& path) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "quaderna: cannot read the script %s\n", path.c_str());
            return false;
        }
        in = &file;
    }
    int line = 0;
    for (std::string text; std::getline(*in, text);)
        if (!ParseLine(text, ++line)) return false;
    if (in->bad()) {
        std::fprintf(stderr, "quaderna: cannot read the script %s\n", path.c_str());
        return false;
    }
    return true;
}

// The title is read from DisplayTitle when a report wants it.
void ScriptTitleChanged() {}

const Backend scriptBackend = {
    ScriptOpenDisplay, ScriptCloseDisplay,   ScriptPollMouse,  ScriptReadKey, ScriptPointerMoved, ScriptClock,
    ScriptWait,        ScriptDriveRemovable, ScriptConsoleKey, ScriptAtExit,  ScriptTitleChanged,
};

}  // namespace

void UseScriptBackend(const std::string& scriptPath) {
    SelectBackend(scriptBackend);
    if (!LoadScript(scriptPath)) {
        std::fflush(stdout);
        std::_Exit(2);
    }
}
