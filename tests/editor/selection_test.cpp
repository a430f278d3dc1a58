// selection_test.cpp -- the box selection and its commands through the whole
// program: random objects, boxes, floors and ranges, each command's cells
// against cells worked out here from the state before it, its undo and
// redo, the refusals, the clipboard across a Setup, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/dialogs/dialog_test_support.h"
#include "tests/editor/editor_test_support.h"

namespace {

// cells[floor][y][x] over the stored extent, as the state report gives them.
using Cells = std::vector<std::vector<std::vector<int>>>;

Cells CellsOf(const nlohmann::json& state) { return state["cells"].get<Cells>(); }

// The first few cells where two sets of cells differ, readably; empty when equal.
std::string Difference(const Cells& got, const Cells& wanted) {
    if (got.size() != wanted.size()) return "floors differ";
    std::string text;
    int shown = 0;
    for (size_t f = 0; f < got.size(); ++f)
        for (size_t y = 0; y < got[f].size() && y < wanted[f].size(); ++y)
            for (size_t x = 0; x < got[f][y].size() && x < wanted[f][y].size(); ++x)
                if (got[f][y][x] != wanted[f][y][x] && shown++ < 6)
                    text += " (x " + std::to_string(x) + ", y " + std::to_string(y) + ", floor " + std::to_string(f) +
                            "): " + std::to_string(got[f][y][x]) + " not " + std::to_string(wanted[f][y][x]);
    return shown > 6 ? text + " and " + std::to_string(shown - 6) + " more" : text;
}

// A box of floor-view cells on the floors top..bottom (indices).
struct Box {
    int x0, y0, x1, y1, top, bottom;
    bool Has(int x, int y, int f) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1 && f >= top && f <= bottom; }
};

// An object file of the base bx x by whose stored extent holds patches of
// three colours and empty cells, so pours find regions of some size; the
// stored-only column and row are left empty when asked.
std::string PatchyObject(int bx, int by, std::mt19937& random, bool storedOnly = true) {
    std::string bytes{static_cast<char>(bx), static_cast<char>(by)};
    const int colours[] = {0, 0, 3, 7, 12};
    for (int x = 0; x <= bx; ++x)
        for (int y = 0; y <= by; ++y)
            for (int z = 0; z < 28; ++z) {
                const int patch = (x / 3 + y / 2 + z / 4 + static_cast<int>(random() % 3)) % 5;
                const int value = random() % 6 == 0 ? colours[random() % 5] : colours[patch];
                bytes += static_cast<char>(!storedOnly && (x == bx || y == by) ? 0 : value);
            }
    for (int k = 0; k < 75; ++k) bytes += static_cast<char>(k % 64);
    return bytes;
}

std::string Key(const std::string& name) { return "key " + name + "\n"; }
std::string PointerOn(int x, int y) { return "mouse " + CellAt(x, y) + " 0\n"; }
std::string Repeat(const std::string& lines, int n) {
    std::string script;
    for (int k = 0; k < n; ++k) script += lines;
    return script;
}

const std::string CTRL_C = "CTRL+C", CTRL_X = "CODE:24", CTRL_V = "CODE:22";
const std::string CTRL_LEFT = "CTRL+LEFT", CTRL_RIGHT = "CTRL+RIGHT", CTRL_UP = "CTRL+UP", CTRL_DOWN = "CTRL+DOWN";

// --- The commands worked out on the cells -------------------------------------

struct World {
    Cells cells;
    int baseX, baseY;
    int current, range;  // floors
    int colour;
    int px, py;  // the pointer's cell
    bool selected;
    Box box;
    bool clipboardFull = false;
    Cells clipboard;  // [floor][y][x] of the copied box
    Box Region() const {
        const int top = std::min(current, range), bottom = std::max(current, range);
        if (selected) return {box.x0, box.y0, box.x1, box.y1, top, bottom};
        return {0, 0, baseX - 1, baseY - 1, top, bottom};
    }
    bool InBase(int x, int y, int f) const { return x >= 0 && x < baseX && y >= 0 && y < baseY && f >= 0 && f < 28; }
};

