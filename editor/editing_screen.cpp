// editing_screen.cpp -- RedrawEditorScreen and the partial redraws of the views.
#include "editor/editing_screen.h"

#include <string>

#include "model/editor_state.h"
#include "platform/drawing.h"
#include "ui/digits.h"
#include "ui/panels.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

constexpr int RANGE_COLOUR = 8;
constexpr int NUMBER_COLOUR = 7;

// The inside of the palette bar with its 25 colour bars, captured before any
// frame or number is drawn: putting it back erases the frame and the number.
constexpr int PALETTE_BAR_IMAGE_BYTES = 1088;
uint8_t paletteBarBytes[PALETTE_BAR_IMAGE_BYTES];
ScreenImage PaletteBarImage = {paletteBarBytes, PALETTE_BAR_IMAGE_BYTES};

// The screen under the four view markers (3 x 3 pixels each), belonging to
// frontMarkerFloor and sideMarkerFloor.
constexpr int MARKER_PATCH_BYTES = 100;
uint8_t markerPatchBytes[4][MARKER_PATCH_BYTES];
ScreenImage MarkerPatches[4] = {{markerPatchBytes[0], MARKER_PATCH_BYTES},
                                {markerPatchBytes[1], MARKER_PATCH_BYTES},
                                {markerPatchBytes[2], MARKER_PATCH_BYTES},
                                {markerPatchBytes[3], MARKER_PATCH_BYTES}};
enum { FRONT_LEFT, FRONT_RIGHT, SIDE_LEFT, SIDE_RIGHT };

int BaseX() { return objectModel.baseX; }
int BaseY() { return objectModel.baseY; }

// Panels are dark copies of the background with a frame in FRAME_COLOUR.
void Panel(int x1, int y1, int x2, int y2) {
    RestoreRect(x1, y1, x2, y2, RESTORE_DARK);
    DrawBox(x1, y1, x2, y2, FRAME_COLOUR);
}
void Panel(const ScreenRect& rect) { Panel(rect.left, rect.top, rect.right, rect.bottom); }

// The top pixel row of floor f in the front view, side view and height bar.
int FloorRowTop(int floor) { return FLOOR_ROWS_TOP + 2 * floor; }

// The markers beside a view of `cells` cells starting at column viewLeft.
int MarkerLeftX(int viewLeft) { return viewLeft - MARKER_OFFSET; }
int MarkerRightX(int viewLeft, int cells) { return viewLeft + 2 * cells; }

void CaptureMarkerPatches(int leftX, int rightX, int floor, int left, int right) {
    const int top = FloorRowTop(floor);
    CaptureRect(leftX, top, leftX + 2, top + 2, MarkerPatches[left]);
    CaptureRect(rightX, top, rightX + 2, top + 2, MarkerPatches[right]);
}

// Puts the patches of the old floor back, takes those of the new one and
// draws the two markers there.
void MoveMarkers(int16_t& markerFloor, int leftX, int rightX, int floor, int left, int right) {
    const int oldTop = FloorRowTop(markerFloor);
    PutImage(leftX, oldTop, MarkerPatches[left], PUT_COPY);
    PutImage(rightX, oldTop, MarkerPatches[right], PUT_COPY);
    markerFloor = static_cast<int16_t>(floor);
    CaptureMarkerPatches(leftX, rightX, floor, left, right);
    const int top = FloorRowTop(floor);
    FillBox(leftX, top, leftX + 2, top + 1, FRAME_COLOUR);
    FillBox(rightX, top, rightX + 2, top + 1, FRAME_COLOUR);
}

void DrawHeightNumber() {
    DrawDigits(BAR_NUMBER_X, HEIGHT_NUMBER_Y, DigitField(GROUND_FLOOR - editorState.currentFloor), NUMBER_COLOUR);
}

}  // namespace

void FillFloorCell(int x, int y, int colour) {
    const int left = FLOOR_VIEW_LEFT + 2 * x;
    const int top = FLOOR_VIEW_TOP + 2 * y;
    FillBox(left, top, left + 1, top + 1, colour);
}

