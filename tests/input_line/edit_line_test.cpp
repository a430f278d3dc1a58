// edit_line_test.cpp -- EditLine's loop over a fake platform: results, drawing and pointer calls.
//
// The platform calls that EditLine makes are supplied here: keys and buttons
// come from a script of passes, the mouse driver keeps its visibility counter,
// captures and puts work on a small framebuffer, and PrintText only records
// what it was asked to draw (and clears the buttons, as the real one does).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "ui/digits.h"
#include "ui/image_stores.h"
#include "ui/input_line.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

namespace {

// One pass of EditLine's loop: the key ReadKey gives and the buttons PollMouse reads.
struct Pass {
    std::string key;
    int buttons = 0;
};

struct FakePlatform {
    std::vector<Pass> passes;
    size_t nextPass = 0;
    int currentButtons = 0;
    int visibility = -1;                             // the driver's counter, -1 = hidden once
    std::vector<std::string> pointerCalls;           // "show" / "hide"
    std::vector<std::string> printed;                // texts given to PrintText
    std::vector<std::vector<uint8_t>> screenAtPass;  // framebuffer as each ReadKey saw it
    int pauses = 0;
    uint8_t screen[SCREEN_BYTES];
};

FakePlatform fake;

const std::string LEFT = std::string{'\0', 75};
const std::string HOME = std::string{'\0', 71};
const std::string ENTER = "\r";
const std::string ESC = "\x1b";
const std::string GLYPH(1, SPACE_GLYPH);

// A recognisable backdrop: every pixel differs from the cursor's 0 and 15.
int BackdropPixel(int x, int y) { return 100 + (y * SCREEN_WIDTH + x) % 7; }

void ResetFake(std::vector<Pass> passes) {
    fake = FakePlatform{};
    fake.passes = std::move(passes);
    for (int i = 0; i < SCREEN_BYTES; ++i)
        fake.screen[i] = static_cast<uint8_t>(BackdropPixel(i % SCREEN_WIDTH, i / SCREEN_WIDTH));
    mouseState = MouseState{};
}

void Plot(int x, int y, int colour) {
    if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) {
        fake.screen[y * SCREEN_WIDTH + x] = static_cast<uint8_t>(colour);
    }
}

int Pixel(const std::vector<uint8_t>& screen, int x, int y) { return screen[y * SCREEN_WIDTH + x]; }

}  // namespace

// ---- the platform calls EditLine makes -----------------------------------
MouseState mouseState;

std::string ReadKey() {
    fake.screenAtPass.emplace_back(fake.screen, fake.screen + SCREEN_BYTES);
    if (fake.nextPass >= fake.passes.size()) {
        // A test that forgot its ending: leave the loop rather than hang.
        ADD_FAILURE() << "EditLine read past the end of the script";
        fake.currentButtons = 0;
        return ENTER;
    }
    const Pass& pass = fake.passes[fake.nextPass++];
    fake.currentButtons = pass.buttons;
    return pass.key;
}

void PollMouse() { mouseState.buttons = static_cast<int16_t>(fake.currentButtons); }

void MouseCall(int function) {
    if (function == MOUSE_SHOW) {
        fake.visibility = std::min(0, fake.visibility + 1);
        fake.pointerCalls.push_back("show");
    } else if (function == MOUSE_HIDE) {
        fake.visibility -= 1;
        fake.pointerCalls.push_back("hide");
    } else {
        ADD_FAILURE() << "unexpected mouse function " << function;
    }
}

void PauseShort() { ++fake.pauses; }

void PrintText(int, int, const std::string& text, int) {
    fake.printed.push_back(text);
    ConsumeButtons();
}

void CaptureRect(int x1, int y1, int x2, int y2, ScreenImage& store) {
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    ASSERT_LE(4 + width * height, store.capacity);
    store.bytes[0] = static_cast<uint8_t>(width);
    store.bytes[1] = 0;
    store.bytes[2] = static_cast<uint8_t>(height);
    store.bytes[3] = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) store.bytes[4 + r * width + c] = fake.screen[(y1 + r) * SCREEN_WIDTH + x1 + c];
    }
}

void PutImage(int x, int y, const ScreenImage& image, int action) {
    ASSERT_EQ(action, PUT_COPY);
    const int width = ImageWidth(image);
    const int height = ImageHeight(image);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) Plot(x + c, y + r, image.bytes[4 + r * width + c]);
    }
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    // EditLine draws only horizontal and vertical lines.
    ASSERT_TRUE(x1 == x2 || y1 == y2);
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Plot(x, y, colour);
    }
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x1, y2, x2, y2, colour);
    DrawLine(x1, y1, x1, y2, colour);
    DrawLine(x2, y1, x2, y2, colour);
}

