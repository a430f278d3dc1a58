// undo_clean_point_test.cpp -- the clean point of the undo history: the
// object as last saved, loaded or set up, which undo and redo arrive at and
// leave, and which goes with the steps it needs.
#include <gtest/gtest.h>

#include <string>

#include "model/undo_history.h"

namespace {

ObjectModel cleanSessionObject;  // the size of the whole store: not on the stack

// A history driven by a string of moves: e a one-cell edit step, o a cell
// written into the open edit, u undo, r redo, s the clean point marked (a
// save), n the file name changed (a save under another name would do it).

struct CleanSession {
    UndoHistory history;
    ObjectModel& object = cleanSessionObject;
    ObjectColours colours{};
    ObjectFile file{"\\DATA\\A.3MP", true};
    int edits = 0;

    void Edit() {
        const int k = edits++;
        NoteCellChange(history, k % 30, k / 30 % 30, k / 900 % FLOOR_COUNT, 0, 1);
    }
    void Run(const std::string& moves) {
        for (const char move : moves) switch (move) {
                case 'e':
                    Edit();
                    CloseEdit(history);
                    break;
                case 'o':
                    Edit();
                    break;
                case 'u':
                    Undo(history, object, colours, file);
                    break;
                case 'r':
                    Redo(history, object, colours, file);
                    break;
                case 's':
                    MarkClean(history, file.name);
                    break;
                case 'n':
                    file.name = "\\DATA\\B.3MP";
                    break;
            }
    }
    bool Clean() const { return AtCleanPoint(history, file.name); }
};

}  // namespace

// The clean point is a place in the history: undo and redo arrive at it and
// leave it; a save after undos puts it among the redo steps; a new step keeps
// it when it stands before that step, and loses it for good when it drops it.
TEST(UndoHistory, TheCleanPointIsArrivedAtAndLeft) {
    struct Case {
        const char* moves;
        bool clean;
    } cases[] = {
        {"s", true},
        {"se", false},
        {"seu", true},
        {"seur", false},
        {"seeuu", true},
        {"eesu", false},
        {"eesur", true},
        {"eeuus", true},
        {"eeuusrr", false},
        {"eeuusrruu", true},
        {"eeuse", false},  // a new step after the point, which stands before
                           // it
        {"eeuseu", true},
        {"eesuue", false},   // the point was among the dropped redo steps
        {"eesuuee", false},  // at the dropped point's position again, but another object
        {"eesuueeu", false},
        {"eesuueu", false},
        {"so", false},  // an edit still open
        {"sou", true},  // its undo ends it first
        {"sn", false},  // the same object under another name
        {"snnu", false},
        {"esnes", true},
    };
    for (const Case& c : cases) {
        CleanSession session;
        session.Run(c.moves);
        EXPECT_EQ(session.Clean(), c.clean) << c.moves;
    }
}

// The oldest steps trimmed away: a clean point still in the kept steps moves
// with them, one in a trimmed step is gone; a dropped history takes it too.
TEST(UndoHistory, TheCleanPointGoesWithTheStepsItNeeds) {
    struct Case {
        const char* name;
        int before;  // edit steps before the point is marked
        int after;   // edit steps after it, then undone as far as they go
        bool clean;
    } cases[] = {
        {"a thousand steps after the point", 0, 1000, true},
        {"the first step after it trimmed", 0, 1001, false},
        {"the steps before it trimmed", 5, 1000, true},
        {"one more", 5, 1001, false},
    };
    for (const Case& c : cases) {
        CleanSession session;
        session.Run(std::string(c.before, 'e') + "s" + std::string(c.after, 'e'));
        EXPECT_FALSE(session.Clean()) << c.name;
        session.Run(std::string(1000, 'u'));
        EXPECT_EQ(UndoSteps(session.history), 0u) << c.name;
        EXPECT_EQ(session.Clean(), c.clean) << c.name;
    }

    CleanSession dropped;
    dropped.Run("ese");
    ClearHistory(dropped.history);
    dropped.Run("u");
    EXPECT_FALSE(dropped.Clean());
    dropped.Run("s");
    EXPECT_TRUE(dropped.Clean());
}
