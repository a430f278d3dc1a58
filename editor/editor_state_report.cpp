// editor_state_report.cpp -- the editor's fields in the scripted display's "state".
#include "editor/editor_state_report.h"

#include <algorithm>
#include <sstream>

#include "editor/box_commands.h"
#include "editor/preview_command.h"
#include "editor/selection.h"
#include "model/editor_state.h"
#include "platform/screen.h"

namespace {

// A JSON string of text. The program's names are bytes, each written as the
// character of that code; a UTF-8 text (the title) keeps its bytes instead.
std::string JsonString(const std::string& text, bool utf8 = false) {
    std::ostringstream out;
    out << '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (utf8 && c >= 0x80)
            out << c;
        else if (c < 0x20 || c >= 0x7F)
            out << "\\u00"
                << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
        else
            out << c;
    }
    out << '"';
    return out.str();
}

// The cells of the stored extent, floor by floor from floor 0 (the top): each
// floor the rows y = 0..baseY, each row the values of x = 0..baseX. Before any
// object exists that is one cell a floor.
void WriteCells(std::ostringstream& out) {
    const int lastX = std::clamp<int>(objectModel.baseX, 0, MAX_BASE);
    const int lastY = std::clamp<int>(objectModel.baseY, 0, MAX_BASE);
    out << "[";
    for (int z = 0; z < FLOOR_COUNT; ++z) {
        out << (z ? ",[" : "[");
        for (int y = 0; y <= lastY; ++y) {
            out << (y ? ",[" : "[");
            for (int x = 0; x <= lastX; ++x) out << (x ? "," : "") << objectModel.cells[x][y][z];
            out << "]";
        }
        out << "]";
    }
    out << "]";
}

}  // namespace

std::string EditorStateJson() {
    std::ostringstream out;
    out << "\"objectPresent\":" << objectModel.objectPresent << ",\"baseX\":" << objectModel.baseX
        << ",\"baseY\":" << objectModel.baseY << ",\"currentFloor\":" << editorState.currentFloor
        << ",\"rangeFloor\":" << editorState.rangeFloor << ",\"currentColour\":" << editorState.currentColour
        << ",\"frontMarkerFloor\":" << editorState.frontMarkerFloor
        << ",\"sideMarkerFloor\":" << editorState.sideMarkerFloor << ",\"previewAngle\":" << previewAngle
        << ",\"currentFileName\":" << JsonString(currentFileName)
        << ",\"modified\":" << (objectModified ? "true" : "false") << ",\"undoSteps\":" << UndoSteps(undoHistory)
        << ",\"redoSteps\":" << RedoSteps(undoHistory) << ",\"title\":" << JsonString(DisplayTitle(), true)
        << ",\"selection\":" << SelectionJson() << ",\"clipboard\":" << ClipboardJson() << ",\"cells\":";
    WriteCells(out);
    return out.str();
}
