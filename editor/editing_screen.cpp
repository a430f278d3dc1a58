// editing_screen.cpp -- RedrawEditorScreen and the partial redraws of the views.
#include "editor/editing_screen.h"

#include <string>

#include "editor/object_model.h"
#include "ui/platform.h"
#include "ui/text_renderer.h"
#include "ui/widgets.h"

namespace {

constexpr int FRAME_COLOUR = 9;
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

// Panels are dark copies of the background with a frame in colour 9.
void Panel(int x1, int y1, int x2, int y2) {
    RestoreRect(x1, y1, x2, y2, RESTORE_DARK);
    DrawBox(x1, y1, x2, y2, FRAME_COLOUR);
}

void CaptureMarkerPatches(int leftX, int rightX, int floor, int left, int right) {
    const int top = 2 * floor + 16;
    CaptureRect(leftX, top, leftX + 2, top + 2, MarkerPatches[left]);
    CaptureRect(rightX, top, rightX + 2, top + 2, MarkerPatches[right]);
}

// Puts the patches of the old floor back, takes those of the new one and
// draws the two markers there.
void MoveMarkers(int16_t& markerFloor, int leftX, int rightX, int floor, int left, int right) {
    const int oldTop = 2 * markerFloor + 16;
    PutImage(leftX, oldTop, MarkerPatches[left], PUT_COPY);
    PutImage(rightX, oldTop, MarkerPatches[right], PUT_COPY);
    markerFloor = static_cast<int16_t>(floor);
    CaptureMarkerPatches(leftX, rightX, floor, left, right);
    const int top = 2 * floor + 16;
    FillBox(leftX, top, leftX + 2, top + 1, FRAME_COLOUR);
    FillBox(rightX, top, rightX + 2, top + 1, FRAME_COLOUR);
}

void DrawHeightNumber() {
    DrawDigits(278, 64, DigitField(GROUND_FLOOR - editorState.currentFloor), NUMBER_COLOUR);
}

}  // namespace

void FillFloorCell(int x, int y, int colour) { FillBox(2 * x + 189, 2 * y + 16, 2 * x + 190, 2 * y + 17, colour); }

int EmptyCellColour(int x, int y, int fromFloor) {
    for (int k = fromFloor; k <= GROUND_FLOOR; ++k)
        if (objectModel.cells[x][y][k] > 0) return SHADE_ENTRY_TOP - k;
    return 0;
}

void RedrawEditorScreen(LabelStyle labels, bool drawEveryFloor) {
    RestoreRect(0, 0, 319, 190, RESTORE_PLAIN);
    RedrawEditorScreenParts(labels, drawEveryFloor);
}

void RedrawEditorScreenParts(LabelStyle labels, bool drawEveryFloor) {
    const bool capitalised = labels == LABELS_CAPITALISED;
    const int bX = BaseX(), bY = BaseY();

    FillBox(187, 14, 2 * bX + 190, 2 * bY + 17, 0);
    DrawBox(187, 14, 2 * bX + 190, 2 * bY + 17, FRAME_COLOUR);
    PrintText(187, 2 * bY + 19, capitalised ? "Floors" : "floors", FRAME_COLOUR);

    Panel(19, 14, 2 * bX + 22, 73);
    PrintText(19, 75, capitalised ? "Front view" : "front view", FRAME_COLOUR);

    Panel(103, 14, 2 * bY + 106, 73);
    PrintText(103, 75, capitalised ? "Side view" : "side view", FRAME_COLOUR);

    Panel(271, 14, 293, 73);
    PrintText(271, 75, "hight", FRAME_COLOUR);

    Panel(271, 95, 293, 150);
    for (int c = 1; c <= COLOUR_COUNT; ++c) FillBox(273, 96 + 2 * c, 291, 97 + 2 * c, COLOUR_ENTRY_BASE + c);
    CaptureRect(272, 95, 291, 148, PaletteBarImage);
    PrintText(271, 152, "pal", FRAME_COLOUR);

    Panel(125, 97, 195, 177);
    PrintText(125, 179, "preview", FRAME_COLOUR);

    if (drawEveryFloor) {
        for (int f = 0; f < FLOOR_COUNT; ++f) {
            DrawFrontRow(f);
            DrawSideRow(f);
        }
    }

    editorState.frontMarkerFloor = GROUND_FLOOR;
    CaptureMarkerPatches(18, 2 * bX + 21, GROUND_FLOOR, FRONT_LEFT, FRONT_RIGHT);
    editorState.sideMarkerFloor = GROUND_FLOOR;
    CaptureMarkerPatches(102, 2 * bY + 105, GROUND_FLOOR, SIDE_LEFT, SIDE_RIGHT);

    editorState.rangeFloor = GROUND_FLOOR;
    SelectFloor(GROUND_FLOOR);
    SelectColour(COLOUR_COUNT);
}

