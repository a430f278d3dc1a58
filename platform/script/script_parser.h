// script_parser.h -- the lines of a script as commands: what the scripted
// display reads, checked and parsed without acting on any of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// What one line of the script is.
enum class LineKind { Nothing, Command, AtExit, Drive, Bad };

// Parses one line (without its line end) into c; for LineKind::Bad, error
// says what is wrong. Words from the line appear in messages quoted and cut
// (QuotedForMessage). A "type" line's characters stay a view into text.
LineKind ParseLine(std::string_view text, int line, Command& c, std::string& error);

// The line of text that begins at offset, without its line end; offset moves
// past it.
std::string_view TakeLine(const std::string& text, size_t& offset);

// A day of the clock, in seconds: "clock" takes 0 up to this.
constexpr double SECONDS_PER_DAY = 86400.0;