void Copy(World& w) {
    const Box r = w.Region();
    w.clipboard.assign(r.bottom - r.top + 1, std::vector<std::vector<int>>(r.y1 - r.y0 + 1));
    for (int f = r.top; f <= r.bottom; ++f)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) w.clipboard[f - r.top][y - r.y0].push_back(w.cells[f][y][x]);
    w.clipboardFull = true;
}

void SetAll(World& w, int value) {
    const Box r = w.Region();
    for (int f = r.top; f <= r.bottom; ++f)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) w.cells[f][y][x] = value;
}

// The cells of the region moved by `to` (offsets in the region to a cell of
// the base); false, with nothing changed, when a filled one would leave it.
template <typename To>
bool Relocate(World& w, To to) {
    const Box r = w.Region();
    std::vector<std::pair<std::vector<int>, int>> moved;  // {x, y, f}, value
    for (int f = r.top; f <= r.bottom; ++f)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                const auto [tx, ty] = to(x - r.x0, y - r.y0);
                if (!w.InBase(tx, ty, f)) {
                    if (w.cells[f][y][x] != 0) return false;
                    continue;
                }
                moved.push_back({{tx, ty, f}, w.cells[f][y][x]});
            }
    SetAll(w, 0);
    for (const auto& [at, value] : moved) w.cells[at[2]][at[1]][at[0]] = value;
    return true;
}

// Applies the command (its key name) to the world; false when it refuses.
bool Apply(World& w, const std::string& key) {
    const Box r = w.Region();
    if (key == CTRL_C) {
        Copy(w);
    } else if (key == CTRL_X) {
        Copy(w);
        SetAll(w, 0);
    } else if (key == "DEL") {
        SetAll(w, 0);
    } else if (key == "f") {
        SetAll(w, w.colour);
    } else if (key == CTRL_V) {
        if (!w.clipboardFull) return true;
        const int floors = static_cast<int>(w.clipboard.size());
        for (int f = 0; f < floors; ++f)
            for (size_t y = 0; y < w.clipboard[f].size(); ++y)
                for (size_t x = 0; x < w.clipboard[f][y].size(); ++x) {
                    const int tx = w.px + static_cast<int>(x), ty = w.py + static_cast<int>(y);
                    const int tf = w.current - (floors - 1) + f;
                    if (w.clipboard[f][y][x] != 0 && w.InBase(tx, ty, tf)) w.cells[tf][ty][tx] = w.clipboard[f][y][x];
                }
    } else if (key == "c") {
        const int from = w.cells[w.current][w.py][w.px];
        if (from == 0) return true;
        for (int f = r.top; f <= r.bottom; ++f)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x)
                    if (w.cells[f][y][x] == from) w.cells[f][y][x] = w.colour;
    } else if (key == "p") {
        // Grow the region of cells equal to the start by sweeps until it stops.
        const int f = w.current, from = w.cells[f][w.py][w.px];
        if (!r.Has(w.px, w.py, r.top) || from == w.colour) return true;
        std::vector<std::vector<bool>> in(w.baseY, std::vector<bool>(w.baseX, false));
        in[w.py][w.px] = true;
        for (bool grew = true; grew;) {
            grew = false;
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    if (in[y][x] || w.cells[f][y][x] != from) continue;
                    const bool touches = (x > r.x0 && in[y][x - 1]) || (x < r.x1 && in[y][x + 1]) ||
                                         (y > r.y0 && in[y - 1][x]) || (y < r.y1 && in[y + 1][x]);
                    if (touches) in[y][x] = grew = true;
                }
        }
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                if (in[y][x]) w.cells[f][y][x] = w.colour;
    } else if (key == "m" || key == "M" || key == "v") {
        const Cells before = w.cells;
        for (int f = r.top; f <= r.bottom; ++f)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    const int sx = key == "m" ? r.x0 + r.x1 - x : x, sy = key == "M" ? r.y0 + r.y1 - y : y;
                    const int sf = key == "v" ? r.top + r.bottom - f : f;
                    w.cells[f][y][x] = before[sf][sy][sx];
                }
    } else if (key == "r" || key == "R") {
        const int cw = r.x1 - r.x0 + 1, d = r.y1 - r.y0 + 1;
        const Box turned = {r.x0, r.y0, r.x0 + d - 1, r.y0 + cw - 1, r.top, r.bottom};
        if (w.selected && (turned.x1 >= w.baseX || turned.y1 >= w.baseY)) return false;
        const bool clockwise = key == "r";
        const bool done = Relocate(w, [&](int dx, int dy) {
            return clockwise ? std::pair{r.x0 + d - 1 - dy, r.y0 + dx} : std::pair{r.x0 + dy, r.y0 + cw - 1 - dx};
        });
        if (done && w.selected) w.box = turned;
        return done;
    } else {
        const int dx = key == CTRL_LEFT ? -1 : key == CTRL_RIGHT ? 1 : 0;
        const int dy = key == CTRL_UP ? -1 : key == CTRL_DOWN ? 1 : 0;
        if (w.selected && !(w.InBase(r.x0 + dx, r.y0 + dy, 0) && w.InBase(r.x1 + dx, r.y1 + dy, 0))) return false;
        const bool done = Relocate(w, [&](int x, int y) { return std::pair{r.x0 + x + dx, r.y0 + y + dy}; });
        if (done && w.selected) w.box = {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy, 0, 0};
        return done;
    }
    return true;
}

