// main_web.cpp -- quaderna on a web page: the samples, the web backend, then RunEditor.
#include <new>
#include <string>

#include "editor/desktop_folder.h"
#include "editor/fatal_error.h"
#include "editor/run_editor.h"
#include "model/editor_state.h"
#include "objfile/host_path.h"
#include "platform/console.h"
#include "platform/web/web_backend.h"

namespace {

// Where the site's build puts the sample objects in the page's file system
// (web/CMakeLists.txt).
const std::string SAMPLES_FOLDER = "/samples";

// The file of the object last loaded or saved, for the page's Download
// button. It is asked at every yield, so a found path is kept until the name
// changes; a name with no file yet (a save under way) is looked up again.
std::string OfferedObject() {
    static std::string name, path;
    if (currentFileName.empty()) return "";
    if (currentFileName != name || path.empty()) {
        name = currentFileName;
        if (!FindHostPath(name, path)) path.clear();
    }
    return path;
}

}  // namespace

int main() {
    // Running out of memory anywhere is the editor's "not enough memory"
    // line, which the page shows at the end, never an abort.
    InstallErrorHandler(ReportFatalError);
    try {
        // The page has made its working folder current before the program
        // starts, with DATA/ read back from the browser's storage.
        CopyMissingSamples(SAMPLES_FOLDER, "DATA");
        UseWebBackend(WebOptions{OfferedObject});
        RunEditor();
    } catch (const std::bad_alloc&) {
        RaiseError(ERROR_OUT_OF_MEMORY);
    }
}