int EmptyCellColour(int x, int y, int fromFloor) {
    for (int k = fromFloor; k <= GROUND_FLOOR; ++k)
        if (objectModel.cells[x][y][k] > 0) return SHADE_ENTRY_TOP - k;
    return 0;
}

void RedrawEditorScreen(LabelStyle labels, bool drawEveryFloor) {
    RestoreRect(WORK_AREA.left, WORK_AREA.top, WORK_AREA.right, WORK_AREA.bottom, RESTORE_PLAIN);
    RedrawEditorScreenParts(labels, drawEveryFloor);
}

void RedrawEditorScreenParts(LabelStyle labels, bool drawEveryFloor) {
    const bool capitalised = labels == LABELS_CAPITALISED;
    const int bX = BaseX(), bY = BaseY();

    // The floor view is black inside its frame; the other views are panels.
    const int floorLeft = FLOOR_VIEW_LEFT - 2, floorTop = FLOOR_VIEW_TOP - 2;
    const int floorRight = FLOOR_VIEW_LEFT + 2 * bX + 1, floorBottom = FLOOR_VIEW_TOP + 2 * bY + 1;
    FillBox(floorLeft, floorTop, floorRight, floorBottom, 0);
    DrawBox(floorLeft, floorTop, floorRight, floorBottom, FRAME_COLOUR);
    PrintText(floorLeft, floorBottom + 2, capitalised ? "Floors" : "floors", FRAME_COLOUR);

    Panel(FRONT_VIEW_LEFT - 2, VIEW_PANEL_TOP, FRONT_VIEW_LEFT + 2 * bX + 1, VIEW_PANEL_BOTTOM);
    PrintText(FRONT_VIEW_LEFT - 2, VIEW_LABEL_Y, capitalised ? "Front view" : "front view", FRAME_COLOUR);

    Panel(SIDE_VIEW_LEFT - 2, VIEW_PANEL_TOP, SIDE_VIEW_LEFT + 2 * bY + 1, VIEW_PANEL_BOTTOM);
    PrintText(SIDE_VIEW_LEFT - 2, VIEW_LABEL_Y, capitalised ? "Side view" : "side view", FRAME_COLOUR);

    Panel(HEIGHT_BAR);
    PrintText(HEIGHT_BAR.left, VIEW_LABEL_Y, "hight", FRAME_COLOUR);

    Panel(PALETTE_BAR);
    for (int c = 1; c <= COLOUR_COUNT; ++c)
        FillBox(BAR_FILL_LEFT, COLOUR_BARS_TOP + 2 * c, BAR_FILL_RIGHT, COLOUR_BARS_TOP + 1 + 2 * c,
                COLOUR_ENTRY_BASE + c);
    CaptureRect(PALETTE_BAR.left + 1, PALETTE_BAR.top, BAR_FILL_RIGHT, PALETTE_BAR.bottom - 2, PaletteBarImage);
    PrintText(PALETTE_BAR.left, PALETTE_BAR.bottom + 2, "pal", FRAME_COLOUR);

    Panel(PREVIEW_BOX);
    PrintText(PREVIEW_BOX.left, PREVIEW_BOX.bottom + 2, "preview", FRAME_COLOUR);

    if (drawEveryFloor) {
        for (int f = 0; f < FLOOR_COUNT; ++f) {
            DrawFrontRow(f);
            DrawSideRow(f);
        }
    }

    editorState.frontMarkerFloor = GROUND_FLOOR;
    CaptureMarkerPatches(MarkerLeftX(FRONT_VIEW_LEFT), MarkerRightX(FRONT_VIEW_LEFT, bX), GROUND_FLOOR, FRONT_LEFT,
                         FRONT_RIGHT);
    editorState.sideMarkerFloor = GROUND_FLOOR;
    CaptureMarkerPatches(MarkerLeftX(SIDE_VIEW_LEFT), MarkerRightX(SIDE_VIEW_LEFT, bY), GROUND_FLOOR, SIDE_LEFT,
                         SIDE_RIGHT);

    editorState.rangeFloor = GROUND_FLOOR;
    SelectFloor(GROUND_FLOOR);
    SelectColour(COLOUR_COUNT);
}

