// editor_state_report.cpp -- the editor's fields in the scripted display's "state".
#include "editor/editor_state_report.h"

#include <sstream>

#include "editor/preview_command.h"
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
        << ",\"redoSteps\":" << RedoSteps(undoHistory) << ",\"title\":" << JsonString(DisplayTitle(), true);
    return out.str();
}
