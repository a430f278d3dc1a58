// input_line_keys_test.cpp -- the key rules of the input line: text and cursor after key sequences.
#include "ui/input_line_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string BACKSPACE = "\b";
const std::string DEL = std::string{'\0', 83};
const std::string LEFT = std::string{'\0', 75};
const std::string RIGHT = std::string{'\0', 77};
const std::string HOME = std::string{'\0', 71};
const std::string END = std::string{'\0', 79};
const std::string UP = std::string{'\0', 72};
const std::string F1 = std::string{'\0', 59};
const std::string F7 = std::string{'\0', 65};  // scan code of a capital letter's value

struct KeyCase {
    const char* name;
    int maxLength;
    std::string text;  // as EditLine starts: cursor after the text
    std::vector<std::string> keys;
    std::string expectedText;
    int expectedCursor;
};

// Applies the keys to a field set up the way EditLine sets it up.
FieldEdit ApplyKeys(const KeyCase& c) {
    FieldEdit field{c.text, static_cast<int>(c.text.size()) + 1};
    for (const std::string& key : c.keys) ApplyFieldKey(field, key, c.maxLength);
    return field;
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySequence : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, GivesTextAndCursor) {
    const KeyCase& c = GetParam();
    const FieldEdit field = ApplyKeys(c);
    EXPECT_EQ(field.fieldText, c.expectedText);
    EXPECT_EQ(field.cursorPos, c.expectedCursor);
}

const KeyCase KEY_CASES[] = {
    // A two-digit coordinate field that is full.
    {"FullFieldIgnoresDigit", 2, "12", {"3"}, "12", 3},
    {"FullFieldBackspace", 2, "12", {"3", BACKSPACE}, "1", 2},
    {"FullFieldBackspaceThenDigit", 2, "12", {"3", BACKSPACE, "5"}, "15", 3},
    {"InsertAtStartPushesLastOff", 2, "12", {HOME, "7"}, "71", 2},
    {"InsertInMiddleOfFullField", 3, "abc", {HOME, RIGHT, "x"}, "axb", 3},
    // Typing beyond the end fills the gap with spaces.
    {"TypingBeyondEndPads", 50, "a", {RIGHT, RIGHT, "b"}, "a  b", 5},
    {"TypingIntoEmptyFieldBeyondStart", 5, "", {RIGHT, RIGHT, "x"}, "  x", 4},
    {"BackspaceBeyondEndKeepsPadding", 10, "a", {RIGHT, RIGHT, BACKSPACE}, "a ", 3},
    {"SpaceInserts", 10, "a", {" "}, "a ", 3},
    {"BackslashShowsAsSlash", 10, "", {"\\"}, "/", 2},
    {"SlashStaysSlash", 10, "a", {"/"}, "a/", 3},
    // Del works only on a character under the cursor.
    {"DelAtEndIgnored", 10, "abc", {DEL}, "abc", 4},
    {"DelAfterEndIgnored", 10, "abc", {RIGHT, DEL}, "abc", 5},
    {"DelOnLastCharacter", 10, "abc", {LEFT, DEL}, "ab", 3},
    {"DelAtFirstCell", 10, "abc", {HOME, DEL}, "bc", 1},
    // Backspace and Left stop at the first cell.
    {"BackspaceAtFirstCellIgnored", 10, "abc", {HOME, BACKSPACE}, "abc", 1},
    {"BackspaceInMiddle", 10, "abc", {LEFT, BACKSPACE}, "ac", 2},
    {"LeftAtFirstCellIgnored", 10, "ab", {HOME, LEFT}, "ab", 1},
    // Right stops at maxLength + 1.
    {"RightUpToMaxLengthPlusOne", 3, "ab", {RIGHT}, "ab", 4},
    {"RightAtMaxLengthPlusOneIgnored", 3, "abc", {RIGHT, RIGHT}, "abc", 4},
    // End goes to just after the text, also backwards, but not from maxLength + 1.
    {"EndFromStart", 10, "abc", {HOME, END}, "abc", 4},
    {"EndFromBeyondTextGoesBack", 10, "ab", {RIGHT, RIGHT, END}, "ab", 3},
    {"EndAtMaxLengthPlusOneIgnored", 3, "a", {RIGHT, RIGHT, RIGHT, END}, "a", 4},
    // Every character from 32 up inserts, 127 and the codes above 127 too.
    {"Char127Inserts", 10, "a", {"\x7f"}, "a\x7f", 3},
    {"CodeAbove127Inserts", 10, "a", {"\xe1"}, "a\xe1", 3},
    {"SpaceGlyphCodeInserts", 10, "a", {"\x8e"}, "a\x8e", 3},
    {"CodeFFInserts", 10, "", {"\xff"}, "\xff", 2},
    // Extended keys and control characters never insert.
    {"ExtendedKeysNeverInsert", 10, "ab", {F1, F7, UP}, "ab", 3},
    {"ControlKeysNeverInsert", 10, "ab", {"\t", "\r", "\x1b", "\x01"}, "ab", 3},
    {"EmptyKeyDoesNothing", 10, "ab", {""}, "ab", 3},
};

INSTANTIATE_TEST_SUITE_P(InputLine, KeySequence, testing::ValuesIn(KEY_CASES),
                         [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// What the loop must redraw after a key: the text only when it changed, and
// with the extra blank cell only after a deletion.
struct RedrawCase {
    const char* name;
    int maxLength;
    std::string text;
    std::vector<std::string> before;  // keys applied first
    std::string key;
    FieldRedraw expected;
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class KeyRedraw : public testing::TestWithParam<RedrawCase> {};

TEST_P(KeyRedraw, AsksForTheRightRedraw) {
    const RedrawCase& c = GetParam();
    FieldEdit field{c.text, static_cast<int>(c.text.size()) + 1};
    for (const std::string& key : c.before) ApplyFieldKey(field, key, c.maxLength);
    EXPECT_EQ(ApplyFieldKey(field, c.key, c.maxLength), c.expected);
}

const RedrawCase REDRAW_CASES[] = {
    {"Insert", 10, "ab", {}, "c", REDRAW_TEXT},
    {"InsertIgnoredInFullField", 2, "12", {}, "3", REDRAW_CURSOR},
    {"Backspace", 10, "ab", {}, BACKSPACE, REDRAW_TEXT_GAP},
    {"BackspaceIgnoredAtFirstCell", 10, "ab", {HOME}, BACKSPACE, REDRAW_CURSOR},
    {"Del", 10, "ab", {HOME}, DEL, REDRAW_TEXT_GAP},
    {"DelIgnoredAtEnd", 10, "ab", {}, DEL, REDRAW_CURSOR},
    {"CursorMove", 10, "ab", {}, LEFT, REDRAW_CURSOR},
    {"OtherKey", 10, "ab", {}, F1, REDRAW_CURSOR},
};

INSTANTIATE_TEST_SUITE_P(InputLine, KeyRedraw, testing::ValuesIn(REDRAW_CASES),
                         [](const testing::TestParamInfo<RedrawCase>& p) { return std::string(p.param.name); });

}  // namespace