void SelectFloor(int floor) {
    RestoreRect(272, 15, 292, 72, RESTORE_DARK);
    editorState.currentFloor = static_cast<int16_t>(floor);
    MoveFrontMarkers(floor);
    MoveSideMarkers(floor);
    FillBox(273, 2 * floor + 16, 291, 2 * floor + 17, FRAME_COLOUR);
    const int range = editorState.rangeFloor;
    if (range != floor) {
        // With a range the floor view keeps what it shows.
        FillBox(273, 2 * range + 16, 291, 2 * range + 17, RANGE_COLOUR);
        DrawHeightNumber();
        return;
    }
    DrawHeightNumber();
    DrawFloorView(floor);
}

void SelectColour(int colour) {
    PutImage(272, 95, PaletteBarImage, PUT_COPY);
    editorState.currentColour = static_cast<int16_t>(colour);
    DrawBox(273, 95 + 2 * colour, 291, 98 + 2 * colour, FRAME_COLOUR);
    DrawDigits(278, 139, DigitField(COLOUR_COUNT - colour), NUMBER_COLOUR);
}

void DrawFloorView(int floor) {
    for (int i = 0; i < BaseY(); ++i) {
        for (int j = 0; j < BaseX(); ++j) {
            const int v = objectModel.cells[j][i][floor];
            FillFloorCell(j, i, v != 0 ? CellColourEntry(v) : EmptyCellColour(j, i, floor));
        }
    }
}

// The views draw the stored extent, one column and one row more than the
// base, so cells a loaded file put there show (the last over the frame's line).
// Later rows overwrite earlier ones: each column of the front view shows the
// filled cell with the largest y, each row of the side view the largest x.
void DrawFrontRow(int floor) {
    const int top = 2 * floor + 16;
    RestoreRect(21, top, 2 * BaseX() + 21, top + 2, RESTORE_DARK);
    for (int i = 0; i <= BaseY(); ++i)
        for (int j = 0; j <= BaseX(); ++j) {
            const int v = objectModel.cells[j][i][floor];
            if (v != 0) FillBox(2 * j + 21, top, 2 * j + 22, top + 1, CellColourEntry(v));
        }
}

void DrawSideRow(int floor) {
    const int top = 2 * floor + 16;
    RestoreRect(105, top, 2 * BaseY() + 105, top + 2, RESTORE_DARK);
    for (int i = 0; i <= BaseY(); ++i)
        for (int j = 0; j <= BaseX(); ++j) {
            const int v = objectModel.cells[j][i][floor];
            if (v != 0) FillBox(2 * i + 105, top, 2 * i + 106, top + 1, CellColourEntry(v));
        }
}

void MoveFrontMarkers(int floor) {
    MoveMarkers(editorState.frontMarkerFloor, 18, 2 * BaseX() + 21, floor, FRONT_LEFT, FRONT_RIGHT);
}

void MoveSideMarkers(int floor) {
    MoveMarkers(editorState.sideMarkerFloor, 102, 2 * BaseY() + 105, floor, SIDE_LEFT, SIDE_RIGHT);
}
