// selection_overlay.h -- the selection as the editing screen shows it: a
// dotted frame round the box in the floor view, its extent in the front and
// side views, and its size (or a command's note) on the prompt line.
//
// The overlay lies over the screen between the main loop's passes and is
// lifted before any command of a pass draws: every command, dialog and
// redraw sees the screen as it would be without a selection, and the
// overlay is laid again, as the selection is then, when the pass ends. With
// no selection and no note it draws nothing at all.
#pragma once

#include <string>

// Puts back what the overlay covered; nothing when it is not laid.
void LiftSelectionOverlay();
// Lays it for the selection of now and the note, if any; the pointer is
// hidden while it draws. Nothing when it is laid already.
void LaySelectionOverlay();

// A line shown on the prompt line (colour 7) in place of the box's size
// until the next command runs: what a command did ("pasted, 4 cells left
// out"), which needs no answer.
void NoteOnPromptLine(const std::string& text);
