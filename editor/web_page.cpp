// web_page.cpp -- quaderna on a web page: the samples, and the web backend
// with the file its Download button offers.
#include "editor/web_page.h"

#include <string>

#include "editor/desktop_folder.h"
#include "model/editor_state.h"
#include "objfile/host_path.h"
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

bool UseWebPage(const CommandLine&) {
    CopyMissingSamples(SAMPLES_FOLDER, "DATA");
    UseWebBackend(WebOptions{OfferedObject});
    return true;
}
