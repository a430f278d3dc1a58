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
//
// The script is read whole into one text and checked line by line before the
// program starts, so a bad line ends the run before anything happens. The
// commands are then parsed again one at a time as the polls take them, and a
// "type" line gives its keys one by one: memory stays near the size of the
// script, however many keys or lines it holds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/ascii.h"
#include "common/text.h"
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

// The command at the front of the script. A "type" line is one command whose
// key is its next character; a "click" is one whose release follows its press.
struct Command {
    CommandKind kind;
    int line;
    std::string key;         // CMD_KEY
    std::string_view typed;  // CMD_KEY of a "type" line: the characters still to come
    int x, y, buttons;       // CMD_MOUSE
    bool releaseFollows;     // CMD_MOUSE of a "click", before its press is taken
    long count;              // CMD_WAIT
    std::string file;        // CMD_SNAP, CMD_STATE
    bool withPointer;        // CMD_SNAP
    double seconds;          // CMD_CLOCK
};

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

constexpr double SECONDS_PER_DAY = 86400.0;

void AdvanceClock(double seconds) {
    script.clock += seconds;
    while (script.clock >= SECONDS_PER_DAY) script.clock -= SECONDS_PER_DAY;
}

// --- Parsing -----------------------------------------------------------------

bool ParseNumber(std::string_view text, long& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stol(std::string(text), &used);
    } catch (const std::invalid_argument&) {
        return false;
    } catch (const std::out_of_range&) {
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

bool IsWordBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The words of a text, split at blanks of any kind; views into the text.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsWordBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsWordBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// What one line of the script is.
enum class LineKind { Nothing, Command, AtExit, Drive, Bad };

// Parses one line into c; for LineKind::Bad, error says what is wrong. Words
// from the line appear in messages quoted and cut (QuotedForMessage).
LineKind ParseLine(std::string_view text, int line, Command& c, std::string& error) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos || text[start] == '#') return LineKind::Nothing;
    text.remove_prefix(start);
    const size_t blank = text.find(' ');
    const std::string_view verb = text.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    c = Command{};
    c.line = line;
    auto bad = [&error](const std::string& message) {
        error = message;
        return LineKind::Bad;
    };

    if (verb == "type") {
        // The rest of the line after one blank, blanks included.
        if (rest.empty()) return LineKind::Nothing;
        c.kind = CMD_KEY;
        c.key.assign(1, rest.front());
        c.typed = rest.substr(1);
        return LineKind::Command;
    }
    const std::vector<std::string_view> args = Words(rest);
    if (verb == "key") {
        if (args.size() != 1 || !ParseKeyName(std::string(args[0]), c.key))
            return bad("unknown key " + QuotedForMessage(rest));
        c.kind = CMD_KEY;
        return LineKind::Command;
    }
    if (verb == "mouse" || verb == "click") {
        long x, y, b = verb == "click" ? 1 : 0;
        const size_t needed = verb == "mouse" ? 3 : 2;
        if (args.size() < needed || args.size() > 3 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y) ||
            (args.size() == 3 && !ParseNumber(args[2], b)) || b < 0 || b > 3)
            return bad(std::string(verb) + " needs X Y" + (verb == "mouse" ? " B" : " [B]") + " (B 0..3)");
        c.kind = CMD_MOUSE;
        // Held to the driver's ranges, as a real driver holds them.
        c.x = static_cast<int>(std::clamp(x, 0L, 639L));
        c.y = static_cast<int>(std::clamp(y, 0L, 199L));
        c.buttons = static_cast<int>(b);
        c.releaseFollows = verb == "click";
        return LineKind::Command;
    }
    if (verb == "wait") {
        if (args.size() != 1 || !ParseNumber(args[0], c.count) || c.count < 0) return bad("wait needs a count");
        c.kind = CMD_WAIT;
        return c.count > 0 ? LineKind::Command : LineKind::Nothing;
    }
    if (verb == "snap" || verb == "state") {
        if (args.empty()) return bad(std::string(verb) + " needs a file");
        c.kind = verb == "snap" ? CMD_SNAP : CMD_STATE;
        c.file = args[0];
        bool atExit = false;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "at-exit")
                atExit = true;
            else if (args[i] == "pointer" && c.kind == CMD_SNAP)
                c.withPointer = true;
            else
                return bad("unknown option " + QuotedForMessage(args[i]));
        }
        return atExit ? LineKind::AtExit : LineKind::Command;
    }
    if (verb == "clock") {
        const std::string seconds = args.size() == 1 ? std::string(args[0]) : std::string();
        char* end = nullptr;
        c.seconds = args.size() == 1 ? std::strtod(seconds.c_str(), &end) : -1;
        if (args.size() != 1 || end == nullptr || *end != '\0' || c.seconds < 0 || c.seconds >= SECONDS_PER_DAY)
            return bad("clock needs seconds since midnight");
        c.kind = CMD_CLOCK;
        return LineKind::Command;
    }
    if (verb == "drive") {
        if (args.size() != 1 || args[0] != "removable") return bad("only \"drive removable\" is known");
        return LineKind::Drive;
    }
    return bad("unknown command " + QuotedForMessage(verb));
}

// The line that begins at offset, without its line end; offset moves past it.
std::string_view TakeLine(const std::string& text, size_t& offset) {
    const size_t end = std::min(text.find('\n', offset), text.size());
    const std::string_view line = std::string_view(text).substr(offset, end - offset);
    offset = end < text.size() ? end + 1 : end;
    return line;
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
