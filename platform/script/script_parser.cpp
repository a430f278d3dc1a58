// script_parser.cpp -- one line of a script as a command: the verbs, the
// key names, the numbers and their ranges.
#include "platform/script/script_parser.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "common/ascii.h"
#include "common/text.h"
#include "platform/keyboard.h"

namespace {

// The whole text must be the number: "12x" stops after two of three characters and is refused,
// though value then already holds 12. Callers use value only after true.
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

// A single character is taken as it stands, case kept, before any name is tried, so "f" is the
// letter and "F1" a function key. Longer names match in either case.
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
    // Function keys count up from SCAN_F1, so F10 is SCAN_F1 + 9. A higher number is a key only if
    // the table above names it.
    if (upper.size() >= 2 && upper[0] == 'F' && ParseNumber(upper.substr(1), n) && n >= 1 && n <= 10) {
        key = ExtendedKey(static_cast<int>(SCAN_F1 - 1 + n));
        return true;
    }
    if (upper.rfind("CODE:", 0) == 0 && ParseNumber(upper.substr(5), n) && n >= 0 && n <= 255) {
        // Code 0 gives a string holding one zero byte, which is not the empty string that means no
        // key.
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
        // Trailing blanks leave start at the end of the text; the test keeps them from adding an
        // empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

LineKind ParseLine(std::string_view text, int line, Command& c, std::string& error) {
    // TakeLine cuts only at the newline, so a script with CR LF line ends would otherwise type a
    // carriage return after each "type" line.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos || text[start] == '#') return LineKind::Nothing;
    text.remove_prefix(start);
    const size_t blank = text.find(' ');
    const std::string_view verb = text.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // Callers reuse one Command for line after line; without this reset a click's releaseFollows
    // or a snap's withPointer would leak into the next command.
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
        // "type abc" starts with key "a" and typed "bc", and PopFront moves one character across
        // at a time. The script's text must stay unchanged while this view is in use.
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
        // The count is tested first, so no missing word is read. A click without B keeps button
        // value 1.
        if (args.size() < needed || args.size() > 3 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y) ||
            (args.size() == 3 && !ParseNumber(args[2], b)) || b < 0 || b > 3)
            return bad(std::string(verb) + " needs X Y" + (verb == "mouse" ? " B" : " [B]") + " (B 0..3)");
        c.kind = CMD_MOUSE;
        // Held to the driver's ranges, as a real driver holds them.
        c.x = static_cast<int>(std::clamp(x, 0L, 639L));
        // Coordinates out of range are clamped, not refused: "mouse 700 250 1" lands on (639,
        // 199).
        c.y = static_cast<int>(std::clamp(y, 0L, 199L));
        c.buttons = static_cast<int>(b);
        c.releaseFollows = verb == "click";
        return LineKind::Command;
    }
    if (verb == "wait") {
        if (args.size() != 1 || !ParseNumber(args[0], c.count) || c.count < 0) return bad("wait needs a count");
        c.kind = CMD_WAIT;
        // ScriptReadKey counts down before it tests, so a "wait 0" passed on as a command would
        // still cost one read.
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
        // Front passes over AtExit lines, so such an output takes no turn among the polls;
        // ScriptAtExit runs it.
        return atExit ? LineKind::AtExit : LineKind::Command;
    }
    if (verb == "clock") {
        const std::string seconds = args.size() == 1 ? std::string(args[0]) : std::string();
        char* end = nullptr;
        // strtod needs the terminated copy, as a view has no end mark. The -1 stands for a wrong
        // word count and fails the range test; 86400 itself is refused too.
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
    // A last line without a newline ends at the text's size. For "a\nb" the offset goes from 0 to
    // 2, then to 3, which ends the callers' loops.
    const size_t end = std::min(text.find('\n', offset), text.size());
    const std::string_view line = std::string_view(text).substr(offset, end - offset);
    offset = end < text.size() ? end + 1 : end;
    return line;
}