// ---- tests ---------------------------------------------------------------
namespace {

constexpr int FIELD_X = 40;
constexpr int FIELD_Y = 50;

std::string Edit(std::string text, int maxLength, std::vector<Pass> passes) {
    ResetFake(std::move(passes));
    EditLine(FIELD_X, FIELD_Y, text, maxLength, 15);
    EXPECT_EQ(fake.nextPass, fake.passes.size()) << "EditLine ended before the script did";
    return text;
}

TEST(EditLine, EnterReturnsTheEditedTextWithPointerHidden) {
    EXPECT_EQ(Edit("ab", 10, {{"c"}, {LEFT}, {"\b"}, {ENTER}}), "ac");
    EXPECT_EQ(fake.visibility, -1);
    EXPECT_EQ(fake.pauses, 0);
    // The last pass: hide, show around the key, then hide for the return.
    const std::vector<std::string> tail(fake.pointerCalls.end() - 3, fake.pointerCalls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hide", "show", "hide"}));
}

TEST(EditLine, BackslashIsShownAsSlashAndEverySlashReturnsAsBackslash) {
    EXPECT_EQ(Edit("", 10, {{"\\"}, {"x"}, {"/"}, {ENTER}}), "\\x\\");
    EXPECT_EQ(fake.printed.back(), "/x/");
}

TEST(EditLine, TypedSpaceGlyphCodeComesBackAsSpace) {
    EXPECT_EQ(Edit("a", 10, {{GLYPH}, {"b"}, {ENTER}}), "a b");
    // It is drawn as the blank glyph, as every space of the field is.
    EXPECT_EQ(fake.printed.back(), "a" + GLYPH + "b");
}

TEST(EditLine, RedrawsSpacesAsGlyphAndWipesTheCellADeletionLeft) {
    EXPECT_EQ(Edit("a b", 10, {{"\b"}, {HOME}, {std::string{'\0', 83}}, {ENTER}}), " ");
    ASSERT_EQ(fake.printed.size(), 3u);
    EXPECT_EQ(fake.printed[0], "a b");                // the start draws the text as given
    EXPECT_EQ(fake.printed[1], "a" + GLYPH + GLYPH);  // "a " and the cell of the old "b"
    EXPECT_EQ(fake.printed[2], GLYPH + GLYPH);        // " " and the cell of the old " "
}

TEST(EditLine, EscCancelsWithPointerHiddenAfterAPause) {
    EXPECT_EQ(Edit("abc", 10, {{"x"}, {ESC}}), CANCEL_MARK);
    EXPECT_EQ(fake.visibility, -1);
    EXPECT_EQ(fake.pauses, 1);
    const std::vector<std::string> tail(fake.pointerCalls.end() - 3, fake.pointerCalls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hide", "hide", "show"}));
}

TEST(EditLine, RightButtonAloneCancelsAndClearsTheButtons) {
    EXPECT_EQ(Edit("abc", 10, {{"", 0}, {"", 2}}), CANCEL_MARK);
    EXPECT_EQ(mouseState.buttons, 0);
    EXPECT_EQ(fake.visibility, 0);  // shown: show at the start, then hide, show
    EXPECT_EQ(fake.pauses, 1);
    EXPECT_EQ(fake.pointerCalls, (std::vector<std::string>{"show", "hide", "show"}));
}

TEST(EditLine, RightButtonWithACursorKeyCancelsWithPointerHidden) {
    EXPECT_EQ(Edit("abc", 10, {{LEFT, 2}}), CANCEL_MARK);
    EXPECT_EQ(fake.visibility, -1);
    EXPECT_EQ(fake.pauses, 1);
}

TEST(EditLine, RightButtonWithATypedKeyIsLostToTheRedraw) {
    // Drawing the text clears the buttons, so the click does not cancel.
    EXPECT_EQ(Edit("ab", 10, {{"c", 2}, {ENTER}}), "abc");
    EXPECT_EQ(fake.pauses, 0);
}

TEST(EditLine, LeftButtonAndOtherKeysDoNothing) {
    EXPECT_EQ(Edit("ab", 10, {{"", 1}, {"\t"}, {std::string{'\0', 59}, 1}, {ENTER}}), "ab");
    EXPECT_EQ(fake.printed.size(), 1u);  // only the start drew the text
}

TEST(EditLine, CursorIsDrawnUnderItsCellAndErasedWhenItLeaves) {
    Edit("ab", 10, {{HOME}, {ENTER}});
    ASSERT_EQ(fake.screenAtPass.size(), 2u);
    // First pass: the cursor stands at position 3, columns x + 8 .. x + 12,
    // a white bar in row y + 7 framed in black in rows y + 6 .. y + 8.
    const std::vector<uint8_t>& first = fake.screenAtPass[0];
    const int cx = FIELD_X + 8;
    for (int r = 6; r <= 8; ++r) {
        for (int c = 0; c < 5; ++c) {
            const bool bar = r == 7 && c >= 1 && c <= 3;
            EXPECT_EQ(Pixel(first, cx + c, FIELD_Y + r), bar ? 15 : 0) << "column " << c << " row " << r;
        }
    }
    EXPECT_EQ(Pixel(first, cx + 5, FIELD_Y + 7), BackdropPixel(cx + 5, FIELD_Y + 7));
    EXPECT_EQ(Pixel(first, cx, FIELD_Y + 5), BackdropPixel(cx, FIELD_Y + 5));

    // Second pass, after Home: the cursor is at x, its old place is clean again.
    const std::vector<uint8_t>& second = fake.screenAtPass[1];
    EXPECT_EQ(Pixel(second, FIELD_X + 1, FIELD_Y + 7), 15);
    for (int r = 6; r <= 8; ++r) {
        for (int c = 0; c < 5; ++c) EXPECT_EQ(Pixel(second, cx + c, FIELD_Y + r), BackdropPixel(cx + c, FIELD_Y + r));
    }
}

TEST(EditLine, EnterLeavesTheScreenWithoutCursor) {
    Edit("ab", 10, {{"c"}, {LEFT}, {ENTER}});
    for (int i = 0; i < SCREEN_BYTES; ++i) {
        ASSERT_EQ(fake.screen[i], BackdropPixel(i % SCREEN_WIDTH, i / SCREEN_WIDTH)) << "pixel " << i;
    }
}

}  // namespace
