// random_session.cpp -- the random sessions' keys, files and script lines.
#include "tests/support/random_session.h"

#include <cstdint>

namespace {

// Turns random numbers into editor scripts and object files. The draws all come from the one
// generator the caller passes by reference, so each choice depends on the draws before it, and
// adding or moving a call changes what follows. RandomSession joins the first wait, a start and
// the events into one text, while WriteForeignFiles takes from the same sequence when given the
// same generator.
int Pick(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

}  // namespace

const std::vector<std::string> RANDOM_KEYS = {"F1", "F2", "F3", "F4", "F5", "F6", "ESC", "ENTER", "TAB", "SPACE",
                                              "BACKSPACE", "DEL", "UP", "DOWN", "LEFT", "RIGHT", "HOME", "END", "PGUP",
                                              "PGDN", "CTRL+PGUP", "CTRL+PGDN", "g", "s", "y", "n", "x", "1", "8", "3",
                                              "/", "\\", "*", "?", "CODE:142", "EXT:59",
                                              // The selection and its commands.
                                              "b", "b", "f", "p", "c", "m", "M", "v", "r", "R", "CTRL+C", "CTRL+X",
                                              "CTRL+V", "CTRL+LEFT", "CTRL+RIGHT", "CTRL+UP", "CTRL+DOWN"};

void WriteForeignFiles(const WorkFolder& folder, std::mt19937& random) {
    // A base is the highest cell index, not a count: {3, 9} means 4 x 10 columns of 28 cells,
    // 1,120 bytes.
    const int bases[][2] = {{0, 0}, {1, 32}, {32, 1}, {32, 32}, {3, 9}};
    // 0 stands three times among the eleven values, so about 3 in 11 cells get it. The 11 in the
    // draw below must follow the length of this list.
    const uint8_t values[] = {0, 0, 0, 1, 25, 26, 127, 128, 209, 210, 255};
    for (int n = 0; n < 5; ++n) {
        const int bx = bases[n][0], by = bases[n][1];
        std::string file{static_cast<char>(bx), static_cast<char>(by)};
        for (int i = 0; i < 28 * (bx + 1) * (by + 1); ++i) file += static_cast<char>(values[random() % 11]);
        for (int i = 0; i < 75; ++i) file += static_cast<char>(random() % 256);
        WriteWholeFile(folder / "DATA" / ("F" + std::to_string(n) + ".3MP"), file);
    }
}

std::string RandomSessionStart(std::mt19937& random) {
    auto pick = [&](int n) { return Pick(random, n); };
    std::string script;
    if (pick(2) == 0) {
        script += "key F4\ntype " + std::to_string(pick(41)) + "\nkey ENTER\ntype " + std::to_string(pick(41)) +
                  "\nkey ENTER\nwait 1\n";
    } else {
        script += "key F1\nkey ENTER\nwait 1\n";
        for (int d = pick(5); d > 0; --d) script += "key DOWN\n";
        script += "key ENTER\nwait 1\n";
    }
    return script;
}

std::string RandomEvent(std::mt19937& random) {
    auto pick = [&](int n) { return Pick(random, n); };
    // Of the ten values 0 to 4 give a key, 5 to 8 the mouse and 9 a wait.
    const int kind = pick(10);
    if (kind < 5) {
        std::string key = RANDOM_KEYS[pick(static_cast<int>(RANDOM_KEYS.size()))];
        // The second draw happens only for ENTER, and two in three of those become "x".
        if (key == "ENTER" && pick(3) != 0) key = "x";  // fewer ends in the quit dialog
        return "key " + key + "\n";
    }
    if (kind < 9) {
        const int buttons[] = {0, 0, 1, 2, 3};
        return "mouse " + std::to_string(pick(640)) + " " + std::to_string(pick(200)) + " " +
               std::to_string(buttons[pick(5)]) + "\n";
    }
    return "wait " + std::to_string(1 + pick(3)) + "\n";
}

std::string RandomSession(std::mt19937& random, int events) {
    std::string script = "wait 1\n" + RandomSessionStart(random);
    for (int i = 0; i < events; ++i) script += RandomEvent(random);
    return script;
}
