// box_commands.h -- the editing screen's commands over the selection (or the
// whole base on the range's floors): the clipboard, empty, fill, pour,
// recolour, mirror, flip, turn and move.
//
// Each runs with an object and the pointer hidden, writes its cells through
// the undo history's open edit (so a key is one step, and a command that
// changed nothing is none) and redraws what it changed: the rows of the
// floors in the front and side views and the floor view's boxes.
#pragma once

#include <string>

#include "model/box_transforms.h"

// Ctrl+C: the cells, empty ones too, go to the clipboard, which lasts until
// the editor ends, over loads and Setups.
void CopyCommand();
// Ctrl+X: copy, then empty them.
void CutCommand();
// Ctrl+V, the pointer on the floor view: the clipboard's first column and
// row on the cell under the pointer, its lowest floor on the current one.
// Its filled cells replace the object's, empty ones leave them; cells
// beyond the base or above the top floor are left out, and the prompt line
// says how many.
void PasteCommand();
void EmptyCommand();  // Del
void FillCommand();   // f: the current colour
// p, the pointer on the floor view: the cells 4-connected to the one under
// it on the current floor, of its colour (or empty as it is), inside the
// selection's box, take the current colour.
void PourCommand();
// c, the pointer on the floor view: every cell of the colour of the cell
// under it (on the current floor) takes the current colour.
void RecolourCommand();
void MirrorColumnsCommand();  // m: left and right
void MirrorRowsCommand();     // M: back and front
void FlipFloorsCommand();     // v: upside down
// r / R: a quarter turn as seen in the floor view; the box of w x d becomes
// d x w from the same first cell. Refused with a message when the selection
// would leave the base (without a selection: when a filled cell would).
void TurnCommand(Turn turn);
// Ctrl+arrows: one cell across (dx) or down (dy); refused as a turn is. The
// selection moves with its content.
void MoveCommand(int dx, int dy);

// The state report's "clipboard": null, or its columns, rows and floors.
std::string ClipboardJson();