void SelectFloor(int floor) {
    RestoreRect(HEIGHT_BAR.left + 1, HEIGHT_BAR.top + 1, HEIGHT_BAR.right - 1, HEIGHT_BAR.bottom - 1, RESTORE_DARK);
    editorState.currentFloor = static_cast<int16_t>(floor);
    MoveFrontMarkers(floor);
    MoveSideMarkers(floor);
    FillBox(BAR_FILL_LEFT, FloorRowTop(floor), BAR_FILL_RIGHT, FloorRowTop(floor) + 1, FRAME_COLOUR);
    const int range = editorState.rangeFloor;
    if (range != floor) {
        // With a range the floor view keeps what it shows.
        FillBox(BAR_FILL_LEFT, FloorRowTop(range), BAR_FILL_RIGHT, FloorRowTop(range) + 1, RANGE_COLOUR);
        DrawHeightNumber();
        return;
    }
    DrawHeightNumber();
    DrawFloorView(floor);
}

void SelectColour(int colour) {
    PutImage(PALETTE_BAR.left + 1, PALETTE_BAR.top, PaletteBarImage, PUT_COPY);
    editorState.currentColour = static_cast<int16_t>(colour);
    // The frame takes the bar's two rows and one more on each side.
    const int barTop = COLOUR_BARS_TOP + 2 * colour;
    DrawBox(BAR_FILL_LEFT, barTop - 1, BAR_FILL_RIGHT, barTop + 2, FRAME_COLOUR);
    DrawDigits(BAR_NUMBER_X, COLOUR_NUMBER_Y, DigitField(COLOUR_COUNT - colour), NUMBER_COLOUR);
}

int FloorViewColour(int x, int y, int floor) {
    const int v = objectModel.cells[x][y][floor];
    return v != 0 ? CellColourEntry(v) : EmptyCellColour(x, y, floor);
}

void DrawFloorView(int floor) {
    editorState.floorViewFloor = static_cast<int16_t>(floor);
    for (int i = 0; i < BaseY(); ++i)
        for (int j = 0; j < BaseX(); ++j) FillFloorCell(j, i, FloorViewColour(j, i, floor));
}

// The views draw the stored extent, one column and one row more than the
// base, so cells a loaded file put there show (the last over the frame's line).
// Later rows overwrite earlier ones: each column of the front view shows the
// filled cell with the largest y, each row of the side view the largest x.
void DrawFrontRow(int floor) {
    const int top = FloorRowTop(floor);
    RestoreRect(FRONT_VIEW_LEFT, top, FRONT_VIEW_LEFT + 2 * BaseX(), top + 2, RESTORE_DARK);
    for (int i = 0; i <= BaseY(); ++i)
        for (int j = 0; j <= BaseX(); ++j) {
            const int v = objectModel.cells[j][i][floor];
            const int left = FRONT_VIEW_LEFT + 2 * j;
            if (v != 0) FillBox(left, top, left + 1, top + 1, CellColourEntry(v));
        }
}

void DrawSideRow(int floor) {
    const int top = FloorRowTop(floor);
    RestoreRect(SIDE_VIEW_LEFT, top, SIDE_VIEW_LEFT + 2 * BaseY(), top + 2, RESTORE_DARK);
    for (int i = 0; i <= BaseY(); ++i)
        for (int j = 0; j <= BaseX(); ++j) {
            const int v = objectModel.cells[j][i][floor];
            const int left = SIDE_VIEW_LEFT + 2 * i;
            if (v != 0) FillBox(left, top, left + 1, top + 1, CellColourEntry(v));
        }
}

void MoveFrontMarkers(int floor) {
    MoveMarkers(editorState.frontMarkerFloor, MarkerLeftX(FRONT_VIEW_LEFT), MarkerRightX(FRONT_VIEW_LEFT, BaseX()),
                floor, FRONT_LEFT, FRONT_RIGHT);
}

void MoveSideMarkers(int floor) {
    MoveMarkers(editorState.sideMarkerFloor, MarkerLeftX(SIDE_VIEW_LEFT), MarkerRightX(SIDE_VIEW_LEFT, BaseY()), floor,
                SIDE_LEFT, SIDE_RIGHT);
}
