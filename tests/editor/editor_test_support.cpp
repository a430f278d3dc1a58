// editor_test_support.cpp -- script pieces and screen readers for the editing tests.
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

#include "tests/support/digit_patterns.h"

std::string MakeObject(int baseX, int baseY) {
    return "wait 1\nkey F4\ntype " + std::to_string(baseX) + "\nkey ENTER\ntype " + std::to_string(baseY) +
           "\nkey ENTER\nwait 1\n";
}

// Driver x counts two units per screen pixel and y one, so only the column is doubled: cell (1, 1)
// gives "382 18".
std::string CellAt(int j, int i) { return std::to_string(2 * (2 * j + 189)) + " " + std::to_string(2 * i + 16); }

// Builds the cell as seven rows of four marks with a space between rows, the form in which
// DIGIT_PATTERNS is compared.
int DigitAt(const Snap& snap, int x, int y) {
    std::string cell;
    for (int r = 0; r < 7; ++r) {
        if (r) cell += ' ';
        for (int c = 0; c < 4; ++c) cell += snap.at(x + c, y + r) == 7 ? '#' : '.';
    }
    for (int d = 0; d < 10; ++d)
        if (cell == DIGIT_PATTERNS[d]) return d;
    return -1;
}

// A value of -1 means no digit so far. For " 18" it goes -1, 1, 18; three blanks leave -1, which
// keeps an empty field apart from 0.
int NumberAt(const Snap& snap, int x, int y) {
    int value = -1;
    for (int k = 0; k < 3; ++k) {
        const int d = DigitAt(snap, x + 4 * k, y);
        if (d >= 0) value = (value < 0 ? 0 : value * 10) + d;
    }
    return value;
}

EditRun RunAndSnap(const std::string& script) {
    WorkFolder folder;
    EditRun run;
    run.result = RunScript(folder, script + "wait 1\nsnap end.png\nstate end.json\n");
    EXPECT_EQ(run.result.status, 0) << run.result.errors;
    run.snap = LoadSnap(folder / "end.png");
    run.state = LoadState(folder / "end.json");
    return run;
}