const std::vector<std::string> COMMAND_KEYS = {
    CTRL_C, CTRL_X, CTRL_V, "DEL", "f", "p", "c", "m", "M", "v", "r", "R", CTRL_LEFT, CTRL_RIGHT, CTRL_UP, CTRL_DOWN};

// One random session over one random object: before each command the
// floors, the range, the selection and the pointer are set at random; after
// it the state, then its undo and its redo when it changed something.
struct Session {
    std::string script;
    struct Step {
        std::string key;
        bool refused;
        bool changed;
        Cells expected;
        nlohmann::json selection;  // expected
    };
    std::vector<Step> steps;
};

nlohmann::json SelectionOf(const World& w) {
    if (!w.selected) return nullptr;
    const Box r = w.Region();
    return {{"x0", r.x0}, {"y0", r.y0}, {"x1", r.x1}, {"y1", r.y1}, {"topFloor", r.top}, {"bottomFloor", r.bottom}};
}

Session MakeSession(World& w, std::mt19937& random, int commands, bool ranges) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Session session;
    for (int k = 0; k < commands; ++k) {
        std::string& s = session.script;
        // Floors: PgUp/PgDn to the new current floor (which drops the range),
        // then the range's far end.
        const int current = 27 - pick(6) * 2 - pick(2);
        s += current < w.current ? Repeat(Key("PGUP"), w.current - current) : Repeat(Key("PGDN"), current - w.current);
        if (current == w.current && w.range != current) s += Key("PGUP") + Key("PGDN");  // drops the range
        w.current = w.range = current;
        if (ranges && pick(3) != 0) {
            const int range = std::max(0, current - 1 - pick(8));
            s += Repeat(Key("CTRL+PGUP"), current - range);
            w.range = range;
        }
        // A box (or none); the corners in any order.
        s += Key("n");
        w.selected = pick(4) != 0;
        if (w.selected) {
            const int ax = pick(w.baseX), ay = pick(w.baseY), bx = pick(w.baseX), by = pick(w.baseY);
            s += PointerOn(ax, ay) + Key("b") + PointerOn(bx, by) + Key("b");
            w.box = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), 0, 0};
        }
        w.px = pick(w.baseX);
        w.py = pick(w.baseY);
        s += PointerOn(w.px, w.py);
        if (pick(3) == 0) {  // another colour now and then
            w.colour = 25 - pick(24);
            s += Repeat(Key("END"), 25) + Repeat(Key("HOME"), 25 - w.colour);
        }
        // Pastes need a clipboard: copy first now and then.
        std::string key = COMMAND_KEYS[pick(static_cast<int>(COMMAND_KEYS.size()))];
        if (key == CTRL_V && !w.clipboardFull) key = CTRL_C;

        const Cells before = w.cells;
        World tried = w;
        const bool refused = !Apply(tried, key);
        if (!refused) w = tried;
        const bool changed = w.cells != before;
        s += Key(key);
        if (refused) s += "wait 1\nsnap refused" + std::to_string(k) + ".png\n" + Key("x");
        s += "wait 1\nstate after" + std::to_string(k) + ".json\n";
        if (changed) {
            s += Key("CTRL+Z") + "wait 1\nstate undone" + std::to_string(k) + ".json\n";
            s += Key("CTRL+Y") + "wait 1\nstate redone" + std::to_string(k) + ".json\n";
        }
        session.steps.push_back({key, refused, changed, w.cells, SelectionOf(w)});
    }
    return session;
}

