// screen_layout.h -- where things are on the 320 x 200 screen: the prompt line,
// the menu bar, the views of the editing screen, and the frame colour.
//
// Positions are pixels, both corners of a rectangle included. Pointer areas
// are tested on the pointer's real column (PointerColumn, a half for odd
// driver units); most are strict, which is why their bounds sit one pixel
// outside what is drawn. Layouts that belong to one window alone (a dialog's
// frame, its buttons) live in that window's file.
#pragma once

struct ScreenRect {
    int left, top, right, bottom;
};

// Every panel and window is framed in this colour.
constexpr int FRAME_COLOUR = 9;

// The prompt line at the top: prompts, fields and messages start at
// (PROMPT_X, PROMPT_Y); putting the background back over PROMPT_LINE clears it.
constexpr ScreenRect PROMPT_LINE = {0, 0, 319, 10};
constexpr int PROMPT_X = 4;
constexpr int PROMPT_Y = 1;
constexpr int MESSAGE_COLOUR = 14;  // "malfunction: ..." lines
constexpr int PROMPT_COLOUR = 7;    // the prompts and the saved message
constexpr int FIELD_COLOUR = 15;    // the text being edited

// Everything above the menu bar.
constexpr ScreenRect WORK_AREA = {0, 0, 319, 190};

// The menu bar's text row, and the row a click on it must lie below.
constexpr int MENU_BAR_X = 0;
constexpr int MENU_BAR_Y = 191;
constexpr int MENU_CLICK_BELOW = 189;
// A label takes the clicks strictly between its two columns.
struct MenuSpan {
    double left, right;
};
constexpr MenuSpan MENU_LOAD = {4, 32};
constexpr MenuSpan MENU_SAVE = {40, 68};
constexpr MenuSpan MENU_PREVIEW = {76, 116};
constexpr MenuSpan MENU_SETUP = {124, 156};
constexpr MenuSpan MENU_PALETTE = {164, 188};
constexpr MenuSpan MENU_INFO = {196, 224};
constexpr MenuSpan MENU_END = {288, 320};

// --- The editing screen ------------------------------------------------------
// Every view draws a cell or a floor two pixels wide and two high. Panels
// start two pixels before their first cell and end one after the last.

// The floor view: cell (x, y) fills columns FLOOR_VIEW_LEFT + 2x and the next,
// rows FLOOR_VIEW_TOP + 2y and the next.
constexpr int FLOOR_VIEW_LEFT = 189;
constexpr int FLOOR_VIEW_TOP = 16;
// Its pointer area begins on the pixel before the first cell.
constexpr int FLOOR_AREA_LEFT = FLOOR_VIEW_LEFT - 1;  // 188
constexpr int FLOOR_AREA_TOP = FLOOR_VIEW_TOP - 1;    // 15

// The front view, the side view and the height bar show floor f on rows
// FLOOR_ROWS_TOP + 2f and the next; floor 27 ends on row 71.
constexpr int FLOOR_ROWS_TOP = 16;
constexpr int FLOOR_AREA_TOP_ROW = FLOOR_ROWS_TOP - 1;  // 15: the pointer areas lie below it
constexpr int FLOOR_AREA_BOTTOM_ROW = 71;               // and above it
constexpr int VIEW_PANEL_TOP = FLOOR_ROWS_TOP - 2;      // 14
constexpr int VIEW_PANEL_BOTTOM = 73;
constexpr int VIEW_LABEL_Y = 75;

// Front view: cell x of every row in columns FRONT_VIEW_LEFT + 2x and the
// next; the side view the same for cell y. The markers of the current floor
// stand three columns before the first cell and just after the last.
constexpr int FRONT_VIEW_LEFT = 21;
constexpr int SIDE_VIEW_LEFT = 105;
constexpr int MARKER_OFFSET = 3;

// The height bar and the palette bar. Their bars fill the panel's inside
// less one column each side; the pointer areas lie strictly inside the
// panel's inside.
constexpr ScreenRect HEIGHT_BAR = {271, 14, 293, 73};
constexpr ScreenRect PALETTE_BAR = {271, 95, 293, 150};
constexpr int BAR_FILL_LEFT = 273;
constexpr int BAR_FILL_RIGHT = 291;
constexpr int BAR_AREA_LEFT = 272;
constexpr int BAR_AREA_RIGHT = 292;
constexpr int BAR_NUMBER_X = 278;  // the three digits under a bar
constexpr int HEIGHT_NUMBER_Y = 64;
constexpr int COLOUR_NUMBER_Y = 139;
// Colour c's bar fills rows COLOUR_BARS_TOP + 2c and the next.
constexpr int COLOUR_BARS_TOP = 96;
constexpr int COLOUR_AREA_TOP_ROW = 97;      // the palette bar's pointer area lies below it
constexpr int COLOUR_AREA_BOTTOM_ROW = 147;  // and above it

// The preview box: 71 x 81 pixels, its outermost pixels the frame.
constexpr ScreenRect PREVIEW_BOX = {125, 97, 195, 177};
