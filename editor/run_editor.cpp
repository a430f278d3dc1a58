// run_editor.cpp -- RunEditor: start-up in its fixed order, then the main loop.
#include "editor/run_editor.h"

#include <sstream>

#include "editor/check_drive.h"
#include "editor/fatal_error.h"
#include "editor/main_loop.h"
#include "editor/object_model.h"
#include "preview/preview_command.h"
#include "ui/platform.h"
#include "ui/startup_screen.h"
#include "ui/widgets.h"

namespace {

std::string JsonString(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') out << '\\' << c;
        else if (c < 0x20 || c >= 0x7F) out << "\\u00" << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
        else out << c;
    }
    out << '"';
    return out.str();
}

// The editor's part of the scripted display's "state" report.
std::string EditorStateJson() {
    std::ostringstream out;
    out << "\"objectPresent\":" << objectModel.objectPresent << ",\"baseX\":" << objectModel.baseX
        << ",\"baseY\":" << objectModel.baseY << ",\"currentFloor\":" << editorState.currentFloor
        << ",\"rangeFloor\":" << editorState.rangeFloor << ",\"currentColour\":" << editorState.currentColour
        << ",\"frontMarkerFloor\":" << editorState.frontMarkerFloor
        << ",\"sideMarkerFloor\":" << editorState.sideMarkerFloor << ",\"previewAngle\":" << previewAngle
        << ",\"currentFileName\":" << JsonString(currentFileName);
    return out.str();
}

}  // namespace

void RunEditor() {
    InstallErrorHandler(ReportFatalError);
    SetStateReporter(EditorStateJson);
    // The stores: the three full-screen images here, the rest are the fixed
    // arrays of their areas. The editing state starts at zero.
    AllocateImageStores();
    objectModel = {};
    editorState = {};
    CheckDrive();
    // The preview's angle, tables and parameter words are filled before the
    // screen is built, as the first steps of the start-up screen.
    InitPreview();
    StartupScreen();
    objectModel.objectPresent = 0;
    MainLoop();
}