void RunSessions(bool ranges) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed * 7919 + ranges);
        const int bx = 8 + static_cast<int>(random() % 25), by = 8 + static_cast<int>(random() % 25);
        WorkFolder folder;
        WriteWholeFile(folder / "DATA" / "A.3MP", PatchyObject(bx, by, random));
        const std::string start = "wait 1\n" + LoadFirst() + "wait 1\nstate start.json\n";
        // The world as the load leaves it: floor 27, no range, colour 25.
        const ScriptResult first = RunScript(folder, start);
        ASSERT_EQ(first.status, 0) << first.errors;
        World w{CellsOf(LoadState(folder / "start.json")), bx, by, 27, 27, 25, 0, 0, false, {}, false, {}};
        const Session session = MakeSession(w, random, 25, ranges);
        const ScriptResult run = RunScript(folder, start + session.script);
        ASSERT_EQ(run.status, 0) << run.errors;

        Cells before = CellsOf(LoadState(folder / "start.json"));
        int steps = 0;
        for (size_t k = 0; k < session.steps.size(); ++k) {
            const Session::Step& step = session.steps[k];
            const std::string at = "seed " + std::to_string(seed) + " step " + std::to_string(k) + " " + step.key;
            const nlohmann::json after = LoadState(folder / ("after" + std::to_string(k) + ".json"));
            ASSERT_EQ(Difference(CellsOf(after), step.expected), "") << at;
            EXPECT_EQ(after["selection"], step.selection) << at;
            if (step.changed) ++steps;
            EXPECT_EQ(after["undoSteps"], steps) << at << ": one step a command that changed cells";
            if (step.refused) {
                // The yellow line that waited for the key.
                const Snap refusal = LoadSnap(folder / ("refused" + std::to_string(k) + ".png"));
                EXPECT_TRUE(TextAt(refusal, 4, 1, "malfunction: no room in the base to", 14)) << at;
            }
            if (step.changed) {
                const nlohmann::json undone = LoadState(folder / ("undone" + std::to_string(k) + ".json"));
                const nlohmann::json redone = LoadState(folder / ("redone" + std::to_string(k) + ".json"));
                EXPECT_EQ(Difference(CellsOf(undone), before), "") << at;
                EXPECT_EQ(Difference(CellsOf(redone), step.expected), "") << at;
                EXPECT_EQ(redone["selection"], step.selection) << at;
            }
            before = step.expected;
        }
    }
}

}  // namespace

TEST(Selection, EveryCommandOnRandomObjectsAndBoxesOnOneFloor) { RunSessions(false); }
TEST(Selection, EveryCommandOnRandomObjectsAndBoxesOverRanges) { RunSessions(true); }

namespace {

// The pixels of the outline of (left, top)-(right, bottom).
std::vector<std::pair<int, int>> Outline(int left, int top, int right, int bottom) {
    std::vector<std::pair<int, int>> pixels;
    for (int x = left; x <= right; ++x) pixels.insert(pixels.end(), {{x, top}, {x, bottom}});
    for (int y = top + 1; y < bottom; ++y) pixels.insert(pixels.end(), {{left, y}, {right, y}});
    return pixels;
}

bool Dotted(const Snap& snap, const std::vector<std::pair<int, int>>& pixels) {
    for (const auto& [x, y] : pixels)
        if (snap.at(x, y) != ((x + y) % 2 == 0 ? 15 : 0)) return false;
    return true;
}

struct Files {
    WorkFolder folder;
    ScriptResult run;
    Snap snap(const std::string& name) const { return LoadSnap(folder / (name + ".png")); }
    nlohmann::json state(const std::string& name) const { return LoadState(folder / (name + ".json")); }
};
std::string Take(const std::string& name) { return "wait 1\nsnap " + name + ".png\nstate " + name + ".json\n"; }

// A 10 x 8 object with cells on floors 27 and 26 and the pointer on (3, 2).
const std::string SMALL = MakeObject(10, 8) + "click " + CellAt(2, 1) + "\nclick " + CellAt(5, 4) + "\nkey PGUP\n" +
                          "click " + CellAt(3, 2) + "\nkey PGDN\n" + PointerOn(3, 2);

}  // namespace

