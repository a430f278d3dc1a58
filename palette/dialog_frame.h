// dialog_frame.h -- what the modify and soften dialogs share: their frame in
// the middle of the palette editor, its save-under, and the value fields.
//
// Called only by the two dialogs, while the palette editor is open (its
// ScreenSnapshot holds the screen as it was before the editor opened, and
// the dialogs' ShadeRect draws from it).
#pragma once

#include <string>

#include "ui/modal_window.h"

// One value field of a dialog. Positions are screen pixels, corners
// included; the pointer area is strict in the real column x / 2 and
// inclusive in the row (see LeftClickIn).
struct FieldBox {
    int x1, y1, x2, y2;
};
struct ValueField {
    int textX, textY;            // where the text is printed and edited
    FieldBox box;                // the light box drawn when the dialog opens
    FieldBox fixedBox;           // the box redrawn under a replaced text
    int length;                  // cells of the field
    int minimum, maximum;        // the valid range of the typed number
    const char* replacement;     // the text that replaces a number out of range
    double areaLeft, areaRight;  // the pointer area that starts an edit
    int areaTop, areaBottom;
    std::string text;  // what the field holds and shows
};

// The frame, open while the object lives. Opening it, with the pointer
// hidden, saves the area under it, draws the dark panel, its frame, the three
// labels (rows 93, 104, 115), the bottom label with its key names in white
// over it (row 129), the fields' light boxes and their texts, and shows the
// pointer. The text backdrop is BackgroundImage afterwards.
class DialogFrame {
public:
    DialogFrame(const char* const labels[3], const char* bottomLabel, const char* keyNames, ValueField* fields,
                int fieldCount);
    // Puts back the area under the frame. The pointer must be hidden.
    void Close() const;

private:
    ModalWindow window_;
};

// True when this pass's mouse state is a left click in the field's area.
bool FieldClicked(const ValueField& field);

// Edits the field with the pointer shown on entry and shown on return.
// A number out of the field's range is replaced by the field's replacement
// at once. A cancelled edit (Esc or the right button) keeps the text the
// field held before, and shows it again.
void EditField(ValueField& field);

// The field's value: its leading number rounded, halves to the even
// neighbour. Within the field's range, since EditField keeps it so.
int FieldValue(const ValueField& field);
