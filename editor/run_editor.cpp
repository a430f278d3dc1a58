// run_editor.cpp -- RunEditor: start-up in its fixed order, then the main loop.
#include "editor/run_editor.h"

#include "editor/check_drive.h"
#include "editor/editor_state_report.h"
#include "editor/fatal_error.h"
#include "editor/main_loop.h"
#include "editor/preview_command.h"
#include "editor/startup_screen.h"
#include "model/editor_state.h"
#include "platform/console.h"
#include "platform/state_report.h"
#include "ui/image_stores.h"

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