// The box shows as a dotted frame just outside its cells in the floor view,
// and its columns, rows and floors as frames in the front and side views;
// its size stands on the prompt line. Nothing else on the screen changes,
// and "n" gives back the screen as it was, pixel for pixel.
TEST(Selection, TheFrameAndTheSizeLieOverTheScreenAndLeaveNothingBehind) {
    Files f;
    // Floors 25..27 (heights 0..2), the box from (2, 1) to (5, 4).
    f.run = RunScript(f.folder, SMALL + Repeat(Key("CTRL+PGUP"), 2) + Take("plain") + PointerOn(5, 4) + Key("b") +
                                    PointerOn(2, 1) + Key("b") + Take("selected") + Key("n") + Take("removed") +
                                    Key("n") + Key("B") + Take("one") + PointerOn(0, 0) + Key("b") + Key("b") +
                                    Take("again") + "mouse 100 100 0\n" + Key("b") + Take("outside") + Key("F3") +
                                    "wait 5\n" + "snap turning.png\n" + Key("x"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    const Snap plain = f.snap("plain"), selected = f.snap("selected");
    const auto floorFrame = Outline(188 + 4, 15 + 2, 191 + 10, 18 + 8);
    const auto frontFrame = Outline(20 + 4, 15 + 50, 23 + 10, 18 + 54);
    const auto sideFrame = Outline(104 + 2, 15 + 50, 107 + 8, 18 + 54);
    EXPECT_TRUE(Dotted(selected, floorFrame));
    EXPECT_TRUE(Dotted(selected, frontFrame));
    EXPECT_TRUE(Dotted(selected, sideFrame));
    EXPECT_TRUE(TextAt(selected, 4, 1, "box 4 x 4, floors 0..2", 7));
    std::vector<bool> framed(320 * 200, false);
    for (const auto* frame : {&floorFrame, &frontFrame, &sideFrame})
        for (const auto& [x, y] : *frame) framed[320 * y + x] = true;
    int changed = 0;
    for (int y = 11; y < 200; ++y)  // below the prompt line
        for (int x = 0; x < 320; ++x) changed += !framed[320 * y + x] && plain.at(x, y) != selected.at(x, y);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(f.snap("removed").pixels, plain.pixels);
    EXPECT_EQ(f.state("plain")["selection"], nullptr);
    EXPECT_EQ(f.state("selected")["selection"],
              (nlohmann::json{{"x0", 2}, {"y0", 1}, {"x1", 5}, {"y1", 4}, {"topFloor", 25}, {"bottomFloor", 27}}));
    EXPECT_EQ(f.state("removed")["selection"], nullptr);
    // One press: a box of one cell; the third starts a new box.
    EXPECT_EQ(f.state("one")["selection"]["x0"], 2);
    EXPECT_EQ(f.state("one")["selection"]["x1"], 2);
    EXPECT_TRUE(TextAt(f.snap("one"), 4, 1, "box 1 x 1, floors 0..2", 7));
    EXPECT_EQ(f.state("again")["selection"],
              (nlohmann::json{{"x0", 0}, {"y0", 0}, {"x1", 0}, {"y1", 0}, {"topFloor", 25}, {"bottomFloor", 27}}));
    // "b" off the floor view does nothing.
    EXPECT_EQ(f.state("outside")["selection"], f.state("again")["selection"]);
    // The frame stays in sight while F3 turns the preview.
    EXPECT_TRUE(Dotted(f.snap("turning"), Outline(188, 15, 191, 18)));
    EXPECT_NE(f.snap("turning").pixels, f.snap("outside").pixels);
}

// Every command that puts another object on the screen removes the
// selection, the box fitting the new base or not: a Setup, a load, and the
// undo and redo of each. A Setup refused and a load cancelled keep it.
TEST(Selection, ASetupALoadAndTheirUndoAndRedoRemoveIt) {
    Files f;
    WriteObject(f.folder / "DATA" / "A.3MP", 10, 8, 3);
    const std::string select = PointerOn(1, 1) + Key("b") + PointerOn(3, 2) + Key("b");
    const std::string setup = "key F4\ntype 10\nkey ENTER\ntype 8\nkey ENTER\nwait 1\n";
    f.run = RunScript(f.folder, "wait 1\n" + LoadFirst() + select + Take("selected") +
                                    "key F4\ntype 5\nkey ENTER\nkey x\n" + Take("refused") + setup + Take("setup") +
                                    select + Key("CTRL+Z") + Take("setupUndone") + select + Key("CTRL+Y") +
                                    Take("setupRedone") + select + LoadFirst() + Take("loaded") + select +
                                    Key("CTRL+Z") + Take("loadUndone") + select + Key("CTRL+Y") + Take("loadRedone") +
                                    select + "key F1\nkey ESC\n" + Take("cancelled"));
    ASSERT_EQ(f.run.status, 0) << f.run.errors;
    const nlohmann::json box{{"x0", 1}, {"y0", 1}, {"x1", 3}, {"y1", 2}, {"topFloor", 27}, {"bottomFloor", 27}};
    for (const char* kept : {"selected", "refused", "cancelled"}) EXPECT_EQ(f.state(kept)["selection"], box) << kept;
    for (const char* removed : {"setup", "setupUndone", "setupRedone", "loaded", "loadUndone", "loadRedone"})
        EXPECT_EQ(f.state(removed)["selection"], nullptr) << removed;
    // Each undo and redo went through an object step, not a cell step.
    EXPECT_EQ(f.state("setupUndone")["undoSteps"], 0);
    EXPECT_EQ(f.state("setupRedone")["undoSteps"], 1);
    EXPECT_EQ(f.state("loadUndone")["undoSteps"], 1);
    EXPECT_EQ(f.state("loadRedone")["undoSteps"], 2);
}

// After every command over a selection, with floors below the one shown, the
// screen is what a load of the same object draws: the commands redraw all
// they change, the floor view's shades included.
TEST(Selection, TheCommandsRedrawAsAFullRedrawDraws) {
    WorkFolder folder;
    std::mt19937 random(5);
    // Without cells in the stored-only column and row: the front and side
    // views draw those over the markers when a row is redrawn, and under
    // them when the markers come later, as after a load.
    WriteWholeFile(folder / "DATA" / "A.3MP", PatchyObject(14, 11, random, false));
    std::string commands;
    const char* keys[] = {"f", "m", "M", "r",   "R",      "CTRL+RIGHT", "CTRL+DOWN", "CTRL+C", "CTRL+V",
                          "p", "c", "v", "DEL", "CTRL+X", "CTRL+V",     "CTRL+LEFT", "CTRL+UP"};
    for (int k = 0; k < 17; ++k)
        commands += PointerOn(1 + k % 5, 2 + k % 4) + Key("b") + PointerOn(6 + k % 3, 5 + k % 4) + Key("b") +
                    PointerOn(k % 7, k % 6) + Key(keys[k]) + Key("x");                // x ends a refusal's message
    const std::string floors = Repeat(Key("PGUP"), 3) + Repeat(Key("CTRL+PGDN"), 2);  // floors 24..26, 24 on view
    const ScriptResult run =
        RunScript(folder, "wait 1\n" + LoadFirst() + floors + commands + Key("n") + Take("edited") + "key F2\n" +
                              "key ENTER\nwait 2\nkey x\nwait 2\n" + LoadFirst() + floors + Take("loaded"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_GT(LoadState(folder / "edited.json")["undoSteps"], 10);
    const Snap edited = LoadSnap(folder / "edited.png"), loaded = LoadSnap(folder / "loaded.png");
    int differing = 0;
    for (int y = 11; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (edited.at(x, y) == loaded.at(x, y)) continue;
            if (differing++ < 8)
                ADD_FAILURE() << "(" << x << ", " << y << "): " << edited.at(x, y) << " not " << loaded.at(x, y);
        }
    EXPECT_EQ(differing, 0);
}

// A turn or a move that would take the selection out of the base, or
// (without one) a filled cell, says so and changes nothing: the screen after
// the message is the screen before the key, and no step is kept.
TEST(Selection, RefusalsAtTheEdgeChangeNothing) {
    struct Case {
        const char* name;
        std::string select;
        const char* key;
    } cases[] = {
        {"box at the right edge", PointerOn(8, 1) + Key("b") + PointerOn(9, 2) + Key("b"), "CTRL+RIGHT"},
        {"box at the top", PointerOn(4, 0) + Key("b") + PointerOn(6, 2) + Key("b"), "CTRL+UP"},
        {"box turned past the bottom", PointerOn(0, 6) + Key("b") + PointerOn(3, 7) + Key("b"), "r"},
        {"box turned past the right", PointerOn(8, 0) + Key("b") + PointerOn(9, 5) + Key("b"), "R"},
        {"a filled cell at the left", PointerOn(0, 7) + Key("SPACE"), "CTRL+LEFT"},
        {"a filled cell turned out of the base", PointerOn(9, 0) + Key("SPACE"), "r"},
    };
    for (const Case& c : cases) {
        Files f;
        f.run = RunScript(f.folder, SMALL + c.select + Take("before") + Key(c.key) + "wait 1\nsnap message.png\n" +
                                        Key("x") + Take("after"));
        ASSERT_EQ(f.run.status, 0) << c.name << f.run.errors;
        EXPECT_TRUE(TextAt(f.snap("message"), 4, 1, "malfunction: no room in the base to", 14)) << c.name;
        EXPECT_EQ(f.snap("before").pixels, f.snap("after").pixels) << c.name;
        EXPECT_EQ(f.state("before"), f.state("after")) << c.name;
    }
}

// The clipboard outlasts a Setup: a box of three floors copied from a 20 x
// 20 object goes into a new 9 x 12 one, its lowest floor on the current
// floor; what falls beyond the base or above the top is left out and
// counted on the prompt line; its undo leaves the new object empty again.
TEST(Selection, PastesAcrossASetupIntoAnotherBase) {
    WorkFolder folder;
    std::mt19937 random(11);
    WriteWholeFile(folder / "DATA" / "A.3MP", PatchyObject(20, 20, random));
    // Floors 0..2 of the box (3, 4)..(12, 9): copied, then pasted on floor 1
    // (so its top floor would be -1) at (4, 6) of the new base.
    const std::string script = "wait 1\n" + LoadFirst() + Repeat(Key("PGUP"), 25) + Repeat(Key("CTRL+PGUP"), 2) +
                               PointerOn(3, 4) + Key("b") + PointerOn(12, 9) + Key("b") + Take("source") +
                               Key("CTRL+C") + "key F4\ntype 9\nkey ENTER\ntype 12\nkey ENTER\nwait 1\n" +
                               Take("fresh") + Repeat(Key("PGUP"), 26) + PointerOn(4, 6) + Key("CTRL+V") +
                               Take("pasted") + Key("CTRL+Z") + Take("undone") + Key("CTRL+Y") + Take("redone");
    const ScriptResult run = RunScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;
    const Cells source = CellsOf(LoadState(folder / "source.json"));
    const nlohmann::json fresh = LoadState(folder / "fresh.json"), pasted = LoadState(folder / "pasted.json");
    EXPECT_EQ(fresh["selection"], nullptr);
    EXPECT_EQ(fresh["clipboard"], (nlohmann::json{{"columns", 10}, {"rows", 6}, {"floors", 3}}));
    Cells expected = CellsOf(fresh);
    int leftOut = 0;
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x) {
                const int value = source[f][4 + y][3 + x];
                if (value == 0) continue;
                const int tx = 4 + x, ty = 6 + y, tf = 1 - 2 + f;
                if (tx < 9 && ty < 12 && tf >= 0)
                    expected[tf][ty][tx] = value;
                else
                    ++leftOut;
            }
    ASSERT_GT(leftOut, 0);
    EXPECT_EQ(Difference(CellsOf(pasted), expected), "");
    EXPECT_TRUE(
        TextAt(LoadSnap(folder / "pasted.png"), 4, 1, "pasted, " + std::to_string(leftOut) + " cells left out", 7));
    EXPECT_EQ(Difference(CellsOf(LoadState(folder / "undone.json")), CellsOf(fresh)), "");
    EXPECT_EQ(Difference(CellsOf(LoadState(folder / "redone.json")), expected), "");
    EXPECT_EQ(LoadState(folder / "undone.json")["clipboard"], fresh["clipboard"]);
}
